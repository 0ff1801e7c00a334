// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/plate/PlateReport.h"

#include "ui/common/ShareBarDelegate.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

// WenQuanYi Micro Hei first: Noto CJK draws a Kangxi radical and its ideograph (⼤, 大) with one glyph,
// and Qt's PDF text layer names such a glyph by the radical, so text copied from the PDF would be wrong.
QFont reportFont(double points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Serif CJK SC")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

/// Lays out lines and table rows down the pages of a device, starting a page when one is full.
class PageWriter
{
public:
    PageWriter(QPagedPaintDevice& device, QPainter& painter)
        : m_device(device), m_painter(painter),
          m_page(device.pageLayout()
                     .paintRectPixels(device.logicalDpiX())
                     .translated(-device.pageLayout().paintRectPixels(device.logicalDpiX()).topLeft()))
    {
        m_y = m_page.top();
    }

    int width() const { return m_page.width(); }

    void text(const QString& line, const QFont& font)
    {
        m_painter.setFont(font);
        const QRect bounds =
            m_painter.fontMetrics().boundingRect(m_page.adjusted(0, 0, 0, 1 << 20), Qt::TextWordWrap, line);
        makeRoom(bounds.height());
        m_painter.drawText(QRect(m_page.left(), m_y, m_page.width(), bounds.height()), Qt::TextWordWrap,
                           line);
        m_y += bounds.height();
    }

    void space(double lines) { m_y += int(m_painter.fontMetrics().height() * lines); }

    /// One table row: cells in columns of the given fractions of the width; a header row is bold and
    /// ruled below. The bar, when given, is drawn in the last column.
    void row(const QStringList& cells, const QList<double>& fractions, bool header,
             const std::optional<PlateReport::Share>& bar = std::nullopt)
    {
        m_painter.setFont(reportFont(9, header));
        const int height = m_painter.fontMetrics().height() * 3 / 2;
        makeRoom(height);
        int x = m_page.left();
        for (int column = 0; column < fractions.size(); ++column) {
            const int columnWidth = int(m_page.width() * fractions[column]);
            const QRect cell(x + 4, m_y, columnWidth - 8, height);
            if (column < cells.size())
                m_painter.drawText(
                    cell, Qt::AlignVCenter | Qt::AlignLeft,
                    m_painter.fontMetrics().elidedText(cells[column], Qt::ElideRight, cell.width()));
            else if (bar && column == fractions.size() - 1)
                ShareBarDelegate::paintBar(&m_painter, cell.adjusted(0, height / 5, 0, -height / 5),
                                           bar->percent, bar->limit, Qt::darkGray);
            x += columnWidth;
        }
        m_y += height;
        if (header) {
            m_painter.setPen(QPen(Qt::black, 0));
            m_painter.drawLine(m_page.left(), m_y - 1, m_page.right(), m_y - 1);
        }
    }

    bool failed() const { return m_failed; }

private:
    void makeRoom(int height)
    {
        if (m_y + height <= m_page.bottom() || m_y == m_page.top())
            return;
        if (!m_device.newPage())
            m_failed = true;
        m_y = m_page.top();
    }

    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    QRect m_page;
    int m_y = 0;
    bool m_failed = false;
};

} // namespace

QByteArray PlateReport::toCsv() const
{
    TextTable::Rows rows{{title}, {reference}, {summary}, {}};
    rows += foods;
    rows.append(QStringList());
    rows += totals;
    return TextTable::toCsv(rows);
}

bool PlateReport::print(QPagedPaintDevice* device) const
{
    QPainter painter;
    if (!device || !painter.begin(device))
        return false;
    PageWriter page(*device, painter);
    page.text(title, reportFont(16, true));
    page.text(summary, reportFont(10));
    page.space(0.5);
    // 食品种类 食品名称 数量 单位 毛重/净重 可食部分(g)
    const QList<double> foodColumns{0.16, 0.30, 0.11, 0.17, 0.12, 0.14};
    for (qsizetype i = 0; i < foods.size(); ++i)
        page.row(foods[i], foodColumns, i == 0);
    page.space(1);
    page.text(reference, reportFont(10));
    page.space(0.5);
    // 营养素 合计 单位 每日参考 占参考, then the bar.
    const QList<double> totalColumns{0.16, 0.15, 0.09, 0.14, 0.16, 0.30};
    for (qsizetype i = 0; i < totals.size(); ++i)
        page.row(totals[i], totalColumns, i == 0, i > 0 ? shares.value(i - 1) : std::nullopt);
    return painter.end() && !page.failed();
}

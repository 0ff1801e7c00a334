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

/// Lays out lines and table rows down the pages of a device, starting a page when one is full: a table's
/// header row again at the top of each page it goes on to, and at the foot of every page its number, the
/// date, the reference and the data's source.
class PageWriter
{
public:
    PageWriter(QPagedPaintDevice& device, QPainter& painter, QString footer)
        : m_device(device), m_painter(painter),
          m_page(device.pageLayout()
                     .paintRectPixels(device.logicalDpiX())
                     .translated(-device.pageLayout().paintRectPixels(device.logicalDpiX()).topLeft())),
          m_footer(std::move(footer))
    {
        m_painter.setFont(footerFont());
        m_footerHeight = m_painter.fontMetrics()
                             .boundingRect(m_page.adjusted(0, 0, 0, 1 << 20), Qt::TextWordWrap, footerText())
                             .height() +
                         m_painter.fontMetrics().height();
        m_bottom = m_page.bottom() - m_footerHeight;
        m_y = m_page.top();
    }

    void text(const QString& line, const QFont& font)
    {
        m_painter.setFont(font);
        const QRect bounds =
            m_painter.fontMetrics().boundingRect(m_page.adjusted(0, 0, 0, 1 << 20), Qt::TextWordWrap, line);
        makeRoom(bounds.height());
        m_painter.setFont(font);
        m_painter.drawText(QRect(m_page.left(), m_y, m_page.width(), bounds.height()), Qt::TextWordWrap,
                           line);
        m_y += bounds.height();
    }

    void space(double lines) { m_y += int(m_painter.fontMetrics().height() * lines); }

    /// Starts a table: its columns as fractions of the width, those drawn right-aligned, its header row.
    void startTable(const QList<double>& fractions, const QList<int>& numberColumns,
                    const QStringList& header)
    {
        m_fractions = fractions;
        m_numberColumns = numberColumns;
        m_header = header;
        drawRow(m_header, true, std::nullopt);
    }

    void endTable() { m_header.clear(); }

    /// One row of the table; the bar, when given, is drawn in the last column.
    void row(const QStringList& cells, const std::optional<PlateReport::Share>& bar = std::nullopt)
    {
        drawRow(cells, false, bar);
    }

    /// Ends the last page; false when a page could not be added.
    bool finish()
    {
        drawFooter();
        return !m_failed;
    }

private:
    static QFont footerFont() { return reportFont(7.5); }

    QString footerText() const { return QStringLiteral("第 %1 页　").arg(m_pageNumber) + m_footer; }

    void drawRow(const QStringList& cells, bool header, const std::optional<PlateReport::Share>& bar)
    {
        m_painter.setFont(reportFont(9, header));
        const int height = m_painter.fontMetrics().height() * 3 / 2;
        if (makeRoom(height) && !header && !m_header.isEmpty())
            drawRow(m_header, true, std::nullopt);
        m_painter.setFont(reportFont(9, header));
        int x = m_page.left();
        for (int column = 0; column < m_fractions.size(); ++column) {
            const int columnWidth = int(m_page.width() * m_fractions[column]);
            const QRect cell(x + 4, m_y, columnWidth - 8, height);
            const Qt::Alignment alignment = m_numberColumns.contains(column) ? Qt::AlignRight : Qt::AlignLeft;
            if (column < cells.size())
                m_painter.drawText(
                    cell, Qt::AlignVCenter | alignment,
                    m_painter.fontMetrics().elidedText(cells[column], Qt::ElideRight, cell.width()));
            else if (bar && column == m_fractions.size() - 1)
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

    void drawFooter()
    {
        m_painter.save();
        m_painter.setFont(footerFont());
        m_painter.setPen(Qt::darkGray);
        const int line = m_painter.fontMetrics().height();
        m_painter.drawText(QRect(m_page.left(), m_bottom + line, m_page.width(), m_footerHeight - line),
                           Qt::TextWordWrap | Qt::AlignTop, footerText());
        m_painter.restore();
    }

    /// Starts a new page when the height does not fit; true when it did.
    bool makeRoom(int height)
    {
        if (m_y + height <= m_bottom || m_y == m_page.top())
            return false;
        drawFooter();
        if (!m_device.newPage())
            m_failed = true;
        ++m_pageNumber;
        m_y = m_page.top();
        return true;
    }

    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    QRect m_page;
    QString m_footer;
    int m_footerHeight = 0;
    int m_bottom = 0;
    int m_y = 0;
    int m_pageNumber = 1;
    bool m_failed = false;
    QList<double> m_fractions;
    QList<int> m_numberColumns;
    QStringList m_header;
};

} // namespace

QByteArray PlateReport::toCsv() const
{
    TextTable::Rows rows{{title}, {reference}, {summary}, {}};
    rows += foodsCsv;
    rows.append(QStringList());
    rows += totalsCsv;
    if (!notes.isEmpty()) {
        rows.append(QStringList());
        for (const QString& note : notes)
            rows.append({note});
    }
    return TextTable::toCsv(rows);
}

void PlateReport::setUpPage(QPagedPaintDevice& device)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

bool PlateReport::print(QPagedPaintDevice* device) const
{
    QPainter painter;
    if (!device || !painter.begin(device))
        return false;
    QStringList footer;
    for (const QString& part : {date, referenceShort, dataSource}) {
        if (!part.isEmpty())
            footer << part;
    }
    PageWriter page(*device, painter, footer.join(QStringLiteral("　")));
    page.text(title, reportFont(16, true));
    page.text(summary, reportFont(10));
    page.space(0.5);
    // 食品种类 食品名称 数量 单位 毛重/净重 可食部分(g)
    if (!foods.isEmpty()) {
        // With the meal first when the foods are a day's.
        const QList<double> fractions = foods.first().size() > 6
                                            ? QList<double>{0.08, 0.14, 0.30, 0.09, 0.15, 0.11, 0.13}
                                            : QList<double>{0.15, 0.33, 0.10, 0.16, 0.12, 0.14};
        page.startTable(fractions, foodNumberColumns, foods.first());
        for (qsizetype i = 1; i < foods.size(); ++i)
            page.row(foods[i]);
        page.endTable();
    }
    page.space(1);
    page.text(reference, reportFont(10));
    page.space(0.5);
    // 营养素 合计 单位 每日参考 占参考, then the bar.
    if (!totals.isEmpty()) {
        page.startTable({0.16, 0.15, 0.09, 0.14, 0.18, 0.28}, totalNumberColumns, totals.first());
        for (qsizetype i = 1; i < totals.size(); ++i)
            page.row(totals[i], shares.value(i - 1));
        page.endTable();
    }
    if (!notes.isEmpty()) {
        page.space(1);
        for (const QString& note : notes)
            page.text(note, reportFont(9));
    }
    const bool finished = page.finish();
    return painter.end() && finished;
}

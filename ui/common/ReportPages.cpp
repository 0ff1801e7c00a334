// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/ReportPages.h"

#include "ui/common/ShareBarDelegate.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

QFont footerFont()
{
    return ReportPages::font(7.5);
}

QRect pageRect(const QPagedPaintDevice& device)
{
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    return paint.translated(-paint.topLeft());
}

} // namespace

void ReportPages::setUpPage(QPagedPaintDevice& device)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// WenQuanYi Micro Hei first: Noto CJK draws a Kangxi radical and its ideograph (⼤, 大) with one glyph,
// and Qt's PDF text layer names such a glyph by the radical, so text copied from the PDF would be wrong.
QFont ReportPages::font(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Serif CJK SC")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

ReportPages::ReportPages(QPagedPaintDevice& device, QPainter& painter, QString footer, QString head)
    : m_device(device), m_painter(painter), m_page(pageRect(device)), m_footer(std::move(footer)),
      m_head(std::move(head))
{
    m_painter.setFont(footerFont());
    const QFontMetrics metrics = m_painter.fontMetrics();
    m_footerHeight =
        metrics.boundingRect(m_page.adjusted(0, 0, 0, 1 << 20), Qt::TextWordWrap, footerText()).height() +
        metrics.height();
    m_bottom = m_page.bottom() - m_footerHeight;
    m_top = m_page.top();
    if (!m_head.isEmpty())
        m_top += metrics.boundingRect(m_page.adjusted(0, 0, 0, 1 << 20), Qt::TextWordWrap, m_head).height() +
                 metrics.height();
    m_y = m_top;
    drawHead();
}

void ReportPages::text(const QString& line, const QFont& font)
{
    m_painter.setFont(font);
    const QRect bounds =
        m_painter.fontMetrics().boundingRect(m_page.adjusted(0, 0, 0, 1 << 20), Qt::TextWordWrap, line);
    makeRoom(bounds.height());
    m_painter.setFont(font);
    m_painter.drawText(QRect(m_page.left(), m_y, m_page.width(), bounds.height()), Qt::TextWordWrap, line);
    m_y += bounds.height();
}

void ReportPages::keepTogether(double lines, const QFont& font)
{
    m_painter.setFont(font);
    makeRoom(int(m_painter.fontMetrics().height() * lines));
}

void ReportPages::space(double lines)
{
    m_y += int(m_painter.fontMetrics().height() * lines);
}

void ReportPages::startTable(const QList<double>& fractions, const QList<int>& numberColumns,
                             const QStringList& header)
{
    m_fractions = fractions;
    m_numberColumns = numberColumns;
    m_header = header;
    drawRow(m_header, true, std::nullopt);
}

void ReportPages::row(const QStringList& cells, const std::optional<ReportShare>& bar)
{
    drawRow(cells, false, bar);
}

void ReportPages::picture(int height, const std::function<void(QPainter& painter, const QRect& area)>& draw)
{
    makeRoom(height);
    m_painter.save();
    draw(m_painter, QRect(m_page.left(), m_y, m_page.width(), height));
    m_painter.restore();
    m_y += height;
}

bool ReportPages::finish()
{
    drawFooter();
    return !m_failed;
}

QString ReportPages::footerText() const
{
    return QStringLiteral("第 %1 页　").arg(m_pageNumber) + m_footer;
}

void ReportPages::drawRow(const QStringList& cells, bool header, const std::optional<ReportShare>& bar)
{
    m_painter.setFont(font(9, header));
    const int height = m_painter.fontMetrics().height() * 3 / 2;
    if (makeRoom(height) && !header && !m_header.isEmpty())
        drawRow(m_header, true, std::nullopt);
    m_painter.setFont(font(9, header));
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
            ShareBarDelegate::paintBar(&m_painter, cell.adjusted(0, height / 5, 0, -height / 5), bar->percent,
                                       bar->limit, Qt::darkGray);
        x += columnWidth;
    }
    m_y += height;
    if (header) {
        m_painter.setPen(QPen(Qt::black, 0));
        m_painter.drawLine(m_page.left(), m_y - 1, m_page.right(), m_y - 1);
    }
}

void ReportPages::drawHead()
{
    if (m_head.isEmpty())
        return;
    m_painter.save();
    m_painter.setFont(footerFont());
    m_painter.setPen(Qt::darkGray);
    const int line = m_painter.fontMetrics().height();
    const QRect head(m_page.left(), m_page.top(), m_page.width(), m_top - m_page.top() - line);
    m_painter.drawText(head, Qt::TextWordWrap | Qt::AlignTop, m_head);
    m_painter.setPen(QPen(Qt::darkGray, 0));
    m_painter.drawLine(m_page.left(), head.bottom() + line / 2, m_page.right(), head.bottom() + line / 2);
    m_painter.restore();
}

void ReportPages::drawFooter()
{
    m_painter.save();
    m_painter.setFont(footerFont());
    m_painter.setPen(Qt::darkGray);
    const int line = m_painter.fontMetrics().height();
    m_painter.drawText(QRect(m_page.left(), m_bottom + line, m_page.width(), m_footerHeight - line),
                       Qt::TextWordWrap | Qt::AlignTop, footerText());
    m_painter.restore();
}

bool ReportPages::makeRoom(int height)
{
    if (m_y + height <= m_bottom || m_y == m_top)
        return false;
    drawFooter();
    if (!m_device.newPage())
        m_failed = true;
    ++m_pageNumber;
    m_y = m_top;
    drawHead();
    return true;
}

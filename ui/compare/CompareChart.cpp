// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/compare/CompareChart.h"

#include "ui/common/ChartExport.h"
#include "ui/common/ShareBarDelegate.h"

#include <QPainter>

namespace {

constexpr int chartWidth = 600;
constexpr int margin = 12;
constexpr int captionWidth = 110;
constexpr int labelWidth = 140;
constexpr int barHeight = 12;
constexpr int groupGap = 8;
constexpr int swatchWidth = 36;

// Patterns that stay apart when printed in black and white; none is the plate's diagonal hatch, which
// marks a solid bar past a limit.
constexpr Qt::BrushStyle foodPatterns[] = {Qt::SolidPattern, Qt::VerPattern, Qt::DiagCrossPattern,
                                           Qt::Dense5Pattern};

QFont chartFont(bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

int pitch()
{
    return std::max(barHeight + 4, QFontMetrics(chartFont()).height() + 2);
}

QRect titleRect(const QString& title)
{
    return QFontMetrics(chartFont(true))
        .boundingRect(QRect(margin, margin, chartWidth - 2 * margin, 1 << 16), Qt::TextWordWrap, title);
}

} // namespace

CompareChart::CompareChart(QWidget* parent) : QWidget(parent)
{
    setFixedSize(chartSize());
}

void CompareChart::setData(CompareChartData data)
{
    m_data = std::move(data);
    setFixedSize(chartSize());
    update();
}

QSize CompareChart::chartSize() const
{
    const int line = QFontMetrics(chartFont()).height();
    int height = titleRect(m_data.title).bottom() + 6;
    if (m_data.foods.isEmpty())
        return {chartWidth, height + 3 * line + margin};
    height += int(m_data.foods.size()) * pitch() + line + groupGap;
    for (const CompareChartData::Group& group : m_data.groups)
        height += int(group.percents.size()) * pitch() + groupGap;
    return {chartWidth, height + margin};
}

QString CompareChart::placeholder()
{
    return QStringLiteral("还没有要对比的食物。在上面的查找框中查找食物后按回车加入，"
                          "或在主窗口中按 Ctrl+K 加入所显示的食物。");
}

QString CompareChart::marker(int food)
{
    return QChar(0x2460 + food);
}

Qt::BrushStyle CompareChart::pattern(int food)
{
    return foodPatterns[size_t(food) % std::size(foodPatterns)];
}

void CompareChart::render(QPainter& painter) const
{
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), chartSize()), Qt::white);
    painter.setPen(Qt::black);
    const QRect title = titleRect(m_data.title);
    painter.setFont(chartFont(true));
    painter.drawText(title, Qt::TextWordWrap, m_data.title);
    int y = title.bottom() + 6;
    if (m_data.foods.isEmpty()) {
        painter.setFont(chartFont());
        painter.drawText(QRect(margin, y, chartWidth - 2 * margin, chartSize().height() - y),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, placeholder());
        painter.restore();
        return;
    }
    const int step = pitch();
    const int barLeft = margin + captionWidth;
    const int barWidth = chartWidth - 2 * margin - captionWidth - labelWidth;
    const auto textAt = [&](int x, int width, const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y, width, step), alignment | Qt::AlignVCenter, text);
    };

    painter.setFont(chartFont());
    for (int food = 0; food < m_data.foods.size(); ++food) {
        ShareBarDelegate::paintBar(&painter,
                                   QRect(margin, y + (step - barHeight) / 2, swatchWidth, barHeight), 100,
                                   false, Qt::darkGray, pattern(food));
        textAt(margin + swatchWidth + 8, chartWidth - 2 * margin - swatchWidth - 8,
               marker(food) + QLatin1Char(' ') + m_data.foods[food]);
        y += step;
    }
    const int line = QFontMetrics(chartFont()).height();
    painter.drawText(QRect(margin, y, chartWidth - 2 * margin, line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("满格为每日参考的 100%；红框：超出上限"));
    y += line + groupGap;

    for (const CompareChartData::Group& group : m_data.groups) {
        painter.setPen(QColor(0xdd, 0xdd, 0xdd));
        painter.drawLine(margin, y - groupGap / 2, chartWidth - margin, y - groupGap / 2);
        textAt(margin, captionWidth - 6,
               group.limit ? group.caption + QStringLiteral("（上限）") : group.caption);
        for (int food = 0; food < group.percents.size(); ++food) {
            const std::optional<double>& percent = group.percents[food];
            QString label = marker(food) + QLatin1Char(' ');
            if (percent) {
                ShareBarDelegate::paintBar(&painter,
                                           QRect(barLeft, y + (step - barHeight) / 2, barWidth, barHeight),
                                           *percent, group.limit, Qt::darkGray, pattern(food));
                label += ShareBarDelegate::shareText(*percent, false, group.limit);
            } else {
                label += QStringLiteral("无数值");
            }
            textAt(barLeft + barWidth + 6, labelWidth - 6, label);
            y += step;
        }
        y += groupGap;
    }
    painter.restore();
}

QImage CompareChart::toImage() const
{
    return ChartExport::image(chartSize(), [this](QPainter& painter) { render(painter); });
}

QByteArray CompareChart::toPng() const
{
    return ChartExport::png(toImage());
}

QByteArray CompareChart::toSvg() const
{
    return ChartExport::svg(chartSize(), QStringLiteral("食物对比"), m_data.title,
                            [this](QPainter& painter) { render(painter); });
}

void CompareChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter);
}

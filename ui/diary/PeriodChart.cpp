// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/diary/PeriodChart.h"

#include "plate/PlateTotals.h"
#include "ui/common/ChartExport.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>
#include <limits>

namespace {

constexpr int margin = 12;
constexpr int labelTop = 244;
constexpr int legendTop = 270;
constexpr int lineHeight = 18;
// Date labels closer than this overlap: "12-31" and a gap.
constexpr int labelSpacing = 44;

const QColor gapFill(0xf0, 0xf0, 0xf0);
const QColor gapHatch(0xa0, 0xa0, 0xa0);
const QColor gridColor(0xdd, 0xdd, 0xdd);
const QColor noteColor(0x40, 0x40, 0x40);

const QString unrecorded = QStringLiteral("未记录");

// The report's font order, so that the chart's words copy right out of the PDF too.
QFont chartFont(bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

// A screen reader announces the widget as a chart, its name and description the widget's.
QAccessibleInterface* chartAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(PeriodChart::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    return nullptr;
}

/// The data as drawn: a reference that is no amount (not above 0) is none.
PeriodChartData checked(const PeriodChartData& given)
{
    PeriodChartData data = given;
    if (data.reference && !(std::isfinite(*data.reference) && *data.reference > 0))
        data.reference.reset();
    return data;
}

std::optional<double> amountOn(const PeriodChartData& data, qsizetype day)
{
    const std::optional<double>& value = data.values[day];
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return std::max(*value, 0.0);
}

QString number(const PeriodChartData& data, double value)
{
    return PlateMath::formatNumber(value, data.decimals);
}

QString withUnit(const PeriodChartData& data, double value)
{
    return data.unit.isEmpty() ? number(data, value) : number(data, value) + QLatin1Char(' ') + data.unit;
}

/// The nutrient and its unit: "热能（kcal）".
QString nutrientName(const PeriodChartData& data)
{
    return data.unit.isEmpty() ? data.caption : QStringLiteral("%1（%2）").arg(data.caption, data.unit);
}

QString referenceLabel(const PeriodChartData& data)
{
    QString label = (data.limit ? QStringLiteral("上限 ") : QStringLiteral("每日参考 ")) +
                    withUnit(data, *data.reference);
    if (!data.referenceName.isEmpty())
        label += QStringLiteral("（%1）").arg(data.referenceName);
    return label;
}

double columnLeft(qsizetype day, qsizetype days)
{
    const QRect plot = PeriodChart::plotArea;
    return plot.left() + double(day) * plot.width() / double(days);
}

/// The days whose dates are labelled: every day, every other, every week or fortnight from the first
/// day, else the first of every month, quarter or year (January by its year); each label with its text.
QList<std::pair<qsizetype, QString>> dateLabels(const PeriodChartData& data)
{
    const qsizetype days = data.values.size();
    const double column = double(PeriodChart::plotArea.width()) / double(days);
    QList<std::pair<qsizetype, QString>> labels;
    for (const int step : {1, 2, 7, 14}) {
        if (column * step < labelSpacing)
            continue;
        for (qsizetype day = 0; day < days; day += step)
            labels.append({day, data.first.addDays(day).toString(QStringLiteral("MM-dd"))});
        return labels;
    }
    int months = 1;
    for (const int step : {1, 3, 12}) {
        months = step;
        if (column * 30.4 * step >= labelSpacing)
            break;
    }
    for (qsizetype day = 0; day < days; ++day) {
        const QDate date = data.first.addDays(day);
        if (date.day() != 1 || (date.month() - 1) % months != 0)
            continue;
        // January is named by its year, where the years change.
        labels.append({day, date.month() == 1 ? date.toString(QStringLiteral("yyyy年"))
                                              : date.toString(QStringLiteral("M月"))});
    }
    // The first day too, when the first month's label is not close.
    if (labels.isEmpty() || column * double(labels.first().first) >= labelSpacing * 1.5)
        labels.prepend({0, data.first.toString(QStringLiteral("yyyy-MM-dd"))});
    return labels;
}

// Dashes of 6 and gaps of 4 pen widths; a pen one unit wide, so that they scale on paper as they look on
// screen.
QPen referencePen()
{
    QPen dashes(Qt::black, 1, Qt::CustomDashLine);
    dashes.setDashPattern({6, 4});
    return dashes;
}

void drawMark(QPainter& painter, QPointF centre, double radius, bool triangle)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    if (triangle) {
        const QPointF points[] = {centre + QPointF(0, -radius * 1.4), centre + QPointF(radius * 1.3, radius),
                                  centre + QPointF(-radius * 1.3, radius)};
        painter.drawPolygon(points, 3);
    } else {
        painter.drawEllipse(centre, radius, radius);
    }
}

void fillGap(QPainter& painter, const QRectF& area)
{
    painter.fillRect(area, gapFill);
    painter.fillRect(area, QBrush(gapHatch, Qt::BDiagPattern));
}

/// The key under the chart: the line, the reference's dashes, the hatching, the over-limit mark.
void drawLegend(QPainter& painter, const PeriodChartData& data, bool anyGap, bool anyOver)
{
    const QFontMetrics metrics(chartFont());
    int x = margin;
    const int middle = legendTop + lineHeight / 2;
    const auto label = [&](const QString& text) {
        const int width =
            std::min(metrics.horizontalAdvance(text) + 2, PeriodChart::chartSize.width() - margin - x);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, legendTop, std::max(width, 0), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, std::max(width, 0)));
        x += width + 16;
    };
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(x, middle, x + 24, middle);
    drawMark(painter, QPointF(x + 12, middle), 3.5, false);
    x += 30;
    label(QStringLiteral("每日%1").arg(data.caption));
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (data.reference) {
        painter.setPen(referencePen());
        painter.drawLine(x, middle, x + 24, middle);
        x += 30;
        label(referenceLabel(data));
    }
    if (anyGap) {
        fillGap(painter, QRectF(x, middle - 6, 18, 12));
        x += 24;
        label(QStringLiteral("未记录（不计为 0）"));
    }
    if (anyOver) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        drawMark(painter, QPointF(x + 6, middle), 3.5, true);
        painter.setRenderHint(QPainter::Antialiasing, false);
        x += 16;
        label(QStringLiteral("超过上限"));
    }
}

} // namespace

int PeriodChartData::recordedDays() const
{
    int recorded = 0;
    for (const std::optional<double>& value : values)
        recorded += value && std::isfinite(*value);
    return recorded;
}

PeriodChart::PeriodChart(QWidget* parent) : QWidget(parent)
{
    static const bool accessible = (QAccessible::installFactory(chartAccessible), true);
    Q_UNUSED(accessible);
    setFixedSize(chartSize);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    m_menu = new QMenu(this);
    m_menu->addAction(QStringLiteral("复制图表(&C)"), QKeySequence::Copy, this, &PeriodChart::copyImage);
    m_menu->addAction(QStringLiteral("导出为 PNG(&P)…"), this, &PeriodChart::exportPng);
    m_menu->addAction(QStringLiteral("导出为 SVG(&S)…"), this, &PeriodChart::exportSvg);
    setData({});
}

void PeriodChart::setData(PeriodChartData data)
{
    m_data = std::move(data);
    setAccessibleName(m_data.caption.isEmpty() ? QStringLiteral("每日图表")
                                               : QStringLiteral("每日%1图表").arg(m_data.caption));
    setAccessibleDescription(description(m_data));
    update();
}

QString PeriodChart::title(const PeriodChartData& data)
{
    const QString title = nutrientName(data) + QStringLiteral("每日摄入");
    if (data.values.isEmpty())
        return title;
    return title + QStringLiteral("　%1 至 %2（%3 天，有记录 %4 天）")
                       .arg(data.first.toString(QStringLiteral("yyyy-MM-dd")),
                            data.last().toString(QStringLiteral("yyyy-MM-dd")))
                       .arg(data.values.size())
                       .arg(data.recordedDays());
}

QString PeriodChart::description(const PeriodChartData& given)
{
    const PeriodChartData data = checked(given);
    const QString nutrient = nutrientName(data);
    if (data.values.isEmpty())
        return nutrient + QStringLiteral("每日摄入：这段时间没有记录。");
    // Within one year the year goes without saying.
    const QString dayFormat =
        data.first.year() == data.last().year() ? QStringLiteral("M月d日") : QStringLiteral("yyyy年M月d日");
    const auto dayName = [&](qsizetype day) { return data.first.addDays(day).toString(dayFormat); };
    QStringList gaps;
    QStringList days;
    int over = 0;
    for (qsizetype day = 0; day < data.values.size(); ++day) {
        const std::optional<double> amount = amountOn(data, day);
        if (!amount)
            gaps << dayName(day);
        else if (data.limit && data.reference && *amount > *data.reference)
            ++over;
        days << dayName(day) + QLatin1Char(' ') + (amount ? number(data, *amount) : unrecorded);
    }
    QString text = nutrient + QStringLiteral("每日摄入，%1 至 %2，共 %3 天，")
                                  .arg(data.first.toString(QStringLiteral("yyyy-MM-dd")),
                                       data.last().toString(QStringLiteral("yyyy-MM-dd")))
                                  .arg(data.values.size());
    if (gaps.size() == data.values.size())
        return text + QStringLiteral("都没有记录。");
    text += QStringLiteral("有记录 %1 天").arg(data.recordedDays());
    text +=
        gaps.isEmpty()
            ? QStringLiteral("。")
            : QStringLiteral("，未记录 %1 天：%2。").arg(gaps.size()).arg(gaps.join(QStringLiteral("、")));
    if (data.reference) {
        text += referenceLabel(data);
        text += data.limit ? QStringLiteral("，超过上限 %1 天。").arg(over) : QStringLiteral("。");
    }
    return text + days.join(QStringLiteral("；")) + QStringLiteral("。");
}

std::pair<double, double> PeriodChart::scale(const PeriodChartData& given)
{
    const PeriodChartData data = checked(given);
    double most = data.reference.value_or(0);
    for (qsizetype day = 0; day < data.values.size(); ++day)
        most = std::max(most, amountOn(data, day).value_or(0));
    if (most <= 0)
        return {1, 0.2};
    const double rough = most / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * magnitude;
    for (const double nice : {1.0, 2.0, 2.5, 5.0}) {
        if (rough <= nice * magnitude) {
            step = nice * magnitude;
            break;
        }
    }
    double top = std::ceil(most / step) * step;
    // Room above the highest amount, so that its mark and the reference's label stay inside.
    if (top - most < step / 10)
        top += step;
    return {top, step};
}

void PeriodChart::render(QPainter& painter, const PeriodChartData& given)
{
    const PeriodChartData data = checked(given);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), chartSize), Qt::white);
    const QRect plot = plotArea;
    painter.setFont(chartFont(true));
    painter.setPen(Qt::black);
    painter.drawText(
        QRect(margin, 8, chartSize.width() - 2 * margin, 24), Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(title(data), Qt::ElideRight, chartSize.width() - 2 * margin));
    painter.setFont(chartFont());
    const qsizetype days = data.values.size();
    const auto [top, step] = scale(data);
    const auto yOf = [&](double value) { return plot.bottom() + 1 - value / top * plot.height(); };
    int tickDecimals = 0;
    while (tickDecimals < 4 && std::abs(step * std::pow(10.0, tickDecimals) -
                                        std::round(step * std::pow(10.0, tickDecimals))) > 1e-6)
        ++tickDecimals;

    // The scale: ticks at round numbers, faint lines across.
    for (int tick = 0; tick * step <= top + step / 1000; ++tick) {
        const int y = int(std::lround(yOf(tick * step)));
        if (tick > 0) {
            painter.setPen(QPen(gridColor, 0));
            painter.drawLine(plot.left(), y, plot.right(), y);
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(margin, y - 8, plot.left() - margin - 6, 16),
                         Qt::AlignRight | Qt::AlignVCenter, number(data, tick * step));
    }

    // The days without a record: hatched columns, a run of them marked 未记录 where the word fits.
    bool anyGap = false;
    for (qsizetype day = 0; day < days;) {
        if (amountOn(data, day)) {
            ++day;
            continue;
        }
        qsizetype end = day;
        while (end < days && !amountOn(data, end))
            ++end;
        anyGap = true;
        const double left = columnLeft(day, days);
        const double width = std::max(1.0, columnLeft(end, days) - left);
        fillGap(painter, QRectF(left, plot.top(), width, plot.height()));
        const int wordWidth = painter.fontMetrics().horizontalAdvance(unrecorded);
        painter.setPen(noteColor);
        if (width >= wordWidth + 4) {
            const QRectF word(left, plot.top() + 2, width, 16);
            painter.fillRect(word.adjusted((width - wordWidth) / 2 - 1, 0, -(width - wordWidth) / 2 + 1, 0),
                             Qt::white);
            painter.drawText(word, Qt::AlignCenter, unrecorded);
        } else if (width >= painter.fontMetrics().height()) {
            painter.save();
            painter.translate(left + width / 2, plot.top() + 2);
            painter.rotate(90);
            painter.fillRect(QRectF(0, -8, wordWidth + 2, 16), Qt::white);
            painter.drawText(QRectF(1, -8, wordWidth, 16), Qt::AlignCenter, unrecorded);
            painter.restore();
        }
        day = end;
    }

    // The axes and the dates under them.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    painter.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());
    if (days > 0) {
        const double column = double(plot.width()) / double(days);
        if (column >= 4) {
            for (qsizetype day = 0; day <= days; ++day) {
                const int x = int(std::lround(columnLeft(day, days)));
                painter.drawLine(x, plot.bottom(), x, plot.bottom() + 3);
            }
        }
        // A label that would touch the one before it is left out (decades of yearly labels).
        int lastRight = std::numeric_limits<int>::min();
        for (const auto& [day, text] : dateLabels(data)) {
            const int centre = int(std::lround(columnLeft(day, days) + column / 2));
            const int width = painter.fontMetrics().horizontalAdvance(text) + 4;
            const int left = std::clamp(centre - width / 2, margin, chartSize.width() - margin - width);
            if (left < lastRight + 6)
                continue;
            painter.drawLine(centre, plot.bottom(), centre, plot.bottom() + 5);
            painter.drawText(QRect(left, labelTop, width, 16), Qt::AlignCenter, text);
            lastRight = left + width;
        }
    }

    // The reference: a dashed line across the plot, its label drawn last.
    if (data.reference) {
        const int y = int(std::lround(yOf(*data.reference)));
        painter.setPen(referencePen());
        painter.drawLine(plot.left() + 1, y, plot.right(), y);
    }

    // The amounts: a line from day to day, broken at every day without a record, a mark on each day
    // (while the marks fit), over a limit a triangle.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double column = days > 0 ? double(plot.width()) / double(days) : 0;
    const double radius = column >= 10 ? 4 : column >= 4 ? 3 : 2;
    bool anyOver = false;
    QPainterPath line;
    for (qsizetype day = 0; day < days; ++day) {
        const std::optional<double> amount = amountOn(data, day);
        if (!amount)
            continue;
        const QPointF point(columnLeft(day, days) + column / 2, yOf(*amount));
        if (day > 0 && amountOn(data, day - 1))
            line.lineTo(point);
        else
            line.moveTo(point);
    }
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    for (qsizetype day = 0; day < days; ++day) {
        const std::optional<double> amount = amountOn(data, day);
        if (!amount)
            continue;
        const bool over = data.limit && data.reference && *amount > *data.reference;
        anyOver = anyOver || over;
        const bool alone =
            (day == 0 || !amountOn(data, day - 1)) && (day + 1 == days || !amountOn(data, day + 1));
        if (column >= 4 || alone || over)
            drawMark(painter, QPointF(columnLeft(day, days) + column / 2, yOf(*amount)), radius, over);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The reference's label over everything, so that it stays readable; the legend names the reference.
    if (data.reference) {
        const int y = int(std::lround(yOf(*data.reference)));
        const QString label = (data.limit ? QStringLiteral("上限 ") : QStringLiteral("每日参考 ")) +
                              withUnit(data, *data.reference);
        const int width = painter.fontMetrics().horizontalAdvance(label) + 6;
        const QRect box(plot.right() - width - 2, y - plot.top() >= 22 ? y - 21 : y + 6, width, 15);
        painter.fillRect(box, Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, label);
    }

    if (data.recordedDays() == 0) {
        const QString text = QStringLiteral("这段时间没有记录。");
        const QFontMetrics metrics = painter.fontMetrics();
        const QRect box(plot.center().x() - metrics.horizontalAdvance(text) / 2 - 8, plot.center().y() - 12,
                        metrics.horizontalAdvance(text) + 16, 24);
        painter.fillRect(box, Qt::white);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    drawLegend(painter, data, anyGap, anyOver);
    painter.restore();
}

QImage PeriodChart::toImage() const
{
    return ChartExport::image(chartSize, [this](QPainter& painter) { render(painter, m_data); });
}

QByteArray PeriodChart::toPng() const
{
    return ChartExport::png(toImage());
}

QByteArray PeriodChart::toSvg() const
{
    return ChartExport::svg(chartSize, title(m_data), description(m_data),
                            [this](QPainter& painter) { render(painter, m_data); });
}

void PeriodChart::copyImage()
{
    ChartExport::copy(toImage());
    emit done(QStringLiteral("图表已复制为图片。"));
}

QString PeriodChart::exportPng()
{
    return exportAs(false);
}

QString PeriodChart::exportSvg()
{
    return exportAs(true);
}

QString PeriodChart::exportAs(bool svg)
{
    const QString path = ChartExport::save(svg ? ChartExport::Format::Svg : ChartExport::Format::Png,
                                           accessibleName(), svg ? toSvg() : toPng());
    if (!path.isEmpty())
        emit done(QStringLiteral("图表已导出到 %1。").arg(path));
    return path;
}

QString PeriodChart::dayText(QPoint point) const
{
    const qsizetype days = m_data.values.size();
    if (days == 0 || !plotArea.adjusted(0, 0, 0, labelTop + 16 - plotArea.bottom()).contains(point))
        return {};
    const qsizetype day = std::clamp<qsizetype>(
        qsizetype((point.x() - plotArea.left()) * days / plotArea.width()), 0, days - 1);
    const std::optional<double> amount = amountOn(m_data, day);
    return m_data.first.addDays(day).toString(QStringLiteral("yyyy年M月d日 ")) +
           (amount ? withUnit(m_data, *amount) : unrecorded);
}

bool PeriodChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = dayText(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void PeriodChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, m_data);
    if (hasFocus()) {
        QPen focus(Qt::black, 0, Qt::DotLine);
        painter.setPen(focus);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void PeriodChart::contextMenuEvent(QContextMenuEvent* event)
{
    m_menu->popup(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                              : mapToGlobal(rect().center()));
    event->accept();
}

void PeriodChart::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyImage();
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, rect().center(), mapToGlobal(rect().center()));
        contextMenuEvent(&menu);
        return;
    }
    QWidget::keyPressEvent(event);
}

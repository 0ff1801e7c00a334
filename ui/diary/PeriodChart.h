// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QMenu;

/// What a period's chart draws: one nutrient's amount on each calendar day of the period.
struct PeriodChartData
{
    /// The period's first day; values[i] is of first + i days.
    QDate first;
    /// The day's amount; empty for a day without a record (never a day of zero intake).
    QList<std::optional<double>> values;
    /// The nutrient and its unit: 热能, kcal.
    QString caption;
    QString unit;
    /// Decimals the amounts are stated with, in the labels and the description.
    int decimals = 0;
    /// The daily reference amount, drawn as a dashed line; empty when the reference sets none.
    std::optional<double> reference;
    /// What the reference is, after its amount on the line's label: NRV 2011.
    QString referenceName;
    /// True when the reference is a limit (at most), false when it is a target.
    bool limit = false;

    /// The period's last day.
    QDate last() const { return first.addDays(values.size() - 1); }
    /// How many days of the period hold a record.
    int recordedDays() const;
};

/// One nutrient over a period as a line of daily amounts, drawn with QPainter the same way on screen,
/// in images, in SVG and on paper. A day without a record breaks the line and its column is hatched and
/// marked 未记录; the reference is a dashed line with its amount as label; marks, dashes, hatching and
/// words carry the meaning, so it reads in black and white. A day's tooltip states its amount. Ctrl+C
/// copies it as an image; its context menu (the Menu key or Shift+F10 too) copies it or exports it as PNG
/// or SVG.
class PeriodChart : public QWidget
{
    Q_OBJECT

public:
    /// The size the chart is drawn at, on screen and in images.
    static constexpr QSize chartSize{640, 300};
    /// Where the days are drawn in a chart of chartSize: a day's column is plotArea.width() / days wide,
    /// amount 0 at its bottom and the scale's top at its top.
    static constexpr QRect plotArea{64, 40, 560, 200};

    explicit PeriodChart(QWidget* parent);

    void setData(PeriodChartData data);
    const PeriodChartData& data() const { return m_data; }

    /// Draws the chart of data on painter at (0, 0), chartSize large.
    static void render(QPainter& painter, const PeriodChartData& data);
    /// The chart's first line: the nutrient, its unit, the period and its days.
    static QString title(const PeriodChartData& data);
    /// The figures as a screen reader reads them: the period, the reference, every day's amount or 未记录.
    static QString description(const PeriodChartData& data);
    /// The top of the scale and the step of its ticks: round numbers holding every amount and the
    /// reference.
    static std::pair<double, double> scale(const PeriodChartData& data);

    QImage toImage() const;
    QByteArray toPng() const;
    QByteArray toSvg() const;

    /// Copies the chart to the clipboard as an image.
    void copyImage();
    /// Asks for a file and exports the chart there; the path written, empty when cancelled or failed
    /// (a message said why).
    QString exportPng();
    QString exportSvg();

    /// What the tooltip says of the day under a point of the chart: "2027年1月4日 1850 kcal", "2027年1月6日
    /// 未记录"; empty outside the days.
    QString dayText(QPoint point) const;

signals:
    /// What was done, for the window's status line: 图表已复制为图片。
    void done(const QString& message);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString exportAs(bool svg);

    PeriodChartData m_data;
    QMenu* m_menu = nullptr;
};

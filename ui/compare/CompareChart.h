// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <optional>

/// What the comparison's chart draws: the foods and, per nutrient, each food's share of a daily reference.
struct CompareChartData
{
    /// One nutrient: its caption and each food's share in percent (empty: no value).
    struct Group
    {
        QString caption;
        bool limit = false;
        QList<std::optional<double>> percents;
    };

    /// What the shares are of, as the chart's first line reads.
    QString title;
    /// The foods in the comparison's order, as the legend names them.
    QStringList foods;
    QList<Group> groups;
};

/// The comparison as bars: a group per nutrient, a bar per food filling its frame at 100 % of the daily
/// reference, drawn as the plate draws its shares. Each food has a fill pattern and a number (①) in the
/// legend and on its bars' labels, so that the chart reads in black and white; each bar is labelled
/// with its share. The same drawing on screen, in images and in SVG.
class CompareChart : public QWidget
{
    Q_OBJECT

public:
    explicit CompareChart(QWidget* parent);

    void setData(CompareChartData data);
    const CompareChartData& data() const { return m_data; }

    /// The size the chart is drawn at, on screen and in images: a fixed width, as tall as its groups.
    QSize chartSize() const;
    /// Draws the chart on painter at (0, 0), chartSize() large.
    void render(QPainter& painter) const;
    /// The chart as an image of chartSize().
    QImage toImage() const;
    /// The chart as the bytes of a PNG file.
    QByteArray toPng() const;
    /// The chart as the bytes of an SVG file, its texts kept as text.
    QByteArray toSvg() const;

    /// What the chart shows while no food is compared.
    static QString placeholder();
    /// The number a food is marked with: ① to ④.
    static QString marker(int food);
    /// The fill pattern of a food's bars.
    static Qt::BrushStyle pattern(int food);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CompareChartData m_data;
};

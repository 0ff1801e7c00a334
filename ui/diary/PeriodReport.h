// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Meals.h"
#include "plate/PlateFile.h"
#include "ui/diary/PeriodChart.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

/// A period of the diary as it is exported and printed: the days' meals, the averages against a daily
/// reference, the pagoda's groups and the charts. The texts are the window's, cell for cell.
struct PeriodReport
{
    /// One nutrient's average per recorded day against the reference, as the window shows it.
    struct Average
    {
        QString caption;
        QString unit;
        /// "1850", "≥ 12.3" for a lower bound, "—" without a value.
        QString average;
        /// "2000", "≤ 2000" for a limit; empty where the reference sets none.
        QString reference;
        /// "92%", "<1%", "177% 超出上限"; empty without a reference.
        QString share;
    };
    /// One food group of the pagoda: the grams eaten on average against its range.
    struct PagodaRow
    {
        QString group;
        QString grams;
        QString range;
        QString status;
    };

    /// The period's first and last day; days holds the recorded ones among them (others are left out
    /// or hold nothing), in any order.
    QDate first;
    QDate last;
    QList<DayRecord> days;
    /// The reference the averages are of, as the window names it.
    QString reference;
    /// Under the averages: how they are taken (the unrecorded days left out).
    QString averagesNote;
    QList<Average> averages;
    /// Under the pagoda's table: salt estimated from sodium.
    QString pagodaNote;
    QList<PagodaRow> pagoda;
    /// The charts, drawn after the tables.
    QList<PeriodChartData> charts;
    /// At the foot of every page beside its number: the date printed, the reference and the data's source.
    QString date;
    QString referenceShort;
    QString dataSource;

    /// The period's days, first to last.
    int dayCount() const;
    /// How many of them hold a record.
    int recordedDays() const;
    /// The period and its days: "2027-01-04 至 2027-01-10（7 天，有记录 5 天）"; empty without days.
    QString period() const;
    /// The head of every page and of the CSV file: "膳食记录 " and the period.
    QString heading() const;

    /// The report as a CSV file: the heading, one row per food eaten (日期, 餐次, 食物, 数量, 单位,
    /// 毛重/净重, 可食部（克）, 说明), a blank line, the reference and the averages, their marks (≥, ≤, <)
    /// and notes in columns of their own.
    QByteArray toCsv() const;
    /// Draws the report on pages of device (a printer or a PDF, set up with ReportPages::setUpPage), in
    /// Chinese fonts; false when the device cannot be painted on.
    bool print(QPagedPaintDevice* device) const;
    /// The report as the bytes of a PDF file titled title; empty when it cannot be drawn.
    QByteArray toPdf(const QString& title) const;

    /// Write the CSV file or the PDF to path as every export is written: an old file of that name stays
    /// whole until the new one is complete. False with the reason in error when it could not be written.
    bool writeCsv(const QString& path, PlateFileError* error) const;
    bool writePdf(const QString& path, const QString& title, PlateFileError* error) const;
};

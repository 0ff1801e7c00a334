// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Meals.h"
#include "plate/PlateTotals.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

/// What a period of the diary held on average.
struct PeriodSummary
{
    QDate from, to;
    /// The calendar days from from to to.
    int dayCount = 0;
    /// The days of the period holding a food, ascending.
    QList<QDate> recordedDays;
    /// Each recorded day's totals, in the order of recordedDays.
    QList<PlateTotals> dayTotals;
    /// Each nutrient's average per recorded day (days without a record left out): a lower bound when some
    /// day's total is one, no value when no day is recorded; the edible grams likewise.
    PlateTotals average;
};

/// The arithmetic of days and periods of the diary, without state.
namespace PeriodMath {
/// A day's totals over all its meals, as the plate totals them (foods as bought counting their edible part).
PlateTotals dayTotals(const DayRecord& day);
/// One meal's totals.
PlateTotals mealTotals(const DayRecord& day, Meal meal);
/// The averages of the recorded days among recorded that lie from from to to.
PeriodSummary summarize(const QList<DayRecord>& recorded, const QDate& from, const QDate& to);
/// One entry per calendar day from from to to: the day's total of the nutrient of this column, empty for a
/// day without a record or without a value of it (a gap, not 0).
QList<std::optional<double>> dailySeries(const QList<DayRecord>& recorded, const QDate& from, const QDate& to,
                                         const QString& column);
/// The same from a summary's day totals, without totalling the days again.
QList<std::optional<double>> dailySeries(const PeriodSummary& summary, const QString& column);
} // namespace PeriodMath

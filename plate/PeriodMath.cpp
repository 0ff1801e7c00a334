// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/PeriodMath.h"

#include "food/Nutrients.h"

#include <QHash>
#include <QSet>

#include <array>

namespace {

// The recorded days among days that lie from from to to, by day.
QHash<QDate, const DayRecord*> recordedWithin(const QList<DayRecord>& days, const QDate& from,
                                              const QDate& to)
{
    QHash<QDate, const DayRecord*> within;
    for (const DayRecord& day : days) {
        if (day.day >= from && day.day <= to && day.isRecorded())
            within.insert(day.day, &day);
    }
    return within;
}

// Appends the names not in names yet; seen holds names' names, so that a long period stays linear.
void addNames(QStringList* names, QSet<QString>* seen, const QStringList& more)
{
    for (const QString& name : more) {
        const qsizetype before = seen->size();
        seen->insert(name);
        if (seen->size() != before)
            names->append(name);
    }
}

} // namespace

PlateTotals PeriodMath::dayTotals(const DayRecord& day)
{
    Plate plate;
    QList<std::optional<FoodValues>> values;
    for (Meal meal : Meals::all) {
        const auto index = size_t(meal);
        plate.append(day.meals[index]);
        values.append(day.values[index]);
        // A meal read with fewer values than foods: its last foods are missing, not the next meal's.
        for (qsizetype i = day.values[index].size(); i < day.meals[index].size(); ++i)
            values.append(std::nullopt);
    }
    return PlateMath::totals(plate, values);
}

PlateTotals PeriodMath::mealTotals(const DayRecord& day, Meal meal)
{
    return PlateMath::totals(day.meal(meal), day.values[size_t(meal)]);
}

PeriodSummary PeriodMath::summarize(const QList<DayRecord>& recorded, const QDate& from, const QDate& to)
{
    PeriodSummary summary;
    summary.from = from;
    summary.to = to;
    summary.dayCount = from.isValid() && to.isValid() && from <= to ? int(from.daysTo(to)) + 1 : 0;
    const QHash<QDate, const DayRecord*> within = recordedWithin(recorded, from, to);
    summary.recordedDays = within.keys();
    std::sort(summary.recordedDays.begin(), summary.recordedDays.end());

    PlateTotals& average = summary.average;
    if (summary.recordedDays.isEmpty()) {
        for (NutrientTotal& total : average.nutrients)
            total.withoutRecord = true;
        return summary;
    }
    std::array<QSet<QString>, Nutrients::count> withoutValue;
    QSet<QString> withoutEdibleWeight;
    for (const QDate& date : std::as_const(summary.recordedDays)) {
        summary.dayTotals.append(dayTotals(*within.value(date)));
        const PlateTotals& day = summary.dayTotals.constLast();
        for (size_t i = 0; i < average.nutrients.size(); ++i) {
            NutrientTotal& total = average.nutrients[i];
            const NutrientTotal& ofDay = day.nutrients[i];
            // A day without any value of the nutrient adds nothing and makes the average a lower bound.
            total.value += ofDay.value;
            total.decimals = std::max(total.decimals, ofDay.decimals);
            total.foodsWithValue += ofDay.foodsWithValue;
            addNames(&total.foodsWithoutValue, &withoutValue[i], ofDay.foodsWithoutValue);
        }
        average.edibleGrams += day.edibleGrams;
        addNames(&average.foodsWithoutEdibleWeight, &withoutEdibleWeight, day.foodsWithoutEdibleWeight);
    }
    const auto days = double(summary.recordedDays.size());
    for (NutrientTotal& total : average.nutrients)
        total.value /= days;
    average.edibleGrams /= days;
    return summary;
}

QList<std::optional<double>> PeriodMath::dailySeries(const QList<DayRecord>& recorded, const QDate& from,
                                                     const QDate& to, const QString& column)
{
    return dailySeries(summarize(recorded, from, to), column);
}

QList<std::optional<double>> PeriodMath::dailySeries(const PeriodSummary& summary, const QString& column)
{
    QList<std::optional<double>> series;
    if (summary.dayCount == 0)
        return series;
    const int index = Nutrients::indexOf(column);
    qsizetype next = 0;
    for (QDate date = summary.from; date <= summary.to; date = date.addDays(1)) {
        const bool recorded = next < summary.recordedDays.size() && summary.recordedDays[next] == date;
        if (!recorded || index < 0) {
            next += recorded ? 1 : 0;
            series.append(std::nullopt);
            continue;
        }
        const NutrientTotal& total = summary.dayTotals[next++].nutrients[size_t(index)];
        series.append(total.hasNoValue() ? std::nullopt : std::optional(total.value));
    }
    return series;
}

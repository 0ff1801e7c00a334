// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/Comparison.h"

#include "food/Nutrients.h"
#include "plate/PlateTotals.h"

#include <cmath>

namespace {

constexpr size_t energy = 0;

std::optional<double> storedNumber(const QString& text)
{
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The value as the user reads it: rounded to the decimals shown.
double shown(const ComparedValue& value)
{
    return PlateMath::formatNumber(value.value, value.decimals).toDouble();
}

} // namespace

QString ComparedValue::text() const
{
    return hasValue() ? PlateMath::formatNumber(value, decimals) : QStringLiteral("—");
}

QList<ComparisonRow> Comparison::rows(const QList<ComparedFood>& foods)
{
    QList<const FoodValues*> values;
    for (const ComparedFood& food : foods)
        values.append(&food.values);
    QList<ComparisonRow> result;
    for (const size_t i : listedNutrients(values)) {
        result.append({i, false});
        if (i == energy)
            result.append({i, true});
    }
    return result;
}

QString Comparison::column(const ComparisonRow& row)
{
    return QString::fromLatin1(Nutrients::all()[row.nutrient].column);
}

ComparedValue Comparison::value(const ComparedFood& food, const ComparisonRow& row, ComparisonBasis basis)
{
    ComparedValue result;
    const QString& text = food.values.texts[row.nutrient];
    const std::optional<double> stored = storedNumber(text);
    if (!stored) {
        result.gap = ComparedValue::Gap::NoValue;
        return result;
    }
    result.decimals = PlateMath::decimalsOf(text);
    double value = *stored;
    switch (basis) {
    case ComparisonBasis::Per100Grams:
        break;
    case ComparisonBasis::PerAmount:
        value = value * food.grams / 100;
        break;
    case ComparisonBasis::Per100Kilocalories: {
        const std::optional<double> kilojoules = storedNumber(food.values.texts[energy]);
        if (!kilojoules) {
            result.gap = ComparedValue::Gap::NoEnergy;
            return result;
        }
        if (*kilojoules <= 0) {
            result.gap = ComparedValue::Gap::ZeroEnergy;
            return result;
        }
        value = *PlateMath::perEnergy(value, *kilojoules);
        break;
    }
    }
    result.value = row.kilocalories ? PlateMath::kilocalories(value) : value;
    return result;
}

std::optional<ReferenceDirection> Comparison::direction(const ComparisonRow& row, ComparisonBasis basis)
{
    const QString nutrient = column(row);
    // Less of a limit is better even where no reference sets an amount (sugar, trans fat); more of
    // water or carotene is no aim.
    if (!DailyReferences::covers(nutrient) &&
        DailyReferences::direction(nutrient) != ReferenceDirection::Limit)
        return std::nullopt;
    if (row.nutrient == energy && basis == ComparisonBasis::Per100Kilocalories)
        return std::nullopt;
    return DailyReferences::direction(nutrient);
}

QList<bool> Comparison::best(const QList<ComparedValue>& values, std::optional<ReferenceDirection> direction)
{
    QList<bool> result(values.size(), false);
    if (!direction)
        return result;
    std::optional<double> bestValue;
    int withValue = 0;
    for (const ComparedValue& value : values) {
        if (!value.hasValue())
            continue;
        ++withValue;
        const double number = shown(value);
        if (!bestValue ||
            (direction == ReferenceDirection::Limit ? number < *bestValue : number > *bestValue))
            bestValue = number;
    }
    if (withValue < 2)
        return result;
    for (qsizetype i = 0; i < values.size(); ++i)
        result[i] = values[i].hasValue() && shown(values[i]) == *bestValue;
    return result;
}

QList<ComparisonShares> Comparison::shares(const QList<ComparedFood>& foods, ComparisonBasis basis,
                                           const DailyTargets& targets, DailyReference reference)
{
    QList<ComparisonShares> result;
    for (const ComparisonRow& row : rows(foods)) {
        const QString nutrient = column(row);
        const std::optional<double> daily = targets.amount(reference, nutrient);
        if (row.kilocalories || !PlateMath::share(0, daily))
            continue;
        ComparisonShares shares{
            row.nutrient, DailyReferences::direction(reference, nutrient) == ReferenceDirection::Limit, {}};
        for (const ComparedFood& food : foods) {
            const ComparedValue value = Comparison::value(food, row, basis);
            shares.percents.append(value.hasValue() ? PlateMath::share(value.value, daily) : std::nullopt);
        }
        result.append(shares);
    }
    return result;
}

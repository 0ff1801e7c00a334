// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Plate.h"

#include <QList>
#include <QStringList>

/// One nutrient summed over a plate.
struct NutrientTotal
{
    /// The sum of value x edible grams / 100 over the foods that have a value.
    double value = 0;
    /// Decimals to show: those of the most precise stored value summed, at most 4.
    int decimals = 0;
    /// Foods without a value for this nutrient (or without a known edible weight): the true total is
    /// at least value.
    QStringList foodsWithoutValue;
    /// How many foods have a value summed in.
    int foodsWithValue = 0;
    /// An average over a period without a recorded day: there is no value, not one of 0.
    bool withoutRecord = false;

    /// True when some food's value is unknown, so value is a lower bound.
    bool isLowerBound() const { return !foodsWithoutValue.isEmpty(); }
    /// True when foods are on the plate but none has a value, or nothing was recorded: there is no total,
    /// not a total of 0.
    bool hasNoValue() const { return withoutRecord || (isLowerBound() && foodsWithValue == 0); }
    /// The number without its mark: "12.3"; empty when there is no value.
    QString number() const;
    /// The mark before the number: "≥" for a lower bound, else empty.
    QString mark() const;
    /// The total as the window shows it: "12.3", "≥ 12.3" for a lower bound, "—" with no value.
    QString text() const;
};

/// A plate's totals: each nutrient of Nutrients::all(), and the edible weight.
struct PlateTotals
{
    std::array<NutrientTotal, Nutrients::count> nutrients;
    /// Edible grams of the foods whose edible weight is known.
    double edibleGrams = 0;
    /// Foods whose edible weight is not known (missing, or bought whole without an edible portion):
    /// the true edible weight is at least edibleGrams.
    QStringList foodsWithoutEdibleWeight;

    /// The edible weight as the window shows it: "150", or "≥ 150" for a lower bound.
    QString edibleGramsText() const;
};

/// What share of a plate's energy one energy-giving nutrient gives, against the DRIs' range.
struct EnergyShare
{
    /// The nutrient's caption: 脂肪, 糖类, 蛋白质.
    QString caption;
    /// Percent of the plate's energy, at the nutrient's kJ per gram.
    double percent = 0;
    /// The DRIs' range in percent; empty where none is cited.
    std::optional<double> low, high;
    /// Some food's value is unknown: the share is at least percent.
    bool isLowerBound = false;

    bool isBelow() const { return low && percent < *low; }
    bool isAbove() const { return high && percent > *high; }
};

namespace PlateMath {
/// A row's edible grams: the amount itself when it is edible, else amount x edible portion / 100;
/// empty when the food is missing or, as bought, has no edible portion.
std::optional<double> edibleGrams(const PlateItem& item, const std::optional<FoodValues>& food);
/// Sums the plate; foods[i] is what the database holds for plate[i] (empty: the food is missing).
PlateTotals totals(const Plate& plate, const QList<std::optional<FoodValues>>& foods);
/// One nutrient of totals() (an index into Nutrients::all()), alone.
NutrientTotal nutrientTotal(const Plate& plate, const QList<std::optional<FoodValues>>& foods,
                            size_t nutrient);
/// The shares of the plate's energy that fat, carbohydrate and protein give; empty without energy.
QList<EnergyShare> energyShares(const PlateTotals& totals);
/// The shares as one line: "供能比：脂肪 35%（建议 20～30%，偏高）；…"; empty without energy.
QString energySharesText(const PlateTotals& totals);
/// A number with at most this many decimals, trailing zeros dropped ("2289", "1.55"); an exact
/// decimal half rounds away from zero, as a person rounds (4.635 to two decimals is "4.64").
QString formatNumber(double value, int decimals);
/// The value rounded to this many decimals as formatNumber rounds it.
double roundDecimal(double value, int decimals);
/// The decimals a stored value's text shows (0 for "1526", 4 for "1.0361"), at most 4.
int decimalsOf(const QString& text);
/// kJ to kcal (1 kcal = 4.184 kJ).
double kilocalories(double kilojoules);
/// A value as a percentage of a daily amount; empty when there is no daily amount to compare with.
std::optional<double> share(double value, std::optional<double> daily);
/// A value per 100 kcal of a food holding kilojoules per the same weight; empty without energy.
std::optional<double> perEnergy(double value, double kilojoules);
/// The label foods are named by in the window's messages: "name（category）".
QString foodLabel(const PlateItem& item);
} // namespace PlateMath

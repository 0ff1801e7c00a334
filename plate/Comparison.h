// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/DailyTargets.h"
#include "plate/Plate.h"

#include <QList>
#include <QString>

#include <optional>

/// What the compared values are per.
enum class ComparisonBasis
{
    Per100Grams,        ///< 每100克: the stored values, per 100 g of the edible part
    PerAmount,          ///< 按份量: per the amount chosen for each food, in edible grams
    Per100Kilocalories, ///< 每100千卡: per 100 kcal of the food's energy
};

/// One food being compared: what the database holds for it and the amount chosen for it.
struct ComparedFood
{
    QString category;
    QString name;
    FoodSource source = FoodSource::Table;
    FoodValues values;
    /// Edible grams, for the per-amount basis.
    double grams = 100;
};

/// One value of the comparison, or why there is none.
struct ComparedValue
{
    enum class Gap
    {
        None,
        NoValue,    ///< the food table holds no value for the nutrient (a blank, not 0)
        NoEnergy,   ///< per 100 kcal: the food has no energy value
        ZeroEnergy, ///< per 100 kcal: the food's energy is 0
    };

    double value = 0;
    /// Decimals to show: those of the stored value, as the plate shows its totals.
    int decimals = 0;
    Gap gap = Gap::None;

    bool hasValue() const { return gap == Gap::None; }
    /// The value as shown ("104.25"), or "—" when there is none.
    QString text() const;
};

/// A row of the comparison: a nutrient of Nutrients::all(); energy comes twice, in kJ, then in kcal.
struct ComparisonRow
{
    size_t nutrient = 0;
    bool kilocalories = false;
    bool operator==(const ComparisonRow&) const = default;
};

/// Each food's share of a daily reference for one nutrient.
struct ComparisonShares
{
    size_t nutrient = 0;
    bool limit = false;
    /// In percent, per food; empty for a food without a value.
    QList<std::optional<double>> percents;
};

namespace Comparison {
/// The most foods compared at once.
inline constexpr int maxFoods = 4;

/// The rows in the order shown: energy in kJ and in kcal, then the other nutrients the foods' tables
/// hold, the label's first (listedNutrients).
QList<ComparisonRow> rows(const QList<ComparedFood>& foods);
/// The nutrient column a row shows.
QString column(const ComparisonRow& row);
/// A food's value in a row on a basis: stored value, x grams / 100, or x 100 / kcal per 100 g.
ComparedValue value(const ComparedFood& food, const ComparisonRow& row, ComparisonBasis basis);
/// Whether more or less is better in a row: the nutrient's direction; empty for a target no reference
/// covers, and for energy per 100 kcal, which is the basis itself.
std::optional<ReferenceDirection> direction(const ComparisonRow& row, ComparisonBasis basis);
/// Which values are the best of their row: the most for a target, the least for a limit, every one of
/// a tie (as shown, at their decimals). None when fewer than two have a value, or without a direction.
QList<bool> best(const QList<ComparedValue>& values, std::optional<ReferenceDirection> direction);
/// The foods' shares of the reference for each nutrient it sets an amount for (energy once, in kJ).
QList<ComparisonShares> shares(const QList<ComparedFood>& foods, ComparisonBasis basis,
                               const DailyTargets& targets, DailyReference reference);
} // namespace Comparison

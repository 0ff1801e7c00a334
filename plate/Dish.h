// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/PlateTotals.h"

#include <QHash>
#include <QStringList>

#include <optional>

/// A dish the user cooks (菜谱): its ingredients with their amounts as the plate's rows have them, the
/// weight of the finished dish and its number of servings.
struct Dish
{
    /// The most ingredients of one dish.
    static constexpr int maxIngredients = 500;
    /// The most dishes one inside another: a dish of a dish of ... of table foods.
    static constexpr int maxLevels = 16;

    QString category;
    QString name;
    /// Names the search finds it by, as a table food's other names.
    QStringList otherNames;
    Plate ingredients;
    /// The weight of the finished dish, weighed after cooking; empty: the ingredients' edible weight.
    std::optional<double> finishedGrams;
    int servings = 1;

    FoodKey key() const { return {category, name, FoodSource::Dish}; }
    bool operator==(const Dish&) const = default;
};

/// What a dish's ingredients give.
struct DishValues
{
    /// Per 100 g of the finished dish: totals / finished weight x 100, every gram edible; a total with an
    /// ingredient without the value is a lower bound (FoodValues::atLeast).
    FoodValues per100Grams;
    /// The ingredients summed.
    PlateTotals totals;
    /// The finished weight the values are of; 0 when neither it nor any ingredient's weight is known.
    double finishedGrams = 0;
    /// The finished weight / servings.
    double servingGrams = 0;
    /// The ingredients that are missing (not in the catalogue), by their row.
    QList<int> missing;
};

namespace DishMath {
/// The dish's values; ingredients[i] is what is known of dish.ingredients[i] (empty: missing).
DishValues values(const Dish& dish, const QList<std::optional<FoodValues>>& ingredients);

/// How dishes stand to each other: a dish's ingredients that are dishes.
using DishGraph = QHash<FoodKey, QList<FoodKey>>;
/// Why a set of dishes cannot be stored.
enum class GraphFault
{
    None,
    Cycle,   ///< a dish holds itself, through other dishes or directly
    TooDeep, ///< more than Dish::maxLevels dishes one inside another
};
/// Looks the dishes over: every dish reached from any dish of the graph.
GraphFault check(const DishGraph& graph);
} // namespace DishMath

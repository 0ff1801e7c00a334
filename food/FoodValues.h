// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/Nutrients.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <optional>

/// What is stored for one food: its edible portion and its nutrients per 100 g edible.
struct FoodValues
{
    /// The edible portion in percent (SheB); empty when the table holds no value.
    std::optional<double> ediblePercent;
    /// Each nutrient's stored value as the details panel shows it, in Nutrients::all() order; an empty
    /// text is a value the table does not hold, or a nutrient whose column it lacks.
    std::array<QString, Nutrients::count> texts;
    /// The nutrients, in Nutrients::all() order, whose column the food's table lacks (a table made
    /// before the further nutrients): their values are unknown.
    std::bitset<Nutrients::count> missingColumns;
    /// The nutrients (by column) whose text is only a lower bound: a dish with an ingredient without
    /// the value holds at least that much.
    QStringList atLeast;
    /// The grams of one serving (份) of an own food or a dish; empty for a food without one.
    std::optional<double> servingGrams;
};

/// The nutrients the plate and the compare window list for these foods, as indexes into
/// Nutrients::all() in Nutrients::labelOrder(): the main window's, and each other one some food's
/// table has a column for.
QList<std::size_t> listedNutrients(const QList<const FoodValues*>& foods);

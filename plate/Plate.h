// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "food/FoodValues.h"

#include <QList>
#include <QString>

/// Whether a plate row's amount is the edible part or the food as bought.
enum class AmountBasis
{
    Edible,   ///< 净重: the amount is what is eaten
    AsBought, ///< 毛重: the amount includes the inedible part (bones, peel)
};

/// One food on the plate: which food, how much of it and how that amount is weighed.
struct PlateItem
{
    QString category;
    QString name;
    /// How many units; with the unit empty, grams.
    double amount = 100;
    /// The unit the amount counts (e.g. 个); empty for grams.
    QString unit;
    /// Grams per unit; 1 for grams.
    double unitGrams = 1;
    AmountBasis basis = AmountBasis::Edible;
    /// Where the food comes from: the food table, the user's own foods or dishes.
    FoodSource source = FoodSource::Table;

    /// The food the row is of.
    FoodKey food() const { return {category, name, source}; }
    /// The amount in grams, as weighed (edible or as bought).
    double grams() const { return amount * unitGrams; }
    bool operator==(const PlateItem&) const = default;
};

/// The foods on a plate, in the user's order.
using Plate = QList<PlateItem>;

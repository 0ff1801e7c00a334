// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHashFunctions>
#include <QString>

/// Where a food comes from.
enum class FoodSource
{
    Table, ///< a food of the food table (mcm.mdb)
};

/// The one name of a food: its source, its category and its name, as the lists pick it.
struct FoodKey
{
    QString category;
    QString name;
    FoodSource source = FoodSource::Table;
    bool operator==(const FoodKey&) const = default;
};

inline size_t qHash(const FoodKey& food, size_t seed = 0)
{
    return qHashMulti(seed, food.category, food.name, int(food.source));
}

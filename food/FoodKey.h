// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

/// Where a food comes from.
enum class FoodSource
{
    Table, ///< a food of the food table (mcm.mdb)
    Own,   ///< a food the user entered from a package's label (我的食物, marked 自建)
    Dish,  ///< a dish the user put together from other foods (菜谱)
};

/// The mark a food of this source carries in the lists that mix sources: 自建, 菜谱, none for the table.
inline QString sourceMark(FoodSource source)
{
    switch (source) {
    case FoodSource::Own:
        return QStringLiteral("自建");
    case FoodSource::Dish:
        return QStringLiteral("菜谱");
    case FoodSource::Table:
        break;
    }
    return {};
}
/// The label a food is named by in the windows' lists and messages: "name（category）", with its mark for an
/// own food or a dish: "name（category，自建）".
inline QString foodLabel(const QString& category, const QString& name, FoodSource source)
{
    const QString mark = sourceMark(source);
    return name + QStringLiteral("（") + category +
           (mark.isEmpty() ? QString() : QStringLiteral("，") + mark) + QStringLiteral("）");
}
/// The source stored as this number (0 table, 1 own food, 2 dish); empty for any other number.
inline std::optional<FoodSource> foodSourceOf(int stored)
{
    if (stored < int(FoodSource::Table) || stored > int(FoodSource::Dish))
        return std::nullopt;
    return FoodSource(stored);
}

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

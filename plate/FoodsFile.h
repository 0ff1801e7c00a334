// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Dish.h"
#include "plate/OwnFood.h"
#include "plate/PlateFile.h"

/// Own foods and dishes to hand to someone else.
struct FoodsExchange
{
    QList<OwnFood> ownFoods;
    QList<Dish> dishes;
    bool operator==(const FoodsExchange&) const = default;
};

/// The own foods and dishes file: UTF-8 JSON, {"format": "platewise-foods", "version": 1, "ownFoods": [...],
/// "dishes": [...]} (docs/foods-format.md). A file read is hostile input: a wrong value is refused with
/// its place (BadField, field the value's path, e.g. "dishes[2].ingredients[1].amount").
namespace FoodsFile {
inline constexpr auto formatName = "platewise-foods";
inline constexpr int version = 1;
inline constexpr int maxOwnFoods = 10000;
inline constexpr int maxDishes = 10000;

QByteArray toJson(const FoodsExchange& foods);
/// Reads own foods and dishes from a file's bytes; on failure an empty result and the reason in error.
/// Every own food passes OwnFoodMath::check without an error, every dish has a name, a category, servings
/// from 1 and a finished weight above 0 when it has one, and no dish holds itself.
std::optional<FoodsExchange> fromJson(const QByteArray& bytes, PlateFileError* error);
bool save(const FoodsExchange& foods, const QString& path, PlateFileError* error);
std::optional<FoodsExchange> load(const QString& path, PlateFileError* error);
} // namespace FoodsFile

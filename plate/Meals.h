// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Plate.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

/// The meals of a day, in the order they are eaten and stored (the stored number is the enumerator's).
enum class Meal
{
    Breakfast, ///< 早餐
    Lunch,     ///< 午餐
    Dinner,    ///< 晚餐
    Snack,     ///< 加餐
};

namespace Meals {
inline constexpr int count = 4;
inline constexpr Meal all[count] = {Meal::Breakfast, Meal::Lunch, Meal::Dinner, Meal::Snack};
/// The meal's name as the window shows it: 早餐, 午餐, 晚餐, 加餐.
QString name(Meal meal);
/// The meal a food eaten at this time of day most likely belongs to: 早餐 from 05:00, 午餐 from 10:00,
/// 加餐 from 15:00, 晚餐 from 17:00, 加餐 from 21:00 until 05:00.
Meal byTime(const QTime& time);
/// The meal stored as this number; empty for a number no meal has.
std::optional<Meal> fromStored(int stored);
} // namespace Meals

/// One day of the diary: its meals' foods and what is stored for each food. A day holding no food is
/// a day without a record, not a day of no intake.
struct DayRecord
{
    QDate day;
    std::array<Plate, Meals::count> meals;
    /// What the food table holds for each meal's foods, row for row; empty for a food it lacks.
    std::array<QList<std::optional<FoodValues>>, Meals::count> values;

    const Plate& meal(Meal which) const { return meals[size_t(which)]; }
    bool isRecorded() const
    {
        for (const Plate& plate : meals)
            if (!plate.isEmpty())
                return true;
        return false;
    }
};

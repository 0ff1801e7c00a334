// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/Meals.h"

QString Meals::name(Meal meal)
{
    switch (meal) {
    case Meal::Breakfast:
        return QStringLiteral("早餐");
    case Meal::Lunch:
        return QStringLiteral("午餐");
    case Meal::Dinner:
        return QStringLiteral("晚餐");
    case Meal::Snack:
        break;
    }
    return QStringLiteral("加餐");
}

Meal Meals::byTime(const QTime& time)
{
    const int hour = time.hour();
    if (hour >= 5 && hour < 10)
        return Meal::Breakfast;
    if (hour >= 10 && hour < 15)
        return Meal::Lunch;
    if (hour >= 17 && hour < 21)
        return Meal::Dinner;
    return Meal::Snack;
}

std::optional<Meal> Meals::fromStored(int stored)
{
    if (stored < int(Meal::Breakfast) || stored > int(Meal::Snack))
        return std::nullopt;
    return Meal(stored);
}

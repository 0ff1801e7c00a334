// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "plate/Meals.h"
#include "userdata/UserDataError.h"

#include <QObject>

#include <array>
#include <memory>

class FoodValueLookup;
class MealPlate;
class UserDatabase;

/// The day the user is keeping: its date, its four meals, and the meal foods go to. The plate window
/// shows it; foods added from the other windows go to its current meal.
class DiaryDay : public QObject
{
    Q_OBJECT

public:
    /// Today's meals, their foods' values from lookup; the database's clock gives today and the time of
    /// day that chooses the meal.
    DiaryDay(UserDatabase& database, FoodValueLookup& lookup, QObject* parent = nullptr);
    ~DiaryDay() override;

    QDate day() const { return m_day; }
    QDate today() const;
    /// Shows another day; dayChanged() and changed() when it differs.
    void setDay(const QDate& day);

    MealPlate& meal(Meal which) const;
    /// The meal foods are added to: the one the user picked, else the one the time of day suggests.
    Meal currentMeal() const;
    bool isMealPicked() const { return m_picked.has_value(); }
    void pickMeal(Meal which);
    MealPlate& current() const { return meal(currentMeal()); }
    /// Adds 100 g of the food's edible part to the current meal.
    UserDataError add(const FoodKey& food);

    /// The day shown, meal by meal.
    DayRecord record() const;
    /// The whole day's foods, meal after meal, and what is stored for each.
    const Plate& plate() const { return m_plate; }
    const QList<std::optional<FoodValues>>& values() const { return m_values; }

signals:
    /// Another day is shown.
    void dayChanged();
    /// A meal of the day shown changed, or another day is shown.
    void changed();
    void currentMealChanged();

private:
    void collect();

    UserDatabase& m_database;
    QDate m_day;
    std::optional<Meal> m_picked;
    std::array<std::unique_ptr<MealPlate>, Meals::count> m_meals;
    Plate m_plate;
    QList<std::optional<FoodValues>> m_values;
};

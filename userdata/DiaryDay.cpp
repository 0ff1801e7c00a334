// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/DiaryDay.h"

#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"

DiaryDay::DiaryDay(UserDatabase& database, FoodValueLookup& lookup, QObject* parent)
    : QObject(parent), m_database(database), m_day(today())
{
    for (const Meal which : Meals::all) {
        auto& meal = m_meals[size_t(which)];
        meal = std::make_unique<MealPlate>(database, lookup, m_day, which);
        connect(meal.get(), &MealPlate::changed, this, [this] {
            collect();
            emit changed();
        });
    }
    collect();
}

DiaryDay::~DiaryDay() = default;

QDate DiaryDay::today() const
{
    return m_database.now().date();
}

void DiaryDay::setDay(const QDate& day)
{
    if (!day.isValid() || day == m_day)
        return;
    m_day = day;
    {
        const QSignalBlocker quiet(this);
        for (const auto& meal : m_meals)
            meal->setDay(day);
    }
    collect();
    emit dayChanged();
    emit changed();
}

MealPlate& DiaryDay::meal(Meal which) const
{
    return *m_meals[size_t(which)];
}

Meal DiaryDay::currentMeal() const
{
    return m_picked.value_or(Meals::byTime(m_database.now().time()));
}

void DiaryDay::pickMeal(Meal which)
{
    if (m_picked == which)
        return;
    m_picked = which;
    emit currentMealChanged();
}

DayRecord DiaryDay::record() const
{
    DayRecord record;
    record.day = m_day;
    for (const Meal which : Meals::all) {
        record.meals[size_t(which)] = meal(which).plate();
        record.values[size_t(which)] = meal(which).values();
    }
    return record;
}

UserDataError DiaryDay::add(const FoodKey& food)
{
    return current().add(food);
}

void DiaryDay::collect()
{
    m_plate.clear();
    m_values.clear();
    for (const auto& meal : m_meals) {
        m_plate += meal->plate();
        m_values += meal->values();
    }
}

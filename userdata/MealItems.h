// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Meals.h"
#include "plate/Plate.h"

#include <QDate>
#include <QList>

#include <optional>

class QSqlQuery;

/// The rows of the diary's meals as the user database keeps them (meal_item), for the owners of the diary.
namespace MealItems {
/// A day as it is stored: 2027-01-02.
QString dayText(const QDate& day);

/// One stored food of a meal.
struct Stored
{
    qint64 id = 0;
    QDate day;
    Meal meal = Meal::Breakfast;
    PlateItem item;
};

/// The foods of the days from to to (of one meal when given), by day, meal and the user's order; empty
/// with *ok false when the database cannot be read.
QList<Stored> read(QSqlQuery& query, const QDate& from, const QDate& to, std::optional<Meal> meal = {},
                   bool* ok = nullptr);
/// The days from to to that hold a food, ascending.
QList<QDate> recordedDays(QSqlQuery& query, const QDate& from, const QDate& to);
/// How many foods a meal holds; empty when the database cannot be read.
std::optional<int> count(QSqlQuery& query, const QDate& day, Meal meal);
/// Within a write: the food after the meal's last.
bool insert(QSqlQuery& query, const QDate& day, Meal meal, const PlateItem& item);
} // namespace MealItems

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "plate/FoodUnits.h"
#include "plate/Meals.h"
#include "plate/Plate.h"
#include "userdata/FoodValueLookup.h"
#include "userdata/UserDataError.h"

#include <QDate>
#include <QObject>

#include <memory>

class QSqlQuery;

class FoodCatalogue;
class UserDatabase;

/// One meal of one day of the diary: the foods the user ate or is putting together, with the values
/// stored for each. Every change is stored at once; changed() follows every change, this program's or
/// another copy's.
class MealPlate : public QObject
{
    Q_OBJECT

public:
    /// The heaviest row in grams, as typed or as a unit times its count.
    static constexpr double maxGrams = 1e6;

    /// Reads the meal from the database; values are looked up in catalogue (none while it is null).
    MealPlate(UserDatabase& database, const FoodCatalogue* catalogue, const QDate& day, Meal meal,
              QObject* parent = nullptr);
    /// The same, with the foods' values from a lookup shared with the diary and other meals.
    MealPlate(UserDatabase& database, FoodValueLookup& lookup, const QDate& day, Meal meal,
              QObject* parent = nullptr);
    /// The meal of today that the time of day suggests (Meals::byTime), by the database's clock.
    explicit MealPlate(UserDatabase& database, const FoodCatalogue* catalogue = nullptr,
                       QObject* parent = nullptr);

    /// The database the meal is kept in.
    UserDatabase& database() const { return m_database; }
    QDate day() const { return m_day; }
    Meal meal() const { return m_meal; }
    /// Shows the same meal of another day.
    void setDay(const QDate& day);
    /// Shows another meal of the same day.
    void setMeal(Meal meal);

    /// The meal's foods, in the user's order.
    const Plate& plate() const { return m_plate; }
    /// What is stored for each row's food, row for row; empty for a food the catalogue lacks.
    const QList<std::optional<FoodValues>>& values() const { return m_values; }

    /// Adds 100 g of the food's edible part as the last row.
    UserDataError add(const FoodKey& food);
    /// Sets a row's amount in its unit; refused (nothing changes) when it is negative or, in grams, above
    /// maxGrams.
    UserDataError setAmount(int row, double amount);
    /// Gives a row a unit, or grams with an empty name; the row keeps its weight (100 g become 2 个 of
    /// 50 g).
    UserDataError setUnit(int row, const FoodUnit& unit);
    UserDataError setBasis(int row, AmountBasis basis);
    UserDataError remove(int row);
    /// Moves a row to another place.
    UserDataError move(int row, int to);
    /// Moves a row to the end of another meal of the same day.
    UserDataError moveToMeal(int row, Meal to);
    /// Puts another plate in the meal's place.
    UserDataError replace(const Plate& plate);
    /// Adds a plate's foods after the meal's (a plate file opened).
    UserDataError append(const Plate& plate);

    /// Reads the meal again; changed() when it differs from the one shown.
    void reload();
    /// Looks the foods' values up in another catalogue (the food table was opened); with a shared lookup,
    /// for all who share it.
    void setCatalogue(const FoodCatalogue* catalogue);
    /// Where the foods' values come from.
    FoodValueLookup& lookup() const { return m_lookup; }

    /// Within a write: adds the plate's foods after the ones stored in the meal (no limit checked).
    static bool storeAppend(QSqlQuery& query, const QDate& day, Meal meal, const Plate& plate);
    /// Within a write: the same, unless the meal would then hold more than PlateFile::maxFoods, counted
    /// where it is stored: then nothing is stored, *full is set and true returned (the write ends as it
    /// began); false when the database fails.
    static bool storeAppendUnlessFull(QSqlQuery& query, const QDate& day, Meal meal, const Plate& plate,
                                      bool* full);
    /// The refusal of a meal that would hold more than PlateFile::maxFoods.
    static UserDataError tooManyFoods();

signals:
    void changed();

private:
    UserDataError change(const std::function<bool(QSqlQuery&)>& work);
    void read(bool announce);

    void follow();
    void valuesChanged();

    UserDatabase& m_database;
    // Its own lookup when none is shared.
    std::unique_ptr<FoodValueLookup> m_ownLookup;
    FoodValueLookup& m_lookup;
    QDate m_day;
    Meal m_meal;
    Plate m_plate;
    QList<qint64> m_ids;
    QList<std::optional<FoodValues>> m_values;
};

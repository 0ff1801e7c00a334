// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Meals.h"
#include "userdata/FoodValueLookup.h"
#include "userdata/UserDataError.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <memory>

class FoodCatalogue;
class UserDatabase;

/// The diary as a whole: which days hold foods, the days of a period with their values, and copying a
/// meal or a day to another day. Each meal's foods are edited through a MealPlate; changed() follows
/// every change of the diary, this program's or another copy's.
class Diary : public QObject
{
    Q_OBJECT

public:
    /// Values are looked up in catalogue (none while it is null), by a lookup of the diary's own.
    Diary(UserDatabase& database, const FoodCatalogue* catalogue, QObject* parent = nullptr);
    /// The same, with a lookup shared with the meals shown.
    Diary(UserDatabase& database, FoodValueLookup& lookup, QObject* parent = nullptr);

    /// Looks the foods' values up in another catalogue (the food table was opened); with a shared lookup,
    /// for all who share it.
    void setCatalogue(const FoodCatalogue* catalogue);
    /// Where the foods' values come from: the meals of the day shown may share it (MealPlate's constructor).
    FoodValueLookup& lookup() const { return m_lookup; }

    /// The days from to to holding at least one food, ascending.
    QList<QDate> recordedDays(const QDate& from, const QDate& to) const;
    /// The days from to to holding at least one food, ascending, each with its meals and their values.
    QList<DayRecord> period(const QDate& from, const QDate& to) const;
    /// One day's meals and their values; a day without a record holds no food.
    DayRecord day(const QDate& day) const;

    /// Adds a meal's foods after those of another meal (of the same day or another), in one change;
    /// refused with TooManyFoods, nothing stored, when that meal would hold more than PlateFile::maxFoods.
    /// An empty meal copies nothing and is no error.
    UserDataError copyMeal(const QDate& from, Meal fromMeal, const QDate& to, Meal toMeal);
    /// Adds each meal's foods of a day after the same meal's of another day, in one change; refused whole
    /// as copyMeal is when one meal would hold too many.
    UserDataError copyDay(const QDate& from, const QDate& to);

signals:
    void changed();

private:
    struct Copy
    {
        Meal from;
        Meal to;
    };
    void follow();
    UserDataError copy(const QDate& from, const QDate& to, const QList<Copy>& meals);

    UserDatabase& m_database;
    // Its own lookup when none is shared.
    std::unique_ptr<FoodValueLookup> m_ownLookup;
    FoodValueLookup& m_lookup;
};

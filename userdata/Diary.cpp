// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/Diary.h"

#include "plate/PlateFile.h"
#include "userdata/MealItems.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"

#include <QSqlQuery>

#include <memory>

Diary::Diary(UserDatabase& database, const FoodCatalogue* catalogue, QObject* parent)
    : QObject(parent), m_database(database), m_ownLookup(std::make_unique<FoodValueLookup>(catalogue)),
      m_lookup(*m_ownLookup)
{
    follow();
}

Diary::Diary(UserDatabase& database, FoodValueLookup& lookup, QObject* parent)
    : QObject(parent), m_database(database), m_lookup(lookup)
{
    follow();
}

void Diary::follow()
{
    connect(&m_database, &UserDatabase::changed, this, &Diary::changed);
    connect(&m_database, &UserDatabase::mealsChanged, this, &Diary::changed);
    connect(&m_lookup, &FoodValueLookup::catalogueChanged, this, &Diary::changed);
}

void Diary::setCatalogue(const FoodCatalogue* catalogue)
{
    m_lookup.setCatalogue(catalogue);
}

QList<QDate> Diary::recordedDays(const QDate& from, const QDate& to) const
{
    QSqlQuery query(m_database.connection());
    return MealItems::recordedDays(query, from, to);
}

QList<DayRecord> Diary::period(const QDate& from, const QDate& to) const
{
    QList<DayRecord> days;
    QSqlQuery query(m_database.connection());
    for (MealItems::Stored& row : MealItems::read(query, from, to)) {
        if (days.isEmpty() || days.constLast().day != row.day)
            days.append(DayRecord{row.day, {}, {}});
        DayRecord& record = days.last();
        const auto meal = size_t(row.meal);
        record.values[meal].append(m_lookup.valuesOf(row.item.food()));
        record.meals[meal].append(std::move(row.item));
    }
    return days;
}

DayRecord Diary::day(const QDate& day) const
{
    QList<DayRecord> days = period(day, day);
    return days.isEmpty() ? DayRecord{day, {}, {}} : days.takeFirst();
}

UserDataError Diary::copyMeal(const QDate& from, Meal fromMeal, const QDate& to, Meal toMeal)
{
    return copy(from, to, {{fromMeal, toMeal}});
}

UserDataError Diary::copyDay(const QDate& from, const QDate& to)
{
    QList<Copy> meals;
    for (Meal meal : Meals::all)
        meals.append({meal, meal});
    return copy(from, to, meals);
}

UserDataError Diary::copy(const QDate& from, const QDate& to, const QList<Copy>& meals)
{
    if (!from.isValid() || !to.isValid())
        return {UserDataError::Kind::Refused, 0, {}};
    auto full = std::make_shared<bool>(false);
    auto copied = std::make_shared<bool>(false);
    const UserDataError error = m_database.write([from, to, meals, full, copied](QSqlQuery& query) {
        // Read within the change: what is copied is what is stored, whatever this copy showed.
        bool read = false;
        const QList<MealItems::Stored> rows = MealItems::read(query, from, from, std::nullopt, &read);
        if (!read)
            return false;
        std::array<Plate, Meals::count> source;
        for (const MealItems::Stored& row : rows)
            source[size_t(row.meal)].append(row.item);
        // Every meal is counted before any is written: a meal that would hold too many refuses the whole
        // copy, and the write ends as it began.
        for (const Copy& meal : meals) {
            const qsizetype adding = source[size_t(meal.from)].size();
            const std::optional<int> held = adding > 0 ? MealItems::count(query, to, meal.to) : 0;
            if (!held)
                return false;
            if (*held + adding > PlateFile::maxFoods) {
                *full = true;
                return true;
            }
        }
        for (const Copy& meal : meals) {
            const Plate& plate = source[size_t(meal.from)];
            if (!MealPlate::storeAppend(query, to, meal.to, plate))
                return false;
            *copied = *copied || !plate.isEmpty();
        }
        return true;
    });
    if (*full)
        return MealPlate::tooManyFoods();
    if (error.ok() && *copied)
        m_database.announceMealsChange();
    return error;
}

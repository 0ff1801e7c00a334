// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/MealPlate.h"

#include "plate/PlateFile.h"
#include "userdata/MealItems.h"
#include "userdata/UserDatabase.h"

#include <QSqlQuery>

#include <memory>

namespace {

UserDataError refused()
{
    return {UserDataError::Kind::Refused, 0, {}};
}

} // namespace

MealPlate::MealPlate(UserDatabase& database, const FoodCatalogue* catalogue, const QDate& day, Meal meal,
                     QObject* parent)
    : QObject(parent), m_database(database), m_ownLookup(std::make_unique<FoodValueLookup>(catalogue)),
      m_lookup(*m_ownLookup), m_day(day), m_meal(meal)
{
    follow();
}

MealPlate::MealPlate(UserDatabase& database, FoodValueLookup& lookup, const QDate& day, Meal meal,
                     QObject* parent)
    : QObject(parent), m_database(database), m_lookup(lookup), m_day(day), m_meal(meal)
{
    follow();
}

void MealPlate::follow()
{
    read(false);
    connect(&m_database, &UserDatabase::changed, this, &MealPlate::reload);
    connect(&m_database, &UserDatabase::mealsChanged, this, &MealPlate::reload);
    connect(&m_lookup, &FoodValueLookup::catalogueChanged, this, &MealPlate::valuesChanged);
}

MealPlate::MealPlate(UserDatabase& database, const FoodCatalogue* catalogue, QObject* parent)
    : MealPlate(database, catalogue, database.now().date(), Meals::byTime(database.now().time()), parent)
{}

void MealPlate::setDay(const QDate& day)
{
    m_day = day;
    read(true);
}

void MealPlate::setMeal(Meal meal)
{
    m_meal = meal;
    read(true);
}

UserDataError MealPlate::tooManyFoods()
{
    return {UserDataError::Kind::TooManyFoods, 0, QString::number(PlateFile::maxFoods)};
}

UserDataError MealPlate::add(const FoodKey& food)
{
    if (m_plate.size() >= PlateFile::maxFoods)
        return tooManyFoods();
    PlateItem item;
    item.category = food.category;
    item.name = food.name;
    item.source = food.source;
    return append({item});
}

UserDataError MealPlate::setAmount(int row, double amount)
{
    if (row < 0 || row >= m_plate.size() || !(amount >= 0) || amount * m_plate[row].unitGrams > maxGrams)
        return refused();
    return change([id = m_ids[row], amount](QSqlQuery& query) {
        return UserDatabase::run(query, QStringLiteral("UPDATE meal_item SET amount = ? WHERE id = ?"),
                                 {amount, id});
    });
}

UserDataError MealPlate::setUnit(int row, const FoodUnit& unit)
{
    if (row < 0 || row >= m_plate.size() || (!unit.name.isEmpty() && !(unit.grams > 0)))
        return refused();
    const double grams = m_plate[row].grams();
    const double unitGrams = unit.name.isEmpty() ? 1 : unit.grams;
    return change([id = m_ids[row], unit, grams, unitGrams](QSqlQuery& query) {
        return UserDatabase::run(
            query,
            QStringLiteral(
                "UPDATE meal_item SET unit = coalesce(?, ''), unit_grams = ?, amount = ? WHERE id = ?"),
            {unit.name, unitGrams, grams / unitGrams, id});
    });
}

UserDataError MealPlate::setBasis(int row, AmountBasis basis)
{
    if (row < 0 || row >= m_plate.size())
        return refused();
    return change([id = m_ids[row], basis](QSqlQuery& query) {
        return UserDatabase::run(query, QStringLiteral("UPDATE meal_item SET as_bought = ? WHERE id = ?"),
                                 {int(basis == AmountBasis::AsBought), id});
    });
}

UserDataError MealPlate::remove(int row)
{
    if (row < 0 || row >= m_plate.size())
        return refused();
    return change([id = m_ids[row]](QSqlQuery& query) {
        return UserDatabase::run(query, QStringLiteral("DELETE FROM meal_item WHERE id = ?"), {id});
    });
}

UserDataError MealPlate::move(int row, int to)
{
    if (row < 0 || row >= m_plate.size() || to < 0 || to >= m_plate.size() || row == to)
        return refused();
    QList<qint64> order = m_ids;
    order.move(row, to);
    return change([order](QSqlQuery& query) {
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (!UserDatabase::run(query, QStringLiteral("UPDATE meal_item SET position = ? WHERE id = ?"),
                                   {qint64(i + 1), order[i]}))
                return false;
        }
        return true;
    });
}

UserDataError MealPlate::moveToMeal(int row, Meal to)
{
    if (row < 0 || row >= m_plate.size() || to == m_meal)
        return refused();
    auto full = std::make_shared<bool>(false);
    const UserDataError error = change([id = m_ids[row], day = m_day, to, full](QSqlQuery& query) {
        const std::optional<int> held = MealItems::count(query, day, to);
        if (!held)
            return false;
        *full = *held >= PlateFile::maxFoods;
        return *full ||
               UserDatabase::run(query,
                                 QStringLiteral("UPDATE meal_item SET meal = ?, position = (SELECT "
                                                "coalesce(max(position), 0) + 1 FROM meal_item WHERE "
                                                "day = ? AND meal = ?) WHERE id = ?"),
                                 {int(to), MealItems::dayText(day), int(to), id});
    });
    return *full ? tooManyFoods() : error;
}

UserDataError MealPlate::replace(const Plate& plate)
{
    if (plate.size() > PlateFile::maxFoods)
        return tooManyFoods();
    return change([plate, day = m_day, meal = m_meal](QSqlQuery& query) {
        return UserDatabase::run(query, QStringLiteral("DELETE FROM meal_item WHERE day = ? AND meal = ?"),
                                 {MealItems::dayText(day), int(meal)}) &&
               storeAppend(query, day, meal, plate);
    });
}

UserDataError MealPlate::append(const Plate& plate)
{
    if (m_plate.size() + plate.size() > PlateFile::maxFoods)
        return tooManyFoods();
    auto full = std::make_shared<bool>(false);
    const UserDataError error = change([plate, day = m_day, meal = m_meal, full](QSqlQuery& query) {
        // Counted where it is stored: another copy may have added foods meanwhile.
        return storeAppendUnlessFull(query, day, meal, plate, full.get());
    });
    return *full ? tooManyFoods() : error;
}

bool MealPlate::storeAppend(QSqlQuery& query, const QDate& day, Meal meal, const Plate& plate)
{
    return std::all_of(plate.cbegin(), plate.cend(),
                       [&](const PlateItem& item) { return MealItems::insert(query, day, meal, item); });
}

bool MealPlate::storeAppendUnlessFull(QSqlQuery& query, const QDate& day, Meal meal, const Plate& plate,
                                      bool* full)
{
    const std::optional<int> held = MealItems::count(query, day, meal);
    if (!held)
        return false;
    *full = *held + plate.size() > PlateFile::maxFoods;
    // Full, nothing is written: the transaction ends as it began, and the refusal is said by the caller.
    return *full || storeAppend(query, day, meal, plate);
}

UserDataError MealPlate::change(const std::function<bool(QSqlQuery&)>& work)
{
    // A day that is no date has no meals to change.
    if (!m_day.isValid())
        return refused();
    const UserDataError error = m_database.write(work);
    // Every owner of the diary reads its meals again, this one among them.
    if (error.ok())
        m_database.announceMealsChange();
    return error;
}

void MealPlate::reload()
{
    read(false);
}

void MealPlate::read(bool announce)
{
    Plate plate;
    QList<qint64> ids;
    QSqlQuery query(m_database.connection());
    for (MealItems::Stored& row : MealItems::read(query, m_day, m_day, m_meal)) {
        ids.append(row.id);
        plate.append(std::move(row.item));
    }
    if (!announce && plate == m_plate && ids == m_ids)
        return;
    m_plate = std::move(plate);
    m_ids = std::move(ids);
    m_values = m_lookup.valuesOf(m_plate);
    emit changed();
}

void MealPlate::setCatalogue(const FoodCatalogue* catalogue)
{
    m_lookup.setCatalogue(catalogue);
}

void MealPlate::valuesChanged()
{
    m_values = m_lookup.valuesOf(m_plate);
    emit changed();
}

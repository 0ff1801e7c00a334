// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/UserUnits.h"

#include "userdata/UserDatabase.h"

#include <QSqlQuery>

#include <algorithm>
#include <memory>

UserUnits::UserUnits(UserDatabase& database, QObject* parent) : QObject(parent), m_database(database)
{
    reload();
    connect(&m_database, &UserDatabase::changed, this, &UserUnits::reload);
}

UserDataError UserUnits::remember(const QString& category, const QString& name, const FoodUnit& unit)
{
    if (unit.name.isEmpty() || !(unit.grams > 0))
        return {UserDataError::Kind::Refused, 0, {}};
    const QList<FoodUnit> known = m_units.unitsOf(category, name);
    const bool replacing = std::any_of(known.cbegin(), known.cend(),
                                       [&](const FoodUnit& given) { return given.name == unit.name; });
    if (!replacing && m_units.count() >= FoodUnits::maxUnits)
        return {UserDataError::Kind::TooManyUnits, 0, QString::number(FoodUnits::maxUnits)};
    // Copied: a change the database holds up is stored later, when the arguments are long gone.
    auto full = std::make_shared<bool>(false);
    const UserDataError error = m_database.write([category, name, unit, full](QSqlQuery& query) {
        // Counted where it is stored: another copy may have remembered units meanwhile. A unit given
        // again replaces itself and counts nothing.
        if (!UserDatabase::run(
                query,
                QStringLiteral("SELECT count(*) FROM food_unit WHERE NOT EXISTS (SELECT 1 FROM "
                               "food_unit WHERE category = ? AND name = ? AND unit = ?)"),
                {category, name, unit.name}) ||
            !query.next())
            return false;
        *full = query.value(0).toLongLong() >= FoodUnits::maxUnits;
        // Full, nothing is written: the transaction ends as it began, and the refusal is said below.
        return *full || storeUnit(query, category, name, unit);
    });
    if (*full)
        return {UserDataError::Kind::TooManyUnits, 0, QString::number(FoodUnits::maxUnits)};
    if (error.ok())
        reload();
    return error;
}

bool UserUnits::storeUnit(QSqlQuery& query, const QString& category, const QString& name,
                          const FoodUnit& unit)
{
    // A unit given again keeps its place among the food's units.
    return UserDatabase::run(
        query,
        QStringLiteral("INSERT INTO food_unit (category, name, unit, grams, position) "
                       "VALUES (?, ?, ?, ?, (SELECT coalesce(max(position), 0) + 1 FROM food_unit)) "
                       "ON CONFLICT (source, category, name, unit) DO UPDATE SET grams = excluded.grams"),
        {category, name, unit.name, unit.grams});
}

void UserUnits::reload()
{
    FoodUnits units;
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT category, name, unit, grams FROM food_unit ORDER BY position"))) {
        while (query.next())
            units.remember(query.value(0).toString(), query.value(1).toString(),
                           {query.value(2).toString(), query.value(3).toDouble()});
    }
    if (units == m_units)
        return;
    m_units = std::move(units);
    emit changed();
}

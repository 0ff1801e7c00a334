// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/FoodUnits.h"
#include "userdata/UserDataError.h"

#include <QObject>

class QSqlQuery;

class UserDatabase;

/// The only copy of the units the user has given foods (1 个 = 50 g), offered again the next time.
class UserUnits : public QObject
{
    Q_OBJECT

public:
    explicit UserUnits(UserDatabase& database, QObject* parent = nullptr);

    const FoodUnits& units() const { return m_units; }
    /// The food's units, in the order they were first given.
    QList<FoodUnit> unitsOf(const QString& category, const QString& name) const
    {
        return m_units.unitsOf(category, name);
    }
    /// Remembers a unit for a food, replacing one of the same name; a new one past
    /// FoodUnits::maxUnits is refused (TooManyUnits).
    UserDataError remember(const QString& category, const QString& name, const FoodUnit& unit);

    void reload();

    /// Within a write: remembers a unit for a food.
    static bool storeUnit(QSqlQuery& query, const QString& category, const QString& name,
                          const FoodUnit& unit);

signals:
    void changed();

private:
    UserDatabase& m_database;
    FoodUnits m_units;
};

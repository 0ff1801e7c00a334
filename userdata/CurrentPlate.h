// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "plate/FoodUnits.h"
#include "plate/Plate.h"
#include "userdata/UserDataError.h"

#include <QHash>
#include <QObject>

class QSqlQuery;

class FoodCatalogue;
class UserDatabase;

/// The current plate: the only copy of the foods the user is putting together, with the values stored
/// for each. Every change is stored at once; changed() follows every change, this program's or another
/// copy's.
class CurrentPlate : public QObject
{
    Q_OBJECT

public:
    /// The heaviest row in grams, as typed or as a unit times its count.
    static constexpr double maxGrams = 1e6;

    /// Reads the plate from the database; values are looked up in catalogue (none while it is null).
    explicit CurrentPlate(UserDatabase& database, const FoodCatalogue* catalogue = nullptr,
                          QObject* parent = nullptr);

    /// The database the plate is kept in.
    UserDatabase& database() const { return m_database; }

    /// The plate, in the user's order.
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
    /// Puts another plate in this one's place (a plate file opened).
    UserDataError replace(const Plate& plate);

    /// Reads the plate again; changed() when it differs from the one shown.
    void reload();
    /// Looks the foods' values up in another catalogue (the food table was opened).
    void setCatalogue(const FoodCatalogue* catalogue);

    /// Within a write: adds the plate's foods after the ones stored.
    static bool storeAppend(QSqlQuery& query, const Plate& plate);

signals:
    void changed();

private:
    UserDataError change(const std::function<bool(QSqlQuery&)>& work);
    const std::optional<FoodValues>& valuesOf(const PlateItem& item);

    UserDatabase& m_database;
    const FoodCatalogue* m_catalogue;
    Plate m_plate;
    QList<qint64> m_ids;
    QList<std::optional<FoodValues>> m_values;
    // Each food looked up once: the food table does not change while the program runs.
    QHash<FoodKey, std::optional<FoodValues>> m_knownFoods;
};

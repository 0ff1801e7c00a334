// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/CurrentPlate.h"

#include "food/FoodCatalogue.h"
#include "plate/PlateFile.h"
#include "userdata/UserDatabase.h"

#include <QSqlQuery>

#include <memory>

namespace {

UserDataError refused()
{
    return {UserDataError::Kind::Refused, 0, {}};
}

// Grams are stored as an empty unit; a QString never given a value binds as NULL, hence the coalesce.
bool insertItem(QSqlQuery& query, const PlateItem& item)
{
    return UserDatabase::run(
        query,
        QStringLiteral(
            "INSERT INTO plate_item (position, source, category, name, amount, unit, unit_grams, as_bought) "
            "VALUES ((SELECT coalesce(max(position), 0) + 1 FROM plate_item), ?, ?, ?, ?, coalesce(?, ''), "
            "?, "
            "?)"),
        {int(item.source), item.category, item.name, item.amount, item.unit, item.unitGrams,
         int(item.basis == AmountBasis::AsBought)});
}

} // namespace

CurrentPlate::CurrentPlate(UserDatabase& database, const FoodCatalogue* catalogue, QObject* parent)
    : QObject(parent), m_database(database), m_catalogue(catalogue)
{
    reload();
    connect(&m_database, &UserDatabase::changed, this, &CurrentPlate::reload);
}

UserDataError CurrentPlate::add(const FoodKey& food)
{
    if (m_plate.size() >= PlateFile::maxFoods)
        return {UserDataError::Kind::TooManyFoods, 0, QString::number(PlateFile::maxFoods)};
    PlateItem item;
    item.category = food.category;
    item.name = food.name;
    item.source = food.source;
    auto full = std::make_shared<bool>(false);
    const UserDataError error = change([item, full](QSqlQuery& query) {
        // Counted where it is stored: another copy may have added foods meanwhile.
        if (!UserDatabase::run(query, QStringLiteral("SELECT count(*) FROM plate_item")) || !query.next())
            return false;
        *full = query.value(0).toInt() >= PlateFile::maxFoods;
        // Full, nothing is written: the transaction ends as it began, and the refusal is said below.
        return *full || insertItem(query, item);
    });
    if (*full)
        return {UserDataError::Kind::TooManyFoods, 0, QString::number(PlateFile::maxFoods)};
    return error;
}

UserDataError CurrentPlate::setAmount(int row, double amount)
{
    if (row < 0 || row >= m_plate.size() || !(amount >= 0) || amount * m_plate[row].unitGrams > maxGrams)
        return refused();
    return change([id = m_ids[row], amount](QSqlQuery& query) {
        return UserDatabase::run(query, QStringLiteral("UPDATE plate_item SET amount = ? WHERE id = ?"),
                                 {amount, id});
    });
}

UserDataError CurrentPlate::setUnit(int row, const FoodUnit& unit)
{
    if (row < 0 || row >= m_plate.size() || (!unit.name.isEmpty() && !(unit.grams > 0)))
        return refused();
    const double grams = m_plate[row].grams();
    const double unitGrams = unit.name.isEmpty() ? 1 : unit.grams;
    return change([id = m_ids[row], unit, grams, unitGrams](QSqlQuery& query) {
        return UserDatabase::run(
            query,
            QStringLiteral(
                "UPDATE plate_item SET unit = coalesce(?, ''), unit_grams = ?, amount = ? WHERE id = ?"),
            {unit.name, unitGrams, grams / unitGrams, id});
    });
}

UserDataError CurrentPlate::setBasis(int row, AmountBasis basis)
{
    if (row < 0 || row >= m_plate.size())
        return refused();
    return change([id = m_ids[row], basis](QSqlQuery& query) {
        return UserDatabase::run(query, QStringLiteral("UPDATE plate_item SET as_bought = ? WHERE id = ?"),
                                 {int(basis == AmountBasis::AsBought), id});
    });
}

UserDataError CurrentPlate::remove(int row)
{
    if (row < 0 || row >= m_plate.size())
        return refused();
    return change([id = m_ids[row]](QSqlQuery& query) {
        return UserDatabase::run(query, QStringLiteral("DELETE FROM plate_item WHERE id = ?"), {id});
    });
}

UserDataError CurrentPlate::move(int row, int to)
{
    if (row < 0 || row >= m_plate.size() || to < 0 || to >= m_plate.size() || row == to)
        return refused();
    QList<qint64> order = m_ids;
    order.move(row, to);
    return change([order](QSqlQuery& query) {
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (!UserDatabase::run(query, QStringLiteral("UPDATE plate_item SET position = ? WHERE id = ?"),
                                   {qint64(i + 1), order[i]}))
                return false;
        }
        return true;
    });
}

UserDataError CurrentPlate::replace(const Plate& plate)
{
    if (plate.size() > PlateFile::maxFoods)
        return {UserDataError::Kind::TooManyFoods, 0, QString::number(PlateFile::maxFoods)};
    return change([plate](QSqlQuery& query) {
        return UserDatabase::run(query, QStringLiteral("DELETE FROM plate_item")) &&
               storeAppend(query, plate);
    });
}

bool CurrentPlate::storeAppend(QSqlQuery& query, const Plate& plate)
{
    return std::all_of(plate.cbegin(), plate.cend(),
                       [&](const PlateItem& item) { return insertItem(query, item); });
}

UserDataError CurrentPlate::change(const std::function<bool(QSqlQuery&)>& work)
{
    const UserDataError error = m_database.write(work);
    if (error.ok())
        reload();
    return error;
}

void CurrentPlate::reload()
{
    Plate plate;
    QList<qint64> ids;
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT id, category, name, amount, unit, unit_grams, as_bought, source "
                                  "FROM plate_item ORDER BY position, id"))) {
        while (query.next()) {
            PlateItem item;
            ids.append(query.value(0).toLongLong());
            item.category = query.value(1).toString();
            item.name = query.value(2).toString();
            item.amount = query.value(3).toDouble();
            item.unit = query.value(4).toString();
            item.unitGrams = item.unit.isEmpty() ? 1 : query.value(5).toDouble();
            item.basis = query.value(6).toInt() ? AmountBasis::AsBought : AmountBasis::Edible;
            // A source a later version stores is not one of these: its row shows as missing.
            item.source = foodSourceOf(query.value(7).toInt()).value_or(FoodSource::Table);
            plate.append(item);
        }
    }
    if (plate == m_plate && ids == m_ids)
        return;
    m_plate = std::move(plate);
    m_ids = std::move(ids);
    m_values.clear();
    for (const PlateItem& item : std::as_const(m_plate))
        m_values.append(valuesOf(item));
    emit changed();
}

void CurrentPlate::setCatalogue(const FoodCatalogue* catalogue)
{
    m_catalogue = catalogue;
    m_knownFoods.clear();
    m_values.clear();
    for (const PlateItem& item : std::as_const(m_plate))
        m_values.append(valuesOf(item));
    emit changed();
}

const std::optional<FoodValues>& CurrentPlate::valuesOf(const PlateItem& item)
{
    const FoodKey key = item.food();
    auto found = m_knownFoods.find(key);
    if (found == m_knownFoods.end())
        found = m_knownFoods.insert(key, m_catalogue ? m_catalogue->values(key) : std::nullopt);
    return *found;
}

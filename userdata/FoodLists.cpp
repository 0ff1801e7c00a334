// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/FoodLists.h"

#include "userdata/UserDatabase.h"

#include <QSqlQuery>

#include <memory>

namespace {

QVariantList keyOf(const FoodKey& food)
{
    return {int(food.source), food.category, food.name};
}

QList<FoodKey> readList(QSqlQuery& query, const QString& statement)
{
    QList<FoodKey> foods;
    if (query.exec(statement)) {
        while (query.next())
            foods.append(
                {query.value(1).toString(), query.value(2).toString(), FoodSource(query.value(0).toInt())});
    }
    return foods;
}

} // namespace

FoodLists::FoodLists(UserDatabase& database, QObject* parent) : QObject(parent), m_database(database)
{
    reload();
    connect(&m_database, &UserDatabase::changed, this, &FoodLists::reload);
}

bool FoodLists::storeShown(QSqlQuery& query, const FoodKey& food)
{
    return UserDatabase::run(
               query,
               QStringLiteral("INSERT OR REPLACE INTO recent_food (source, category, name, shown) "
                              "VALUES (?, ?, ?, (SELECT coalesce(max(shown), 0) + 1 FROM recent_food))"),
               keyOf(food)) &&
           UserDatabase::run(query,
                             QStringLiteral("DELETE FROM recent_food WHERE shown NOT IN "
                                            "(SELECT shown FROM recent_food ORDER BY shown DESC LIMIT ?)"),
                             {FoodHistory::maxRecent});
}

bool FoodLists::storeStar(QSqlQuery& query, const FoodKey& food)
{
    QVariantList values = keyOf(food);
    values.append(values);
    values.append(FoodHistory::maxStarred);
    return UserDatabase::run(
        query,
        QStringLiteral("INSERT INTO starred_food (source, category, name, starred) "
                       "SELECT ?, ?, ?, (SELECT coalesce(max(starred), 0) + 1 FROM starred_food) "
                       "WHERE NOT EXISTS (SELECT 1 FROM starred_food WHERE source = ? AND "
                       "category = ? AND name = ?) AND (SELECT count(*) FROM starred_food) < ?"),
        values);
}

UserDataError FoodLists::noteShown(const FoodKey& food)
{
    return change([food](QSqlQuery& query) { return storeShown(query, food); });
}

UserDataError FoodLists::toggleStar(const FoodKey& food)
{
    if (!isStarred(food) && starred().size() >= FoodHistory::maxStarred)
        return {UserDataError::Kind::TooManyStarred, 0, QString::number(FoodHistory::maxStarred)};
    auto full = std::make_shared<bool>(false);
    const UserDataError error = change([food, full](QSqlQuery& query) {
        // Decided where it is stored: another copy may have starred it, or other foods, meanwhile.
        if (!UserDatabase::run(
                query,
                QStringLiteral("DELETE FROM starred_food WHERE source = ? AND category = ? AND name = ?"),
                keyOf(food)))
            return false;
        if (query.numRowsAffected() > 0)
            return true;
        if (!storeStar(query, food))
            return false;
        // Not stored past the limit: nothing is written, and the refusal is said below.
        *full = query.numRowsAffected() == 0;
        return true;
    });
    if (*full)
        return {UserDataError::Kind::TooManyStarred, 0, QString::number(FoodHistory::maxStarred)};
    return error;
}

UserDataError FoodLists::removeRecent(const FoodKey& food)
{
    return change([food](QSqlQuery& query) {
        return UserDatabase::run(
            query, QStringLiteral("DELETE FROM recent_food WHERE source = ? AND category = ? AND name = ?"),
            keyOf(food));
    });
}

UserDataError FoodLists::removeStar(const FoodKey& food)
{
    return change([food](QSqlQuery& query) {
        return UserDatabase::run(
            query, QStringLiteral("DELETE FROM starred_food WHERE source = ? AND category = ? AND name = ?"),
            keyOf(food));
    });
}

UserDataError FoodLists::change(const std::function<bool(QSqlQuery&)>& work)
{
    const UserDataError error = m_database.write(work);
    if (error.ok())
        reload();
    return error;
}

void FoodLists::reload()
{
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    FoodHistory history = FoodHistory::fromLists(
        readList(query, QStringLiteral("SELECT source, category, name FROM recent_food ORDER BY shown DESC")),
        readList(query, QStringLiteral("SELECT source, category, name FROM starred_food ORDER BY starred")));
    if (history == m_history)
        return;
    m_history = std::move(history);
    emit changed();
}

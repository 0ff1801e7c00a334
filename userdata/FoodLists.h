// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/FoodHistory.h"
#include "userdata/UserDataError.h"

#include <QObject>

class QSqlQuery;

class UserDatabase;

/// The only copy of the foods the user looked at last and of the foods they starred (收藏).
class FoodLists : public QObject
{
    Q_OBJECT

public:
    explicit FoodLists(UserDatabase& database, QObject* parent = nullptr);

    const FoodHistory& history() const { return m_history; }
    const QList<FoodKey>& recent() const { return m_history.recent(); }
    const QList<FoodKey>& starred() const { return m_history.starred(); }
    bool isStarred(const FoodKey& food) const { return m_history.isStarred(food); }

    /// Puts a food shown first among the recent ones; the oldest beyond FoodHistory::maxRecent go.
    UserDataError noteShown(const FoodKey& food);
    /// Stars a food or takes its star away; a star past FoodHistory::maxStarred is refused
    /// (TooManyStarred).
    UserDataError toggleStar(const FoodKey& food);
    UserDataError removeRecent(const FoodKey& food);
    UserDataError removeStar(const FoodKey& food);

    void reload();

    /// Within a write: puts a food first among the recent ones.
    static bool storeShown(QSqlQuery& query, const FoodKey& food);
    /// Within a write: stars a food not starred yet, while fewer than maxStarred are.
    static bool storeStar(QSqlQuery& query, const FoodKey& food);

signals:
    void changed();

private:
    UserDataError change(const std::function<bool(QSqlQuery&)>& work);

    UserDatabase& m_database;
    FoodHistory m_history;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Dish.h"
#include "plate/FoodsFile.h"
#include "plate/OwnFood.h"
#include "userdata/UserDataError.h"

#include <QObject>

#include <optional>

class QSqlQuery;

class UserDatabase;

/// The only copy of the user's own foods (我的食物) and dishes (菜谱). Every change is stored at once;
/// changed() follows every change, this program's or another copy's. A food that is deleted or renamed
/// leaves what uses it: a dish or plate row naming it shows it missing, until a food of that name comes
/// again; a rename carries the dishes, the plate, the units and the lists that name the food along.
class UserFoods : public QObject
{
    Q_OBJECT

public:
    /// The most own foods kept, and the most dishes.
    static constexpr int maxOwnFoods = 10000;
    static constexpr int maxDishes = 10000;

    explicit UserFoods(UserDatabase& database, QObject* parent = nullptr);

    /// The own foods and dishes by category, then name.
    const QList<OwnFood>& ownFoods() const { return m_ownFoods; }
    const QList<Dish>& dishes() const { return m_dishes; }
    /// The own food or dish of that key; null when there is none.
    const OwnFood* ownFood(const FoodKey& food) const;
    const Dish* dish(const FoodKey& food) const;

    /// Stores a food, in the place of the one named replacing (an edit) or as a new one. Refused when its
    /// label has an error (OwnFoodMath::check), when another food has its category and name (NameTaken)
    /// or when maxOwnFoods are kept.
    UserDataError saveOwnFood(const OwnFood& food, const std::optional<FoodKey>& replacing = std::nullopt);
    /// Stores a dish, as saveOwnFood does a food; refused too when it would hold itself (DishCycle) or
    /// lie more than Dish::maxLevels deep (DishTooDeep), with more than Dish::maxIngredients, a name
    /// or category that is empty, an amount that is negative, a finished weight or servings below 1.
    UserDataError saveDish(const Dish& dish, const std::optional<FoodKey>& replacing = std::nullopt);
    /// How many foods an import added, replaced, and left as they were (the user's own of the same name).
    struct ImportCounts
    {
        int added = 0;
        int replaced = 0;
        int kept = 0;
    };
    /// Stores a file's own foods and dishes in one change: a food or dish of a name already kept replaces
    /// it when replaceSameNames is set, else the one kept stays. Refused whole, nothing stored, when one
    /// of them cannot be stored (as saveOwnFood and saveDish refuse).
    UserDataError importFoods(const FoodsExchange& foods, bool replaceSameNames,
                              ImportCounts* counts = nullptr);
    /// Every own food and dish, to write to a file.
    FoodsExchange exportFoods() const;
    /// Deletes an own food or a dish; what uses it keeps its rows, shown missing.
    UserDataError remove(const FoodKey& food);

    /// What uses a food: the dishes that hold it, and how many rows of the diary.
    struct Uses
    {
        QList<FoodKey> dishes;
        int plateRows = 0;
        bool isEmpty() const { return dishes.isEmpty() && plateRows == 0; }
    };
    Uses usesOf(const FoodKey& food) const;
    /// A name for a copy of the food no own food or dish of its category has: "name 副本", "name 副本2"...
    QString copyName(const FoodKey& food) const;

    void reload();

signals:
    void changed();

private:
    UserDataError change(const std::function<bool(QSqlQuery&)>& work);

    UserDatabase& m_database;
    QList<OwnFood> m_ownFoods;
    QList<Dish> m_dishes;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodCatalogue.h"
#include "plate/Dish.h"
#include "settings/SearchSettings.h"

#include <QHash>
#include <QObject>

#include <memory>

class UserFoods;
struct UserFoodIndex;

/// Where the windows beside the main window ask for foods: the food table's, the user's own foods and
/// their dishes alike. An own food gives its label per 100 g, a dish what its ingredients give per 100 g
/// of the finished dish; the search finds own foods and dishes by their names and other names as the
/// food table's, first, then the table's.
class UserFoodCatalogue : public QObject, public FoodCatalogue
{
    Q_OBJECT

public:
    UserFoodCatalogue(const FoodCatalogue& table, const UserFoods& foods, SearchSettings search,
                      QObject* parent = nullptr);
    ~UserFoodCatalogue() override;

    std::optional<FoodValues> values(const FoodKey& food) const override;
    QList<FoodSearchHit> search(const QString& text) const override;
    /// What a dish's ingredients give; empty when there is no such dish.
    std::optional<DishValues> dishValues(const FoodKey& dish) const;
    /// What the ingredients of a dish being edited give (it is not stored yet).
    DishValues dishValues(const Dish& dish) const;

    /// Forgets the values worked out: the food table was opened, or the own foods or dishes changed.
    void forget();

signals:
    /// The values of own foods or dishes may differ from those given before.
    void changed();

private:
    std::optional<FoodValues> valuesAt(const FoodKey& food, int level) const;
    DishValues dishValuesAt(const Dish& dish, int level) const;

    const FoodCatalogue& m_table;
    const UserFoods& m_foods;
    SearchSettings m_search;
    mutable QHash<FoodKey, std::optional<FoodValues>> m_known;
    mutable std::unique_ptr<UserFoodIndex> m_index;
};

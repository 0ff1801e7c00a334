// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/OwnFood.h"
#include "plate/Pagoda.h"

#include <QHash>

class FoodCatalogue;
class UserFoods;

/// The user's own foods and dishes as the pagoda groups read them: an own food's stored group, a dish's
/// ingredients, and what the catalogue knows of every food (a UserFoodCatalogue for all three sources).
/// It indexes the own foods and dishes as they are when it is made: make one for each day or period
/// worked out, not one kept across changes of the user's foods.
class UserPagodaFoods : public PagodaFoods
{
public:
    UserPagodaFoods(const UserFoods& foods, const FoodCatalogue& catalogue);

    std::optional<QString> ownFoodGroup(const FoodKey& food) const override;
    const Dish* dish(const FoodKey& food) const override;
    std::optional<FoodValues> values(const FoodKey& food) const override;

private:
    QHash<FoodKey, const OwnFood*> m_ownFoods;
    QHash<FoodKey, const Dish*> m_dishes;
    const FoodCatalogue& m_catalogue;
};

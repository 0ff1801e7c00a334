// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/UserPagodaFoods.h"

#include "food/FoodCatalogue.h"
#include "userdata/UserFoods.h"

UserPagodaFoods::UserPagodaFoods(const UserFoods& foods, const FoodCatalogue& catalogue)
    : m_catalogue(catalogue)
{
    for (const OwnFood& own : foods.ownFoods())
        m_ownFoods.insert(own.key(), &own);
    for (const Dish& dish : foods.dishes())
        m_dishes.insert(dish.key(), &dish);
}

std::optional<QString> UserPagodaFoods::ownFoodGroup(const FoodKey& food) const
{
    if (const OwnFood* own = m_ownFoods.value(food))
        return own->pagodaGroup;
    return std::nullopt;
}

const Dish* UserPagodaFoods::dish(const FoodKey& food) const
{
    return m_dishes.value(food);
}

std::optional<FoodValues> UserPagodaFoods::values(const FoodKey& food) const
{
    return m_catalogue.values(food);
}

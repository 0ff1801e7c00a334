// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/UserFoodCatalogue.h"

#include "search/SearchForms.h"
#include "sql/NameSearch.h"
#include "store/Table.h"
#include "userdata/UserFoods.h"

/// The own foods' and dishes' names and other names as a table the name search compares.
struct UserFoodIndex
{
    Table table{QStringLiteral("user foods"), {QStringLiteral("Name"), QStringLiteral("BieM")}};
    SearchForms forms;
    QList<FoodKey> foods;
};

UserFoodCatalogue::UserFoodCatalogue(const FoodCatalogue& table, const UserFoods& foods,
                                     SearchSettings search, QObject* parent)
    : QObject(parent), m_table(table), m_foods(foods), m_search(search)
{
    connect(&foods, &UserFoods::changed, this, &UserFoodCatalogue::forget);
}

UserFoodCatalogue::~UserFoodCatalogue() = default;

void UserFoodCatalogue::forget()
{
    m_known.clear();
    m_index.reset();
    emit changed();
}

std::optional<FoodValues> UserFoodCatalogue::values(const FoodKey& food) const
{
    return valuesAt(food, 0);
}

std::optional<FoodValues> UserFoodCatalogue::valuesAt(const FoodKey& food, int level) const
{
    if (food.source == FoodSource::Table)
        return m_table.values(food);
    const auto known = m_known.constFind(food);
    if (known != m_known.cend())
        return *known;
    std::optional<FoodValues> values;
    if (const OwnFood* own = m_foods.ownFood(food))
        values = OwnFoodMath::values(*own);
    // Past the deepest dish the owner stores (a file another program wrote): missing, never endless.
    else if (const Dish* dish = m_foods.dish(food); dish && level < Dish::maxLevels)
        values = dishValuesAt(*dish, level + 1).per100Grams;
    if (level == 0 || values)
        m_known.insert(food, values);
    return values;
}

std::optional<DishValues> UserFoodCatalogue::dishValues(const FoodKey& food) const
{
    const Dish* dish = m_foods.dish(food);
    if (!dish)
        return std::nullopt;
    return dishValuesAt(*dish, 1);
}

DishValues UserFoodCatalogue::dishValues(const Dish& dish) const
{
    return dishValuesAt(dish, 1);
}

DishValues UserFoodCatalogue::dishValuesAt(const Dish& dish, int level) const
{
    QList<std::optional<FoodValues>> ingredients;
    ingredients.reserve(dish.ingredients.size());
    for (const PlateItem& item : dish.ingredients)
        ingredients.append(item.food() == dish.key() ? std::nullopt : valuesAt(item.food(), level));
    return DishMath::values(dish, ingredients);
}

QList<FoodSearchHit> UserFoodCatalogue::search(const QString& text) const
{
    QList<FoodSearchHit> hits;
    if (!m_foods.ownFoods().isEmpty() || !m_foods.dishes().isEmpty()) {
        if (!m_index) {
            m_index = std::make_unique<UserFoodIndex>();
            const auto add = [this](const FoodKey& key, const QStringList& otherNames) {
                m_index->table.appendRow(
                    {Value::fromText(key.name), Value::fromText(otherNames.join(u'、'))});
                m_index->foods.append(key);
            };
            for (const OwnFood& food : m_foods.ownFoods())
                add(food.key(), food.otherNames);
            for (const Dish& dish : m_foods.dishes())
                add(dish.key(), dish.otherNames);
            m_index->table.finish();
        }
        for (const NameSearch::RowHit& hit :
             NameSearch::inTable(m_index->table, m_index->forms, text, m_search)) {
            const FoodKey& food = m_index->foods[hit.row];
            hits.append({food.category, food.name, hit.otherName, food.source, hit.region});
        }
    }
    QList<FoodSearchHit> tableHits = m_table.search(text);
    // The table's foods that only read like the text are never listed beside foods the text finds.
    if (!hits.isEmpty())
        tableHits.removeIf([](const FoodSearchHit& hit) { return hit.soundsLike; });
    hits.append(tableHits);
    return hits;
}

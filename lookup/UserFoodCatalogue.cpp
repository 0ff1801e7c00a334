// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/UserFoodCatalogue.h"

#include "search/SearchForms.h"
#include "sql/NameMatcher.h"
#include "sql/NameSearch.h"
#include "store/Table.h"
#include "userdata/UserFoods.h"

#include <vector>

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
    const QString searched = NameSearch::effectiveText(text, m_search);
    const bool folds = m_search.pinyin || m_search.variants;
    const auto matcher = searched.isEmpty()
                             ? std::nullopt
                             : NameMatcher::prepare(searched, m_search.pinyin, m_search.variants, nullptr);
    if (matcher && !(m_foods.ownFoods().isEmpty() && m_foods.dishes().isEmpty())) {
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
        const Table& table = m_index->table;
        std::vector<bool> byName(size_t(table.rowCount()), false);
        matcher->mark(table, 0, m_index->forms, byName);
        std::vector<QString> otherName(size_t(table.rowCount()));
        std::vector<NameMatcher::Place> place(size_t(table.rowCount()), NameMatcher::Place::Inside);
        const PackedForms* nameForms = folds ? m_index->forms.of(table, 0) : nullptr;
        for (qsizetype row = 0; row < table.rowCount(); ++row) {
            if (byName[size_t(row)])
                place[size_t(row)] = matcher->placeIn(table.foldedTexts(0), nameForms, row);
        }
        const PackedOtherNames* names = m_search.aliases ? m_index->forms.otherNamesOf(table, 1) : nullptr;
        std::vector<bool> byOtherName(size_t(table.rowCount()), false);
        if (names && names->names.size() > 0) {
            std::vector<bool> marked(size_t(names->names.size()), false);
            matcher->mark(names->folded(), folds ? &names->forms : nullptr, marked);
            for (size_t i = 0; i < names->nameOf.size(); ++i) {
                const quint32 name = names->nameOf[i];
                const size_t row = names->rows[i];
                if (!marked[name] || byName[row])
                    continue;
                const NameMatcher::Place at =
                    matcher->placeIn(names->folded(), folds ? &names->forms : nullptr, name);
                if (!byOtherName[row] || at > place[row]) {
                    place[row] = at;
                    otherName[row] = names->names.at(qsizetype(name)).toString();
                }
                byOtherName[row] = true;
            }
        }
        const auto places =
            m_search.bestFirst
                ? QList<NameMatcher::Place>{NameMatcher::Place::Whole, NameMatcher::Place::End,
                                            NameMatcher::Place::Start, NameMatcher::Place::Inside}
                : QList<NameMatcher::Place>{};
        for (qsizetype row = 0; row < table.rowCount(); ++row) {
            const size_t at = size_t(row);
            if (!byName[at] && !byOtherName[at])
                continue;
            const FoodKey& food = m_index->foods[row];
            hits.append({food.category, food.name, otherName[at], food.source});
        }
        if (!places.isEmpty()) {
            QList<FoodSearchHit> ordered;
            for (const NameMatcher::Place wanted : places) {
                qsizetype hit = 0;
                for (qsizetype row = 0; row < table.rowCount(); ++row) {
                    const size_t at = size_t(row);
                    if (!byName[at] && !byOtherName[at])
                        continue;
                    if (place[at] == wanted)
                        ordered.append(hits[hit]);
                    ++hit;
                }
            }
            hits = std::move(ordered);
        }
    }
    QList<FoodSearchHit> tableHits = m_table.search(text);
    // The table's foods that only read like the text are never listed beside foods the text finds.
    if (!hits.isEmpty())
        tableHits.removeIf([](const FoodSearchHit& hit) { return hit.soundsLike; });
    hits.append(tableHits);
    return hits;
}

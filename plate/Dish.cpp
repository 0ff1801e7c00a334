// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/Dish.h"

#include "food/Nutrients.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int maxDecimals = 4;

} // namespace

DishValues DishMath::values(const Dish& dish, const QList<std::optional<FoodValues>>& ingredients)
{
    DishValues result;
    result.totals = PlateMath::totals(dish.ingredients, ingredients);
    for (qsizetype row = 0; row < dish.ingredients.size(); ++row) {
        if (row >= ingredients.size() || !ingredients[row])
            result.missing << int(row);
    }
    result.finishedGrams = dish.finishedGrams.value_or(result.totals.edibleGrams);
    result.servingGrams = dish.servings > 0 ? result.finishedGrams / dish.servings : 0;
    result.per100Grams.ediblePercent = 100;
    if (result.servingGrams > 0)
        result.per100Grams.servingGrams = result.servingGrams;
    if (!(result.finishedGrams > 0))
        return result;
    const auto nutrients = Nutrients::all();
    for (size_t i = 0; i < result.totals.nutrients.size() && i < result.per100Grams.texts.size(); ++i) {
        const NutrientTotal& total = result.totals.nutrients[i];
        // A total no ingredient gives a value to is unknown, not "at least 0".
        bool known = false;
        for (qsizetype row = 0; row < dish.ingredients.size() && row < ingredients.size() && !known; ++row) {
            const std::optional<FoodValues>& food = ingredients[row];
            bool isNumber = false;
            if (food)
                food->texts[i].toDouble(&isNumber);
            known = isNumber && PlateMath::edibleGrams(dish.ingredients[row], food).has_value();
        }
        if (!known)
            continue;
        // Scaled to another weight, a value needs one decimal more than the values summed.
        result.per100Grams.texts[i] = PlateMath::formatNumber(total.value / result.finishedGrams * 100,
                                                              std::min(total.decimals + 1, maxDecimals));
        if (total.isLowerBound() && i < nutrients.size())
            result.per100Grams.atLeast << QString::fromLatin1(nutrients[i].column);
    }
    return result;
}

DishMath::GraphFault DishMath::check(const DishGraph& graph)
{
    // Depth-first from every dish, without recursion (a graph another copy wrote may be long): the
    // dishes on the path are grey, those done black, with the most levels below each.
    enum class Mark
    {
        White,
        Grey,
        Black
    };
    QHash<FoodKey, Mark> marks;
    QHash<FoodKey, int> levels;
    struct Frame
    {
        FoodKey dish;
        qsizetype next = 0;
    };
    for (auto start = graph.cbegin(); start != graph.cend(); ++start) {
        if (marks.value(start.key(), Mark::White) != Mark::White)
            continue;
        std::vector<Frame> path{{start.key(), 0}};
        marks.insert(start.key(), Mark::Grey);
        while (!path.empty()) {
            Frame& frame = path.back();
            const QList<FoodKey> inner = graph.value(frame.dish);
            if (frame.next < inner.size()) {
                const FoodKey next = inner[frame.next++];
                const Mark mark = marks.value(next, Mark::White);
                if (mark == Mark::Grey)
                    return GraphFault::Cycle;
                if (mark == Mark::White) {
                    marks.insert(next, Mark::Grey);
                    path.push_back({next, 0});
                }
                continue;
            }
            int level = 1;
            for (const FoodKey& dish : inner)
                level = std::max(level, levels.value(dish, 1) + 1);
            if (level > Dish::maxLevels)
                return GraphFault::TooDeep;
            levels.insert(frame.dish, level);
            marks.insert(frame.dish, Mark::Black);
            path.pop_back();
        }
    }
    return GraphFault::None;
}

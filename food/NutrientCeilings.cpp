// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/NutrientCeilings.h"

#include <cstring>

namespace {

struct Ceiling
{
    const char* column;
    double amount;
};

// Unless said otherwise, five times the highest value per 100 g in the open food table the sample is made
// from (data/source/, the Taiwan FDA's food nutrient table, 2,180 foods), rounded up: other tables hold
// other foods, and a measured value may lie well above that table's highest; a damaged value of a
// single or double lies orders of magnitude away.
constexpr Ceiling ceilings[] = {
    {"WeiE", 1250},    // vitamin E, mg: 249.2 in a nut and cereal drink powder
    {"DanGC", 10400},  // cholesterol, mg: 2,074.7 in pork brain
    {"Jia", 53000},    // potassium, mg: potassium chloride itself holds 52.4 g (low-sodium salt: 26.0 g)
    {"Na", 40000},     // sodium, mg: sodium chloride itself holds 39.3 g (rock salt: 34.5 g)
    {"Gai", 15400},    // calcium, mg: 3,073 in dried parsley
    {"Mei", 4500},     // magnesium, mg: 899.3 in a dried seaweed
    {"HuLBS", 104000}, // carotene, µg: 20,800 in pea shoots
    {"Tie", 330},      // iron, mg: 65.9 in curry powder
    {"VA", 292000},    // vitamin A equivalents, µg: 58,379 in cured pork liver
    {"Meng", 550},     // manganese, mg: 109.4 in matcha powder
    {"ShiHC", 292000}, // retinol equivalents, µg: 58,379 in cured pork liver
    {"Xing", 160},     // zinc, mg: 31.1 in dried oysters
    {"WeiB1", 35},     // thiamin, mg: 6.911 in rice germ
    {"Tong", 15},      // copper, mg: 2.92 in chia seeds (liver elsewhere: up to 14)
    {"WeiB2", 136},    // riboflavin, mg: 27.2 in yeast powder
    {"Ling", 9000},    // phosphorus, mg: 1,798 in dried flounder
    {"WeiPP", 350},    // niacin, mg: 69.61 in instant coffee powder
    {"Xi", 10000},     // selenium, µg: none in that table; Brazil nuts, the richest food, up to about 2,000
};

} // namespace

std::optional<double> NutrientCeilings::of(const Nutrient& nutrient)
{
    for (const Ceiling& ceiling : ceilings) {
        if (std::strcmp(ceiling.column, nutrient.column) == 0)
            return ceiling.amount;
    }
    return std::nullopt;
}

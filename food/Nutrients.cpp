// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/Nutrients.h"

namespace {

// clang-format off
constexpr Nutrient nutrients[] = {
    // column    ranking    caption        ranking name   unit  symbol word    weight
    {"RiNeng",  "RiNeng",  "热能",         "热能",        "Kj", "kJ", "千焦", WeightShare::None},
    {"WeiE",    "WeiE",    "维生素E",      "维生素E",     "mg", "mg", "毫克", WeightShare::None},
    {"XuiF",    "ShuiF",   "水份",         "水分",        "g",  "g",  "克",   WeightShare::Own},
    {"DanGC",   "DanGC",   "胆固醇",       "胆固醇",      "mg", "mg", "毫克", WeightShare::None},
    {"DanBZ",   "DanBZ",   "蛋白质",       "蛋白质",      "g",  "g",  "克",   WeightShare::Own},
    {"Jia",     "Jia",     "钾",           "钾",          "mg", "mg", "毫克", WeightShare::None},
    {"ZhiF",    "ZhiF",    "脂肪",         "脂肪",        "g",  "g",  "克",   WeightShare::Own},
    {"Na",      "Na",      "钠",           "钠",          "mg", "mg", "毫克", WeightShare::None},
    {"TangL",   "TangL",   "糖类",         "糖类",        "g",  "g",  "克",   WeightShare::Own},
    {"Gai",     "Gai",     "钙",           "钙",          "mg", "mg", "毫克", WeightShare::None},
    {"QiangWS", "WeiSS",   "纤维素",       "纤维素",      "g",  "g",  "克",   WeightShare::Within},
    {"Mei",     "Mei",     "镁",           "镁",          "mg", "mg", "毫克", WeightShare::None},
    {"HuLBS",   "HuLBS",   "胡萝卜素",     "胡萝卜素",    "ug", "µg", "微克", WeightShare::None},
    {"Tie",     "Tie",     "铁",           "铁",          "mg", "mg", "毫克", WeightShare::None},
    {"VA",      "VA",      "VA当量",       "VA当量",      "ug", "µg", "微克", WeightShare::None},
    {"Meng",    "Meng",    "锰",           "锰",          "mg", "mg", "毫克", WeightShare::None},
    {"ShiHC",   "ShiHC",   "视黄醇当量",   "视黄醇当量",  "ug", "µg", "微克", WeightShare::None},
    {"Xing",    "Xing",    "锌",           "锌",          "mg", "mg", "毫克", WeightShare::None},
    {"WeiB1",   "WeiB1",   "维生素B1",     "维生素B1",    "mg", "mg", "毫克", WeightShare::None},
    {"Tong",    "Tong",    "铜",           "铜",          "mg", "mg", "毫克", WeightShare::None},
    {"WeiB2",   "WeiB2",   "维生素B2",     "维生素B2",    "mg", "mg", "毫克", WeightShare::None},
    {"Ling",    "Ling",    "磷",           "磷",          "mg", "mg", "毫克", WeightShare::None},
    {"WeiPP",   "WeiPP",   "维生素PP",     "维生素PP",    "mg", "mg", "毫克", WeightShare::None},
    {"Xi",      "Xi",      "硒",           "硒",          "mg", "µg", "微克", WeightShare::None},
};
// clang-format on

} // namespace

// Returns a view of the static array, so nothing is copied and the entries stay valid while the
// program runs. Their order is also the order in which the food table check reports columns and
// lists names, so moving an entry changes its messages.
std::span<const Nutrient> Nutrients::all()
{
    return nutrients;
}

// The names are Chinese and stored as UTF-8, unlike the plain ASCII column names. The caption does
// not count: 水分 finds water, 水份 does not. The pointer refers to the static table and must not be
// deleted.
const Nutrient* Nutrients::byRankingName(const QString& name)
{
    for (const Nutrient& nutrient : nutrients) {
        if (name == QString::fromUtf8(nutrient.rankingName))
            return &nutrient;
    }
    // An empty name also ends here, which is why FoodTableCheck::run() tests for one first and
    // does not report it as unknown.
    return nullptr;
}

// Works in both directions and ignores case: "XuiF" gives "ShuiF", and "shuif" gives "XuiF",
// spelled as in the table.
QString Nutrients::otherSpelling(const QString& column)
{
    for (const Nutrient& nutrient : nutrients) {
        const QString details = QString::fromLatin1(nutrient.column);
        const QString ranking = QString::fromLatin1(nutrient.rankingColumn);
        // Most nutrients have one spelling. Without this skip "Na" would return "Na", and
        // FoodRowCheck would enter the same column twice and report each of its faults twice.
        if (details == ranking)
            continue;
        if (column.compare(details, Qt::CaseInsensitive) == 0)
            return ranking;
        if (column.compare(ranking, Qt::CaseInsensitive) == 0)
            return details;
    }
    // Reached for unknown columns as well as for those with one spelling, so an empty result does
    // not tell the two apart.
    return {};
}

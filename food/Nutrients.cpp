// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/Nutrients.h"

#include <algorithm>
#include <array>

namespace {

constexpr auto None = WeightShare::None;
constexpr auto Own = WeightShare::Own;
constexpr auto Within = WeightShare::Within;
constexpr auto T = ReferenceDirection::Target;
constexpr auto L = ReferenceDirection::Limit;

// The columns of the nutrients after the main window's are those of data/README.md.
// clang-format off
constexpr Nutrient nutrients[] = {
    // column    ranking    caption        ranking name   unit  symbol word    weight  part of  aim main
    {"RiNeng",  "RiNeng",  "热能",         "热能",        "Kj", "kJ", "千焦", None,   nullptr, T, true},
    {"WeiE",    "WeiE",    "维生素E",      "维生素E",     "mg", "mg", "毫克", None,   nullptr, T, true},
    {"XuiF",    "ShuiF",   "水份",         "水分",        "g",  "g",  "克",   Own,    nullptr, T, true},
    {"DanGC",   "DanGC",   "胆固醇",       "胆固醇",      "mg", "mg", "毫克", None,   nullptr, L, true},
    {"DanBZ",   "DanBZ",   "蛋白质",       "蛋白质",      "g",  "g",  "克",   Own,    nullptr, T, true},
    {"Jia",     "Jia",     "钾",           "钾",          "mg", "mg", "毫克", None,   nullptr, T, true},
    {"ZhiF",    "ZhiF",    "脂肪",         "脂肪",        "g",  "g",  "克",   Own,    nullptr, L, true},
    {"Na",      "Na",      "钠",           "钠",          "mg", "mg", "毫克", None,   nullptr, L, true},
    {"TangL",   "TangL",   "糖类",         "糖类",        "g",  "g",  "克",   Own,    nullptr, T, true},
    {"Gai",     "Gai",     "钙",           "钙",          "mg", "mg", "毫克", None,   nullptr, T, true},
    {"QiangWS", "WeiSS",   "纤维素",       "纤维素",      "g",  "g",  "克",   Within, nullptr, T, true},
    {"Mei",     "Mei",     "镁",           "镁",          "mg", "mg", "毫克", None,   nullptr, T, true},
    {"HuLBS",   "HuLBS",   "胡萝卜素",     "胡萝卜素",    "ug", "µg", "微克", None,   nullptr, T, true},
    {"Tie",     "Tie",     "铁",           "铁",          "mg", "mg", "毫克", None,   nullptr, T, true},
    {"VA",      "VA",      "VA当量",       "VA当量",      "ug", "µg", "微克", None,   nullptr, T, true},
    {"Meng",    "Meng",    "锰",           "锰",          "mg", "mg", "毫克", None,   nullptr, T, true},
    {"ShiHC",   "ShiHC",   "视黄醇当量",   "视黄醇当量",  "ug", "µg", "微克", None,   nullptr, T, true},
    {"Xing",    "Xing",    "锌",           "锌",          "mg", "mg", "毫克", None,   nullptr, T, true},
    {"WeiB1",   "WeiB1",   "维生素B1",     "维生素B1",    "mg", "mg", "毫克", None,   nullptr, T, true},
    {"Tong",    "Tong",    "铜",           "铜",          "mg", "mg", "毫克", None,   nullptr, T, true},
    {"WeiB2",   "WeiB2",   "维生素B2",     "维生素B2",    "mg", "mg", "毫克", None,   nullptr, T, true},
    {"Ling",    "Ling",    "磷",           "磷",          "mg", "mg", "毫克", None,   nullptr, T, true},
    {"WeiPP",   "WeiPP",   "维生素PP",     "维生素PP",    "mg", "mg", "毫克", None,   nullptr, T, true},
    {"Xi",      "Xi",      "硒",           "硒",          "mg", "µg", "微克", None,   nullptr, T, true},
    {"BaoHZF",  "BaoHZF",  "饱和脂肪",     "饱和脂肪",    "g",  "g",  "克",   Within, "ZhiF",  L, false},
    {"FanSZF",  "FanSZF",  "反式脂肪",     "反式脂肪",    "mg", "mg", "毫克", None,   "ZhiF",  L, false},
    {"DanBBH",  "DanBBH",  "单不饱和脂肪酸", "单不饱和脂肪酸", "mg", "mg", "毫克", None, "ZhiF", T, false},
    {"DuoBBH",  "DuoBBH",  "多不饱和脂肪酸", "多不饱和脂肪酸", "mg", "mg", "毫克", None, "ZhiF", T, false},
    {"ZongT",   "ZongT",   "糖",           "糖",          "g",  "g",  "克",   Within, "TangL", L, false},
    {"WeiC",    "WeiC",    "维生素C",      "维生素C",     "mg", "mg", "毫克", None,   nullptr, T, false},
    {"WeiB6",   "WeiB6",   "维生素B6",     "维生素B6",    "mg", "mg", "毫克", None,   nullptr, T, false},
    {"WeiB12",  "WeiB12",  "维生素B12",    "维生素B12",   "ug", "µg", "微克", None,   nullptr, T, false},
    {"YeS",     "YeS",     "叶酸",         "叶酸",        "ug", "µg", "微克", None,   nullptr, T, false},
    {"WeiD",    "WeiD",    "维生素D",      "维生素D",     "ug", "µg", "微克", None,   nullptr, T, false},
    {"WeiK1",   "WeiK1",   "维生素K1",     "维生素K1",    "ug", "µg", "微克", None,   nullptr, T, false},
};
// clang-format on

constexpr std::size_t shownCount =
    size_t(std::count_if(std::begin(nutrients), std::end(nutrients),
                         [](const Nutrient& nutrient) { return nutrient.mainWindow; }));
static_assert(std::size(nutrients) == Nutrients::count);
static_assert(shownCount == 24 && std::all_of(std::begin(nutrients), std::begin(nutrients) + shownCount,
                                              [](const Nutrient& nutrient) { return nutrient.mainWindow; }),
              "the main window's nutrients come first");

constexpr bool sameText(const char* a, const char* b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr std::size_t at(const char* column)
{
    for (std::size_t i = 0; i < std::size(nutrients); ++i) {
        if (sameText(nutrients[i].column, column))
            return i;
    }
    throw "no such column"; // fails the build in a constant expression
}

// The label's core nutrients of GB 28050-2025, then everything else in the catalogue's order.
constexpr const char* labelCore[] = {"RiNeng", "DanBZ", "ZhiF", "BaoHZF", "TangL", "ZongT", "Na"};

constexpr std::array<std::size_t, Nutrients::count> makeLabelOrder()
{
    std::array<std::size_t, Nutrients::count> order{};
    std::size_t next = 0;
    for (const char* column : labelCore)
        order[next++] = at(column);
    for (std::size_t i = 0; i < std::size(nutrients); ++i) {
        if (std::find(order.begin(), order.begin() + std::ssize(labelCore), i) ==
            order.begin() + std::ssize(labelCore))
            order[next++] = i;
    }
    return order;
}

constexpr std::array<std::size_t, Nutrients::count> labelOrdering = makeLabelOrder();

} // namespace

// Returns a view of the static array, so nothing is copied and the entries stay valid while the
// program runs. Their order is also the order in which the food table check reports columns and
// lists names, so moving an entry changes its messages.
std::span<const Nutrient> Nutrients::all()
{
    return nutrients;
}

std::span<const Nutrient> Nutrients::mainWindow()
{
    return std::span<const Nutrient>(nutrients).first(shownCount);
}

std::span<const std::size_t> Nutrients::labelOrder()
{
    return labelOrdering;
}

int Nutrients::indexOf(const QString& column)
{
    for (std::size_t i = 0; i < std::size(nutrients); ++i) {
        if (column.compare(QLatin1String(nutrients[i].column), Qt::CaseInsensitive) == 0 ||
            column.compare(QLatin1String(nutrients[i].rankingColumn), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

const Nutrient* Nutrients::byRankingName(const QString& name)
{
    for (const Nutrient& nutrient : mainWindow()) {
        if (name == QString::fromUtf8(nutrient.rankingName))
            return &nutrient;
    }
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

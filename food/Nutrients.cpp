// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/Nutrients.h"

namespace {

// clang-format off
constexpr Nutrient nutrients[] = {
    // column    ranking    caption        ranking name   unit  symbol word
    {"RiNeng",  "RiNeng",  "热能",         "热能",        "Kj", "kJ", "千焦"},
    {"WeiE",    "WeiE",    "维生素E",      "维生素E",     "mg", "mg", "毫克"},
    {"XuiF",    "ShuiF",   "水份",         "水分",        "g",  "g",  "克"},
    {"DanGC",   "DanGC",   "胆固醇",       "胆固醇",      "mg", "mg", "毫克"},
    {"DanBZ",   "DanBZ",   "蛋白质",       "蛋白质",      "g",  "g",  "克"},
    {"Jia",     "Jia",     "钾",           "钾",          "mg", "mg", "毫克"},
    {"ZhiF",    "ZhiF",    "脂肪",         "脂肪",        "g",  "g",  "克"},
    {"Na",      "Na",      "钠",           "钠",          "mg", "mg", "毫克"},
    {"TangL",   "TangL",   "糖类",         "糖类",        "g",  "g",  "克"},
    {"Gai",     "Gai",     "钙",           "钙",          "mg", "mg", "毫克"},
    {"QiangWS", "WeiSS",   "纤维素",       "纤维素",      "g",  "g",  "克"},
    {"Mei",     "Mei",     "镁",           "镁",          "mg", "mg", "毫克"},
    {"HuLBS",   "HuLBS",   "胡萝卜素",     "胡萝卜素",    "ug", "µg", "微克"},
    {"Tie",     "Tie",     "铁",           "铁",          "mg", "mg", "毫克"},
    {"VA",      "VA",      "VA当量",       "VA当量",      "ug", "µg", "微克"},
    {"Meng",    "Meng",    "锰",           "锰",          "mg", "mg", "毫克"},
    {"ShiHC",   "ShiHC",   "视黄醇当量",   "视黄醇当量",  "ug", "µg", "微克"},
    {"Xing",    "Xing",    "锌",           "锌",          "mg", "mg", "毫克"},
    {"WeiB1",   "WeiB1",   "维生素B1",     "维生素B1",    "mg", "mg", "毫克"},
    {"Tong",    "Tong",    "铜",           "铜",          "mg", "mg", "毫克"},
    {"WeiB2",   "WeiB2",   "维生素B2",     "维生素B2",    "mg", "mg", "毫克"},
    {"Ling",    "Ling",    "磷",           "磷",          "mg", "mg", "毫克"},
    {"WeiPP",   "WeiPP",   "维生素PP",     "维生素PP",    "mg", "mg", "毫克"},
    {"Xi",      "Xi",      "硒",           "硒",          "mg", "mg", "毫克"},
};
// clang-format on

} // namespace

std::span<const Nutrient> Nutrients::all()
{
    return nutrients;
}

const Nutrient* Nutrients::byRankingName(const QString& name)
{
    for (const Nutrient& nutrient : nutrients) {
        if (name == QString::fromUtf8(nutrient.rankingName))
            return &nutrient;
    }
    return nullptr;
}

QString Nutrients::otherSpelling(const QString& column)
{
    for (const Nutrient& nutrient : nutrients) {
        const QString details = QString::fromLatin1(nutrient.column);
        const QString ranking = QString::fromLatin1(nutrient.rankingColumn);
        if (details == ranking)
            continue;
        if (column.compare(details, Qt::CaseInsensitive) == 0)
            return ranking;
        if (column.compare(ranking, Qt::CaseInsensitive) == 0)
            return details;
    }
    return {};
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/NutrientTables.h"

#include "food/Schema.h"

namespace {

using M = MainControl;

constexpr DetailsField details[] = {
    {"RiNeng", M::标签32, "热能", "Kj"},      {"WeiE", M::标签33, "维生素E", "mg"},
    {"XuiF", M::标签34, "水份", "g"},         {"DanGC", M::标签35, "胆固醇", "mg"},
    {"DanBZ", M::标签36, "蛋白质", "g"},      {"Jia", M::标签37, "钾", "mg"},
    {"ZhiF", M::标签38, "脂肪", "g"},         {"Na", M::标签39, "钠", "mg"},
    {"TangL", M::标签40, "糖类", "g"},        {"Gai", M::标签41, "钙", "mg"},
    {"QiangWS", M::标签42, "纤维素", "g"},    {"Mei", M::标签43, "镁", "mg"},
    {"HuLBS", M::标签44, "胡萝卜素", "ug"},   {"Tie", M::标签45, "铁", "mg"},
    {"VA", M::标签46, "VA当量", "ug"},        {"Meng", M::标签47, "锰", "mg"},
    {"ShiHC", M::标签48, "视黄醇当量", "ug"}, {"Xing", M::标签49, "锌", "mg"},
    {"WeiB1", M::标签50, "维生素B1", "mg"},   {"Tong", M::标签51, "铜", "mg"},
    {"WeiB2", M::标签52, "维生素B2", "mg"},   {"Ling", M::标签53, "磷", "mg"},
    {"WeiPP", M::标签54, "维生素PP", "mg"},   {"Xi", M::标签55, "硒", "mg"},
};

constexpr NutrientColumn nutrients[] = {
    {"热能", "RiNeng"},      {"维生素E", "WeiE"}, {"水分", "ShuiF"},     {"胆固醇", "DanGC"},
    {"蛋白质", "DanBZ"},     {"钾", "Jia"},       {"脂肪", "ZhiF"},      {"钠", "Na"},
    {"糖类", "TangL"},       {"钙", "Gai"},       {"纤维素", "WeiSS"},   {"镁", "Mei"},
    {"胡萝卜素", "HuLBS"},   {"铁", "Tie"},       {"VA当量", "VA"},      {"锰", "Meng"},
    {"视黄醇当量", "ShiHC"}, {"锌", "Xing"},      {"维生素B1", "WeiB1"}, {"维生素B2", "WeiB2"},
    {"铜", "Tong"},          {"磷", "Ling"},      {"维生素PP", "WeiPP"}, {"硒", "Xi"},
};

} // namespace

std::span<const DetailsField> DetailsFieldTable()
{
    return details;
}

std::span<const NutrientColumn> NutrientColumnTable()
{
    return nutrients;
}

QString nutrientColumn(const QString& nutrient)
{
    for (const NutrientColumn& entry : nutrients) {
        if (nutrient == QString::fromUtf8(entry.nutrient))
            return QString::fromLatin1(entry.column);
    }
    return {};
}

QString alternativeSpelling(const QString& column)
{
    for (const QStringList& spellings : Schema::nutrientColumns) {
        const qsizetype index = spellings.indexOf(column, Qt::CaseInsensitive);
        if (index >= 0 && spellings.size() == 2)
            return spellings.at(1 - index);
    }
    return {};
}

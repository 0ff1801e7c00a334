#include "NutrientTables.h"

namespace {

using M = MainControl;

constexpr DetailsField details[] = {
    {"RiNeng", M::标签32}, {"WeiE", M::标签33}, {"XuiF", M::标签34},    {"DanGC", M::标签35},
    {"DanBZ", M::标签36},  {"Jia", M::标签37},  {"ZhiF", M::标签38},    {"Na", M::标签39},
    {"TangL", M::标签40},  {"Gai", M::标签41},  {"QiangWS", M::标签42}, {"Mei", M::标签43},
    {"HuLBS", M::标签44},  {"Tie", M::标签45},  {"VA", M::标签46},      {"Meng", M::标签47},
    {"ShiHC", M::标签48},  {"Xing", M::标签49}, {"WeiB1", M::标签50},   {"Tong", M::标签51},
    {"WeiB2", M::标签52},  {"Ling", M::标签53}, {"WeiPP", M::标签54},   {"Xi", M::标签55},
};

constexpr NutrientColumn nutrients[] = {
    {"热能", "RiNeng"},      {"维生素E", "WeiE"}, {"水分", "ShuiF"},     {"胆固醇", "DanGC"},
    {"蛋白质", "DanBZ"},     {"钾", "Jia"},       {"脂肪", "ZhiF"},      {"钠", "Na"},
    {"糖类", "TangL"},       {"钙", "Gai"},       {"纤维素", "WeiSS"},   {"镁", "Mei"},
    {"胡萝卜素", "HuLBS"},   {"铁", "Tie"},       {"VA当量", "VA"},      {"锰", "Meng"},
    {"视黄醇当量", "ShiHC"}, {"锌", "Xing"},      {"维生素B1", "WeiB1"}, {"维生素B2", "WeiB2"},
    {"铜", "Tong"},          {"磷", "Ling"},      {"维生素PP", "WeiPP"}, {"硒", "Xi"},
};

// Food tables spell water and fibre two ways; each pair names the same values.
constexpr const char* spellings[][2] = {{"XuiF", "ShuiF"}, {"QiangWS", "WeiSS"}};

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
    for (const auto& pair : spellings) {
        if (column.compare(QLatin1String(pair[0]), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(pair[1]);
        if (column.compare(QLatin1String(pair[1]), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(pair[0]);
    }
    return {};
}

#include "NutrientTables.h"

namespace {

constexpr DetailsField Details[] = {
    {"RiNeng", "标签32"},  {"WeiE", "标签33"},  {"XuiF", "标签34"},  {"DanGC", "标签35"}, {"DanBZ", "标签36"},
    {"Jia", "标签37"},     {"ZhiF", "标签38"},  {"Na", "标签39"},    {"TangL", "标签40"}, {"Gai", "标签41"},
    {"QiangWS", "标签42"}, {"Mei", "标签43"},   {"HuLBS", "标签44"}, {"Tie", "标签45"},   {"VA", "标签46"},
    {"Meng", "标签47"},    {"ShiHC", "标签48"}, {"Xing", "标签49"},  {"WeiB1", "标签50"}, {"Tong", "标签51"},
    {"WeiB2", "标签52"},   {"Ling", "标签53"},  {"WeiPP", "标签54"}, {"Xi", "标签55"},
};

constexpr NutrientColumn Nutrients[] = {
    {"热能", "RiNeng"},      {"维生素E", "WeiE"}, {"水分", "ShuiF"},     {"胆固醇", "DanGC"},
    {"蛋白质", "DanBZ"},     {"钾", "Jia"},       {"脂肪", "ZhiF"},      {"钠", "Na"},
    {"糖类", "TangL"},       {"钙", "Gai"},       {"纤维素", "WeiSS"},   {"镁", "Mei"},
    {"胡萝卜素", "HuLBS"},   {"铁", "Tie"},       {"VA当量", "VA"},      {"锰", "Meng"},
    {"视黄醇当量", "ShiHC"}, {"锌", "Xing"},      {"维生素B1", "WeiB1"}, {"维生素B2", "WeiB2"},
    {"铜", "Tong"},          {"磷", "Ling"},      {"维生素PP", "WeiPP"}, {"硒", "Xi"},
};

// Food tables spell water and fibre two ways; each pair names the same values.
constexpr const char* Spellings[][2] = {{"XuiF", "ShuiF"}, {"QiangWS", "WeiSS"}};

} // namespace

std::span<const DetailsField> DetailsFieldTable()
{
    return Details;
}

std::span<const NutrientColumn> NutrientColumnTable()
{
    return Nutrients;
}

QString nutrientColumn(const QString& nutrient)
{
    for (const NutrientColumn& entry : Nutrients) {
        if (nutrient == QString::fromUtf8(entry.nutrient)) {
            return QString::fromLatin1(entry.column);
        }
    }
    return {};
}

QString alternativeSpelling(const QString& column)
{
    for (const auto& pair : Spellings) {
        if (column.compare(QLatin1String(pair[0]), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(pair[1]);
        }
        if (column.compare(QLatin1String(pair[1]), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(pair[0]);
        }
    }
    return {};
}

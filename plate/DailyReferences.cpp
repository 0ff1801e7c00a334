// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/DailyReferences.h"

#include <cmath>

namespace {

// The one place the reference figures live. Units are the food tables' (kJ, g, mg, µg); selenium is
// stored in µg (data/README.md) whatever the details panel's caption says.
//
// nrv2011: GB 28050-2011 食品安全国家标准 预包装食品营养标签通则, Appendix A, Table A.1 (营养素参考值).
// nrv2025: GB 28050-2025 预包装食品营养标签通则, Appendix A, Table A.1, mandatory from 2027-03-16: zinc
// 15 -> 11 mg, copper 1.5 -> 0.8 mg, selenium 50 -> 60 µg, vitamin D 5 -> 10 µg; cholesterol has no NRV
// any more; sugar, a mandatory label item, has none either.
// man, woman: Chinese Nutrition Society, 中国居民膳食营养素参考摄入量 (2013), adults 18 to 49: RNI where
// one is set, AI otherwise; energy is the estimated requirement at light activity (9410 kJ = 2250 kcal,
// 7530 kJ = 1800 kcal). Vitamin A is µg RAE there. NaN: the source sets no value.
// The NRV's vitamin K is taken for the tables' vitamin K1, the main form in food.
// driCeiling: where the DRIs' amount is a target (sodium's 1500 mg is an adequate intake, AI), the
// amount the same source sets as the limit not to pass (sodium's PI-NCD, 2000 mg); NaN for none.
constexpr double none = NAN;

struct ReferenceRow
{
    const char* column;
    double nrv2011;
    double nrv2025;
    double man;
    double woman;
    double driCeiling = none;
};

// clang-format off
constexpr ReferenceRow rows[] = {
    // column    2011   2025   man    woman  driCeiling
    {"RiNeng",   8400,  8400,  9410,  7530},
    {"DanBZ",    60,    60,    65,    55},
    {"ZhiF",     60,    60,    none,  none},
    {"BaoHZF",   20,    20,    none,  none},
    {"TangL",    300,   300,   none,  none},
    {"QiangWS",  25,    25,    25,    25},
    {"VA",       800,   800,   800,   700},
    {"WeiD",     5,     10,    none,  none},
    {"WeiE",     14,    14,    14,    14},
    {"WeiK1",    80,    80,    none,  none},
    {"WeiB1",    1.4,   1.4,   1.4,   1.2},
    {"WeiB2",    1.4,   1.4,   1.4,   1.2},
    {"WeiB6",    1.4,   1.4,   none,  none},
    {"WeiB12",   2.4,   2.4,   none,  none},
    {"WeiC",     100,   100,   none,  none},
    {"WeiPP",    14,    14,    15,    12},
    {"YeS",      400,   400,   none,  none},
    {"DanGC",    300,   none,  none,  none},
    {"Jia",      2000,  2000,  2000,  2000},
    {"Na",       2000,  2000,  1500,  1500,  2000},
    {"Gai",      800,   800,   800,   800},
    {"Mei",      300,   300,   330,   330},
    {"Tie",      15,    15,    12,    20},
    {"Meng",     3,     3,     4.5,   4.5},
    {"Xing",     15,    11,    12.5,  7.5},
    {"Tong",     1.5,   0.8,   0.8,   0.8},
    {"Ling",     700,   700,   720,   720},
    {"Xi",       50,    60,    60,    60},
};
// clang-format on

// Acceptable ranges of the energy-giving nutrients for adults, DRIs 2013: fat 20-30 %, carbohydrate
// 50-65 % of energy; the share of protein is shown without a range. kJ per gram as GB 28050 counts.
constexpr EnergyShareRange energyRanges[] = {
    {"ZhiF", 37, 20, 30},
    {"TangL", 17, 50, 65},
    {"DanBZ", 17, none, none},
};

const ReferenceRow* rowFor(const QString& column)
{
    const QString canonical = DailyReferences::canonicalColumn(column);
    for (const ReferenceRow& row : rows) {
        if (canonical == QLatin1String(row.column))
            return &row;
    }
    return nullptr;
}

bool isDri(DailyReference reference)
{
    return reference == DailyReference::AdultMan || reference == DailyReference::AdultWoman;
}

} // namespace

DailyReference DailyReferences::labelReference(const QDate& today)
{
    return today.isValid() && today >= labelChangeDay ? DailyReference::Nrv2025 : DailyReference::Nrv;
}

DailyReference DailyReferences::defaultReference(const QDate& today)
{
    return labelReference(today);
}

QString DailyReferences::name(DailyReference reference)
{
    switch (reference) {
    case DailyReference::Nrv:
        return QStringLiteral("营养素参考值 NRV（GB 28050-2011）");
    case DailyReference::Nrv2025:
        return QStringLiteral("营养素参考值 NRV（GB 28050-2025，2027-03-16 起施行）");
    case DailyReference::AdultMan:
        return QStringLiteral("成年男性 DRIs（中国居民膳食营养素参考摄入量 2013，18～49 岁，轻体力活动）");
    case DailyReference::AdultWoman:
        return QStringLiteral("成年女性 DRIs（中国居民膳食营养素参考摄入量 2013，18～49 岁，轻体力活动）");
    case DailyReference::Own:
        return QStringLiteral("我的每日目标（未设定的项目按施行中的 NRV）");
    }
    return {};
}

QString DailyReferences::shortName(DailyReference reference)
{
    switch (reference) {
    case DailyReference::Nrv:
        return QStringLiteral("NRV 2011");
    case DailyReference::Nrv2025:
        return QStringLiteral("NRV 2025");
    case DailyReference::AdultMan:
        return QStringLiteral("成年男性 DRIs");
    case DailyReference::AdultWoman:
        return QStringLiteral("成年女性 DRIs");
    case DailyReference::Own:
        return QStringLiteral("我的目标");
    }
    return {};
}

std::optional<double> DailyReferences::amount(DailyReference reference, const QString& column)
{
    const ReferenceRow* row = rowFor(column);
    if (!row)
        return std::nullopt;
    double value = none;
    switch (reference) {
    case DailyReference::Nrv:
        value = row->nrv2011;
        break;
    case DailyReference::Nrv2025:
        value = row->nrv2025;
        break;
    case DailyReference::AdultMan:
        value = row->man;
        break;
    case DailyReference::AdultWoman:
        value = row->woman;
        break;
    case DailyReference::Own:
        break;
    }
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

QString DailyReferences::noAmountReason(DailyReference reference, const QString& column)
{
    const QString canonical = canonicalColumn(column);
    const bool nrv = reference == DailyReference::Nrv || reference == DailyReference::Nrv2025;
    if (nrv && canonical == QLatin1String("ZongT"))
        return QStringLiteral("GB 28050 不设糖的 NRV：标签上糖的 NRV% 留空");
    if (reference == DailyReference::Nrv2025 && canonical == QLatin1String("DanGC"))
        return QStringLiteral("GB 28050-2025 取消了胆固醇的 NRV（2011 版为 ≤ 300 mg）");
    return {};
}

QString DailyReferences::note(DailyReference reference, const QString& column)
{
    if (isDri(reference) && canonicalColumn(column) == QLatin1String("VA"))
        return QStringLiteral("食物成分表的维生素A为视黄醇当量（µg RE），DRIs 为视黄醇活性当量（µg RAE），"
                              "两者未换算，占比仅供参考");
    return {};
}

QList<EnergyShareRange> DailyReferences::energyShareRanges()
{
    return QList<EnergyShareRange>(std::begin(energyRanges), std::end(energyRanges));
}

ReferenceDirection DailyReferences::direction(const QString& column)
{
    const int index = Nutrients::indexOf(column);
    return index < 0 ? ReferenceDirection::Target : Nutrients::all()[size_t(index)].direction;
}

bool DailyReferences::covers(const QString& column)
{
    return rowFor(column) != nullptr;
}

ReferenceDirection DailyReferences::direction(DailyReference reference, const QString& column)
{
    const ReferenceRow* row = rowFor(column);
    if (row && isDri(reference) && !std::isnan(row->driCeiling))
        return ReferenceDirection::Target;
    return direction(column);
}

std::optional<double> DailyReferences::ceiling(DailyReference reference, const QString& column)
{
    const ReferenceRow* row = rowFor(column);
    if (!row || !isDri(reference) || std::isnan(row->driCeiling))
        return std::nullopt;
    return row->driCeiling;
}

QString DailyReferences::canonicalColumn(const QString& column)
{
    const int index = Nutrients::indexOf(column);
    return index < 0 ? QString() : QString::fromLatin1(Nutrients::all()[size_t(index)].column);
}

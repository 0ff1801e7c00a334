// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/DailyReferences.h"

#include <cmath>

namespace {

// The one place the reference figures live. Units are the food tables' (kJ, g, mg, µg); selenium is
// stored in µg (data/README.md) whatever the details panel's caption says.
//
// nrv: GB 28050-2011 食品安全国家标准 预包装食品营养标签通则, Appendix A, Table A.1 (营养素参考值).
// man, woman: Chinese Nutrition Society, 中国居民膳食营养素参考摄入量 (2013), adults 18 to 49: RNI where
// one is set, AI otherwise; energy is the estimated requirement at light activity (9410 kJ = 2250 kcal,
// 7530 kJ = 1800 kcal). NaN: the source sets no value.
// driCeiling: where the DRIs' amount is a target (sodium's 1500 mg is an adequate intake, AI), the
// amount the same source sets as the limit not to pass (sodium's PI-NCD, 2000 mg); NaN for none.
constexpr double none = NAN;

struct ReferenceRow
{
    const char* column;
    double nrv;
    double man;
    double woman;
    ReferenceDirection direction;
    double driCeiling = none;
};

constexpr auto T = ReferenceDirection::Target;
constexpr auto L = ReferenceDirection::Limit;

// clang-format off
constexpr ReferenceRow rows[] = {
    // column    NRV    man    woman  direction  driCeiling
    {"RiNeng",   8400,  9410,  7530,  T},
    {"DanBZ",    60,    65,    55,    T},
    {"ZhiF",     60,    none,  none,  L},
    {"TangL",    300,   none,  none,  T},
    {"QiangWS",  25,    25,    25,    T},
    {"VA",       800,   800,   700,   T},
    {"WeiB1",    1.4,   1.4,   1.2,   T},
    {"WeiB2",    1.4,   1.4,   1.2,   T},
    {"WeiPP",    14,    15,    12,    T},
    {"WeiE",     14,    14,    14,    T},
    {"DanGC",    300,   none,  none,  L},
    {"Jia",      2000,  2000,  2000,  T},
    {"Na",       2000,  1500,  1500,  L,         2000},
    {"Gai",      800,   800,   800,   T},
    {"Mei",      300,   330,   330,   T},
    {"Tie",      15,    12,    20,    T},
    {"Meng",     3,     4.5,   4.5,   T},
    {"Xing",     15,    12.5,  7.5,   T},
    {"Tong",     1.5,   0.8,   0.8,   T},
    {"Ling",     700,   720,   720,   T},
    {"Xi",       50,    60,    60,    T},
};
// clang-format on

const ReferenceRow* rowFor(const QString& column)
{
    for (const ReferenceRow& row : rows) {
        if (column.compare(QLatin1String(row.column), Qt::CaseInsensitive) == 0)
            return &row;
    }
    // The ranking's spelling of fibre holds the same values.
    if (column.compare(QLatin1String("WeiSS"), Qt::CaseInsensitive) == 0)
        return rowFor(QStringLiteral("QiangWS"));
    return nullptr;
}

} // namespace

QString DailyReferences::name(DailyReference reference)
{
    switch (reference) {
    case DailyReference::Nrv:
        return QStringLiteral("营养素参考值 NRV（GB 28050-2011）");
    case DailyReference::AdultMan:
        return QStringLiteral("成年男性 DRIs（中国居民膳食营养素参考摄入量 2013，18～49 岁，轻体力活动）");
    case DailyReference::AdultWoman:
        return QStringLiteral("成年女性 DRIs（中国居民膳食营养素参考摄入量 2013，18～49 岁，轻体力活动）");
    case DailyReference::Own:
        return QStringLiteral("我的每日目标（未设定的项目按 NRV）");
    }
    return {};
}

QString DailyReferences::shortName(DailyReference reference)
{
    switch (reference) {
    case DailyReference::Nrv:
        return QStringLiteral("NRV");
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
        value = row->nrv;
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

ReferenceDirection DailyReferences::direction(const QString& column)
{
    const ReferenceRow* row = rowFor(column);
    return row ? row->direction : ReferenceDirection::Target;
}

namespace {

bool isDri(DailyReference reference)
{
    return reference == DailyReference::AdultMan || reference == DailyReference::AdultWoman;
}

} // namespace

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
    const ReferenceRow* row = rowFor(column);
    return row ? QLatin1String(row->column) : QString();
}

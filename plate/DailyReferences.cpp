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
constexpr double none = NAN;

struct ReferenceRow
{
    const char* column;
    double nrv;
    double man;
    double woman;
};

// clang-format off
constexpr ReferenceRow rows[] = {
    // column    NRV    man    woman
    {"RiNeng",   8400,  9410,  7530},
    {"DanBZ",    60,    65,    55},
    {"ZhiF",     60,    none,  none},
    {"TangL",    300,   none,  none},
    {"QiangWS",  25,    25,    25},
    {"VA",       800,   800,   700},
    {"WeiB1",    1.4,   1.4,   1.2},
    {"WeiB2",    1.4,   1.4,   1.2},
    {"WeiPP",    14,    15,    12},
    {"WeiE",     14,    14,    14},
    {"DanGC",    300,   none,  none},
    {"Jia",      2000,  2000,  2000},
    {"Na",       2000,  1500,  1500},
    {"Gai",      800,   800,   800},
    {"Mei",      300,   330,   330},
    {"Tie",      15,    12,    20},
    {"Meng",     3,     4.5,   4.5},
    {"Xing",     15,    12.5,  7.5},
    {"Tong",     1.5,   0.8,   0.8},
    {"Ling",     700,   720,   720},
    {"Xi",       50,    60,    60},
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
    const int index = Nutrients::indexOf(column);
    return index < 0 ? ReferenceDirection::Target : Nutrients::all()[size_t(index)].direction;
}

QString DailyReferences::canonicalColumn(const QString& column)
{
    const ReferenceRow* row = rowFor(column);
    return row ? QLatin1String(row->column) : QString();
}

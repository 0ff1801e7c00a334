// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/DailyReferences.h"

#include <QSet>

#include <cmath>

namespace {

// The one place the reference figures live. Units are the food tables' (kJ, g, mg, µg); selenium is
// stored in µg (data/README.md) whatever the details panel's caption says.
//
// nrv2011: GB 28050-2011 食品安全国家标准 预包装食品营养标签通则, Appendix A, Table A.1 (营养素参考值).
// nrv2025: GB 28050-2025 预包装食品营养标签通则, Appendix A, Table A.1, mandatory from 2027-03-16: zinc
// 15 -> 11 mg, copper 1.5 -> 0.8 mg, selenium 50 -> 60 µg, vitamin D 5 -> 10 µg; cholesterol has no NRV
// any more; sugar, a mandatory label item, has none either.
// The NRV's vitamin K is taken for the tables' vitamin K1, the main form in food. NaN: no value set.
constexpr double none = NAN;

struct NrvRow
{
    const char* column;
    double nrv2011;
    double nrv2025;
};

// clang-format off
constexpr NrvRow nrvRows[] = {
    // column    2011   2025
    {"RiNeng",   8400,  8400},
    {"DanBZ",    60,    60},
    {"ZhiF",     60,    60},
    {"BaoHZF",   20,    20},
    {"TangL",    300,   300},
    {"QiangWS",  25,    25},
    {"VA",       800,   800},
    {"WeiD",     5,     10},
    {"WeiE",     14,    14},
    {"WeiK1",    80,    80},
    {"WeiB1",    1.4,   1.4},
    {"WeiB2",    1.4,   1.4},
    {"WeiB6",    1.4,   1.4},
    {"WeiB12",   2.4,   2.4},
    {"WeiC",     100,   100},
    {"WeiPP",    14,    14},
    {"YeS",      400,   400},
    {"DanGC",    300,   none},
    {"Jia",      2000,  2000},
    {"Na",       2000,  2000},
    {"Gai",      800,   800},
    {"Mei",      300,   300},
    {"Tie",      15,    15},
    {"Meng",     3,     3},
    {"Xing",     15,    11},
    {"Tong",     1.5,   0.8},
    {"Ling",     700,   700},
    {"Xi",       50,    60},
};
// clang-format on

// The adult DRIs of the Chinese Nutrition Society: RNI where one is set, AI otherwise; energy is the
// estimated requirement at light activity (2013: 9410 kJ = 2250 kcal, 7530 kJ = 1800 kcal); vitamin A
// is µg RAE in both editions. Sodium's 1500 mg is an AI, a target; its PI-NCD of 2000 mg the limit.
// No value is set for fat or carbohydrate in grams, nor for cholesterol.
//
// A figure of the 2023 edition (中国居民膳食营养素参考摄入量（2023版）, which splits 18-49 at 30) is used
// only once it is checked against the society's publication or another citable publication of it; the
// 2023 figures that circulate are transcriptions by third parties, and none of them has been confirmed
// so far, so every figure here is the 2013 one, which holds for both age groups. A confirmed figure
// comes in as a row of its own for its age group (or both), edition 2023, its source named, in place of
// the 2013 row. Where the transcriptions differ from 2013: energy (men 9000 / 8580 kJ, women 7110 kJ),
// vitamin A (770 / 660 µg RAE), women's iron (18 mg) and zinc (8.5 mg), men's zinc at 30-49 (12.0 mg),
// magnesium (320 mg) and phosphorus (710 mg) at 30-49, women's manganese (4.0 mg).
constexpr auto dri2013 = "中国营养学会《中国居民膳食营养素参考摄入量（2013版）》，成人 18～49 岁";

using enum DriSex;
using enum DriAges;
using enum DriKind;

// clang-format off
constexpr DriFigure dris[] = {
    // column    sex     ages        kind     amount  edition source
    {"RiNeng",  Male,   From18To49, Amount,  9410,   2013,   dri2013},
    {"RiNeng",  Female, From18To49, Amount,  7530,   2013,   dri2013},
    {"DanBZ",   Male,   From18To49, Amount,  65,     2013,   dri2013},
    {"DanBZ",   Female, From18To49, Amount,  55,     2013,   dri2013},
    {"QiangWS", Either, From18To49, Amount,  25,     2013,   dri2013},
    {"VA",      Male,   From18To49, Amount,  800,    2013,   dri2013},
    {"VA",      Female, From18To49, Amount,  700,    2013,   dri2013},
    {"WeiE",    Either, From18To49, Amount,  14,     2013,   dri2013},
    {"WeiB1",   Male,   From18To49, Amount,  1.4,    2013,   dri2013},
    {"WeiB1",   Female, From18To49, Amount,  1.2,    2013,   dri2013},
    {"WeiB2",   Male,   From18To49, Amount,  1.4,    2013,   dri2013},
    {"WeiB2",   Female, From18To49, Amount,  1.2,    2013,   dri2013},
    {"WeiPP",   Male,   From18To49, Amount,  15,     2013,   dri2013},
    {"WeiPP",   Female, From18To49, Amount,  12,     2013,   dri2013},
    {"Jia",     Either, From18To49, Amount,  2000,   2013,   dri2013},
    {"Na",      Either, From18To49, Amount,  1500,   2013,   dri2013},
    {"Na",      Either, From18To49, Ceiling, 2000,   2013,   dri2013},
    {"Gai",     Either, From18To49, Amount,  800,    2013,   dri2013},
    {"Mei",     Either, From18To49, Amount,  330,    2013,   dri2013},
    {"Tie",     Male,   From18To49, Amount,  12,     2013,   dri2013},
    {"Tie",     Female, From18To49, Amount,  20,     2013,   dri2013},
    {"Meng",    Either, From18To49, Amount,  4.5,    2013,   dri2013},
    {"Xing",    Male,   From18To49, Amount,  12.5,   2013,   dri2013},
    {"Xing",    Female, From18To49, Amount,  7.5,    2013,   dri2013},
    {"Tong",    Either, From18To49, Amount,  0.8,    2013,   dri2013},
    {"Ling",    Either, From18To49, Amount,  720,    2013,   dri2013},
    {"Xi",      Either, From18To49, Amount,  60,     2013,   dri2013},
};
// clang-format on

// The DRIs' groups, by reference, with the words the window names them by.
struct DriReference
{
    DailyReference reference;
    DriGroup group;
    const char* words;
};

constexpr DriReference driReferences[] = {
    {DailyReference::AdultMan18To29, {Male, From18To29}, "成年男性 18～29 岁"},
    {DailyReference::AdultMan30To49, {Male, From30To49}, "成年男性 30～49 岁"},
    {DailyReference::AdultWoman18To29, {Female, From18To29}, "成年女性 18～29 岁"},
    {DailyReference::AdultWoman30To49, {Female, From30To49}, "成年女性 30～49 岁"},
};

// Acceptable ranges of the energy-giving nutrients for adults, DRIs 2013: fat 20-30 %, carbohydrate
// 50-65 % of energy; the share of protein is shown without a range. kJ per gram as GB 28050 counts.
constexpr EnergyShareRange energyRanges[] = {
    {"ZhiF", 37, 20, 30},
    {"TangL", 17, 50, 65},
    {"DanBZ", 17, none, none},
};

const NrvRow* nrvRowFor(const QString& column)
{
    const QString canonical = DailyReferences::canonicalColumn(column);
    for (const NrvRow& row : nrvRows) {
        if (canonical == QLatin1String(row.column))
            return &row;
    }
    return nullptr;
}

const DriReference* driReferenceOf(DailyReference reference)
{
    for (const DriReference& dri : driReferences) {
        if (dri.reference == reference)
            return &dri;
    }
    return nullptr;
}

std::optional<DriFigure> driFigure(DailyReference reference, const QString& column, DriKind kind)
{
    const DriReference* dri = driReferenceOf(reference);
    if (!dri)
        return std::nullopt;
    return DailyReferences::findFigure(dris, dri->group, column, kind);
}

QString agesWords(DriAges ages)
{
    switch (ages) {
    case From18To29:
        return QStringLiteral("18～29 岁");
    case From30To49:
        return QStringLiteral("30～49 岁");
    case From18To49:
        return QStringLiteral("18～49 岁");
    }
    return {};
}

// "2013 版（18～49 岁组）": where a figure of a group is from; "2013 版的 18～49 岁组" inside brackets.
QString editionWords(const DriFigure& figure, bool bracketed = true)
{
    return QString::fromUtf8(bracketed ? "%1 版（%2组）" : "%1 版的 %2组")
        .arg(figure.edition)
        .arg(agesWords(figure.ages));
}

// Which editions the group's amounts are from: one, or the newer with the nutrients still of the older.
QString editionsWords(DailyReference reference)
{
    QList<DriFigure> figures;
    QStringList captions;
    int newest = 0;
    for (const Nutrient& nutrient : Nutrients::all()) {
        if (const auto figure = driFigure(reference, QString::fromLatin1(nutrient.column), Amount)) {
            figures << *figure;
            captions << QString::fromUtf8(nutrient.caption);
            newest = std::max(newest, figure->edition);
        }
    }
    QStringList older;
    QString olderWords;
    QSet<QString> sources;
    for (qsizetype i = 0; i < figures.size(); ++i) {
        sources.insert(editionWords(figures[i], false));
        if (figures[i].edition < newest) {
            older << captions[i];
            olderWords = editionWords(figures[i], false);
        }
    }
    if (sources.size() == 1)
        return QStringLiteral("各项数值均出自 ") + *sources.begin();
    if (older.isEmpty())
        return QStringLiteral("各项数值均出自 %1 版").arg(newest);
    return QStringLiteral("各项数值出自 %1 版，其中%2出自 %3").arg(newest).arg(older.join(u'、'), olderWords);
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
    if (const DriReference* dri = driReferenceOf(reference))
        return QStringLiteral("%1 DRIs（中国居民膳食营养素参考摄入量，轻体力活动；%2）")
            .arg(QString::fromUtf8(dri->words), editionsWords(reference));
    switch (reference) {
    case DailyReference::Nrv:
        return QStringLiteral("营养素参考值 NRV（GB 28050-2011）");
    case DailyReference::Nrv2025:
        return QStringLiteral("营养素参考值 NRV（GB 28050-2025，2027-03-16 起施行）");
    case DailyReference::Own:
        return QStringLiteral("我的每日目标（未设定的项目按施行中的 NRV）");
    default:
        return {};
    }
}

QString DailyReferences::choiceName(DailyReference reference)
{
    if (const DriReference* dri = driReferenceOf(reference))
        return QStringLiteral("中国居民膳食营养素参考摄入量 ") + QString::fromUtf8(dri->words);
    switch (reference) {
    case DailyReference::Nrv:
        return QStringLiteral("营养素参考值 NRV（GB 28050-2011）");
    case DailyReference::Nrv2025:
        return QStringLiteral("营养素参考值 NRV（GB 28050-2025）");
    case DailyReference::Own:
        return QStringLiteral("我的每日目标");
    default:
        return {};
    }
}

QString DailyReferences::shortName(DailyReference reference)
{
    if (const DriReference* dri = driReferenceOf(reference))
        return QString::fromUtf8(dri->words) + QStringLiteral(" DRIs");
    switch (reference) {
    case DailyReference::Nrv:
        return QStringLiteral("NRV 2011");
    case DailyReference::Nrv2025:
        return QStringLiteral("NRV 2025");
    case DailyReference::Own:
        return QStringLiteral("我的目标");
    default:
        return {};
    }
}

QString DailyReferences::shortName(DailyReference reference, const QString& column)
{
    const std::optional<int> year = edition(reference, column);
    return year ? shortName(reference) + QStringLiteral(" %1 版").arg(*year) : shortName(reference);
}

std::optional<DriGroup> DailyReferences::driGroup(DailyReference reference)
{
    const DriReference* dri = driReferenceOf(reference);
    return dri ? std::optional(dri->group) : std::nullopt;
}

std::span<const DriFigure> DailyReferences::driFigures()
{
    return dris;
}

std::optional<DriFigure> DailyReferences::findFigure(std::span<const DriFigure> figures, DriGroup group,
                                                     const QString& column, DriKind kind)
{
    const QString canonical = canonicalColumn(column);
    for (const DriFigure& figure : figures) {
        if (figure.kind == kind && canonical == QLatin1String(figure.column) &&
            (figure.sex == group.sex || figure.sex == Either) &&
            (figure.ages == group.ages || figure.ages == From18To49))
            return figure;
    }
    return std::nullopt;
}

std::optional<int> DailyReferences::edition(DailyReference reference, const QString& column)
{
    const std::optional<DriFigure> figure = driFigure(reference, column, Amount);
    return figure ? std::optional(figure->edition) : std::nullopt;
}

QString DailyReferences::amountSource(DailyReference reference, const QString& column)
{
    const std::optional<DriFigure> figure = driFigure(reference, column, Amount);
    return figure ? QStringLiteral("中国居民膳食营养素参考摄入量 ") + editionWords(*figure) : QString();
}

std::optional<double> DailyReferences::amount(DailyReference reference, const QString& column)
{
    if (driReferenceOf(reference)) {
        const std::optional<DriFigure> figure = driFigure(reference, column, Amount);
        return figure ? std::optional(figure->amount) : std::nullopt;
    }
    const NrvRow* row = nrvRowFor(column);
    if (!row)
        return std::nullopt;
    double value = none;
    if (reference == DailyReference::Nrv)
        value = row->nrv2011;
    else if (reference == DailyReference::Nrv2025)
        value = row->nrv2025;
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
    if (driReferenceOf(reference) && canonicalColumn(column) == QLatin1String("VA"))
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
    // Every nutrient the DRIs set an amount for has an NRV.
    return nrvRowFor(column) != nullptr;
}

ReferenceDirection DailyReferences::direction(DailyReference reference, const QString& column)
{
    if (ceiling(reference, column))
        return ReferenceDirection::Target;
    return direction(column);
}

std::optional<double> DailyReferences::ceiling(DailyReference reference, const QString& column)
{
    const std::optional<DriFigure> figure = driFigure(reference, column, Ceiling);
    return figure ? std::optional(figure->amount) : std::nullopt;
}

QString DailyReferences::canonicalColumn(const QString& column)
{
    const int index = Nutrients::indexOf(column);
    return index < 0 ? QString() : QString::fromLatin1(Nutrients::all()[size_t(index)].column);
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/Nutrients.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <span>

/// The daily references a plate's totals are compared with. Never stored as a number: the user's
/// database and files keep a reference by its key (DailyTargets::referenceKey).
enum class DailyReference
{
    Nrv,              ///< 营养素参考值 of GB 28050-2011, the "NRV%" of food labels until 2027-03-16
    Nrv2025,          ///< 营养素参考值 of GB 28050-2025, on every label from 2027-03-16
    AdultMan18To29,   ///< 中国居民膳食营养素参考摄入量, men 18 to 29
    AdultMan30To49,   ///< the same, men 30 to 49
    AdultWoman18To29, ///< the same, women 18 to 29
    AdultWoman30To49, ///< the same, women 30 to 49
    Own,              ///< the user's own daily targets (DailyTargets); those not set are the NRV's in force
};

/// Whom a figure of the DRIs is for.
enum class DriSex
{
    Male,
    Female,
    Either, ///< the same figure for men and women
};

/// The adult age groups of the DRIs: the 2023 edition splits the 2013 edition's 18 to 49 at 30.
enum class DriAges
{
    From18To29,
    From30To49,
    From18To49, ///< a figure both groups share (every figure of the 2013 edition)
};

/// What a figure of the DRIs is.
enum class DriKind
{
    Amount,  ///< the daily amount: RNI where one is set, AI otherwise; energy at light activity
    Ceiling, ///< a limit beside a target amount (sodium's PI-NCD)
};

/// One published figure of the DRIs, in the food tables' unit.
struct DriFigure
{
    const char* column;
    DriSex sex;
    DriAges ages;
    DriKind kind;
    double amount;
    /// The edition of the DRIs the figure is from: 2013 or 2023.
    int edition;
    /// Where the figure is published, as the program cites it.
    const char* source;
};

/// The sex and age group a DRIs reference is for.
struct DriGroup
{
    DriSex sex;
    DriAges ages;
};

/// A share of the day's energy that the DRIs give a range for.
struct EnergyShareRange
{
    /// The nutrient's column: fat, carbohydrate, protein.
    const char* column;
    /// kJ per gram, as food labels count it.
    double kilojoulesPerGram;
    /// The range in percent of energy; NaN where none is cited.
    double low;
    double high;
};

/// The published reference values, keyed by the nutrient catalogue's column names.
namespace DailyReferences {
/// The references in the order the window offers them.
inline constexpr DailyReference all[] = {DailyReference::Nrv,
                                         DailyReference::Nrv2025,
                                         DailyReference::AdultMan18To29,
                                         DailyReference::AdultMan30To49,
                                         DailyReference::AdultWoman18To29,
                                         DailyReference::AdultWoman30To49,
                                         DailyReference::Own};
/// The day GB 28050-2025 becomes mandatory, and with it the default reference.
inline const QDate labelChangeDay{2027, 3, 16};
/// The reference of a user who has chosen none, on the given day: the label NRV in force.
DailyReference defaultReference(const QDate& today);
/// The label NRV in force on the given day (GB 28050-2011 before 2027-03-16, 2025 from then).
DailyReference labelReference(const QDate& today);
/// The reference's name with its standard and year, as the window shows it; for the DRIs, which edition
/// the figures are from.
QString name(DailyReference reference);
/// The reference as the chooser offers it: "中国居民膳食营养素参考摄入量 成年男性 18～29 岁".
QString choiceName(DailyReference reference);
/// The reference's short name after a share: "NRV 2011", "成年男性 18～29 岁 DRIs".
QString shortName(DailyReference reference);
/// The short name after a share of the column: for the DRIs with the amount's edition
/// ("成年男性 18～29 岁 DRIs 2013 版").
QString shortName(DailyReference reference, const QString& column);
/// The sex and age group of a DRIs reference; empty for the others.
std::optional<DriGroup> driGroup(DailyReference reference);
/// Every figure of the DRIs the program compares with, each once.
std::span<const DriFigure> driFigures();
/// The figure of figures for a column (either spelling), sex and age group: one for that sex or for
/// either, for that age group or for both; empty if none.
std::optional<DriFigure> findFigure(std::span<const DriFigure> figures, DriGroup group, const QString& column,
                                    DriKind kind = DriKind::Amount);
/// The DRIs' edition of the reference's amount for a column (2013, 2023); empty for the other
/// references and where the DRIs set no amount.
std::optional<int> edition(DailyReference reference, const QString& column);
/// Where the reference's amount for a column is from, as a tooltip says it ("中国居民膳食营养素参考摄入量
/// 2013 版（18～49 岁组）"); empty where edition() is.
QString amountSource(DailyReference reference, const QString& column);
/// The daily amount for a nutrient column, in the unit the food tables store it; empty if none is set
/// (always for Own, whose amounts are the user's: DailyTargets::amount).
std::optional<double> amount(DailyReference reference, const QString& column);
/// Why a reference sets no amount for a column, where the reason is worth saying (sugar, cholesterol
/// under GB 28050-2025); empty otherwise.
QString noAmountReason(DailyReference reference, const QString& column);
/// What the reader must know before comparing the column with the reference: vitamin A in the food
/// tables is µg RE, the DRIs' (both editions) µg RAE, which are not converted; empty when nothing needs
/// saying.
QString note(DailyReference reference, const QString& column);
/// Whether a published reference sets an amount for the column.
bool covers(const QString& column);
/// The column as the user's own targets key it (either spelling of water or fibre gives the details
/// panel's); empty for a column no nutrient has.
QString canonicalColumn(const QString& column);
/// Whether the nutrient's reference is an aim or a ceiling, as the nutrient catalogue says (fat,
/// saturated fat, sugar, cholesterol and sodium are limits); a target for a column it does not know.
ReferenceDirection direction(const QString& column);
/// The shares of energy the DRIs give ranges for, in the order shown: fat, carbohydrate, protein.
QList<EnergyShareRange> energyShareRanges();
/// Whether the reference's amount for the column is a limit or a target: the NRV's fat, cholesterol
/// and sodium are limits, the DRIs' sodium is an adequate intake (a target) with a limit of its own.
ReferenceDirection direction(DailyReference reference, const QString& column);
/// The limit beside a target amount (the DRIs' sodium PI-NCD, 2000 mg); empty where there is none.
std::optional<double> ceiling(DailyReference reference, const QString& column);
} // namespace DailyReferences

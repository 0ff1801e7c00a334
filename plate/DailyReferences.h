// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/Nutrients.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

/// The daily references a plate's totals are compared with.
enum class DailyReference
{
    Nrv,        ///< 营养素参考值 of GB 28050-2011, the "NRV%" of food labels until 2027-03-16
    Nrv2025,    ///< 营养素参考值 of GB 28050-2025, on every label from 2027-03-16
    AdultMan,   ///< 中国居民膳食营养素参考摄入量 (2013), men 18 to 49
    AdultWoman, ///< the same, women 18 to 49
    Own,        ///< the user's own daily targets (DailyTargets); those not set are the NRV's in force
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
inline constexpr DailyReference all[] = {DailyReference::Nrv, DailyReference::Nrv2025,
                                         DailyReference::AdultMan, DailyReference::AdultWoman,
                                         DailyReference::Own};
/// The day GB 28050-2025 becomes mandatory, and with it the default reference.
inline const QDate labelChangeDay{2027, 3, 16};
/// The reference of a user who has chosen none, on the given day: the label NRV in force.
DailyReference defaultReference(const QDate& today);
/// The label NRV in force on the given day (GB 28050-2011 before 2027-03-16, 2025 from then).
DailyReference labelReference(const QDate& today);
/// The reference's name with its standard and year, as the window shows it.
QString name(DailyReference reference);
/// The reference's short name after a share: "NRV 2011", "成年男性 DRIs".
QString shortName(DailyReference reference);
/// The daily amount for a nutrient column, in the unit the food tables store it; empty if none is set
/// (always for Own, whose amounts are the user's: DailyTargets::amount).
std::optional<double> amount(DailyReference reference, const QString& column);
/// Why a reference sets no amount for a column, where the reason is worth saying (sugar, cholesterol
/// under GB 28050-2025); empty otherwise.
QString noAmountReason(DailyReference reference, const QString& column);
/// What the reader must know before comparing the column with the reference: vitamin A in the food
/// tables is µg RE, the DRIs' µg RAE, which are not converted; empty when nothing needs saying.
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

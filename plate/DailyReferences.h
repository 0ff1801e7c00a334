// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/Nutrients.h"

#include <QString>

#include <optional>

/// The daily references a plate's totals are compared with.
enum class DailyReference
{
    Nrv,        ///< 营养素参考值 of GB 28050-2011, the "NRV%" of food labels
    AdultMan,   ///< 中国居民膳食营养素参考摄入量 (2013), men 18 to 49
    AdultWoman, ///< the same, women 18 to 49
    Own,        ///< the user's own daily targets (DailyTargets); those not set are the NRV's
};

/// The published reference values, keyed by the details panel's column names.
namespace DailyReferences {
/// The references in the order the window offers them.
inline constexpr DailyReference all[] = {DailyReference::Nrv, DailyReference::AdultMan,
                                         DailyReference::AdultWoman, DailyReference::Own};
/// The reference's name with its standard and year, as the window shows it.
QString name(DailyReference reference);
/// The reference's short name after a share: "NRV", "成年男性 DRIs".
QString shortName(DailyReference reference);
/// The daily amount for a nutrient column, in the unit the food tables store it; empty if none is set
/// (always for Own, whose amounts are the user's: DailyTargets::amount).
std::optional<double> amount(DailyReference reference, const QString& column);
/// The column's spelling in the reference table (either spelling of fibre gives "QiangWS"); empty for
/// a column no reference covers.
QString canonicalColumn(const QString& column);
/// Whether the nutrient's reference is an aim or a ceiling, as the nutrient catalogue says (fat,
/// saturated fat, sugar, cholesterol and sodium are limits); a target for a column it does not know.
ReferenceDirection direction(const QString& column);
} // namespace DailyReferences

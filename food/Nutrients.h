// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <span>

/// How a nutrient's amount counts towards the weight of the food it is in.
enum class WeightShare
{
    None,   ///< measured in kJ, mg or µg, no share of the weight worth counting
    Own,    ///< grams of its own: water, protein, fat and carbohydrate (with ash) make up the food
    Within, ///< grams counted within another nutrient's: fibre is part of the carbohydrate
};

/// One nutrient a food table holds per 100 g of the edible part.
struct Nutrient
{
    /// The column the details panel reads.
    const char* column;
    /// The column the ranking reads; the two differ for water and fibre, which tables spell two ways.
    const char* rankingColumn;
    /// The nutrient's name in the details panel's caption.
    const char* caption;
    /// The nutrient's name as the categories table names it for the ranking.
    const char* rankingName;
    /// The unit as the details panel's caption writes it.
    const char* unit;
    /// The unit as copied and exported text writes it (kJ, µg).
    const char* unitSymbol;
    /// The unit in words, as a screen reader says it (千焦, 微克).
    const char* unitWord;
    /// How the amount counts towards the food's weight (the food-table check adds them up).
    WeightShare weightShare;
};

/// The nutrients the food tables hold, the one list every view reads.
namespace Nutrients {
/// The 24 nutrients in the details panel's order.
std::span<const Nutrient> all();
/// The nutrient the ranking offers under that name (compared exactly); null for an unknown name.
const Nutrient* byRankingName(const QString& name);
/// The other spelling under which a food table may hold the same values (water, fibre); empty if none.
QString otherSpelling(const QString& column);
} // namespace Nutrients

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstddef>
#include <span>

/// How a nutrient's amount counts towards the weight of the food it is in.
enum class WeightShare
{
    None,   ///< measured in kJ, mg or µg, no share of the weight worth counting
    Own,    ///< grams of its own: water, protein, fat and carbohydrate (with ash) make up the food
    Within, ///< grams counted within another nutrient's: fibre and sugar are part of the carbohydrate
};

/// Whether reaching 100 % of a daily reference is the aim or a ceiling.
enum class ReferenceDirection
{
    Target,
    Limit,
};

/// One nutrient a food table holds per 100 g of the edible part.
struct Nutrient
{
    /// The column the details panel reads; also the nutrient's stable key wherever the user's things
    /// name a nutrient.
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
    /// The column of the nutrient this one is a part of, which the parts together cannot exceed (the
    /// fatty acids of the fat, sugar of the carbohydrate); null when the check compares it with none.
    const char* partOf;
    /// Whether a daily reference for it is an aim (vitamins) or a ceiling (sodium, saturated fat).
    ReferenceDirection direction;
    /// Whether the main window's details panel shows it; those it shows come first, in its order.
    bool mainWindow;
};

/// The nutrients the food tables hold, the one list every view reads.
namespace Nutrients {
/// How many nutrients the catalogue knows.
inline constexpr std::size_t count = 35;
/// Every nutrient, in the catalogue's order: the main window's 24, then those only the plate, the
/// compare window and their texts show. A table may lack the latter: their values are then unknown.
std::span<const Nutrient> all();
/// The 24 nutrients of the main window's details panel, in its order (the first of all()).
std::span<const Nutrient> mainWindow();
/// The indexes into all() in the order the plate and the compare window list them: the seven
/// nutrients a food label must give (energy, protein, fat, saturated fat, carbohydrate, sugar,
/// sodium), then the others in the catalogue's order.
std::span<const std::size_t> labelOrder();
/// The index into all() of the nutrient a column holds, in either spelling (compared case-blind); -1
/// for a column no nutrient has.
int indexOf(const QString& column);
/// The nutrient the ranking chooser offers under that name (compared exactly): one the main window
/// shows; null for an unknown name.
const Nutrient* byRankingName(const QString& name);
/// The other spelling under which a food table may hold the same values (water, fibre); empty if none.
QString otherSpelling(const QString& column);
} // namespace Nutrients

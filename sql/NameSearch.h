// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/SearchSettings.h"

#include <QList>
#include <QString>

class Database;

/// The name search of the main window, shared with platewise-query so that both list the same hits.
/// It runs "select * from PaiX", then one statement per category, in PaiX order: with both settings
/// off the plain LIKE statement (Statements::nameSearch) with the text as typed, else the MATCHES
/// statement (Statements::extendedNameSearch) with the text's blanks at both ends dropped. A
/// category whose statement fails (no such table, a malformed pattern) adds no hit.
/// With the aliases setting on, a food is a hit too when one of its other names (its BieM text split
/// into names, see OtherNames) matches by the same rules; each food is listed once, in table order.
/// With best_first on, each category's hits are then ordered: foods whose name or other name is the
/// text first, then those that start with it, then the rest, each group in table order.
namespace NameSearch {

/// One listed food: its category (the food table's name, a ZhongL text) and its name; for a food found
/// only by another name, that name.
struct Hit
{
    QString category;
    QString name;
    QString otherName;

    bool operator==(const Hit&) const = default;
};

struct Result
{
    enum class Status
    {
        Done,      // hits holds every hit, grouped by category in PaiX order, each in table order
        EmptyText, // the text is empty (or blanks only, when a fold is on): nothing was run
        NotText    // a ZhongL or Name value is neither text nor null: the search stopped there, no hits
    };
    Status status = Status::Done;
    QList<Hit> hits;
};

/// The text the statements are built with: blanks at both ends dropped when a fold is on, else as it is.
QString effectiveText(const QString& text, const SearchSettings& settings);
/// Runs the search; a null ZhongL or Name reads as the empty text.
Result run(Database& database, const QString& text, const SearchSettings& settings);

} // namespace NameSearch

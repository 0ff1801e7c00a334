// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "search/Thesaurus.h"
#include "settings/SearchSettings.h"

#include <QList>
#include <QString>

class Database;
class SearchForms;
class Table;

/// The name search of the main window, shared with platewise-query so that both list the same hits.
/// It runs "select * from PaiX", then one statement per category, in PaiX order: with both settings
/// off the plain LIKE statement (Statements::nameSearch) with the text as typed, else the MATCHES
/// statement (Statements::extendedNameSearch) with the text's blanks at both ends dropped. A
/// category whose statement fails (no such table, a malformed pattern) adds no hit.
/// With the aliases setting on, a food is a hit too when one of its other names (its BieM text split
/// into names, see OtherNames) matches by the same rules; each food is listed once, in table order.
/// With the aliases setting on, the thesaurus (Thesaurus::mainland()) adds the foods a word means (春笋:
/// 麻竹笋, 绿竹笋 …; banana: 北蕉 …), found as by another name that is the text itself; a food found only by
/// an other name that is another region's word for it and means another food here (牛舌 for a sole) is
/// listed after every other hit, the region named.
/// With best_first on, each category's hits are then ordered: foods whose name or other name is the
/// text first, then those whose name ends with it (嫩豆腐 for 豆腐: the head of a Chinese compound is its
/// last part), then those that start with it, then the rest; within each, a food found by its own name
/// before one found by another name, a shorter name first, then table order. A search text of two
/// letters never ranks a food by its initials (jd: 鸡蛋 is found, after the foods whose names hold jd).
/// Several words separated by blanks find the foods that every word finds, in any order (鸡蛋 白壳 and
/// 白壳 鸡蛋), each word by the same rules; a text of letters and blanks only is pinyin of one name
/// (dan bai finds 蛋白).
/// When nothing is found, a second pass (folds on) takes the text as a slip of a pinyin keyboard: the
/// foods whose names (or other names) read as the text does, or with one near slip of one syllable, and
/// those the text finds with its variant characters replaced (苹菓: 苹果); each such hit is marked
/// soundsLike, and they are never listed with real hits.
namespace NameSearch {

/// One listed food: its category (the food table's name, a ZhongL text) and its name; for a food found
/// only by another name, that name.
struct Hit
{
    QString category;
    QString name;
    QString otherName;
    QString region;          // the region whose word otherName is, when it means another food here
    bool soundsLike = false; // found by the second pass: it reads like the text (按读音相近)

    bool operator==(const Hit&) const = default;
};

struct Result
{
    enum class Status
    {
        Done,      // hits holds every hit, grouped by category in PaiX order (see above for the order)
        EmptyText, // the text is empty (or blanks only, when a fold is on): nothing was run
        NotText    // a ZhongL or Name value is neither text nor null: the search stopped there, no hits
    };
    Status status = Status::Done;
    QList<Hit> hits;
    // The hit the window shows first: the best of every category's best (the order above across the
    // categories; the first of equals in list order), as the list stays grouped by category. 0 when
    // best_first is off or there is no hit.
    qsizetype best = 0;
};

/// The words a text is searched by: its blank-separated words, or the whole text when it is one word,
/// letters and blanks only (pinyin of one name), or a word of the thesaurus (soy sauce).
QStringList wordsOf(const QString& searched, const Thesaurus& thesaurus);

/// The text the statements are built with: blanks at both ends dropped when a fold is on, else as it is.
QString effectiveText(const QString& text, const SearchSettings& settings);
/// Runs the search; a null ZhongL or Name reads as the empty text.
Result run(Database& database, const QString& text, const SearchSettings& settings,
           const Thesaurus& thesaurus = Thesaurus::mainland());

/// One row of a table that inTable found, with the other name it was found by (empty for its own name).
struct RowHit
{
    qsizetype row = 0;
    QString otherName;
    QString region;
};
/// The rows of a table held in memory (a Name column, a BieM column of other names when it has one) that
/// a text finds by the same rules and in the same order as a category of the food table: for foods kept
/// elsewhere than the database. No second pass.
QList<RowHit> inTable(const Table& table, const SearchForms& forms, const QString& text,
                      const SearchSettings& settings, const Thesaurus& thesaurus = Thesaurus::mainland());

} // namespace NameSearch

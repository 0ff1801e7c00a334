// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// The statements the program runs. Quotes inside joined texts are doubled; table and column
/// names that are not plain identifiers are written in [brackets]. For ordinary input the texts are
/// exactly the ones shown.
namespace Statements {
/// "select * from PaiX"
QString categories();
/// "select * from " + table
QString categoryFoods(const QString& table);
/// "select * from " + table + " where name='" + name + "'"
QString oneFood(const QString& table, const QString& name);
/// "select * from " + table + " where name LIKE'%" + text + "%'"
QString nameSearch(const QString& table, const QString& text);
/// The name search as Chinese users type it (SelectStatement: MATCHES):
/// "select * from " + table + " where name MATCHES '" + text + "' USING PINYIN, VARIANTS", naming the
/// folds that are on; with both off, exactly nameSearch(table, text).
QString extendedNameSearch(const QString& table, const QString& text, bool pinyin, bool variants);
/// "select * from " + table + " ORDER BY " + column + " DESC"
QString ranking(const QString& table, const QString& column);
/// A table or column name as it must appear in a statement: bare when plain, else in [brackets].
QString identifier(const QString& name);
/// A text with every single quote doubled, for use between quotes.
QString quoted(const QString& text);
} // namespace Statements

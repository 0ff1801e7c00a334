// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// One parsed statement of the dialect the program speaks:
/// SELECT * | <column>[, <column>...] FROM <table>
///     [WHERE <column> = '<text>' | WHERE <column> LIKE '<pattern>'
///      | WHERE <column> MATCHES '<text>' [USING <fold> [, <fold>]]]
///     [ORDER BY <column> [ASC|DESC]]
///
/// MATCHES is the name search as Chinese users type it (our own extension of Jet's dialect): a row
/// matches when its text matches LIKE '%<text>%', or by a fold the statement names:
/// - PINYIN: the text is ASCII letters (blanks and ' ignored, any case, full-width allowed) that occur
///   in the value's toneless pinyin or in its initials (NameForms), each character with several
///   readings matching with each of them, ü as v or u;
/// - VARIANTS: the text and the value, both in their variants form (NameForms::variantsFolded:
///   compatibility-folded, Traditional characters as Simplified), match LIKE '%<text>%'.
/// Without USING, MATCHES is exactly LIKE '%<text>%'. A malformed pattern in the text (an
/// unterminated '[') fails the statement, as it does with LIKE.
struct SelectStatement
{
    enum class Filter
    {
        None,
        Equals,
        Like,
        Matches
    };

    QStringList columns; // the columns to select, in order; empty: * (every column)
    QString table;
    Filter filter = Filter::None;
    QString filterColumn;
    QString filterText;
    bool matchPinyin = false;   // MATCHES ... USING PINYIN
    bool matchVariants = false; // MATCHES ... USING VARIANTS
    QString orderColumn;        // empty: no ORDER BY
    bool descending = false;

    /// Parses one statement; std::nullopt and *error on anything outside the dialect.
    static std::optional<SelectStatement> parse(const QString& statement, QString* error);
};

/// True when a name can stand bare in a statement (letters, digits, '_', any non-ASCII character,
/// not starting with a digit, not a keyword); other names need [brackets].
bool isPlainIdentifier(const QString& name);

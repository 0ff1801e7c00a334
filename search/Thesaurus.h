// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

/// What the words mainland users type mean, beyond the names and other names a food table holds: a
/// generic word for the kinds of food it covers (春笋: 麻竹笋, 绿竹笋 …), a regional synonym, an everyday
/// English name; the other names of the table that mean another food on the mainland (牛舌, a sole's
/// Taiwan name, is beef tongue there); and variant characters (菓 for 果).
///
/// The text has one entry a line, in sections:
///   [words]            word = pattern pattern …   the foods whose names match any pattern
///   [regional REGION]  other name = pattern …     that other name of the foods matching a pattern is
///                                                 REGION's word for them, and means another food here
///   [variants]         variant = standard         one character for another
/// A pattern is a food name in which * stands for any text (鸡蛋(*: every name starting with 鸡蛋(). Blanks
/// around a word or pattern are dropped; # starts a comment.
/// A food name pattern of the thesaurus (see Thesaurus), split at its *s once to match many names.
class NamePattern
{
public:
    explicit NamePattern(QStringView pattern);
    /// True when the name matches the pattern.
    bool matches(QStringView name) const;

private:
    QStringList m_parts; // the texts around the *s; a single one: a pattern without *
};

class Thesaurus
{
public:
    /// The thesaurus the program is built with (data/aliases/thesaurus.txt).
    static const Thesaurus& mainland();
    /// The thesaurus of a text; the lines it cannot read are appended to errors (unless null) and skipped.
    static Thesaurus parse(QStringView text, QStringList* errors = nullptr);

    /// The name patterns a word means, the most typical food first (compared case-folded); empty when it
    /// is not in the thesaurus.
    QStringList patternsOf(const QString& word) const;
    /// The region whose word for a food an other name of it is, when that name means another food
    /// here; empty when it is not such a name.
    QString regionOf(QStringView otherName, QStringView foodName) const;
    /// True when a name is another region's word for some food (see regionOf).
    bool isRegionalName(QStringView otherName) const;
    /// The text with every variant character replaced by its standard character.
    QString withStandardCharacters(const QString& text) const;
    /// True when the thesaurus holds nothing.
    bool isEmpty() const { return m_words.isEmpty() && m_regional.isEmpty() && m_variants.isEmpty(); }

    /// True when a food name matches a pattern (see above).
    static bool patternMatches(QStringView pattern, QStringView name);

private:
    struct Regional
    {
        QString region;
        QStringList patterns;
    };

    QHash<QString, QStringList> m_words; // keyed by the word case-folded
    QHash<QString, QList<Regional>> m_regional;
    QHash<QChar, QChar> m_variants;
};

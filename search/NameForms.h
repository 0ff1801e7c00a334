// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/OverlaidTexts.h"
#include "store/PackedTexts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <type_traits>
#include <vector>

/// The forms of a text that the extended name search compares, so that a name is found the ways Chinese
/// users type it:
/// - the variants form: compatibility-folded (NFKC: full-width letters, digits and punctuation become
///   half-width), every Traditional character replaced by its Simplified form, then case-folded; it
///   is matched with the LIKE rules, like the case-folded text;
/// - the pinyin reading and the initials reading: every Chinese character by its toneless pinyin
///   (its first letter for the initials), blanks dropped, any other character kept as a break that no
///   letter matches. Each character's reading begins with a capital (an ASCII letter is one capital),
///   and letters match only from a capital on: `dan` finds 鸡蛋 (JiDan), `idan` does not. A character with
///   several readings in the table (HanziTable.h), or a reading with ü (written v), is a group of
///   alternatives: ü reads as v and as u.
/// The per-character data comes from a table made at build time, so folding a name is a few table
/// look-ups.
namespace NameForms {
/// The variants form of a text.
QString variantsFolded(const QString& text);
/// The pinyin reading of a text (e.g. "jidan" for 鸡蛋), groups encoded as readingContains expects.
QString pinyin(const QString& text);
/// The initials reading of a text (e.g. "jd" for 鸡蛋).
QString initials(const QString& text);
/// A search text as pinyin letters: after compatibility folding, ASCII letters in lower case with
/// blanks and ' dropped. Empty when the text holds any other character, or no letter.
QString pinyinLetters(const QString& text);
/// True when the letters occur in the reading from the start of a character's reading on, each group
/// contributing any one of its alternatives.
bool readingContains(QStringView reading, QStringView letters);
/// How a text of Chinese characters may have been meant when it was typed on a pinyin keyboard: its
/// syllables, each character by each of its readings, then with one near slip of one syllable (zh/z,
/// ch/c, sh/s, n/l, -ng/-n), each syllable's first letter in upper case ("XiangJiao" for 香焦), the
/// text's own readings first; at most limit of them. Empty when the text holds anything but Chinese
/// characters with a reading (blanks aside).
QList<QByteArray> soundAlikes(const QString& text, qsizetype limit);
/// True when a reading without groups spells the syllables (as soundAlikes writes them) from a character's
/// reading to the end of one.
bool spellsSyllables(QByteArrayView reading, QByteArrayView syllables);
/// True when a reading holds groups of alternatives.
bool hasGroups(QByteArrayView reading);
} // namespace NameForms

/// Pinyin letters prepared for looking them up in many readings (NameForms::readingContains).
class LettersMatcher
{
public:
    /// Letters as NameForms::pinyinLetters gives them; empty letters are found nowhere.
    explicit LettersMatcher(const QString& letters);
    /// True when the letters occur in the reading, each group contributing any one of its alternatives.
    bool foundIn(QStringView reading) const;
    /// The same for a reading of the width of PackedLetters.
    bool foundIn(QByteArrayView reading) const;
    /// How the letters stand in a reading: from its start (Start), at its end from a character's reading
    /// on (End; in readings without groups), spelling all of it (Whole), or none of these (None; they may
    /// still occur inside).
    enum class Place
    {
        None,
        Start,
        End,
        Whole
    };
    /// Where the letters stand in a reading (of the width of PackedLetters), each group contributing any one
    /// of its alternatives.
    Place placeIn(QByteArrayView reading) const;
    /// True when there are no letters.
    bool isEmpty() const { return m_letters.isEmpty(); }
    /// The number of letters.
    qsizetype size() const { return m_letters.size(); }
    /// Calls found(index) once for every reading of the column the letters are found in, in index order.
    template <class Found>
    void forEachFoundIn(const PackedLetters& readings, Found&& found) const;
    /// Calls found(index) for every reading of the column that spells the letters as whole syllables, given
    /// as soundAlikes writes them ("XiangJiao" for these letters "xiangjiao"): each syllable from a
    /// character's reading to its end. A reading with groups of alternatives counts when the letters are
    /// found in it.
    template <class Found>
    void forEachSpelledAsSyllablesIn(const PackedLetters& readings, QByteArrayView syllables,
                                     Found&& found) const;

private:
    bool foundAcrossGroupsOf(QByteArrayView reading) const;

    QString m_letters;
    QByteArray m_latin1; // the same letters, to look up in readings of one byte per character
};

template <class Found>
void LettersMatcher::forEachSpelledAsSyllablesIn(const PackedLetters& readings, QByteArrayView syllables,
                                                 Found&& found) const
{
    if (m_latin1.isEmpty())
        return;
    std::vector<bool> matched(size_t(readings.size()), false);
    readings.forEachContainingAtCapital(m_latin1, [&](qsizetype index) { matched[size_t(index)] = true; });
    // A reading with groups can spell the syllables across them only when it holds each syllable's
    // capital: most are ruled out by these scans before the walk through their groups.
    QVarLengthArray<char, 16> capitals;
    for (const char c : syllables) {
        if (c >= 'A' && c <= 'Z' && !capitals.contains(c))
            capitals.append(c);
    }
    for (qsizetype index = 0; index < readings.size(); ++index) {
        const QByteArrayView reading = readings.at(index);
        if (!NameForms::hasGroups(reading)) {
            if (matched[size_t(index)] && NameForms::spellsSyllables(reading, syllables))
                found(index);
            continue;
        }
        if (matched[size_t(index)] ||
            (std::all_of(capitals.cbegin(), capitals.cend(), [&](char c) { return reading.contains(c); }) &&
             foundAcrossGroupsOf(reading)))
            found(index);
    }
}

/// The three search forms of every text of a column: the variants form as the texts it changes (most are
/// their own variants form), the readings each packed in one buffer.
struct PackedForms
{
    TextChanges variantChanges;
    PackedLetters pinyin;
    PackedLetters initials;

    /// The variants forms of the texts these forms were made of; valid while both are unchanged.
    OverlaidTexts variants(const PackedTexts& texts) const { return OverlaidTexts(texts, variantChanges); }
    /// The bytes the forms take.
    qsizetype bytes() const { return variantChanges.bytes() + pinyin.bytes() + initials.bytes(); }
    /// The forms of these texts, in their order. Texts that do not stay while the forms are read
    /// (textsStay false) have their variants kept whole, to be read over any texts.
    static PackedForms of(const PackedTexts& texts, bool textsStay = true);
};

template <class Found>
void LettersMatcher::forEachFoundIn(const PackedLetters& readings, Found&& found) const
{
    if (m_latin1.isEmpty())
        return;
    // A match in the readings as written is a match (see foundIn); the readings with groups that have
    // none may still match across their groups.
    std::vector<bool> matched(size_t(readings.size()), false);
    readings.forEachContainingAtCapital(m_latin1, [&](qsizetype index) { matched[size_t(index)] = true; });
    for (qsizetype index = 0; index < readings.size(); ++index) {
        if (matched[size_t(index)] || foundAcrossGroupsOf(readings.at(index)))
            found(index);
    }
}

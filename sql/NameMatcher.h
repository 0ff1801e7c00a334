// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "search/NameForms.h"
#include "sql/LikePattern.h"
#include "store/OverlaidTexts.h"

#include <QString>

#include <optional>
#include <vector>

class SearchForms;
class Table;

/// The comparisons of a name search (the MATCHES filter, and the search of other names), prepared once
/// per search text: LIKE '%text%' on the case-folded text, and by the folds that are on, the variants
/// form and the pinyin and initials readings (see SelectStatement).
class NameMatcher
{
public:
    /// How a text stands to the search text, best last: it contains it (or matches otherwise), starts with
    /// it, ends with it (the head of a Chinese compound is its last part: 嫩豆腐 is a tofu), or is it (in
    /// some form).
    enum class Place
    {
        Inside,
        Start,
        End,
        Whole
    };

    /// Pinyin letters shorter than this match no reading: one letter would find most names.
    static constexpr qsizetype shortestPinyin = 2;
    /// Initials of at most this many letters never raise a text's place: two letters are the initials of
    /// hundreds of names.
    static constexpr qsizetype weakInitials = 2;

    /// std::nullopt and *error when the text is not a well-formed pattern.
    static std::optional<NameMatcher> prepare(const QString& text, bool pinyin, bool variants,
                                              QString* error);
    /// Marks the texts (one form of a column's texts) that match the pattern; marked ones stay marked. A
    /// '%text%' pattern searches the texts at once.
    static void markMatches(const LikePattern& pattern, const OverlaidTexts& texts,
                            std::vector<bool>& marked);

    /// Marks the rows whose text matches in one of its forms.
    void mark(const Table& table, int column, const SearchForms& searchForms,
              std::vector<bool>& marked) const;
    /// Marks the texts that match in one of their forms: folded are the case-folded texts, forms their
    /// search forms (null: LIKE only).
    void mark(const OverlaidTexts& folded, const PackedForms* forms, std::vector<bool>& marked) const;
    /// True when the search text is a plain text, not a pattern (no %, _ or [).
    bool isPlainText() const { return m_like.containedText().has_value(); }
    /// True when a value that is not text matches by its text form.
    bool matchesText(const QString& text) const;
    /// Where the search text stands in a matching text: index is its place in folded (case-folded texts)
    /// and in forms (their search forms; null: LIKE only).
    Place placeIn(const OverlaidTexts& folded, const PackedForms* forms, qsizetype index) const;
    /// True when a matching text matches only by the initials of a search text of weakInitials letters or
    /// fewer (index as for placeIn).
    bool onlyByWeakInitials(const OverlaidTexts& folded, const PackedForms* forms, qsizetype index) const;

private:
    explicit NameMatcher(LikePattern like, QString text) : m_like(std::move(like)), m_folded(std::move(text))
    {}

    LikePattern m_like;
    QString m_folded; // the search text, case-folded
    std::optional<LikePattern> m_variants;
    QString m_variantsText;              // the search text's variants form
    LettersMatcher m_letters{QString()}; // empty: no pinyin comparison
};

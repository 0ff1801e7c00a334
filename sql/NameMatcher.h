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
    /// it, or is it (in some form).
    enum class Place
    {
        Inside,
        Start,
        Whole
    };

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
    /// True when a value that is not text matches by its text form.
    bool matchesText(const QString& text) const;
    /// Where the search text stands in a matching text: index is its place in folded (case-folded texts)
    /// and in forms (their search forms; null: LIKE only).
    Place placeIn(const OverlaidTexts& folded, const PackedForms* forms, qsizetype index) const;

private:
    explicit NameMatcher(LikePattern like, QString text) : m_like(std::move(like)), m_folded(std::move(text))
    {}

    LikePattern m_like;
    QString m_folded; // the search text, case-folded
    std::optional<LikePattern> m_variants;
    QString m_variantsText;              // the search text's variants form
    LettersMatcher m_letters{QString()}; // empty: no pinyin comparison
};

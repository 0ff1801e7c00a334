// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sql/NameMatcher.h"

#include "search/SearchForms.h"
#include "store/Table.h"

#include <algorithm>

namespace {

/// Where a text stands to a search text compared character by character.
NameMatcher::Place placeOf(QStringView text, QStringView searched)
{
    if (text == searched)
        return NameMatcher::Place::Whole;
    if (text.endsWith(searched))
        return NameMatcher::Place::End;
    return text.startsWith(searched) ? NameMatcher::Place::Start : NameMatcher::Place::Inside;
}

} // namespace

std::optional<NameMatcher> NameMatcher::prepare(const QString& text, bool pinyin, bool variants,
                                                QString* error)
{
    const auto contains = [](const QString& part) { return QLatin1Char('%') + part + QLatin1Char('%'); };
    auto like = LikePattern::compile(contains(text), error);
    if (!like)
        return std::nullopt;
    NameMatcher matcher{std::move(*like), text.toCaseFolded()};
    // A fold that does not apply to this text (not letters; a pattern that folding broke) adds nothing.
    if (variants) {
        matcher.m_variantsText = NameForms::variantsFolded(text);
        matcher.m_variants = LikePattern::compile(contains(matcher.m_variantsText), nullptr);
    }
    if (const QString letters = pinyin ? NameForms::pinyinLetters(text) : QString();
        letters.size() >= shortestPinyin)
        matcher.m_letters = LettersMatcher(letters);
    return matcher;
}

void NameMatcher::markMatches(const LikePattern& pattern, const OverlaidTexts& texts,
                              std::vector<bool>& marked)
{
    // An empty search text gives '%%', which compiles to a single star with no contained text, so
    // it takes the loop below and matches every row.
    if (const auto contained = pattern.containedText(); contained && !contained->isEmpty()) {
        texts.forEachContaining(*contained, [&](qsizetype row) { marked[size_t(row)] = true; });
        return;
    }
    for (qsizetype row = 0; row < texts.size(); ++row) {
        // Rows already marked are not compared again, which saves work when several forms are
        // tried in turn. marked needs an entry for each text.
        if (!marked[size_t(row)] && pattern.matches(texts.at(row)))
            marked[size_t(row)] = true;
    }
}

void NameMatcher::mark(const Table& table, int column, const SearchForms& searchForms,
                       std::vector<bool>& marked) const
{
    // The search forms are asked for only when a fold needs them, since asking can be what makes
    // them for this column.
    const bool folds = m_variants || !m_letters.isEmpty();
    mark(table.foldedTexts(column), folds ? searchForms.of(table, column) : nullptr, marked);
}

void NameMatcher::mark(const OverlaidTexts& folded, const PackedForms* forms, std::vector<bool>& marked) const
{
    // The comparisons add to the same marks, so a row counts when at least one form matches, and
    // their order does not change the result.
    markMatches(m_like, folded, marked);
    if (!forms)
        return;
    // The forms are made of the texts that the folded texts are laid over.
    if (m_variants)
        markMatches(*m_variants, forms->variants(folded.base()), marked);
    const auto mark = [&](qsizetype row) { marked[size_t(row)] = true; };
    m_letters.forEachFoundIn(forms->pinyin, mark);
    m_letters.forEachFoundIn(forms->initials, mark);
}

// The forms are worked out for this one value on the spot, and only as far as needed: the first
// comparison that matches ends the work.
bool NameMatcher::matchesText(const QString& text) const
{
    if (m_like.matches(text.toCaseFolded()))
        return true;
    if (m_variants && m_variants->matches(NameForms::variantsFolded(text)))
        return true;
    return m_letters.foundIn(NameForms::pinyin(text)) || m_letters.foundIn(NameForms::initials(text));
}

NameMatcher::Place NameMatcher::placeIn(const OverlaidTexts& folded, const PackedForms* forms,
                                        qsizetype index) const
{
    Place best = index < folded.size() ? placeOf(folded.at(index), m_folded) : Place::Inside;
    if (!forms || best == Place::Whole)
        return best;
    if (m_variants)
        best = std::max(best, placeOf(forms->variants(folded.base()).at(index), m_variantsText));
    if (!m_letters.isEmpty()) {
        for (const PackedLetters* readings : {&forms->pinyin, &forms->initials}) {
            if (readings == &forms->initials && m_letters.size() <= weakInitials)
                break;
            switch (m_letters.placeIn(readings->at(index))) {
            case LettersMatcher::Place::Whole:
                return Place::Whole;
            case LettersMatcher::Place::End:
                best = std::max(best, Place::End);
                break;
            case LettersMatcher::Place::Start:
                best = std::max(best, Place::Start);
                break;
            case LettersMatcher::Place::None:
                break;
            }
        }
    }
    return best;
}

bool NameMatcher::onlyByWeakInitials(const OverlaidTexts& folded, const PackedForms* forms,
                                     qsizetype index) const
{
    if (!forms || m_letters.isEmpty() || m_letters.size() > weakInitials || index >= folded.size())
        return false;
    if (m_like.matches(folded.at(index)))
        return false;
    if (m_variants && m_variants->matches(forms->variants(folded.base()).at(index)))
        return false;
    return !m_letters.foundIn(forms->pinyin.at(index));
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringMatcher>

#include <optional>

/// A compiled Jet LIKE pattern: % any run, _ one character, [abc] [!abc] [a-z] one character of a
/// set. Matching is case-insensitive: the pattern is folded here, texts must be folded by the caller.
/// The matcher never backtracks more than once per star, so it runs in O(text x pattern) at worst.
class LikePattern
{
public:
    /// Compiles a pattern; an unterminated '[' gives std::nullopt and sets *error.
    static std::optional<LikePattern> compile(const QString& pattern, QString* error);
    /// True when the whole folded text matches.
    bool matches(QStringView foldedText) const;
    /// For a pattern of the shape '%text%' (text without wildcards), the folded text; else nothing.
    std::optional<QString> containedText() const
    {
        return m_shape == Shape::Contains ? std::optional<QString>(m_literal) : std::nullopt;
    }

private:
    struct Range
    {
        char16_t first;
        char16_t last;
    };
    struct Element
    {
        enum Kind
        {
            AnyRun,
            OneChar,
            Literal,
            Set
        } kind = Literal;
        char16_t literal = 0;
        bool negated = false;
        QList<Range> ranges;
    };

    bool matchesOne(const Element& element, QChar c) const;

    QList<Element> m_elements;
    // Fast path for the usual shape '%text%' and for patterns without wildcards.
    enum class Shape
    {
        General,
        Contains,
        Exact
    } m_shape = Shape::General;
    QString m_literal;
    QStringMatcher m_matcher;
};

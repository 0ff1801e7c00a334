// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sql/LikePattern.h"

#include <algorithm>

// Turns a pattern into a list of elements in one pass over its folded text, then looks at the list
// to choose how matches() will work. Patterns of plain characters, alone or between two stars, are
// reduced to one string to compare or search for; others keep the element-by-element match. For
// example '%Milk%' becomes a star, four literals and a star, and is stored as Contains with
// "milk". Only a '[' without a later ']' makes it fail.
std::optional<LikePattern> LikePattern::compile(const QString& pattern, QString* error)
{
    const QString folded = pattern.toCaseFolded();
    LikePattern result;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QChar c = folded[i];
        Element element;
        if (c == u'%') {
            // Consecutive stars are one star.
            if (!result.m_elements.isEmpty() && result.m_elements.last().kind == Element::AnyRun)
                continue;
            element.kind = Element::AnyRun;
        } else if (c == u'_') {
            element.kind = Element::OneChar;
        } else if (c == u'[') {
            // The first ']' closes the set, so a set cannot contain that character.
            const qsizetype end = folded.indexOf(u']', i + 1);
            if (end < 0) {
                if (error)
                    *error = QStringLiteral("unterminated [ in the LIKE pattern");
                return std::nullopt;
            }
            // "[]" stands for the empty string, as in Jet: it adds nothing to match.
            if (end == i + 1) {
                i = end;
                continue;
            }
            QStringView body = QStringView(folded).mid(i + 1, end - i - 1);
            element.kind = Element::Set;
            // A '!' negates only when something follows it; "[!]" is a set holding the '!' itself.
            if (body.startsWith(u'!') && body.size() > 1) {
                element.negated = true;
                body = body.mid(1);
            }
            for (qsizetype k = 0; k < body.size(); ++k) {
                // A '-' makes a range only between two characters of the set. "a-cx-" gives the
                // range a to c, then x and '-' as single characters.
                if (k + 2 < body.size() && body[k + 1] == u'-') {
                    char16_t a = body[k].unicode(), b = body[k + 2].unicode();
                    // Ends given in reverse are swapped, so [z-a] takes the same characters as
                    // [a-z]; unswapped, the range would match nothing.
                    if (a > b)
                        std::swap(a, b);
                    element.ranges.append({a, b});
                    k += 2;
                } else {
                    element.ranges.append({body[k].unicode(), body[k].unicode()});
                }
            }
            i = end;
        } else {
            element.kind = Element::Literal;
            element.literal = c.unicode();
        }
        result.m_elements.append(element);
    }

    const auto isLiteral = [](const Element& e) { return e.kind == Element::Literal; };
    const auto& elements = result.m_elements;
    // Also true for an empty list, so an empty pattern becomes Exact and matches only the empty
    // text.
    const bool literalsOnly = std::all_of(elements.begin(), elements.end(), isLiteral);
    if (literalsOnly) {
        result.m_shape = Shape::Exact;
    } else if (elements.size() >= 2 && elements.first().kind == Element::AnyRun &&
               elements.last().kind == Element::AnyRun &&
               std::all_of(elements.begin() + 1, elements.end() - 1, isLiteral)) {
        result.m_shape = Shape::Contains;
    }
    if (result.m_shape != Shape::General) {
        for (const Element& e : elements) {
            if (e.kind == Element::Literal)
                result.m_literal += QChar(e.literal);
        }
        // Case-sensitive is enough because both sides are already folded.
        result.m_matcher = QStringMatcher(result.m_literal, Qt::CaseSensitive);
    }
    return result;
}

// Compares one UTF-16 unit, so a character stored as a surrogate pair needs two elements.
bool LikePattern::matchesOne(const Element& element, QChar c) const
{
    switch (element.kind) {
    case Element::OneChar:
        return true;
    case Element::Literal:
        return c.unicode() == element.literal;
    case Element::Set: {
        bool inSet = false;
        for (const Range& r : element.ranges) {
            if (c.unicode() >= r.first && c.unicode() <= r.last) {
                inSet = true;
                break;
            }
        }
        // Negation flips the result: for [!abc] and 'd', inSet is false and negated is true, which
        // gives a match.
        return inSet != element.negated;
    }
    case Element::AnyRun:
        // A star is handled by matches() before it gets here.
        break;
    }
    return false;
}

bool LikePattern::matches(QStringView text) const
{
    if (m_shape == Shape::Exact)
        return text == m_literal;
    if (m_shape == Shape::Contains)
        return m_literal.isEmpty() || m_matcher.indexIn(text) >= 0;

    // Greedy match with one remembered star: on a mismatch, let the last star swallow one more
    // character and retry from there. Each star restarts at most text.size() times.
    qsizetype t = 0, p = 0;
    qsizetype starP = -1, starT = 0;
    const qsizetype n = text.size(), m = m_elements.size();
    while (t < n) {
        if (p < m && m_elements[p].kind == Element::AnyRun) {
            // The star first takes no characters; its place is kept so that it can take more
            // later.
            starP = p++;
            starT = t;
        } else if (p < m && matchesOne(m_elements[p], text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // With '%ab' and "aab", the second 'a' fails against 'b'; the star then takes the
            // first 'a' and the match restarts at the second, which succeeds. This also runs when
            // the pattern is used up but text is left.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so 'ab%' takes "ab"; any other element left over still
    // needs a character, and the match fails.
    while (p < m && m_elements[p].kind == Element::AnyRun)
        ++p;
    return p == m;
}

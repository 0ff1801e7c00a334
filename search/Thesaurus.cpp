// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/Thesaurus.h"

#include "search/ThesaurusText.h"

#include <algorithm>

namespace {

QString wordKey(QStringView word)
{
    return word.trimmed().toString().toCaseFolded();
}

QStringList patternsIn(QStringView text)
{
    QStringList patterns;
    for (const QStringView pattern : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringView trimmed = pattern.trimmed();
        if (!trimmed.isEmpty() && trimmed != u"*")
            patterns.append(trimmed.toString());
    }
    return patterns;
}

} // namespace

const Thesaurus& Thesaurus::mainland()
{
    static const Thesaurus thesaurus = parse(QString::fromUtf8(ThesaurusText::mainland));
    return thesaurus;
}

Thesaurus Thesaurus::parse(QStringView text, QStringList* errors)
{
    Thesaurus thesaurus;
    enum class Section
    {
        None,
        Words,
        Regional,
        Variants
    };
    Section section = Section::None;
    QString region;
    int number = 0;
    const auto fail = [&](const QString& why) {
        if (errors)
            errors->append(QStringLiteral("%1: %2").arg(number).arg(why));
    };
    for (QStringView line : text.split(u'\n')) {
        ++number;
        if (const qsizetype comment = line.indexOf(u'#'); comment >= 0)
            line = line.first(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QStringView name = line.sliced(1, line.size() - 2).trimmed();
            if (name == u"words") {
                section = Section::Words;
            } else if (name == u"variants") {
                section = Section::Variants;
            } else if (name.startsWith(u"regional ") && !name.sliced(9).trimmed().isEmpty()) {
                section = Section::Regional;
                region = name.sliced(9).trimmed().toString();
            } else {
                section = Section::None;
                fail(QStringLiteral("unknown section ") + line.toString());
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QStringView left = equals < 0 ? QStringView() : line.first(equals).trimmed();
        const QStringView right = equals < 0 ? QStringView() : line.sliced(equals + 1).trimmed();
        if (left.isEmpty() || right.isEmpty()) {
            fail(QStringLiteral("expected: word = patterns"));
            continue;
        }
        switch (section) {
        case Section::None:
            fail(QStringLiteral("a line outside a section"));
            break;
        case Section::Words:
            thesaurus.m_words[wordKey(left)].append(patternsIn(right));
            break;
        case Section::Regional:
            thesaurus.m_regional[left.toString()].append({region, patternsIn(right)});
            break;
        case Section::Variants:
            if (left.size() != 1 || right.size() != 1)
                fail(QStringLiteral("a variant is one character for one character"));
            else
                thesaurus.m_variants.insert(left.front(), right.front());
            break;
        }
    }
    return thesaurus;
}

QStringList Thesaurus::patternsOf(const QString& word) const
{
    return m_words.value(word.toCaseFolded());
}

bool Thesaurus::isRegionalName(QStringView otherName) const
{
    return std::any_of(m_regional.keyBegin(), m_regional.keyEnd(),
                       [otherName](const QString& name) { return name == otherName; });
}

QString Thesaurus::regionOf(QStringView otherName, QStringView foodName) const
{
    // Few names are another region's words: a scan of them costs less than making a key to look up.
    auto found = m_regional.cbegin();
    while (found != m_regional.cend() && found.key() != otherName)
        ++found;
    if (found == m_regional.cend())
        return {};
    for (const Regional& regional : *found) {
        for (const QString& pattern : regional.patterns) {
            if (patternMatches(pattern, foodName))
                return regional.region;
        }
    }
    return {};
}

QString Thesaurus::withStandardCharacters(const QString& text) const
{
    QString standard = text;
    for (QChar& c : standard)
        c = m_variants.value(c, c);
    return standard;
}

bool Thesaurus::patternMatches(QStringView pattern, QStringView name)
{
    return NamePattern(pattern).matches(name);
}

NamePattern::NamePattern(QStringView pattern)
{
    for (const QStringView part : pattern.split(u'*'))
        m_parts.append(part.toString());
}

bool NamePattern::matches(QStringView name) const
{
    // Each * stands for any text: the parts between them are found in order, the first at the start
    // and the last at the end unless a * stands there.
    if (m_parts.size() == 1)
        return name == m_parts.front();
    const QString& first = m_parts.front();
    const QString& last = m_parts.back();
    if (name.size() < first.size() + last.size() || !name.startsWith(first) || !name.endsWith(last))
        return false;
    qsizetype at = first.size();
    const QStringView middle = name.first(name.size() - last.size());
    for (qsizetype i = 1; i + 1 < m_parts.size(); ++i) {
        const qsizetype found = middle.indexOf(m_parts[i], at);
        if (found < 0)
            return false;
        at = found + m_parts[i].size();
    }
    return true;
}

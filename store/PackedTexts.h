// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <type_traits>
#include <vector>

/// Many short texts in one buffer, read back by index: the texts of one column of a table, or a form of
/// them. Chars is QString, or QByteArray for texts of ASCII only (such as pinyin readings).
template <class Chars>
class BasicPackedTexts
{
public:
    using View = std::conditional_t<std::is_same_v<Chars, QString>, QStringView, QByteArrayView>;
    using Char = typename Chars::value_type;

    /// Appends a text; its index is the number of texts appended before it.
    void append(View text)
    {
        m_chars.append(text);
        m_ends.push_back(quint32(m_chars.size()));
    }
    /// One text; index must be in range.
    View at(qsizetype index) const
    {
        const quint32 begin = index == 0 ? 0 : m_ends[index - 1];
        return View(m_chars).sliced(begin, m_ends[index] - begin);
    }
    /// One text as a QString over the packed characters, without a copy: valid while these texts are
    /// unchanged.
    QString rawText(qsizetype index) const requires std::is_same_v<Chars, QString>
    {
        const QStringView text = at(index);
        return QString::fromRawData(text.data(), text.size());
    }
    /// The number of texts.
    qsizetype size() const { return qsizetype(m_ends.size()); }
    /// The characters of all texts together.
    qsizetype characters() const { return m_chars.size(); }
    /// The bytes the texts take: their characters and where each ends.
    qsizetype bytes() const
    {
        return m_chars.size() * qsizetype(sizeof(Char)) + size() * qsizetype(sizeof(quint32));
    }
    /// Makes room for that many texts of that many characters in all.
    void reserve(qsizetype texts, qsizetype characters)
    {
        m_chars.reserve(characters);
        m_ends.reserve(size_t(texts));
    }
    /// Drops every text.
    void clear()
    {
        m_chars.clear();
        m_ends.clear();
    }
    /// Frees the room reserved beyond the texts.
    void squeeze()
    {
        m_chars.squeeze();
        m_ends.shrink_to_fit();
    }
    /// Calls found(index) once for every text that contains needle (not empty), in index order. The
    /// search runs over the one buffer, not text by text.
    template <class Found>
    void forEachContaining(View needle, Found&& found) const
    {
        const View all(m_chars);
        qsizetype from = 0;
        auto holder = m_ends.begin();
        for (qsizetype at = find(all, needle, from); at >= 0; at = find(all, needle, from)) {
            // The text that holds the match's first character; a match running into the next text is none.
            holder = textHolding(quint32(at), holder);
            if (at + needle.size() <= qsizetype(*holder)) {
                found(qsizetype(holder - m_ends.begin()));
                from = qsizetype(*holder);
            } else {
                from = at + 1;
            }
        }
    }

    /// Calls found(index) once for every text that contains needle (lower-case ASCII letters, not empty)
    /// at a capital: its first letter in upper case there, the others in either case (see NameForms, whose
    /// readings start each character's reading with a capital). In index order.
    template <class Found>
    void forEachContainingAtCapital(View needle, Found&& found) const
    {
        const View all(m_chars);
        qsizetype from = 0;
        auto holder = m_ends.begin();
        for (qsizetype at = findAtCapital(all, needle, from); at >= 0;
             at = findAtCapital(all, needle, from)) {
            holder = textHolding(quint32(at), holder);
            if (at + needle.size() <= qsizetype(*holder)) {
                found(qsizetype(holder - m_ends.begin()));
                from = qsizetype(*holder);
            } else {
                from = at + 1;
            }
        }
    }
    /// Where needle (lower-case ASCII letters, not empty) next occurs in text at or after from at a capital
    /// (see forEachContainingAtCapital), or -1.
    static qsizetype findAtCapital(View text, View needle, qsizetype from)
    {
        // The first letter is found by a vectorised scan; the others compare with the case bit set, which
        // only an ASCII letter of either case turns into a lower-case letter.
        const Char first = Char(needle.front() - 0x20);
        const qsizetype last = text.size() - needle.size();
        while (from <= last) {
            const qsizetype at = text.indexOf(first, from);
            if (at < 0 || at > last)
                return -1;
            qsizetype k = 1;
            while (k < needle.size() && Char(text[at + k] | 0x20) == needle[k])
                ++k;
            if (k == needle.size())
                return at;
            from = at + 1;
        }
        return -1;
    }

private:
    using Ends = std::vector<quint32>;

    /// The end of the text holding the character at position at, searched from the end of an earlier
    /// text onwards: matches come in order and mostly close together, so the search gallops from there
    /// instead of halving all the texts each time.
    Ends::const_iterator textHolding(quint32 at, Ends::const_iterator from) const
    {
        auto low = from;
        auto high = from;
        for (qsizetype step = 1; high != m_ends.end() && *high <= at; step *= 2) {
            low = high + 1;
            high = m_ends.end() - high > step ? high + step : m_ends.end();
        }
        return std::upper_bound(low, high, at);
    }

    /// Where needle (not empty) next occurs in text at or after from, or -1.
    static qsizetype find(View text, View needle, qsizetype from)
    {
        // Qt searches a long text for a short needle with a rolling hash, a few nanoseconds per
        // character; finding the first character is a vectorised scan, and a short needle is rarely long
        // to compare.
        if (needle.size() > 5)
            return text.indexOf(needle, from);
        const Char first = needle.front();
        const View rest = needle.sliced(1);
        const qsizetype last = text.size() - needle.size();
        while (from <= last) {
            const qsizetype at = text.indexOf(first, from);
            if (at < 0 || at > last)
                return -1;
            if (text.sliced(at + 1, rest.size()) == rest)
                return at;
            from = at + 1;
        }
        return -1;
    }

    Chars m_chars;
    Ends m_ends;
};

using PackedTexts = BasicPackedTexts<QString>;
using PackedLetters = BasicPackedTexts<QByteArray>;

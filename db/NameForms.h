#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <vector>

/// The forms of a text that the extended name search compares, so that a name is found the ways Chinese
/// users type it:
/// - the variants form: compatibility-folded (NFKC: full-width letters, digits and punctuation become
///   half-width), every Traditional character replaced by its Simplified form, then case-folded; it
///   is matched with the LIKE rules, like the case-folded text;
/// - the pinyin reading and the initials reading: every Chinese character by its toneless pinyin
///   (its first letter for the initials), ASCII letters in lower case, blanks dropped, any other
///   character kept as a break that no letter matches. A character with several readings in the
///   table (HanziTable.h), or a reading with ü (written v), is a group of alternatives: ü reads as
///   v and as u.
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
/// True when the letters occur in the reading, each group contributing any one of its alternatives.
bool readingContains(QStringView reading, QStringView letters);
} // namespace NameForms

class PackedTexts;

/// Pinyin letters prepared for looking them up in many readings (NameForms::readingContains).
class LettersMatcher
{
public:
    /// Letters as NameForms::pinyinLetters gives them; empty letters are found nowhere.
    explicit LettersMatcher(const QString& letters);
    /// True when the letters occur in the reading, each group contributing any one of its alternatives.
    bool foundIn(QStringView reading) const;
    /// True when there are no letters.
    bool isEmpty() const { return m_letters.isEmpty(); }
    /// Calls found(index) once for every reading of the column the letters are found in, in index order.
    template <class Found>
    void forEachFoundIn(const PackedTexts& readings, Found&& found) const;

private:
    bool foundAcrossGroupsOf(QStringView reading) const;

    QString m_letters;
};

/// Many short texts in one buffer, read back by index: the forms of one column of a table.
class PackedTexts
{
public:
    /// Appends a text; its index is the number of texts appended before it.
    void append(QStringView text);
    /// One text; index must be in range.
    QStringView at(qsizetype index) const
    {
        const quint32 begin = index == 0 ? 0 : m_ends[index - 1];
        return QStringView(m_chars).mid(begin, m_ends[index] - begin);
    }
    /// One text as a QString over the packed characters, without a copy: valid while these texts are
    /// unchanged.
    QString rawText(qsizetype index) const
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
        return m_chars.size() * qsizetype(sizeof(QChar)) + size() * qsizetype(sizeof(quint32));
    }
    /// Appends a text of that length that write(QChar* out) writes in place.
    template <class Write>
    void appendWritten(qsizetype length, Write&& write)
    {
        const qsizetype begin = m_chars.size();
        m_chars.resize(begin + length);
        write(m_chars.data() + begin);
        m_ends.push_back(quint32(m_chars.size()));
    }
    /// Makes room for that many texts of that many characters in all.
    void reserve(qsizetype texts, qsizetype characters);
    /// Drops every text.
    void clear();
    /// Frees the room reserved beyond the texts.
    void squeeze();
    /// Calls found(index) once for every text that contains needle (not empty), in index order. The
    /// search runs over the one buffer, not text by text.
    template <class Found>
    void forEachContaining(QStringView needle, Found&& found) const;

private:
    /// Where needle (not empty) next occurs in text at or after from, or -1.
    static qsizetype find(QStringView text, QStringView needle, qsizetype from);

    QString m_chars;
    std::vector<quint32> m_ends;
};

template <class Found>
void PackedTexts::forEachContaining(QStringView needle, Found&& found) const
{
    const QStringView all(m_chars);
    qsizetype from = 0;
    for (qsizetype at = find(all, needle, from); at >= 0; at = find(all, needle, from)) {
        // The text that holds the match's first character; a match running into the next text is none.
        const auto end = std::upper_bound(m_ends.begin(), m_ends.end(), quint32(at));
        if (at + needle.size() <= qsizetype(*end)) {
            found(qsizetype(end - m_ends.begin()));
            from = qsizetype(*end);
        } else {
            from = at + 1;
        }
    }
}

/// The three search forms of every text of a column, each packed in one buffer.
struct PackedForms
{
    PackedTexts variants;
    PackedTexts pinyin;
    PackedTexts initials;

    /// The forms of these texts, in their order; what a table computes once for each text column.
    static PackedForms of(const PackedTexts& texts);
};

template <class Found>
void LettersMatcher::forEachFoundIn(const PackedTexts& readings, Found&& found) const
{
    if (m_letters.isEmpty())
        return;
    // A match in the readings as written is a match (see foundIn); the readings with groups that have
    // none may still match across their groups.
    std::vector<bool> matched(size_t(readings.size()), false);
    readings.forEachContaining(m_letters, [&](qsizetype index) { matched[size_t(index)] = true; });
    for (qsizetype index = 0; index < readings.size(); ++index) {
        if (matched[size_t(index)] || foundAcrossGroupsOf(readings.at(index)))
            found(index);
    }
}

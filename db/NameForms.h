#pragma once

#include <QString>
#include <QStringView>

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
struct Forms
{
    QString variants;
    QString pinyin;
    QString initials;
};
/// All three forms of a text at once (cheaper than one by one).
Forms forms(const QString& text);
/// A search text as pinyin letters: after compatibility folding, ASCII letters in lower case with
/// blanks and ' dropped. Empty when the text holds any other character, or no letter.
QString pinyinLetters(const QString& text);
/// True when the letters occur in the reading, each group contributing any one of its alternatives.
bool readingContains(QStringView reading, QStringView letters);
} // namespace NameForms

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

private:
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
    /// The number of texts.
    qsizetype size() const { return qsizetype(m_ends.size()); }
    /// The bytes the texts take: their characters and where each ends.
    qsizetype bytes() const
    {
        return m_chars.size() * qsizetype(sizeof(QChar)) + size() * qsizetype(sizeof(quint32));
    }
    /// Makes room for that many texts of that many characters in all.
    void reserve(qsizetype texts, qsizetype characters);
    /// Drops every text.
    void clear();
    /// Frees the room reserved beyond the texts.
    void squeeze();

private:
    QString m_chars;
    std::vector<quint32> m_ends;
};

/// The three search forms of every text of a column, each packed in one buffer.
struct PackedForms
{
    PackedTexts variants;
    PackedTexts pinyin;
    PackedTexts initials;

    /// The forms of these texts, in their order; what a table computes once for each text column.
    static PackedForms of(const QList<QString>& texts);
};

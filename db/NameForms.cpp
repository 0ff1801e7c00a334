#include "NameForms.h"

#include "HanziTable.h"

#include <QList>
#include <QStringList>

namespace {

// Marks of a group of alternatives inside a reading: open, between two alternatives, close. Control
// characters never come out of the folding of a name (see readingOf), so they cannot be confused.
constexpr char16_t groupOpen = 0x01;
constexpr char16_t groupNext = 0x02;
constexpr char16_t groupClose = 0x03;
// What a character without a reading stands for in a reading: no letter matches it.
constexpr char16_t noReading = u'/';

const HanziTable::Entry* entryOf(char16_t c)
{
    if (c < HanziTable::firstCharacter || c > HanziTable::lastCharacter)
        return nullptr;
    return &HanziTable::entries[c - HanziTable::firstCharacter];
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

/// The alternatives as written into a reading: the text itself when there is one, else a group.
QString group(const QStringList& alternatives)
{
    if (alternatives.isEmpty())
        return QString(QChar(noReading));
    if (alternatives.size() == 1)
        return alternatives.front();
    return QChar(groupOpen) + alternatives.join(QChar(groupNext)) + QChar(groupClose);
}

/// For every reading set of the table, what it contributes to a pinyin and to an initials reading.
struct Fragments
{
    QList<QString> pinyin;
    QList<QString> initials;

    Fragments()
    {
        for (int i = 0; i < HanziTable::readingSetCount; ++i) {
            QStringList full;
            QStringList first;
            const QStringList readings =
                QString::fromLatin1(HanziTable::readingSets[i]).split(u' ', Qt::SkipEmptyParts);
            for (const QString& reading : readings) {
                // ü is written v; users type it as v or as u.
                for (const QString& spelling : {reading, QString(reading).replace(u'v', u'u')}) {
                    if (!full.contains(spelling))
                        full.append(spelling);
                    if (!first.contains(spelling.left(1)))
                        first.append(spelling.left(1));
                }
            }
            pinyin.append(group(full));
            initials.append(group(first));
        }
    }
};

const Fragments& fragments()
{
    static const Fragments table;
    return table;
}

QString readingOf(const QString& text, bool initialsOnly)
{
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    const QList<QString>& parts = initialsOnly ? fragments().initials : fragments().pinyin;
    QString reading;
    reading.reserve(normal.size() * (initialsOnly ? 1 : 4));
    for (const QChar qc : normal) {
        const char16_t c = qc.unicode();
        if (isAsciiLetter(c))
            reading += QChar(lowerAscii(c));
        else if (qc.isSpace())
            continue;
        else if (const HanziTable::Entry* entry = entryOf(c))
            reading += parts[entry->readings];
        else
            reading += QChar(noReading);
    }
    return reading;
}

/// One segment of a reading: its alternatives (one for plain text).
using Segment = QList<QStringView>;

QList<Segment> segmentsOf(QStringView reading)
{
    QList<Segment> segments;
    qsizetype i = 0;
    while (i < reading.size()) {
        if (reading[i] == groupOpen) {
            const qsizetype close = reading.indexOf(QChar(groupClose), i);
            Segment segment;
            for (const QStringView alternative : reading.mid(i + 1, close - i - 1).split(QChar(groupNext)))
                segment.append(alternative);
            segments.append(segment);
            i = close + 1;
        } else {
            qsizetype end = reading.indexOf(QChar(groupOpen), i);
            if (end < 0)
                end = reading.size();
            segments.append(Segment{reading.mid(i, end - i)});
            i = end;
        }
    }
    return segments;
}

} // namespace

QString NameForms::variantsFolded(const QString& text)
{
    QString folded = text.normalized(QString::NormalizationForm_KC);
    // Most names are Simplified already: the text is copied only when a character changes.
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const HanziTable::Entry* entry = entryOf(folded.at(i).unicode());
        if (entry && entry->simplified)
            folded[i] = QChar(entry->simplified);
    }
    return folded.toCaseFolded();
}

QString NameForms::pinyin(const QString& text)
{
    return readingOf(text, false);
}

QString NameForms::initials(const QString& text)
{
    return readingOf(text, true);
}

QString NameForms::pinyinLetters(const QString& text)
{
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    QString letters;
    for (const QChar qc : normal) {
        const char16_t c = qc.unicode();
        if (isAsciiLetter(c))
            letters += QChar(lowerAscii(c));
        else if (!qc.isSpace() && c != u'\'')
            return {};
    }
    return letters;
}

bool NameForms::readingContains(QStringView reading, QStringView letters)
{
    if (letters.isEmpty())
        return false;
    if (!reading.contains(QChar(groupOpen)))
        return reading.contains(letters);

    // Walk the segments, remembering how many letters of a match that started earlier are matched at
    // the current segment's start; a match may also start anywhere inside any alternative.
    const qsizetype n = letters.size();
    std::vector<char> reached(n, 0), next(n, 0);
    for (const Segment& segment : segmentsOf(reading)) {
        std::fill(next.begin(), next.end(), 0);
        for (const QStringView alternative : segment) {
            const qsizetype length = alternative.size();
            for (qsizetype matched = 1; matched < n; ++matched) {
                if (!reached[matched])
                    continue;
                const QStringView rest = letters.mid(matched);
                if (rest.size() <= length) {
                    if (alternative.startsWith(rest))
                        return true;
                } else if (rest.startsWith(alternative)) {
                    next[matched + length] = 1;
                }
            }
            for (qsizetype start = 0; start < length; ++start) {
                const QStringView tail = alternative.mid(start);
                if (n <= tail.size()) {
                    if (tail.startsWith(letters))
                        return true;
                } else if (letters.startsWith(tail)) {
                    next[tail.size()] = 1;
                }
            }
        }
        reached.swap(next);
    }
    return false;
}

void PackedTexts::append(QStringView text)
{
    m_chars.append(text);
    m_ends.push_back(quint32(m_chars.size()));
}

void PackedTexts::clear()
{
    m_chars.clear();
    m_ends.clear();
}

void PackedTexts::squeeze()
{
    m_chars.squeeze();
    m_ends.shrink_to_fit();
}

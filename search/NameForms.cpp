// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "search/NameForms.h"

#include "search/HanziTable.h"

#include <QList>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace {

// Marks of a group of alternatives inside a reading: open, between two alternatives, close. Control
// characters never come out of the folding of a name (see readingOf), so they cannot be confused.
constexpr char16_t groupOpen = 0x01;
constexpr char16_t groupNext = 0x02;
constexpr char16_t groupClose = 0x03;
// The first character of a reading that holds a group.
constexpr char16_t groupedMark = 0x04;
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

char16_t upperAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

/// A spelling as written into a reading: its first letter in upper case, as it starts a character's
/// reading (a match may begin only there).
QString capitalized(QString spelling)
{
    if (!spelling.isEmpty())
        spelling[0] = QChar(upperAscii(spelling.front().unicode()));
    return spelling;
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

// Reading fragments are copied in blocks of this many bytes, whatever their length: a copy of one
// fixed size is one move, where a copy of a varying length costs a mispredicted branch per fragment.
constexpr qsizetype copyBlock = 8;

/// What one reading set of the table contributes to a reading: a run of Fragments::chars.
struct Fragment
{
    quint32 offset = 0;
    quint16 length = 0;
    // A group of alternatives (in the pinyin reading; the initials of a group may be one letter).
    bool grouped = false;
};

/// For every reading set of the table, what it contributes to a pinyin and to an initials reading, all
/// in one buffer: a name's reading is made of a table look-up and a short copy per character.
struct Fragments
{
    // Letters and group marks: ASCII only.
    QByteArray chars;
    std::vector<Fragment> pinyin;
    std::vector<Fragment> initials;
    qsizetype longestPinyin = 1;
    qsizetype longestInitials = 1;

    Fragments()
    {
        const auto add = [this](std::vector<Fragment>& to, qsizetype& longest, const QString& text) {
            to.push_back({quint32(chars.size()), quint16(text.size()), text.startsWith(QChar(groupOpen))});
            chars += text.toLatin1();
            longest = std::max(longest, text.size());
        };
        for (int i = 0; i < HanziTable::readingSetCount; ++i) {
            QStringList full;
            QStringList first;
            const QStringList readings =
                QString::fromLatin1(HanziTable::readingSets[i]).split(u' ', Qt::SkipEmptyParts);
            for (const QString& reading : readings) {
                // ü is written v; users type it as v or as u.
                for (const QString& lower : {reading, QString(reading).replace(u'v', u'u')}) {
                    const QString spelling = capitalized(lower);
                    if (!full.contains(spelling))
                        full.append(spelling);
                    if (!first.contains(spelling.left(1)))
                        first.append(spelling.left(1));
                }
            }
            add(pinyin, longestPinyin, group(full));
            add(initials, longestInitials, group(first));
        }
        // Fragments are copied in blocks of copyBlock bytes (see writeReading): the last may read past.
        chars.append(copyBlock, '\0');
    }
};

const Fragments& fragments()
{
    static const Fragments table;
    return table;
}

/// Room enough for the pinyin or initials reading of a compatibility-folded text, and for a block
/// copied past its end.
qsizetype readingBound(const QString& normal, bool initialsOnly)
{
    const Fragments& table = fragments();
    return 1 + normal.size() * (initialsOnly ? table.longestInitials : table.longestPinyin) + copyBlock;
}

/// Writes the pinyin or initials reading of a compatibility-folded text to out, which has room for
/// readingBound; returns where the reading begins (out, or out + 1 when it holds no group) and ends.
std::pair<char*, char*> writeReading(char* out, const QString& normal, bool initialsOnly)
{
    const Fragments& table = fragments();
    const std::vector<Fragment>& parts = initialsOnly ? table.initials : table.pinyin;
    const char* const chars = table.chars.constData();
    // The mark of a reading with groups comes first, but whether there is a group is known only at the
    // end: its place is kept free.
    char* const begin = out++;
    bool grouped = false;
    for (const QChar qc : normal) {
        const char16_t c = qc.unicode();
        if (const HanziTable::Entry* entry = entryOf(c)) {
            const Fragment& part = parts[entry->readings];
            grouped = grouped || part.grouped;
            const char* const from = chars + part.offset;
            for (qsizetype k = 0; k < part.length; k += copyBlock)
                std::memcpy(out + k, from + k, copyBlock);
            out += part.length;
        } else if (isAsciiLetter(c)) {
            // A Latin letter is a character of its own: a match may begin at any of them.
            *out++ = char(upperAscii(c));
        } else if (!qc.isSpace()) {
            *out++ = char(noReading);
        }
    }
    if (!grouped)
        return {begin + 1, out};
    *begin = char(groupedMark);
    return {begin, out};
}

/// The pinyin or initials reading of a compatibility-folded text.
QString readingOf(const QString& normal, bool initialsOnly)
{
    QVarLengthArray<char, 256> reading(readingBound(normal, initialsOnly));
    const auto [begin, end] = writeReading(reading.data(), normal, initialsOnly);
    return QString::fromLatin1(begin, end - begin);
}

/// True when the letters (lower-case ASCII, not empty) occur in the reading from a capital on (see
/// PackedLetters::forEachContainingAtCapital).
bool containsAtCapital(QStringView reading, QStringView letters)
{
    const char16_t first = upperAscii(letters.front().unicode());
    for (qsizetype at = reading.indexOf(QChar(first)); at >= 0 && at + letters.size() <= reading.size();
         at = reading.indexOf(QChar(first), at + 1)) {
        qsizetype k = 1;
        while (k < letters.size() && (reading[at + k].unicode() | 0x20) == letters[k].unicode())
            ++k;
        if (k == letters.size())
            return true;
    }
    return false;
}

/// A character of a reading or of letters, of either width.
char16_t code(QChar c)
{
    return c.unicode();
}
char16_t code(char c)
{
    return char16_t(uchar(c));
}

/// The letters occur in some spelling of a reading that holds groups (see LettersMatcher::foundIn).
/// View is QStringView or QByteArrayView, for a reading and letters of either width.
template <class View>
bool foundAcrossGroups(View reading, View letters)
{
    using Char = std::remove_cvref_t<decltype(*letters.data())>;
    // Walk the segments (a group or a run of plain text), remembering how many letters of a match
    // that started earlier are matched at the current segment's start; a match may also start at
    // any capital (the start of a character's reading) inside any alternative.
    const qsizetype n = letters.size();
    QVarLengthArray<char, 64> reached(n, 0);
    QVarLengthArray<char, 64> next(n, 0);
    // True when the reading's a[0..length) spells the letters b[0..length), in either case.
    const auto same = [](const Char* a, const Char* b, qsizetype length) {
        for (qsizetype k = 0; k < length; ++k) {
            if ((code(a[k]) | 0x20) != code(b[k]))
                return false;
        }
        return true;
    };
    const char16_t firstCapital = upperAscii(code(letters.front()));
    const Char* const text = letters.data();
    const auto step = [&](View alternative) {
        const qsizetype length = alternative.size();
        const Char* const spelled = alternative.data();
        for (qsizetype matched = 1; matched < n; ++matched) {
            if (!reached[matched])
                continue;
            const qsizetype rest = n - matched;
            if (rest <= length) {
                if (same(spelled, text + matched, rest))
                    return true;
            } else if (same(spelled, text + matched, length)) {
                next[matched + length] = 1;
            }
        }
        for (qsizetype start = 0; start < length; ++start) {
            // A match begins where a character's reading does: at a capital.
            if (code(spelled[start]) != firstCapital)
                continue;
            const qsizetype tail = length - start;
            if (n <= tail) {
                if (same(spelled + start, text, n))
                    return true;
            } else if (same(spelled + start, text, tail)) {
                next[tail] = 1;
            }
        }
        return false;
    };
    qsizetype i = 0;
    while (i < reading.size()) {
        std::fill(next.begin(), next.end(), 0);
        if (reading[i] == groupOpen) {
            const qsizetype close = reading.indexOf(Char(groupClose), i);
            qsizetype from = i + 1;
            while (from <= close) {
                qsizetype to = reading.indexOf(Char(groupNext), from);
                if (to < 0 || to > close)
                    to = close;
                if (step(reading.sliced(from, to - from)))
                    return true;
                from = to + 1;
            }
            i = close + 1;
        } else {
            qsizetype end = reading.indexOf(Char(groupOpen), i);
            if (end < 0)
                end = reading.size();
            if (step(reading.sliced(i, end - i)))
                return true;
            i = end;
        }
        std::swap(reached, next);
    }
    return false;
}

/// The letters occur in a reading with groups only across them (see LettersMatcher::foundIn).
template <class View>
bool foundAcrossGroupsOf(View reading, View letters)
{
    using Char = std::remove_cvref_t<decltype(*letters.data())>;
    if (reading.isEmpty() || reading.front() != Char(groupedMark) || letters.size() > reading.size())
        return false;
    // A match begins at a capital and spells every letter from the reading's own: most readings lack one
    // of them and are ruled out by these scans before the walk through their groups.
    if (!reading.contains(Char(upperAscii(code(letters.front())))))
        return false;
    for (qsizetype k = 1; k < letters.size(); ++k) {
        const char16_t letter = code(letters[k]);
        if (!reading.contains(Char(letter)) && !reading.contains(Char(upperAscii(letter))))
            return false;
    }
    return foundAcrossGroups(reading, letters);
}

/// True when a compatibility-folded text is its own variants form. Most names are Simplified Chinese
/// characters, digits and ASCII punctuation, which no step changes: a plain scan finds them, without the
/// per-character Unicode look-ups of case folding.
bool isOwnVariantsForm(QStringView folded)
{
    const auto unchanged = [](QChar qc) {
        const char16_t c = qc.unicode();
        if (c < 0x80)
            return c < u'A' || c > u'Z';
        const HanziTable::Entry* entry = entryOf(c);
        return entry && !entry->simplified;
    };
    return std::all_of(folded.cbegin(), folded.cend(), unchanged);
}

/// The variants form of a compatibility-folded text.
QString variantsOf(QString folded)
{
    if (isOwnVariantsForm(folded))
        return folded;
    // The text is copied only when a character changes.
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const HanziTable::Entry* entry = entryOf(folded.at(i).unicode());
        if (entry && entry->simplified)
            folded[i] = QChar(entry->simplified);
    }
    return std::move(folded).toCaseFolded();
}

bool isOwnCompatibilityForm(QStringView text)
{
    // Printable ASCII and the CJK Unified Ideographs are their own compatibility form, and most names are
    // nothing else: those skip the normalization, which copies the text.
    const auto stable = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7f) || (u >= 0x4e00 && u <= 0x9fff);
    };
    return std::all_of(text.cbegin(), text.cend(), stable);
}

QString normalized(const QString& text)
{
    return isOwnCompatibilityForm(text) ? text : text.normalized(QString::NormalizationForm_KC);
}

/// The compatibility forms of a column's texts, folded once for all the forms made of them.
class NormalTexts
{
public:
    explicit NormalTexts(const PackedTexts& texts) : m_texts(texts), m_changed(size_t(texts.size()), -1)
    {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString text = texts.rawText(i);
            if (!isOwnCompatibilityForm(text)) {
                m_changed[size_t(i)] = qint32(m_normals.size());
                m_normals.append(text.normalized(QString::NormalizationForm_KC));
            }
        }
    }
    qsizetype size() const { return m_texts.size(); }
    /// The characters of the texts before folding: close to those after it.
    qsizetype characters() const { return m_texts.characters(); }
    QString at(qsizetype i) const
    {
        const qint32 changed = m_changed[size_t(i)];
        return changed < 0 ? m_texts.rawText(i) : m_normals[changed];
    }

private:
    const PackedTexts& m_texts;
    // Per text, its index in m_normals, or -1 when the text is its own compatibility form.
    std::vector<qint32> m_changed;
    QStringList m_normals;
};

} // namespace

QString NameForms::variantsFolded(const QString& text)
{
    return variantsOf(normalized(text));
}

QString NameForms::pinyin(const QString& text)
{
    return readingOf(normalized(text), false);
}

QString NameForms::initials(const QString& text)
{
    return readingOf(normalized(text), true);
}

QString NameForms::pinyinLetters(const QString& text)
{
    const QString normal = normalized(text);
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
    return LettersMatcher(letters.toString()).foundIn(reading);
}

namespace {

/// The near slips of one syllable on a pinyin keyboard: the initials zh/z, ch/c, sh/s and n/l, the
/// finals -ang/-an, -eng/-en, -ing/-in, each both ways.
QList<QByteArray> slipsOf(const QByteArray& syllable)
{
    QList<QByteArray> slips;
    static const std::pair<const char*, const char*> initials[] = {{"zh", "z"}, {"ch", "c"}, {"sh", "s"}};
    bool swapped = false;
    for (const auto& [retroflex, flat] : initials) {
        if (syllable.startsWith(retroflex)) {
            slips.append(flat + syllable.mid(2));
            swapped = true;
            break;
        }
    }
    if (!swapped) {
        for (const auto& [retroflex, flat] : initials) {
            if (syllable.startsWith(flat[0]))
                slips.append(retroflex + syllable.mid(1));
        }
    }
    if (syllable.startsWith('n'))
        slips.append('l' + syllable.mid(1));
    else if (syllable.startsWith('l'))
        slips.append('n' + syllable.mid(1));
    if (syllable.endsWith("ng") && syllable.size() > 3 && syllable[syllable.size() - 3] != 'o')
        slips.append(syllable.chopped(1));
    else if (syllable.endsWith('n') && syllable.size() > 1)
        slips.append(syllable + 'g');
    return slips;
}

QByteArray capitalizedSyllable(QByteArray syllable)
{
    if (!syllable.isEmpty())
        syllable[0] = char(upperAscii(char16_t(uchar(syllable[0]))));
    return syllable;
}

} // namespace

QList<QByteArray> NameForms::soundAlikes(const QString& text, qsizetype limit)
{
    // Every character's readings, ü written v and u.
    QList<QList<QByteArray>> readings;
    for (const QChar qc : variantsFolded(text)) {
        if (qc.isSpace())
            continue;
        const HanziTable::Entry* entry = entryOf(qc.unicode());
        if (!entry || entry->readings == 0)
            return {};
        QList<QByteArray> own;
        for (const QByteArray& reading : QByteArray(HanziTable::readingSets[entry->readings]).split(' ')) {
            if (reading.isEmpty())
                continue;
            for (const QByteArray& spelling : {reading, QByteArray(reading).replace('v', 'u')}) {
                if (!own.contains(spelling))
                    own.append(spelling);
            }
        }
        readings.append(own);
    }
    QList<QByteArray> alikes;
    if (readings.isEmpty() || limit <= 0)
        return alikes;
    const auto spelled = [&](const QList<QByteArray>& syllables) {
        QByteArray out;
        for (const QByteArray& syllable : syllables)
            out += capitalizedSyllable(syllable);
        return out;
    };
    // The readings first, each combination of the characters' readings in turn (the most common first)...
    QList<qsizetype> choice(readings.size(), 0);
    QList<QList<QByteArray>> combinations;
    while (combinations.size() < (limit + 1) / 2) {
        QList<QByteArray> syllables;
        for (qsizetype i = 0; i < readings.size(); ++i)
            syllables.append(readings[i][choice[i]]);
        combinations.append(syllables);
        qsizetype i = readings.size() - 1;
        while (i >= 0 && ++choice[i] == readings[i].size())
            choice[i--] = 0;
        if (i < 0)
            break;
    }
    for (const QList<QByteArray>& syllables : combinations)
        alikes.append(spelled(syllables));
    // ... then one slip of one syllable of each.
    for (const QList<QByteArray>& syllables : combinations) {
        for (qsizetype i = 0; i < syllables.size(); ++i) {
            for (const QByteArray& slip : slipsOf(syllables[i])) {
                QList<QByteArray> slipped = syllables;
                slipped[i] = slip;
                const QByteArray alike = spelled(slipped);
                if (alikes.size() >= limit)
                    return alikes;
                if (!alikes.contains(alike))
                    alikes.append(alike);
            }
        }
    }
    return alikes;
}

bool NameForms::hasGroups(QByteArrayView reading)
{
    return !reading.isEmpty() && reading.front() == char(groupedMark);
}

bool NameForms::spellsSyllables(QByteArrayView reading, QByteArrayView syllables)
{
    if (syllables.isEmpty())
        return false;
    for (qsizetype at = reading.indexOf(syllables); at >= 0; at = reading.indexOf(syllables, at + 1)) {
        const qsizetype end = at + syllables.size();
        if (end == reading.size() || reading[end] < 'a' || reading[end] > 'z')
            return true;
    }
    return false;
}

LettersMatcher::LettersMatcher(const QString& letters) : m_letters(letters), m_latin1(letters.toLatin1()) {}

bool LettersMatcher::foundIn(QStringView reading) const
{
    // A spelling is never longer than the reading that encodes it.
    if (m_letters.isEmpty() || m_letters.size() > reading.size())
        return false;
    // Letters never hold a group mark, so a match in the reading as written lies inside one
    // alternative or one run of plain text: a true match.
    if (containsAtCapital(reading, m_letters))
        return true;
    return ::foundAcrossGroupsOf(reading, QStringView(m_letters));
}

bool LettersMatcher::foundIn(QByteArrayView reading) const
{
    const QByteArrayView letters(m_latin1);
    if (letters.isEmpty() || letters.size() > reading.size())
        return false;
    const char first = char(upperAscii(char16_t(uchar(letters.front()))));
    for (qsizetype at = reading.indexOf(first); at >= 0 && at + letters.size() <= reading.size();
         at = reading.indexOf(first, at + 1)) {
        qsizetype k = 1;
        while (k < letters.size() && (reading[at + k] | 0x20) == letters[k])
            ++k;
        if (k == letters.size())
            return true;
    }
    return foundAcrossGroupsOf(reading);
}

LettersMatcher::Place LettersMatcher::placeIn(QByteArrayView reading) const
{
    const QByteArrayView letters(m_latin1);
    const qsizetype n = letters.size();
    if (n == 0)
        return Place::None;
    // True when the reading's spelled[0..length) spells letters[from..from + length), in either case.
    const auto same = [&](QByteArrayView spelled, qsizetype from, qsizetype length) {
        for (qsizetype k = 0; k < length; ++k) {
            if ((spelled[k] | 0x20) != letters[from + k])
                return false;
        }
        return true;
    };
    if (reading.isEmpty() || reading.front() != char(groupedMark)) {
        if (reading.size() < n)
            return Place::None;
        if (same(reading, 0, n))
            return reading.size() == n ? Place::Whole : Place::Start;
        const qsizetype from = reading.size() - n;
        const char first = reading[from];
        return first >= 'A' && first <= 'Z' && same(reading.sliced(from), 0, n) ? Place::End : Place::None;
    }
    // Walk the segments from the start, as foundAcrossGroups does, with matches starting at 0 only.
    QVarLengthArray<char, 64> reached(n + 1, 0);
    QVarLengthArray<char, 64> next(n + 1, 0);
    reached[0] = 1;
    Place best = Place::None;
    qsizetype i = 1;
    while (i < reading.size()) {
        std::fill(next.begin(), next.end(), 0);
        QVarLengthArray<QByteArrayView, 8> alternatives;
        qsizetype end = 0;
        if (reading[i] == char(groupOpen)) {
            end = reading.indexOf(char(groupClose), i) + 1;
            qsizetype from = i + 1;
            while (from < end) {
                qsizetype to = reading.indexOf(char(groupNext), from);
                if (to < 0 || to > end - 1)
                    to = end - 1;
                alternatives.append(reading.sliced(from, to - from));
                from = to + 1;
            }
        } else {
            end = reading.indexOf(char(groupOpen), i);
            if (end < 0)
                end = reading.size();
            alternatives.append(reading.sliced(i, end - i));
        }
        const bool last = end >= reading.size();
        bool any = false;
        for (qsizetype matched = 0; matched < n; ++matched) {
            if (!reached[matched])
                continue;
            const qsizetype rest = n - matched;
            for (const QByteArrayView alternative : alternatives) {
                if (rest <= alternative.size()) {
                    if (same(alternative, matched, rest))
                        best =
                            std::max(best, last && rest == alternative.size() ? Place::Whole : Place::Start);
                } else if (same(alternative, matched, alternative.size())) {
                    next[matched + alternative.size()] = 1;
                    any = true;
                }
            }
        }
        if (!any)
            return best;
        std::swap(reached, next);
        i = end;
    }
    return best;
}

bool LettersMatcher::foundAcrossGroupsOf(QByteArrayView reading) const
{
    return ::foundAcrossGroupsOf(reading, QByteArrayView(m_latin1));
}

namespace {

/// The pinyin or initials readings of texts, in their order.
PackedLetters readingsOf(const NormalTexts& texts, bool initialsOnly)
{
    PackedLetters packed;
    // Most Chinese characters read as 2 to 4 letters. The buffer grows if that was too little, and
    // squeeze() returns what is left over; neither copies a large buffer (realloc moves its pages).
    packed.reserve(texts.size(), initialsOnly ? texts.characters() * 5 / 4 : texts.characters() * 3);
    QVarLengthArray<char, 1024> reading;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString normal = texts.at(i);
        reading.resize(readingBound(normal, initialsOnly));
        const auto [begin, end] = writeReading(reading.data(), normal, initialsOnly);
        packed.append(QByteArrayView(begin, end));
    }
    packed.squeeze();
    return packed;
}

} // namespace

PackedForms PackedForms::of(const PackedTexts& texts, bool textsStay)
{
    // The pinyin readings take about half the time: a second thread makes them while this one makes the
    // other forms, so the forms add less to opening on a machine with two cores. Only const data is
    // shared.
    const NormalTexts normals(texts);
    std::future<PackedLetters> pinyin;
    try {
        pinyin = std::async(std::launch::async, readingsOf, std::cref(normals), false);
    } catch (const std::system_error&) {
        // No thread to be had: make them here.
    }
    PackedForms packed;
    packed.variantChanges = TextChanges::of(
        texts, [&normals](qsizetype i) { return variantsOf(normals.at(i)); }, !textsStay);
    packed.initials = readingsOf(normals, true);
    packed.pinyin = pinyin.valid() ? pinyin.get() : readingsOf(normals, false);
    return packed;
}

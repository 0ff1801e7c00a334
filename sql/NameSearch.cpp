// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sql/NameSearch.h"

#include "food/FoodCatalogue.h"
#include "food/Schema.h"
#include "search/SearchForms.h"
#include "sql/Database.h"
#include "sql/NameMatcher.h"
#include "sql/Statements.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// At most this many spellings are tried by the second pass: a text's readings and their near slips.
constexpr qsizetype soundAlikeLimit = 16;

/// A column stored as text: null reads as the empty text; std::nullopt for any other type.
std::optional<QString> textField(const RecordSet& records, const QString& column)
{
    const Value value = records.field(column);
    if (value.isNull())
        return QString();
    if (!value.isText())
        return std::nullopt;
    return value.toText();
}

/// The value of a Name cell: null reads as the empty text; std::nullopt for any other type.
std::optional<QString> nameAt(const Table& table, int column, qsizetype row)
{
    const Value value = table.value(row, column);
    if (value.isNull())
        return QString();
    if (!value.isText())
        return std::nullopt;
    return value.toText();
}

/// The rows of one category that one word finds, and how.
struct WordRows
{
    std::vector<char> byName;
    std::vector<int> byThesaurus; // per row, 1 + the first of the word's patterns that names it; 0: none
    // Per row, whether one of its other names matches; the names that do.
    std::vector<char> byOtherName;
    std::vector<bool> markedNames;

    bool any(qsizetype row) const
    {
        return byName[size_t(row)] || byThesaurus[size_t(row)] || byOtherName[size_t(row)];
    }
};

/// One food of a category the search found.
struct Found
{
    qsizetype row = 0;
    QString name;
    QString otherName; // the other name (or thesaurus word) it was found by; empty when its name matched
    QString region;
    NameMatcher::Place place = NameMatcher::Place::Inside;
    bool weak = false;        // found only by two letters of initials
    bool byOtherName = false; // its place comes from an other name
    int pattern = 0;          // its place comes from the thesaurus: its pattern's place in the word's line
    qsizetype length = 0;     // of the name its place comes from
};

/// One category's table and what the search compares in it.
class CategorySearch
{
public:
    CategorySearch(const Table& table, const SearchForms& forms, const Thesaurus& thesaurus, bool folds,
                   bool aliases)
        : m_table(table), m_searchForms(forms), m_thesaurus(thesaurus), m_folds(folds), m_aliases(aliases),
          m_nameColumn(table.columnIndex(Schema::Name)), m_otherColumn(table.columnIndex(Schema::BieM))
    {
        m_nameForms = m_folds && m_nameColumn >= 0 ? m_searchForms.of(m_table, m_nameColumn) : nullptr;
        m_otherNames =
            m_aliases && m_otherColumn >= 0 ? m_searchForms.otherNamesOf(m_table, m_otherColumn) : nullptr;
    }

    qsizetype rows() const { return m_table.rowCount(); }
    const PackedOtherNames* otherNames() const { return m_otherNames; }

    /// The rows a word finds; nameRows (when given) are the rows its name statement found.
    WordRows rowsOf(const QString& word, const NameMatcher& matcher, const std::vector<char>* nameRows) const
    {
        WordRows found;
        const size_t count = size_t(rows());
        found.byName = nameRows ? *nameRows : std::vector<char>(count, 0);
        found.byThesaurus.assign(count, 0);
        found.byOtherName.assign(count, 0);
        if (!nameRows) {
            std::vector<bool> marked(count, false);
            matcher.mark(m_table.foldedTexts(m_nameColumn), m_nameForms, marked);
            for (size_t row = 0; row < count; ++row)
                found.byName[row] = marked[row];
        }
        if (!m_aliases)
            return found;
        if (m_otherNames && m_otherNames->names.size() > 0) {
            found.markedNames.assign(size_t(m_otherNames->names.size()), false);
            matcher.mark(m_otherNames->folded(), m_folds ? &m_otherNames->forms : nullptr, found.markedNames);
            for (size_t i = 0; i < m_otherNames->nameOf.size(); ++i) {
                if (found.markedNames[m_otherNames->nameOf[i]])
                    found.byOtherName[m_otherNames->rows[i]] = 1;
            }
        }
        // A word typed in Traditional characters or full-width forms means what its variants form means.
        QStringList patterns = m_thesaurus.patternsOf(word);
        if (patterns.isEmpty() && m_folds)
            patterns = m_thesaurus.patternsOf(NameForms::variantsFolded(word));
        if (!patterns.isEmpty()) {
            PackedTexts scratch;
            if (const PackedTexts* names = m_table.texts(m_nameColumn, scratch)) {
                std::vector<NamePattern> compiled;
                for (const QString& pattern : patterns)
                    compiled.emplace_back(pattern);
                for (qsizetype row = 0; row < names->size(); ++row) {
                    const QStringView name = names->rawText(row);
                    for (size_t p = 0; p < compiled.size(); ++p) {
                        if (compiled[p].matches(name)) {
                            found.byThesaurus[size_t(row)] = int(p) + 1;
                            break;
                        }
                    }
                }
            }
        }
        return found;
    }

    /// The hit of a row every word finds: how it was found and, for ranking, its best place by the first
    /// word's matcher. std::nullopt when its Name is not text.
    std::optional<Found> hitOf(qsizetype row, const QStringList& words, const std::vector<WordRows>& found,
                               const NameMatcher& first, bool wholeByName) const
    {
        const auto name = nameAt(m_table, m_nameColumn, row);
        if (!name)
            return std::nullopt;
        Found hit;
        hit.row = row;
        hit.name = *name;
        hit.length = name->size();
        // Own name, then other names, then the thesaurus: the first way each word finds the food.
        bool regionalOnly = false;
        for (size_t w = 0; w < found.size() && !wholeByName; ++w) {
            if (found[w].byName[size_t(row)] || !hit.otherName.isEmpty())
                continue;
            if (found[w].byOtherName[size_t(row)]) {
                // The first name that is no other region's word, else the first.
                std::optional<quint32> chosen;
                QString region;
                bool plain = false;
                forEachMarkedName(row, found[w], [&](quint32 index) {
                    if (plain)
                        return;
                    const QString regionOfName = regionOf(index, hit.name);
                    if (!chosen || regionOfName.isEmpty()) {
                        chosen = index;
                        region = regionOfName;
                        plain = regionOfName.isEmpty();
                    }
                });
                if (chosen) {
                    hit.otherName = m_otherNames->names.at(*chosen).toString();
                    hit.region = region;
                }
                regionalOnly = !plain && !found[w].byThesaurus[size_t(row)];
            }
            if (hit.otherName.isEmpty())
                hit.otherName = words[qsizetype(w)];
        }
        if (!regionalOnly)
            hit.region.clear();
        placeOf(hit, found.front(), first);
        // A pattern's extra characters mean nothing: its hits keep table order within their places.
        if (!first.isPlainText())
            hit.length = 0;
        return hit;
    }

private:
    /// The region whose word the other name (its index) is for the food, when it means another food here.
    QString regionOf(quint32 name, const QString& food) const
    {
        // Few names are another region's words: each name is asked once whether it is one.
        if (m_mayBeRegional.empty())
            m_mayBeRegional.assign(size_t(m_otherNames->names.size()), -1);
        signed char& known = m_mayBeRegional[name];
        if (known < 0)
            known = m_thesaurus.isRegionalName(m_otherNames->names.at(name)) ? 1 : 0;
        return known ? m_thesaurus.regionOf(m_otherNames->names.at(name), food) : QString();
    }

    /// Where the search text stands in an other name (its index), and whether only weak initials find it;
    /// worked out once per name, however many foods it names.
    std::pair<NameMatcher::Place, bool> otherNamePlace(quint32 name, const NameMatcher& matcher,
                                                       const PackedForms* forms) const
    {
        if (m_otherNamePlaces.empty())
            m_otherNamePlaces.assign(size_t(m_otherNames->names.size()), -1);
        signed char& known = m_otherNamePlaces[name];
        if (known < 0) {
            const NameMatcher::Place place = matcher.placeIn(m_otherNames->folded(), forms, name);
            const bool weak = place == NameMatcher::Place::Inside &&
                              matcher.onlyByWeakInitials(m_otherNames->folded(), forms, name);
            known = static_cast<signed char>(int(place) * 2 + int(weak));
        }
        return {NameMatcher::Place(known / 2), bool(known % 2)};
    }

    template <class Each>
    void forEachMarkedName(qsizetype row, const WordRows& found, Each&& each) const
    {
        if (!m_otherNames || size_t(row) + 1 >= m_otherNames->firstOfRow.size())
            return;
        for (quint32 i = m_otherNames->firstOfRow[size_t(row)]; i < m_otherNames->firstOfRow[size_t(row) + 1];
             ++i) {
            if (found.markedNames[m_otherNames->nameOf[i]])
                each(m_otherNames->nameOf[i]);
        }
    }

    /// The best place of a hit among its own name and the other names the word finds it by; a food
    /// found only by other names shows the one of its best place.
    void placeOf(Found& hit, const WordRows& found, const NameMatcher& matcher) const
    {
        const qsizetype row = hit.row;
        // Placed by its own name when that is found; else by the first of its other names found.
        bool placed = found.byName[size_t(row)];
        if (placed) {
            hit.place = matcher.placeIn(m_table.foldedTexts(m_nameColumn), m_nameForms, row);
            // Weak initials never raise a place: a name placed above Inside is found otherwise.
            hit.weak = hit.place == NameMatcher::Place::Inside &&
                       matcher.onlyByWeakInitials(m_table.foldedTexts(m_nameColumn), m_nameForms, row);
        }
        const auto better = [&](NameMatcher::Place place, bool weak, qsizetype length) {
            return !placed || std::make_tuple(!weak, place, -length) >
                                  std::make_tuple(!hit.weak, hit.place, -hit.length);
        };
        // The thesaurus places a food the word means with the names that are the word, in the order of
        // its line; only a food whose own name is the word comes before.
        const bool ownWhole = placed && !hit.weak && hit.place == NameMatcher::Place::Whole;
        const auto byThesaurus = [&] {
            if (!found.byThesaurus[size_t(row)] || ownWhole)
                return;
            hit.place = NameMatcher::Place::Whole;
            hit.weak = false;
            hit.byOtherName = true;
            hit.length = hit.name.size();
            hit.pattern = found.byThesaurus[size_t(row)];
        };
        if (!found.byOtherName[size_t(row)])
            return byThesaurus();
        const PackedForms* forms = m_folds ? &m_otherNames->forms : nullptr;
        const bool ownName = !hit.otherName.isEmpty();
        forEachMarkedName(row, found, [&](quint32 name) {
            const QStringView other = m_otherNames->names.at(name);
            if (!hit.region.isEmpty() || regionOf(name, hit.name).isEmpty()) {
                const auto [place, weak] = otherNamePlace(name, matcher, forms);
                if (better(place, weak, other.size())) {
                    placed = true;
                    hit.place = place;
                    hit.weak = weak;
                    hit.length = other.size();
                    hit.byOtherName = true;
                    if (ownName && hit.region.isEmpty())
                        hit.otherName = other.toString();
                }
            }
        });
        byThesaurus();
    }

    const Table& m_table;
    const SearchForms& m_searchForms;
    const Thesaurus& m_thesaurus;
    const bool m_folds;
    const bool m_aliases;
    const int m_nameColumn;
    const int m_otherColumn;
    const PackedForms* m_nameForms = nullptr;
    const PackedOtherNames* m_otherNames = nullptr;
    // Per other name: -1 not asked yet, 0 no other region's word, 1 the word of another region for a food.
    mutable std::vector<signed char> m_mayBeRegional;
    // Per other name: -1 not placed yet, else 2 × its place by the first word + whether it is weak.
    mutable std::vector<signed char> m_otherNamePlaces;
};

/// True when a hit ranks before another (see NameSearch.h).
/// A hit's rank as one number, lower first: its place, best first, then whether only two letters of
/// initials find it, by another name, the thesaurus's order (which lists a word's foods the most typical
/// first, before the other names), fewer characters, table order.
quint64 rankOf(const Found& hit)
{
    const quint64 place = quint64(NameMatcher::Place::Whole) - quint64(hit.place);
    const quint64 pattern = hit.pattern > 0 ? std::min<quint64>(quint64(hit.pattern), 0xffe) : 0xfff;
    const quint64 length = std::min<quint64>(quint64(hit.length), 0xffff);
    return place << 62 | quint64(hit.weak) << 61 | quint64(hit.byOtherName) << 60 | pattern << 48 |
           length << 32 | quint64(quint32(hit.row));
}

bool ranksBefore(const Found& a, const Found& b)
{
    return rankOf(a) < rankOf(b);
}

/// Orders a category's hits best first.
void orderBestFirst(std::vector<Found>& found)
{
    // The hits are sorted by their ranks, then moved once: fewer moves of their texts than a sort of them.
    std::vector<std::pair<quint64, size_t>> ranks;
    ranks.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i)
        ranks.emplace_back(rankOf(found[i]), i);
    std::sort(ranks.begin(), ranks.end());
    std::vector<Found> ordered;
    ordered.reserve(found.size());
    for (const auto& [rank, index] : ranks)
        ordered.push_back(std::move(found[index]));
    found = std::move(ordered);
}

/// The rows of one table every word finds, each with how it was found, best first when asked. nameRows
/// (for one word) are the rows its name statement found; without them the names are compared here.
/// notText is set when a found row's Name is not text.
std::vector<Found> foundIn(const CategorySearch& search, const QStringList& words,
                           const std::vector<NameMatcher>& matchers, const std::vector<char>* nameRows,
                           bool bestFirst, bool& notText)
{
    std::vector<WordRows> rows;
    for (qsizetype w = 0; w < words.size(); ++w)
        rows.push_back(search.rowsOf(words[w], matchers[size_t(w)], words.size() == 1 ? nameRows : nullptr));
    std::vector<Found> found;
    for (qsizetype row = 0; row < search.rows(); ++row) {
        const bool whole = nameRows && (*nameRows)[size_t(row)];
        if (!whole &&
            !std::all_of(rows.cbegin(), rows.cend(), [row](const WordRows& r) { return r.any(row); }))
            continue;
        auto hit = search.hitOf(row, words, rows, matchers.front(), whole);
        if (!hit) {
            notText = true;
            return {};
        }
        found.push_back(std::move(*hit));
    }
    if (bestFirst)
        orderBestFirst(found);
    return found;
}

/// Where syllables (as NameForms::soundAlikes writes them) stand in a reading that spells them; Inside for
/// a reading with groups.
NameMatcher::Place syllablesPlace(QByteArrayView reading, QByteArrayView syllables)
{
    if (NameForms::hasGroups(reading))
        return NameMatcher::Place::Inside;
    if (reading == syllables)
        return NameMatcher::Place::Whole;
    if (reading.endsWith(syllables))
        return NameMatcher::Place::End;
    const bool start =
        reading.startsWith(syllables) && (reading[syllables.size()] < 'a' || reading[syllables.size()] > 'z');
    return start ? NameMatcher::Place::Start : NameMatcher::Place::Inside;
}

/// The rows of one category a text finds by the second pass, in table order, best first when asked: the
/// names (and other names) that read as the text does or with one slip, and those the text finds with
/// its variant characters replaced.
std::vector<Found> soundAlikeHits(const CategorySearch& category, const Table& table,
                                  const SearchForms& searchForms, const QString& searched,
                                  const SearchSettings& settings, const Thesaurus& thesaurus, bool& notText)
{
    using Place = NameMatcher::Place;
    const int nameColumn = table.columnIndex(Schema::Name);
    const size_t count = size_t(table.rowCount());
    const PackedForms* forms = searchForms.of(table, nameColumn);
    const PackedOtherNames* names = category.otherNames();
    // Per row, the best place by its name and by an other name (that name), if any.
    std::vector<std::optional<Place>> byName(count);
    std::vector<std::optional<Place>> byOther(count);
    // Per row, the other name of its place by other names: its index, or -1 for the text itself.
    std::vector<qint32> otherName(count, -1);
    const auto raise = [](std::optional<Place>& best, Place place) {
        if (!best || *best < place) {
            best = place;
            return true;
        }
        return false;
    };
    // The best place of each other name, marked in the rows they name at the end.
    std::vector<std::optional<Place>> placedNames(names ? size_t(names->names.size()) : 0);
    const QString standard = settings.variants ? thesaurus.withStandardCharacters(searched) : searched;
    if (standard != searched) {
        if (const auto matcher =
                NameMatcher::prepare(standard, settings.pinyin, settings.variants, nullptr)) {
            const WordRows rows = category.rowsOf(standard, *matcher, nullptr);
            for (size_t row = 0; row < count; ++row) {
                if (rows.byName[row])
                    raise(byName[row],
                          matcher->placeIn(table.foldedTexts(nameColumn), forms, qsizetype(row)));
                if (rows.byThesaurus[row] && raise(byOther[row], Place::Whole))
                    otherName[row] = -1;
            }
            for (size_t name = 0; name < rows.markedNames.size(); ++name) {
                if (rows.markedNames[name])
                    raise(placedNames[name],
                          matcher->placeIn(names->folded(), &names->forms, qsizetype(name)));
            }
        }
    }
    if (settings.pinyin) {
        for (const QByteArray& syllables : NameForms::soundAlikes(searched, soundAlikeLimit)) {
            const LettersMatcher letters(QString::fromLatin1(syllables).toLower());
            if (forms) {
                letters.forEachSpelledAsSyllablesIn(forms->pinyin, syllables, [&](qsizetype row) {
                    raise(byName[size_t(row)], syllablesPlace(forms->pinyin.at(row), syllables));
                });
            }
            if (names && names->names.size() > 0) {
                letters.forEachSpelledAsSyllablesIn(names->forms.pinyin, syllables, [&](qsizetype name) {
                    raise(placedNames[size_t(name)], syllablesPlace(names->forms.pinyin.at(name), syllables));
                });
            }
        }
    }
    for (size_t i = 0; names && i < names->nameOf.size(); ++i) {
        const quint32 name = names->nameOf[i];
        const size_t row = names->rows[i];
        if (placedNames[name] && raise(byOther[row], *placedNames[name]))
            otherName[row] = qint32(name);
    }
    std::vector<Found> found;
    for (size_t row = 0; row < count; ++row) {
        if (!byName[row] && !byOther[row])
            continue;
        const auto name = nameAt(table, nameColumn, qsizetype(row));
        if (!name) {
            notText = true;
            return {};
        }
        Found hit;
        hit.row = qsizetype(row);
        hit.name = *name;
        // Its own name unless an other name stands better.
        const bool other = !byName[row] || (byOther[row] && *byOther[row] > *byName[row]);
        hit.place = other ? *byOther[row] : *byName[row];
        hit.byOtherName = other;
        const QString otherText = otherName[row] < 0 ? standard : names->names.at(otherName[row]).toString();
        hit.otherName = byName[row] ? QString() : otherText;
        hit.length = other ? otherText.size() : name->size();
        found.push_back(std::move(hit));
    }
    if (settings.bestFirst)
        orderBestFirst(found);
    return found;
}

} // namespace

QStringList NameSearch::wordsOf(const QString& searched, const Thesaurus& thesaurus)
{
    const QStringList words = searched.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() <= 1 || !NameForms::pinyinLetters(searched).isEmpty() ||
        !thesaurus.patternsOf(searched).isEmpty())
        return {searched};
    return words;
}

QString NameSearch::effectiveText(const QString& text, const SearchSettings& settings)
{
    return settings.pinyin || settings.variants ? text.trimmed() : text;
}

NameSearch::Result NameSearch::run(Database& database, const QString& text, const SearchSettings& settings,
                                   const Thesaurus& thesaurus)
{
    Result result;
    const QString searched = effectiveText(text, settings);
    if (searched.isEmpty()) {
        result.status = Result::Status::EmptyText;
        return result;
    }
    const bool folds = settings.pinyin || settings.variants;
    // The other names are compared in memory, with the forms made when the database opened.
    const auto snapshot = database.snapshot();
    const auto searchForms = database.searchForms();
    const QStringList words = folds ? wordsOf(searched, thesaurus) : QStringList{searched};
    std::vector<NameMatcher> matchers;
    for (const QString& word : words) {
        if (auto matcher = NameMatcher::prepare(word, settings.pinyin, settings.variants, nullptr))
            matchers.push_back(std::move(*matcher));
    }
    const bool inMemory = snapshot && searchForms && matchers.size() == size_t(words.size());
    const bool compareFurther = inMemory && (settings.aliases || settings.bestFirst || words.size() > 1);
    const auto notText = [&result] {
        result.status = Result::Status::NotText;
        result.hits.clear();
        return result;
    };
    QList<Hit> regional;
    std::optional<Found> best;
    QStringList categoryNames;
    RecordSet categories = database.query(Statements::categories());
    for (categories.moveFirst(); !categories.isPastEnd(); categories.moveNext()) {
        const auto category = textField(categories, Schema::ZhongL);
        if (!category)
            return notText();
        categoryNames.append(*category);
        const auto table = compareFurther ? snapshot->table(*category) : nullptr;
        std::vector<char> nameRows;
        std::vector<Found> found;
        {
            // The name statement of the whole text, as the window always sent it.
            RecordSet hits = database.query(
                Statements::extendedNameSearch(*category, searched, settings.pinyin, settings.variants));
            if (table)
                nameRows.assign(size_t(table->rowCount()), 0);
            for (hits.moveFirst(); !hits.isPastEnd(); hits.moveNext()) {
                // The hit's name is read from the table with its other names, and checked there.
                if (table) {
                    nameRows[size_t(hits.row())] = 1;
                    continue;
                }
                const auto name = textField(hits, Schema::Name);
                if (!name)
                    return notText();
                Found hit;
                hit.row = hits.row();
                hit.name = *name;
                found.push_back(std::move(hit));
            }
        }
        if (table && table->columnIndex(Schema::Name) >= 0) {
            const CategorySearch search(*table, *searchForms, thesaurus, folds, settings.aliases);
            bool badName = false;
            found = foundIn(search, words, matchers, &nameRows, settings.bestFirst, badName);
            if (badName)
                return notText();
        }
        for (Found& hit : found) {
            if (settings.bestFirst && hit.region.isEmpty() && (!best || ranksBefore(hit, *best))) {
                best = hit;
                result.best = result.hits.size();
            }
            Hit listed{*category, std::move(hit.name), std::move(hit.otherName), std::move(hit.region),
                       false};
            // A food known by that name only in another region comes after every food it means here.
            if (!listed.region.isEmpty() && settings.bestFirst)
                regional.append(std::move(listed));
            else
                result.hits.append(std::move(listed));
        }
    }
    result.hits.append(regional);
    if (!result.hits.isEmpty() || !folds || !inMemory || words.size() > 1)
        return result;
    // Nothing found: the second pass, marked.
    for (const QString& category : categoryNames) {
        const auto table = snapshot->table(category);
        if (!table || table->columnIndex(Schema::Name) < 0)
            continue;
        const CategorySearch search(*table, *searchForms, thesaurus, folds, settings.aliases);
        bool badName = false;
        std::vector<Found> found =
            soundAlikeHits(search, *table, *searchForms, searched, settings, thesaurus, badName);
        if (badName)
            return notText();
        for (Found& hit : found) {
            if (settings.bestFirst && (!best || ranksBefore(hit, *best))) {
                best = hit;
                result.best = result.hits.size();
            }
            result.hits.append({category, std::move(hit.name), std::move(hit.otherName), QString(), true});
        }
    }
    return result;
}

QList<NameSearch::RowHit> NameSearch::inTable(const Table& table, const SearchForms& forms,
                                              const QString& text, const SearchSettings& settings,
                                              const Thesaurus& thesaurus)
{
    const QString searched = effectiveText(text, settings);
    if (searched.isEmpty() || table.columnIndex(Schema::Name) < 0)
        return {};
    const bool folds = settings.pinyin || settings.variants;
    const QStringList words = folds ? wordsOf(searched, thesaurus) : QStringList{searched};
    std::vector<NameMatcher> matchers;
    for (const QString& word : words) {
        auto matcher = NameMatcher::prepare(word, settings.pinyin, settings.variants, nullptr);
        if (!matcher)
            return {};
        matchers.push_back(std::move(*matcher));
    }
    const CategorySearch search(table, forms, thesaurus, folds, settings.aliases);
    bool badName = false;
    QList<RowHit> hits;
    QList<RowHit> regional;
    for (Found& hit : foundIn(search, words, matchers, nullptr, settings.bestFirst, badName)) {
        RowHit listed{hit.row, std::move(hit.otherName), std::move(hit.region)};
        // A food known by that name only in another region comes after every food it means here.
        (!listed.region.isEmpty() && settings.bestFirst ? regional : hits).append(std::move(listed));
    }
    return hits + regional;
}

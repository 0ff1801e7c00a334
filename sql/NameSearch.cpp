// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sql/NameSearch.h"

#include "food/Schema.h"
#include "sql/Database.h"
#include "sql/NameMatcher.h"
#include "sql/Statements.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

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

/// One food of a category the search found.
struct Found
{
    qsizetype row = 0;
    QString name;
    QString otherName; // the other name it was found by; empty when its name matched
    NameMatcher::Place place = NameMatcher::Place::Inside;
};

/// Adds the foods whose other names match to found (the name hits, in table order), keeping table order;
/// a food already found by its name keeps its name hit.
void addOtherNameHits(const Table& table, const SearchForms& searchForms, const NameMatcher& matcher,
                      bool folds, std::vector<Found>& found)
{
    const int column = table.columnIndex(Schema::BieM);
    if (column < 0)
        return;
    const PackedOtherNames* names = searchForms.otherNamesOf(table, column);
    if (!names || names->names.size() == 0)
        return;
    std::vector<bool> marked(size_t(names->names.size()), false);
    matcher.mark(names->folded(), folds ? &names->forms : nullptr, marked);
    std::vector<Found> byName = std::move(found);
    found.clear();
    auto next = byName.begin();
    qsizetype lastRow = -1;
    for (size_t i = 0; i < names->nameOf.size(); ++i) {
        const quint32 name = names->nameOf[i];
        if (!marked[name])
            continue;
        const qsizetype row = qsizetype(names->rows[i]);
        if (row == lastRow)
            continue;
        lastRow = row;
        while (next != byName.end() && next->row < row)
            found.push_back(std::move(*next++));
        if (next != byName.end() && next->row == row)
            continue;
        Found hit;
        hit.row = row;
        hit.otherName = names->names.at(qsizetype(name)).toString();
        found.push_back(std::move(hit));
    }
    std::move(next, byName.end(), std::back_inserter(found));
}

/// Orders a category's hits best first: by place, best first, each place in table order.
void orderBestFirst(const Table& table, const SearchForms& searchForms, const NameMatcher& matcher,
                    bool folds, std::vector<Found>& found)
{
    const int nameColumn = table.columnIndex(Schema::Name);
    const PackedForms* forms = folds && nameColumn >= 0 ? searchForms.of(table, nameColumn) : nullptr;
    const int otherColumn = table.columnIndex(Schema::BieM);
    const PackedOtherNames* names = otherColumn >= 0 ? searchForms.otherNamesOf(table, otherColumn) : nullptr;
    for (Found& hit : found) {
        if (nameColumn >= 0)
            hit.place = matcher.placeIn(table.foldedTexts(nameColumn), forms, hit.row);
        if (!names || hit.place == NameMatcher::Place::Whole ||
            size_t(hit.row) + 1 >= names->firstOfRow.size())
            continue;
        // The best place among the food's other names; a food found only by them shows the best one.
        for (quint32 i = names->firstOfRow[size_t(hit.row)]; i < names->firstOfRow[size_t(hit.row) + 1];
             ++i) {
            const quint32 name = names->nameOf[i];
            const NameMatcher::Place place =
                matcher.placeIn(names->folded(), folds ? &names->forms : nullptr, name);
            if (place <= hit.place)
                continue;
            hit.place = place;
            if (!hit.otherName.isEmpty())
                hit.otherName = names->names.at(name).toString();
        }
    }
    // Three places: three passes keep table order within each, without a sort's moves and comparisons.
    std::vector<Found> ordered;
    ordered.reserve(found.size());
    for (const auto place :
         {NameMatcher::Place::Whole, NameMatcher::Place::Start, NameMatcher::Place::Inside}) {
        for (Found& hit : found) {
            if (hit.place == place)
                ordered.push_back(std::move(hit));
        }
    }
    found = std::move(ordered);
}

} // namespace

QString NameSearch::effectiveText(const QString& text, const SearchSettings& settings)
{
    return settings.pinyin || settings.variants ? text.trimmed() : text;
}

NameSearch::Result NameSearch::run(Database& database, const QString& text, const SearchSettings& settings)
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
    const auto matcher = NameMatcher::prepare(searched, settings.pinyin, settings.variants, nullptr);
    const bool compareFurther =
        snapshot && searchForms && matcher && (settings.aliases || settings.bestFirst);
    RecordSet categories = database.query(Statements::categories());
    for (categories.moveFirst(); !categories.isPastEnd(); categories.moveNext()) {
        const auto category = textField(categories, Schema::ZhongL);
        if (!category) {
            result.status = Result::Status::NotText;
            result.hits.clear();
            return result;
        }
        RecordSet hits = database.query(
            Statements::extendedNameSearch(*category, searched, settings.pinyin, settings.variants));
        std::vector<Found> found;
        for (hits.moveFirst(); !hits.isPastEnd(); hits.moveNext()) {
            const auto name = textField(hits, Schema::Name);
            if (!name) {
                result.status = Result::Status::NotText;
                result.hits.clear();
                return result;
            }
            Found hit;
            hit.row = hits.row();
            hit.name = *name;
            found.push_back(std::move(hit));
        }
        const auto table = compareFurther ? snapshot->table(*category) : nullptr;
        if (table && settings.aliases && table->columnIndex(Schema::Name) >= 0) {
            addOtherNameHits(*table, *searchForms, *matcher, folds, found);
            const int nameColumn = table->columnIndex(Schema::Name);
            for (Found& hit : found) {
                if (hit.otherName.isEmpty())
                    continue;
                const Value value = table->value(hit.row, nameColumn);
                if (!value.isNull() && !value.isText()) {
                    result.status = Result::Status::NotText;
                    result.hits.clear();
                    return result;
                }
                hit.name = value.toText();
            }
        }
        if (table && settings.bestFirst)
            orderBestFirst(*table, *searchForms, *matcher, folds, found);
        for (Found& hit : found)
            result.hits.append({*category, std::move(hit.name), std::move(hit.otherName)});
    }
    return result;
}

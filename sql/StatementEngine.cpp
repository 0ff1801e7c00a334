// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sql/StatementEngine.h"

#include "search/NameForms.h"
#include "search/SearchForms.h"
#include "sql/LikePattern.h"
#include "sql/NameMatcher.h"
#include "sql/SelectStatement.h"

#include <algorithm>
#include <optional>

namespace {

// Runs one statement on a snapshot and answers with a RecordSet made of the table, the chosen row
// numbers and the selected column indexes. run resolves the table and column names first, then the
// filter collects row numbers in ascending order, and a sort rearranges them if the statement asks
// for one. sortByNumber is tried first and leaves the rows untouched when it declines a column,
// after which sortByValue sorts them. Errors leave through failure, which fills *error when there
// is one and returns an empty record set.
RecordSet failure(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return RecordSet();
}

/// Sorts the rows by a column of Single and Double values (and nulls) on a copy of their keys, taken
/// from the column's one array, so the sort does not visit the rows; the order is the one
/// Value::compare gives. False for other columns.
bool sortByNumber(const Table& table, int column, bool descending, std::vector<qsizetype>& rows)
{
    // Null has a flag of its own, so a null stays distinct from a real 0; the number beside a set
    // flag is only a filler.
    struct Key
    {
        bool null;
        double number;
        qsizetype row;
    };
    const TableColumn& data = table.column(column);
    // Filled in the order of rows, which the stable sort relies on to keep ties in that order.
    std::vector<Key> keys;
    keys.reserve(rows.size());
    switch (data.storage()) {
    case TableColumn::Storage::Nulls:
        for (const qsizetype row : rows)
            keys.push_back({true, 0, row});
        break;
    case TableColumn::Storage::Singles:
        for (const qsizetype row : rows)
            keys.push_back({data.isNull(row), data.single(row), row});
        break;
    case TableColumn::Storage::Words:
        // Word storage can hold other kinds than Double; those are left to sortByValue.
        if (data.kind() != Value::Type::Double)
            return false;
        for (const qsizetype row : rows)
            keys.push_back({data.isNull(row), data.wordAsDouble(row), row});
        break;
    case TableColumn::Storage::Values:
        // This storage can mix types, so each value is checked. One that is neither null nor a
        // Single or Double gives up the numeric sort; only keys has been filled by then, so rows
        // is still intact.
        for (const qsizetype row : rows) {
            const Value value = data.value(row);
            if (value.isNull())
                keys.push_back({true, 0, row});
            else if (value.type() == Value::Type::Single || value.type() == Value::Type::Double)
                keys.push_back({false, value.toDouble(), row});
            else
                return false;
        }
        break;
    case TableColumn::Storage::Texts:
        return false;
    }
    // A null comes before every number: 3, null, 1 sorts to null, 1, 3 ascending and to 3, 1, null
    // descending.
    const auto compare = [](const Key& a, const Key& b) {
        if (a.null != b.null)
            return a.null ? -1 : 1;
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    };
    // Descending flips the comparison instead of reversing the sorted list, so rows with equal
    // keys keep their earlier order in both directions.
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        const int c = compare(a, b);
        return descending ? c > 0 : c < 0;
    });
    // The first write to rows; every return of false lies above it.
    for (size_t i = 0; i < keys.size(); ++i)
        rows[i] = keys[i].row;
    return true;
}

/// Sorts the rows by any column with Value::compare, on a copy of the values.
void sortByValue(const Table& table, int column, bool descending, std::vector<qsizetype>& rows)
{
    // values[i] belongs to rows[i]. The sort moves indexes into both, so neither may change until
    // it is done.
    std::vector<Value> values;
    values.reserve(rows.size());
    for (const qsizetype row : rows)
        values.push_back(table.value(row, column));
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Compares the values together with the table's folded texts for the same rows, which
        // spares folding a text at each comparison.
        const int c = Value::compare(values[a], table.folded(rows[a], column), values[b],
                                     table.folded(rows[b], column));
        return descending ? c > 0 : c < 0;
    });
    std::vector<qsizetype> sorted;
    sorted.reserve(rows.size());
    // Turns the sorted indexes back into row numbers: rows 4, 7, 9 with the order 2, 0, 1 become
    // 9, 4, 7.
    for (const size_t i : order)
        sorted.push_back(rows[i]);
    rows = std::move(sorted);
}

/// The rows whose value is not null and matches: a text when its row is marked, any other value
/// when its text form matches.
template <class TextMatches>
std::vector<qsizetype> matchingRows(const TableColumn& data, const std::vector<bool>& marked,
                                    TextMatches&& otherMatches)
{
    std::vector<qsizetype> rows;
    // Walks the column from top to bottom, so the result is in table order. marked needs an entry
    // for each row.
    for (qsizetype row = 0; row < data.size(); ++row) {
        if (data.isText(row)) {
            // An unmarked text is final and is not tried again with otherMatches, which is meant
            // for values that are not texts.
            if (marked[size_t(row)])
                rows.push_back(row);
        } else if (!data.isNull(row) && otherMatches(data.value(row).toText())) {
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace

RecordSet StatementEngine::run(const Snapshot& snapshot, const QString& statement, QString* error,
                               const SearchForms* forms)
{
    QString parseError;
    const auto parsed = SelectStatement::parse(statement, &parseError);
    if (!parsed)
        return failure(error, QStringLiteral("syntax error: %1").arg(parseError));

    // Shared ownership: the returned record set is given this pointer too, so it does not depend
    // on the local one.
    const std::shared_ptr<const Table> table = snapshot.table(parsed->table);
    if (!table)
        return failure(error, QStringLiteral("no table named '%1'").arg(parsed->table));

    // Stays empty for *, which is how the record set is told that no columns were named.
    QList<int> selected;
    for (const QString& column : parsed->columns) {
        const int index = table->columnIndex(column);
        if (index < 0)
            return failure(error,
                           QStringLiteral("no column named '%1' in table '%2'").arg(column, table->name()));
        selected.append(index);
    }

    int filterColumn = -1;
    if (parsed->filter != SelectStatement::Filter::None) {
        filterColumn = table->columnIndex(parsed->filterColumn);
        if (filterColumn < 0)
            return failure(error, QStringLiteral("no column named '%1' in table '%2'")
                                      .arg(parsed->filterColumn, table->name()));
    }
    // Resolved before any filtering, so an unknown ORDER BY column fails the statement even when
    // no row would match.
    int orderColumn = -1;
    if (!parsed->orderColumn.isEmpty()) {
        orderColumn = table->columnIndex(parsed->orderColumn);
        if (orderColumn < 0)
            return failure(
                error,
                QStringLiteral("no column named '%1' in table '%2'").arg(parsed->orderColumn, table->name()));
    }

    const qsizetype rowCount = table->rowCount();
    std::vector<qsizetype> rows;
    switch (parsed->filter) {
    case SelectStatement::Filter::None:
        rows.resize(rowCount);
        for (qsizetype r = 0; r < rowCount; ++r)
            rows[r] = r;
        break;
    case SelectStatement::Filter::Equals: {
        // Text compares case-insensitively; other values compare by their text form.
        const QString wanted = parsed->filterText.toCaseFolded();
        const TableColumn& data = table->column(filterColumn);
        for (qsizetype r = 0; r < rowCount; ++r) {
            // wanted is case-folded, so both branches compare folded text: the table's stored form
            // for texts, one made here for other values. The null test keeps a null from being
            // compared by its text form.
            if (data.isText(r) ? table->folded(r, filterColumn) == wanted
                               : !data.isNull(r) && data.value(r).toText().toCaseFolded() == wanted)
                rows.push_back(r);
        }
        break;
    }
    case SelectStatement::Filter::Like: {
        QString patternError;
        const auto pattern = LikePattern::compile(parsed->filterText, &patternError);
        if (!pattern)
            return failure(error, patternError);
        std::vector<bool> marked(size_t(rowCount), false);
        // Marks all text rows in one pass over the column's folded texts; matchingRows then adds
        // the values that are not texts.
        NameMatcher::markMatches(*pattern, table->foldedTexts(filterColumn), marked);
        // The pattern is matched against folded text, so the text form of other values is folded
        // here first.
        rows = matchingRows(table->column(filterColumn), marked,
                            [&](const QString& text) { return pattern->matches(text.toCaseFolded()); });
        break;
    }
    case SelectStatement::Filter::Matches: {
        QString patternError;
        const auto matcher = NameMatcher::prepare(parsed->filterText, parsed->matchPinyin,
                                                  parsed->matchVariants, &patternError);
        // The matcher is prepared before any row is read, so a malformed pattern fails the
        // statement even on an empty table.
        if (!matcher)
            return failure(error, patternError);
        std::vector<bool> marked(size_t(rowCount), false);
        SearchForms statementForms;
        matcher->mark(*table, filterColumn, forms ? *forms : statementForms, marked);
        // Unlike the LIKE case, the text goes to matchesText as it is, without folding it here.
        rows = matchingRows(table->column(filterColumn), marked,
                            [&](const QString& text) { return matcher->matchesText(text); });
        break;
    }
    }

    // sortByNumber does its work inside the condition; sortByValue runs only when it returns
    // false. Without ORDER BY the rows stay in table order.
    if (orderColumn >= 0 && !sortByNumber(*table, orderColumn, parsed->descending, rows))
        sortByValue(*table, orderColumn, parsed->descending, rows);

    // Clears a message left from an earlier run, so that an empty result with no error means that
    // no row matched.
    if (error)
        error->clear();
    return RecordSet(table, std::move(rows), std::move(selected));
}

/*
 * Runs one statement against a snapshot: it parses the text, finds the table, turns column names
 * into indexes, collects the numbers of the rows that pass the filter, sorts those numbers and
 * returns them with the shared table. Names are resolved before the first row is visited, so an
 * unknown column is an error even for an empty table. Errors leave through failure() with an empty
 * record set. Sorting tries the numeric keys first and falls back to Value::compare.
 */
#include "StatementEngine.h"

#include "LikePattern.h"
#include "NameForms.h"
#include "SelectStatement.h"

#include <algorithm>
#include <optional>

namespace {

RecordSet failure(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return RecordSet();
}

/// Sorts the rows by a column of Single and Double values (and nulls) on a copy of their keys, so the
/// sort does not visit the rows; the order is the one Value::compare gives. False for other columns.
bool sortByNumber(const Table& table, int column, bool descending, std::vector<qsizetype>& rows)
{
    // A null row carries the number 0 as a filler, so the flag has to tell it from a real 0.
    struct Key
    {
        bool null;
        double number;
        qsizetype row;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    // One value of another type ends the attempt. The rows are written only after the sort, so the
    // caller then gets them back in the order it passed them.
    for (const qsizetype row : rows) {
        const Value& value = table.value(row, column);
        if (value.isNull())
            keys.push_back({true, 0, row});
        else if (value.type() == Value::Type::Single || value.type() == Value::Type::Double)
            keys.push_back({false, value.toDouble(), row});
        else
            return false;
    }
    // Nulls come before every number, and two nulls are equal; descending order therefore puts
    // them last.
    const auto compare = [](const Key& a, const Key& b) {
        if (a.null != b.null)
            return a.null ? -1 : 1;
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    };
    // Descending turns the test around instead of reversing the result, so equal keys keep their
    // incoming order both ways: keys 2, 1, 2 in rows 0, 1, 2 give rows 0, 2, 1.
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        const int c = compare(a, b);
        return descending ? c > 0 : c < 0;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        rows[i] = keys[i].row;
    return true;
}

/// The comparisons of a MATCHES filter, prepared once per statement.
class NameMatcher
{
public:
    /// std::nullopt and *error when the text is not a well-formed pattern.
    static std::optional<NameMatcher> prepare(const SelectStatement& statement, QString* error)
    {
        const QString text = statement.filterText;
        // The added % signs let the text match anywhere in a value: dan becomes %dan%. Wildcards
        // already in the text are passed on unescaped.
        const auto contains = [](const QString& part) { return QLatin1Char('%') + part + QLatin1Char('%'); };
        // Only this compilation can fail the statement; the folded pattern below is compiled
        // without an error target and is simply left out when it fails.
        auto like = LikePattern::compile(contains(text), error);
        if (!like)
            return std::nullopt;
        NameMatcher matcher{std::move(*like)};
        // A fold that does not apply to this text (not letters; a pattern that folding broke) adds nothing.
        if (statement.matchVariants)
            matcher.m_variants = LikePattern::compile(contains(NameForms::variantsFolded(text)), nullptr);
        // A text with a digit or a Chinese character gives empty letters, which are found nowhere,
        // so the pinyin comparison then never matches.
        if (statement.matchPinyin)
            matcher.m_letters = LettersMatcher(NameForms::pinyinLetters(text));
        return matcher;
    }

    /// True when the text value in that cell matches.
    bool matches(const Table& table, qsizetype row, int column) const
    {
        if (m_like.matches(table.folded(row, column)))
            return true;
        if (m_variants && m_variants->matches(table.variantsFolded(row, column)))
            return true;
        // The same letters are tried on both readings: for 鸡蛋, "jidan" is found in the pinyin and
        // "jd" only in the initials.
        return m_letters.foundIn(table.pinyin(row, column)) || m_letters.foundIn(table.initials(row, column));
    }

    /// True when a value that is not text matches by its text form.
    bool matchesText(const QString& text) const
    {
        // These are the comparisons of matches(), but the forms are computed on each call, because
        // the table keeps empty forms for values that are not text.
        if (m_like.matches(text.toCaseFolded()))
            return true;
        if (m_variants && m_variants->matches(NameForms::variantsFolded(text)))
            return true;
        return m_letters.foundIn(NameForms::pinyin(text)) || m_letters.foundIn(NameForms::initials(text));
    }

private:
    explicit NameMatcher(LikePattern like) : m_like(std::move(like)) {}

    LikePattern m_like;
    // Empty when the variants comparison is not asked for or its folded pattern did not compile.
    std::optional<LikePattern> m_variants;
    LettersMatcher m_letters{QString()}; // empty: no pinyin comparison
};

} // namespace

RecordSet StatementEngine::run(const Snapshot& snapshot, const QString& statement, QString* error)
{
    QString parseError;
    const auto parsed = SelectStatement::parse(statement, &parseError);
    if (!parsed)
        return failure(error, QStringLiteral("syntax error: %1").arg(parseError));

    // The result shares ownership of this table, so it stays readable after the snapshot is gone.
    const std::shared_ptr<const Table> table = snapshot.table(parsed->table);
    if (!table)
        return failure(error, QStringLiteral("no table named '%1'").arg(parsed->table));

    // Stays empty for SELECT *, whose parsed column list is empty.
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
    // Stays -1 without ORDER BY; the rows then keep table order, since every filter below adds
    // them by ascending number.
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
        for (qsizetype r = 0; r < rowCount; ++r) {
            const Value& v = table->value(r, filterColumn);
            // A null equals nothing, so it is skipped before its text form could be compared.
            if (v.isNull())
                continue;
            if (v.isText() ? table->folded(r, filterColumn) == wanted : v.toText().toCaseFolded() == wanted)
                rows.push_back(r);
        }
        break;
    }
    case SelectStatement::Filter::Like: {
        QString patternError;
        const auto pattern = LikePattern::compile(parsed->filterText, &patternError);
        if (!pattern)
            return failure(error, patternError);
        for (qsizetype r = 0; r < rowCount; ++r) {
            const Value& v = table->value(r, filterColumn);
            if (v.isNull())
                continue;
            // The view over the folded temporary is valid only until this condition has been
            // evaluated, so matches() must not keep it.
            if (pattern->matches(v.isText() ? QStringView(table->folded(r, filterColumn))
                                            : QStringView(v.toText().toCaseFolded())))
                rows.push_back(r);
        }
        break;
    }
    case SelectStatement::Filter::Matches: {
        QString patternError;
        const auto matcher = NameMatcher::prepare(*parsed, &patternError);
        if (!matcher)
            return failure(error, patternError);
        for (qsizetype r = 0; r < rowCount; ++r) {
            const Value& v = table->value(r, filterColumn);
            if (v.isNull())
                continue;
            // Text cells use the forms stored at this row and column; other values are folded on
            // the spot.
            if (v.isText() ? matcher->matches(*table, r, filterColumn) : matcher->matchesText(v.toText()))
                rows.push_back(r);
        }
        break;
    }
    }

    // The general sort runs only when the numeric one declined. With no rows left the numeric one
    // succeeds at once.
    if (orderColumn >= 0 && !sortByNumber(*table, orderColumn, parsed->descending, rows)) {
        const bool descending = parsed->descending;
        const Table& t = *table;
        std::stable_sort(rows.begin(), rows.end(), [&](qsizetype a, qsizetype b) {
            // The folded texts go along with the values so that text is not folded again for each
            // comparison; they are empty for values that are not text.
            const int c = Value::compare(t.value(a, orderColumn), t.folded(a, orderColumn),
                                         t.value(b, orderColumn), t.folded(b, orderColumn));
            return descending ? c > 0 : c < 0;
        });
    }

    // A caller may reuse its string, so success wipes the message of an earlier failure.
    if (error)
        error->clear();
    return RecordSet(table, std::move(rows), std::move(selected));
}

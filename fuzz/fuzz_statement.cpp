// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Statement texts, LIKE patterns and the statement builders over a small table set.
// Input: one mode byte, then UTF-8 text.
//   0: a whole statement, run on the tables;
//   1: "pattern\ntext": a LIKE pattern matched against a text and the table's names;
//   2: "table\ncolumn\ntext": the builders' statements must parse back to what they were made from.

#include "fuzz/FuzzSupport.h"
#include "sql/LikePattern.h"
#include "sql/SelectStatement.h"
#include "sql/StatementEngine.h"

#include <QRegularExpression>

namespace {

const Snapshot& tables()
{
    static const Snapshot snapshot = smallSnapshot();
    return snapshot;
}

void runStatement(const QString& statement)
{
    QString error;
    const auto parsed = SelectStatement::parse(statement, &error);
    FUZZ_CHECK(parsed || !error.isEmpty());
    error.clear();
    RecordSet records = StatementEngine::run(tables(), statement, &error);
    if (!parsed)
        FUZZ_CHECK(records.rowCount() == 0 && !error.isEmpty());
    if (!error.isEmpty()) {
        FUZZ_CHECK(records.rowCount() == 0);
        return;
    }
    const auto table = tables().table(parsed->table);
    FUZZ_CHECK(table);
    FUZZ_CHECK(records.rowCount() <= table->rowCount());
    if (parsed->filter == SelectStatement::Filter::None)
        FUZZ_CHECK(records.rowCount() == table->rowCount());
    FUZZ_CHECK(records.columnNames().size() ==
               (parsed->columns.isEmpty() ? table->columnNames().size() : parsed->columns.size()));
    for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
        for (const QString& column : records.columnNames())
            records.field(column).toText();
    }
}

bool matches(const QString& pattern, const QString& text)
{
    QString error;
    const auto like = LikePattern::compile(pattern, &error);
    FUZZ_CHECK(like);
    return like->matches(text.toCaseFolded());
}

void runPattern(const QString& pattern, const QString& text)
{
    QString error;
    const auto like = LikePattern::compile(pattern, &error);
    if (!like) {
        FUZZ_CHECK(!error.isEmpty());
        return;
    }
    const bool hit = like->matches(text.toCaseFolded());
    // Adding a run of anything around a pattern never loses a match.
    if (hit) {
        FUZZ_CHECK(matches(QLatin1Char('%') + pattern, text));
        FUZZ_CHECK(matches(pattern + QLatin1Char('%'), text));
        FUZZ_CHECK(
            matches(QLatin1Char('%') + pattern + QLatin1Char('%'), QLatin1String("x") + text + u'\x4e00'));
    }
    // The case of the pattern does not matter.
    FUZZ_CHECK(matches(pattern.toUpper(), text) == hit ||
               pattern.toUpper().toCaseFolded() != pattern.toCaseFolded());
    // A text without wildcards matches itself, in any case, and nothing longer.
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("[%_\\[]")));
    FUZZ_CHECK(matches(plain, plain.toUpper()) || plain.toUpper().toCaseFolded() != plain.toCaseFolded());
    FUZZ_CHECK(matches(plain, plain));
    FUZZ_CHECK(!matches(plain, plain + QLatin1Char('x')));

    runStatement(QStringLiteral("select * from 谷物类 where Name like '") +
                 QString(pattern).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    switch (data[0] % 3) {
    case 0:
        runStatement(text);
        break;
    case 1: {
        const qsizetype cut = text.indexOf(QLatin1Char('\n'));
        runPattern(cut < 0 ? text : text.left(cut), cut < 0 ? QString() : text.mid(cut + 1));
        break;
    }
    case 2: {
        const QStringList parts = text.split(QLatin1Char('\n'));
        checkBuilderRoundTrip(parts.value(0), parts.value(1), parts.mid(2).join(QLatin1Char('\n')));
        break;
    }
    }
    return 0;
}

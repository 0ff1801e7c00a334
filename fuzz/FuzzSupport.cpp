// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz/FuzzSupport.h"

#include "sql/Database.h"
#include "sql/SelectStatement.h"
#include "sql/Statements.h"

#include <QCoreApplication>

QByteArray inputBytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void makeApplication(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
}

Snapshot smallSnapshot()
{
    Snapshot snapshot;
    Table paix(QStringLiteral("PaiX"), {QStringLiteral("ZhongL"), QStringLiteral("YinY")});
    paix.appendRow({Value::fromText(QStringLiteral("谷物类")), Value::fromText(QStringLiteral("蛋白质"))});
    paix.appendRow({Value::fromText(QStringLiteral("odd ]name[")), Value()});
    paix.appendRow({Value::fromText(QStringLiteral("空类")), Value::fromText(QString())});
    paix.finish();
    snapshot.addTable(std::move(paix));

    Table grain(QStringLiteral("谷物类"), {QStringLiteral("Name"), QStringLiteral("DanBZ"),
                                           QStringLiteral("Tie"), QStringLiteral("Note")});
    const QStringList names = {QStringLiteral("大米"),     QStringLiteral("Chef's salad"),
                               QStringLiteral("100%全麦"), QStringLiteral("a_b 燕麦"),
                               QStringLiteral("[特]米"),   QString(),
                               QStringLiteral("ÄÖÜ ß"),    QStringLiteral("  空格米  ")};
    for (int i = 0; i < names.size(); ++i) {
        grain.appendRow({names[i].isNull() ? Value() : Value::fromText(names[i]),
                         Value::fromSingle(i * 1.5f - 2), i % 3 == 0 ? Value() : Value::fromDouble(i / 7.0),
                         i % 2 ? Value::fromInteger(i) : Value::fromBytes(QByteArray(i, '\xff'))});
    }
    grain.finish();
    snapshot.addTable(std::move(grain));

    Table odd(QStringLiteral("odd ]name["), {QStringLiteral("Name"), QStringLiteral("select")});
    odd.appendRow({Value::fromText(QStringLiteral("x")), Value::fromBoolean(true)});
    odd.finish();
    snapshot.addTable(std::move(odd));
    return snapshot;
}

void checkBuilderRoundTrip(const QString& table, const QString& column, const QString& text)
{
    // Jet names are never empty nor blank; the parser refuses such names.
    if (table.trimmed().isEmpty())
        return;
    QString error;
    const auto foods = SelectStatement::parse(Statements::categoryFoods(table), &error);
    FUZZ_CHECK(foods && foods->table == table && foods->filter == SelectStatement::Filter::None);

    const auto one = SelectStatement::parse(Statements::oneFood(table, text), &error);
    FUZZ_CHECK(one && one->table == table && one->filter == SelectStatement::Filter::Equals);
    FUZZ_CHECK(one->filterText == text);

    const auto search = SelectStatement::parse(Statements::nameSearch(table, text), &error);
    FUZZ_CHECK(search && search->table == table && search->filter == SelectStatement::Filter::Like);
    FUZZ_CHECK(search->filterText == QLatin1Char('%') + text + QLatin1Char('%'));

    if (column.trimmed().isEmpty())
        return;
    const auto ranking = SelectStatement::parse(Statements::ranking(table, column), &error);
    FUZZ_CHECK(ranking && ranking->table == table && ranking->orderColumn == column && ranking->descending);
}

namespace {

void checkRecordSet(RecordSet& records)
{
    const QStringList columns = records.columnNames();
    qsizetype seen = 0;
    for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
        for (const QString& column : columns)
            records.field(column).toText();
        ++seen;
    }
    FUZZ_CHECK(seen == records.rowCount());
    FUZZ_CHECK(records.field(QStringLiteral("no such column")).isNull());
}

} // namespace

void runProgramStatements(Database& database, const QString& searchText)
{
    RecordSet categories = database.query(Statements::categories());
    checkRecordSet(categories);
    // The tables the program would list: the category names, plus whatever the file holds.
    QStringList tables;
    for (categories.moveFirst(); !categories.isPastEnd(); categories.moveNext())
        tables.append(categories.field(QStringLiteral("ZhongL")).toText());
    for (const QString& table : tables) {
        if (table.isEmpty())
            continue;
        RecordSet foods = database.query(Statements::categoryFoods(table));
        checkRecordSet(foods);
        const QString first = foods.isPastEnd() ? searchText : foods.field(QStringLiteral("Name")).toText();
        RecordSet one = database.query(Statements::oneFood(table, first));
        checkRecordSet(one);
        RecordSet search = database.query(Statements::nameSearch(table, searchText));
        checkRecordSet(search);
        const QStringList columns = foods.columnNames();
        for (const QString& column : columns) {
            // A statement cannot name a column whose name is empty or blank: the engine refuses it by design.
            if (column.trimmed().isEmpty())
                continue;
            RecordSet ranked = database.query(Statements::ranking(table, column));
            checkRecordSet(ranked);
            FUZZ_CHECK(ranked.rowCount() == foods.rowCount());
        }
    }
}

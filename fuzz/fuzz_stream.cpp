// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table stream the loading helper sends: any bytes. A stream that reads must write back to the
// same tables, and the program's statements must run on it.

#include "fuzz/FuzzSupport.h"
#include "jet/load/TableStream.h"
#include "sql/Database.h"

#include <QBuffer>

namespace {

bool sameValue(const Value& a, const Value& b)
{
    return a.type() == b.type() && a.toText() == b.toText() && a.bytes() == b.bytes();
}

QByteArray writeBack(const Snapshot& snapshot)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    jet::TableStreamWriter writer(&buffer);
    for (const QString& name : snapshot.tableNames()) {
        const auto table = snapshot.table(name);
        QList<jet::StreamColumn> columns;
        for (const QString& column : table->columnNames())
            columns.append({column, Value::Type::Text});
        writer.beginTable(table->name(), columns);
        for (qsizetype row = 0; row < table->rowCount(); ++row) {
            QList<Value> values;
            for (int column = 0; column < columns.size(); ++column)
                values.append(table->value(row, column));
            writer.writeRow(values);
        }
        writer.endTable();
    }
    writer.finish();
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    auto snapshot = jet::TableStreamReader::read(inputBytes(data, size), &error);
    if (!snapshot) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    const auto again = jet::TableStreamReader::read(writeBack(*snapshot), &error);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->tableNames() == snapshot->tableNames());
    for (const QString& name : snapshot->tableNames()) {
        const auto a = snapshot->table(name);
        const auto b = again->table(name);
        FUZZ_CHECK(a->columnNames() == b->columnNames() && a->rowCount() == b->rowCount());
        for (qsizetype row = 0; row < a->rowCount(); ++row) {
            for (int column = 0; column < a->columnNames().size(); ++column)
                FUZZ_CHECK(sameValue(a->value(row, column), b->value(row, column)));
        }
    }

    Database database;
    database.setSnapshot(std::move(*snapshot));
    runProgramStatements(database, QStringLiteral("米"));
    return 0;
}

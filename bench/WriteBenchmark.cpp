// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a database of 200,000 rows: how long the Jet writer takes for Jet4 and Jet3, from tables held
// in memory, and streamed row by row as platewise-mkdb writes them (also at 1,000,000 rows).
#include "jet/writer/JetWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The cells foodRow() returns are listed in this column order, so adding, removing or moving a
// column means changing both together.
const QList<jet::Column> foodColumns{
    {QStringLiteral("编号"), jet::ColumnType::Long},   {QStringLiteral("名称"), jet::ColumnType::Text},
    {QStringLiteral("能量"), jet::ColumnType::Single}, {QStringLiteral("蛋白质"), jet::ColumnType::Double},
    {QStringLiteral("备注"), jet::ColumnType::Memo},   {QStringLiteral("素食"), jet::ColumnType::Boolean},
    {QStringLiteral("份数"), jet::ColumnType::Integer}};

// Builds row i from i alone, so both benchmarks write identical rows and repeated runs stay
// comparable. Row 50, for example, gets the long note, 52.1 as its energy value, true and 50.
QList<jet::Cell> foodRow(int i)
{
    // One row in fifty, starting with row 0, carries its note text forty times over, so the Memo
    // column sees long as well as short values.
    const jet::Cell note = i % 50 == 0 ? jet::Cell(QStringLiteral("长备注 %1 ").arg(i).repeated(40))
                                       : jet::Cell(QStringLiteral("产地 %1").arg(i % 97));
    // The remainder keeps the last cell between 0 and 999, within a 16-bit Integer column however
    // many rows are asked for: row 1234 stores 234.
    return {
        qint64(i),       QStringLiteral("食物名称 %1 (生)").arg(i), 52.1 + i % 10, i / 7.0, note, i % 2 == 0,
        qint64(i % 1000)};
}

jet::Database foodDatabase(jet::Format format, int rows)
{
    jet::Table table{QStringLiteral("食物"), foodColumns, {}};
    table.rows.reserve(rows);
    for (int i = 0; i < rows; ++i)
        table.rows.append(foodRow(i));
    jet::Database database;
    database.format = format;
    database.password = QStringLiteral("secret");
    database.tables.append(table);
    return database;
}

void writeRows(benchmark::State& state)
{
    const jet::Format format = state.range(0) == 3 ? jet::Format::Jet3 : jet::Format::Jet4;
    // Built before the timed loop, so making the rows is left out of the measurement; streamRows()
    // makes them inside it.
    const jet::Database database = foodDatabase(format, int(state.range(1)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    for (auto _ : state) {
        QString error;
        if (!jet::writeDatabase(database, path, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// Rows made one at a time and handed to the writer, as platewise-mkdb does: memory stays flat.
void streamRows(benchmark::State& state)
{
    const jet::Format format = state.range(0) == 3 ? jet::Format::Jet3 : jet::Format::Jet4;
    const int rows = int(state.range(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    for (auto _ : state) {
        jet::DatabaseWriter writer(path, format, QStringLiteral("secret"), {}, 1);
        QString error;
        bool written = writer.addTable(QStringLiteral("食物"), foodColumns, &error);
        // Stops at the first row that fails, leaving that row's message in error and skipping the
        // commit below.
        for (int i = 0; written && i < rows; ++i)
            written = writer.appendRow(foodRow(i), &error);
        if (!written || !writer.commit(&error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(streamRows)
    ->ArgNames({"jet", "rows"})
    ->Args({4, 200000})
    ->Args({3, 200000})
    ->Args({4, 1000000})
    ->Unit(benchmark::kMillisecond);

// Arguments are the Jet version and the row count, read as range(0) and range(1).
BENCHMARK(writeRows)
    ->ArgNames({"jet", "rows"})
    ->Args({4, 200000})
    ->Args({3, 200000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

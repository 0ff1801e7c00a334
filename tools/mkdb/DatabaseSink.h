// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/TableDigest.h"
#include "jet/writer/JetWriter.h"
#include "tools/mkdb/CsvImport.h"

#include <optional>

class ProgressLine;

/// Passes the imported tables on to the database writer, to the food-table check's collector and to the
/// progress line, and digests every table's rows for the digest table written after them. A fault the writer
/// finds does not stop the import: errors in the input are reported before it, as they would be if every
/// table were read before any was written.
class DatabaseSink : public mkdb::TableSink
{
public:
    /// check: null when the check is off.
    DatabaseSink(jet::DatabaseWriter* writer, mkdb::TableSink* check, ProgressLine* progress);

    void beginTable(const QString& name, const QList<jet::Column>& columns) override;
    void appendRow(const QList<jet::Cell>& row) override;
    void progress(const QString& table, qint64 rows, qint64 bytesRead, qint64 bytesTotal) override;

    /// Writes the digest table (Schema::ZhaiY), one row for each table written; false when the writer
    /// refuses it (error() says why).
    bool writeDigests();

    /// The writer's first fault: one in a table's name or columns before one in a row; "" when none.
    QString error() const { return m_tableError.isEmpty() ? m_rowError : m_tableError; }

private:
    jet::DatabaseWriter* m_writer;
    mkdb::TableSink* m_check;
    ProgressLine* m_progress;
    void endDigest();

    QList<jet::ColumnType> m_types;
    QString m_table;
    std::optional<TableDigest> m_digest;
    QList<QList<jet::Cell>> m_digests; ///< one row of the digest table per table
    QList<Value> m_values;
    QString m_tableError;
    QString m_rowError;
};

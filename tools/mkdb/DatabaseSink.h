// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/writer/JetWriter.h"
#include "tools/mkdb/CsvImport.h"

class ProgressLine;

/// Passes the imported tables on to the database writer, to the food-table check's collector and to the
/// progress line. A fault the writer finds does not stop the import: errors in the input are reported
/// before it, as they would be if every table were read before any was written.
class DatabaseSink : public mkdb::TableSink
{
public:
    /// check: null when the check is off.
    DatabaseSink(jet::DatabaseWriter* writer, mkdb::TableSink* check, ProgressLine* progress);

    void beginTable(const QString& name, const QList<jet::Column>& columns) override;
    void appendRow(const QList<jet::Cell>& row) override;
    void progress(const QString& table, qint64 rows, qint64 bytesRead, qint64 bytesTotal) override;

    /// The writer's first fault: one in a table's name or columns before one in a row; "" when none.
    QString error() const { return m_tableError.isEmpty() ? m_rowError : m_tableError; }

private:
    jet::DatabaseWriter* m_writer;
    mkdb::TableSink* m_check;
    ProgressLine* m_progress;
    QString m_tableError;
    QString m_rowError;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/mkdb/DatabaseSink.h"

#include "tools/mkdb/ProgressLine.h"

DatabaseSink::DatabaseSink(jet::DatabaseWriter* writer, mkdb::TableSink* check, ProgressLine* progress)
    : m_writer(writer), m_check(check), m_progress(progress)
{}

void DatabaseSink::beginTable(const QString& name, const QList<jet::Column>& columns)
{
    if (m_check)
        m_check->beginTable(name, columns);
    // After a fault in a row, later tables are still checked: their faults come first.
    if (m_tableError.isEmpty())
        m_writer->addTable(name, columns, &m_tableError);
}

void DatabaseSink::appendRow(const QList<jet::Cell>& row)
{
    if (m_check)
        m_check->appendRow(row);
    if (m_tableError.isEmpty() && m_rowError.isEmpty())
        m_writer->appendRow(row, &m_rowError);
}

void DatabaseSink::progress(const QString& table, qint64 rows, qint64 bytesRead, qint64 bytesTotal)
{
    m_progress->update(table, rows, bytesRead, bytesTotal);
}

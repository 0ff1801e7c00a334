// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/mkdb/DatabaseSink.h"

#include "food/Schema.h"
#include "tools/mkdb/ProgressLine.h"
#include "tools/mkdb/TableSnapshot.h"

DatabaseSink::DatabaseSink(jet::DatabaseWriter* writer, mkdb::TableSink* check, ProgressLine* progress)
    : m_writer(writer), m_check(check), m_progress(progress)
{}

void DatabaseSink::beginTable(const QString& name, const QList<jet::Column>& columns)
{
    if (m_check)
        m_check->beginTable(name, columns);
    endDigest();
    m_table = name;
    m_types.clear();
    QStringList names;
    for (const jet::Column& column : columns) {
        names.append(column.name);
        m_types.append(column.type);
    }
    m_digest.emplace(names);
    // After a fault in a row, later tables are still checked: their faults come first.
    if (m_tableError.isEmpty())
        m_writer->addTable(name, columns, &m_tableError);
}

void DatabaseSink::appendRow(const QList<jet::Cell>& row)
{
    if (m_check)
        m_check->appendRow(row);
    m_values.resize(m_types.size());
    for (qsizetype c = 0; c < m_types.size(); ++c)
        m_values[c] = c < row.size() ? cellValue(m_types[c], row[c]) : Value();
    m_digest->addRow(m_values);
    if (m_tableError.isEmpty() && m_rowError.isEmpty())
        m_writer->appendRow(row, &m_rowError);
}

void DatabaseSink::progress(const QString& table, qint64 rows, qint64 bytesRead, qint64 bytesTotal)
{
    m_progress->update(table, rows, bytesRead, bytesTotal);
}

void DatabaseSink::endDigest()
{
    if (m_digest)
        m_digests.append({m_table, m_digest->hex()});
    m_digest.reset();
}

bool DatabaseSink::writeDigests()
{
    endDigest();
    if (!m_tableError.isEmpty() || !m_rowError.isEmpty())
        return false;
    if (!m_writer->addTable(Schema::ZhaiY,
                            {{Schema::BiaoM, jet::ColumnType::Text}, {Schema::HaXi, jet::ColumnType::Text}},
                            &m_tableError))
        return false;
    for (const QList<jet::Cell>& row : m_digests) {
        if (!m_writer->appendRow(row, &m_rowError))
            return false;
    }
    return true;
}

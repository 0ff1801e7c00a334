// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/RecordSet.h"

// Reads a selection through a cursor: m_position picks an entry of m_rows, which is the row number
// in the shared table, so the order of m_rows is the order of the records.
RecordSet::RecordSet(std::shared_ptr<const Table> table, std::vector<qsizetype> rows, QList<int> columns)
    : m_table(std::move(table)), m_rows(std::move(rows)), m_columns(std::move(columns))
{}

void RecordSet::moveNext()
{
    if (!isPastEnd())
        ++m_position;
}

void RecordSet::close()
{
    // Without a table, field() and columnNames() return early, and rewinding an emptied set still
    // leaves it past its end.
    m_table.reset();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_columns.clear();
    m_position = 0;
}

Value RecordSet::field(const QString& column) const
{
    if (!m_table || isPastEnd())
        return Value();
    const int index = m_table->columnIndex(column);
    if (index < 0 || (!m_columns.isEmpty() && !m_columns.contains(index)))
        return Value();
    return m_table->value(m_rows[m_position], index);
}

QStringList RecordSet::columnNames() const
{
    if (!m_table)
        return QStringList();
    if (m_columns.isEmpty())
        return m_table->columnNames();
    QStringList names;
    for (const int column : m_columns)
        names.append(m_table->columnNames()[column]);
    return names;
}

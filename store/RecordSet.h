// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/Table.h"
#include "store/Value.h"

#include <QStringList>

#include <memory>
#include <vector>

/// The rows a statement selected, read one record at a time. It shares the table it reads, so it stays valid
/// however long the database lives. Movable, not copyable; an empty record set is past its end.
class RecordSet
{
public:
    /// An empty record set.
    RecordSet() = default;
    /// The given rows of a table, in that order, with the given columns of the table in that order
    /// (empty: every column in table order).
    RecordSet(std::shared_ptr<const Table> table, std::vector<qsizetype> rows, QList<int> columns = {});
    RecordSet(RecordSet&&) noexcept = default;
    RecordSet& operator=(RecordSet&&) noexcept = default;
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    /// Goes back to the first record.
    void moveFirst() { m_position = 0; }
    /// True when there is no current record.
    bool isPastEnd() const { return m_position >= m_rows.size(); }
    /// Goes to the next record.
    void moveNext();
    /// Goes to the record at that position, counting from 0; past the end when there is none.
    void moveTo(qsizetype position) { m_position = position < 0 ? m_rows.size() : size_t(position); }
    /// Releases the rows; the record set is then empty.
    void close();

    /// The column's value in the current record (column name matched case-insensitively); null when
    /// the record set has no such column or there is no current record.
    Value field(const QString& column) const;
    /// The names of the selected columns (as the table spells them), in selection order.
    QStringList columnNames() const;
    /// The table row of the current record; -1 when there is none.
    qsizetype row() const { return isPastEnd() ? -1 : m_rows[m_position]; }
    /// The number of selected rows.
    qsizetype rowCount() const { return static_cast<qsizetype>(m_rows.size()); }

private:
    std::shared_ptr<const Table> m_table;
    std::vector<qsizetype> m_rows;
    QList<int> m_columns; // empty: every column
    size_t m_position = 0;
};

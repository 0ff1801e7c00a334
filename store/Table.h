// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/OverlaidTexts.h"
#include "store/PackedTexts.h"
#include "store/TableColumn.h"
#include "store/Value.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

/// One table held in memory, by column (TableColumn): column names, the values of each column in one
/// array, and, computed once when the table is finished, the case-folded form of every text (kept as the
/// texts that folding changes) and every column name.
class Table
{
public:
    /// An empty table with the given columns and, when known, the type each column is declared with
    /// (one per column; Null for a column whose type is not known).
    Table(const QString& name, const QStringList& columns, const QList<Value::Type>& types = {});

    /// Appends one row; missing values are null, surplus values are dropped.
    void appendRow(const QList<Value>& row);
    /// Computes the folded texts of the rows appended so far; call once all rows are in.
    void finish();

    /// The table's name as stored.
    QString name() const { return m_name; }
    /// The column names in table order.
    QStringList columnNames() const { return m_columns; }
    /// The type a column is declared with; Null when the table was built without types.
    Value::Type columnType(int column) const { return m_types.value(column, Value::Type::Null); }
    /// The index of a column matched case-insensitively, or -1.
    int columnIndex(const QString& column) const;
    /// The number of rows.
    qsizetype rowCount() const { return m_rowCount; }
    /// One column's values; column must be in range.
    const TableColumn& column(int column) const { return m_data[size_t(column)]; }
    /// One value; row and column must be in range.
    Value value(qsizetype row, int column) const { return m_data[size_t(column)].value(row); }
    /// The case-folded text of a text value; empty for other values.
    QStringView folded(qsizetype row, int column) const
    {
        const OverlaidTexts texts = foldedTexts(column);
        return texts.size() == 0 ? QStringView() : texts.at(row);
    }
    /// The case-folded texts of a column, one per row (empty for values that are not text); empty
    /// when the column holds no text. Valid while the table is unchanged.
    OverlaidTexts foldedTexts(int column) const;
    /// The texts of a column, one per row (the empty text for values that are not text); null when the column
    /// holds no text. scratch holds them when the column mixes texts and other values.
    const PackedTexts* texts(int column, PackedTexts& scratch) const;

private:
    QString m_name;
    QStringList m_columns;
    QList<Value::Type> m_types;
    QHash<QString, int> m_columnIndex;
    QHash<QString, int> m_spelledIndex;
    std::vector<TableColumn> m_data;
    // Per column, the texts that folding changes; none for a column that holds no text. A column of mixed
    // values has no texts of its own to read through to: its changes keep every row.
    std::vector<std::optional<TextChanges>> m_folded;
    qsizetype m_foldedRows = -1;
    qsizetype m_rowCount = 0;
};

/// The in-memory copy of a database: every user table, looked up by name case-insensitively.
class Snapshot
{
public:
    /// Adds a finished table; a later table with the same name (case-insensitively) is ignored.
    void addTable(Table table);
    /// The table of that name matched case-insensitively, or null.
    std::shared_ptr<const Table> table(const QString& name) const;
    /// The table names in the order they were added.
    QStringList tableNames() const;

private:
    QList<std::shared_ptr<const Table>> m_tables;
    QHash<QString, qsizetype> m_index;
};

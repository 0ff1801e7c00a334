// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/Table.h"
#include "tools/mkdb/CsvImport.h"

/// The tables as the food-table check needs them, collected while they are written: every table's
/// columns with their types, and the rows of PaiX (the check reads no other table's values), so that the
/// check runs before a file appears and memory does not grow with the food tables.
class TableSnapshot : public mkdb::TableSink
{
public:
    void beginTable(const QString& name, const QList<jet::Column>& columns) override;
    void appendRow(const QList<jet::Cell>& row) override;

    /// The tables collected, as the program's database component would read them back.
    Snapshot take();

private:
    QList<Table> m_tables;
    QList<jet::ColumnType> m_types;
    bool m_keepRows = false;
};

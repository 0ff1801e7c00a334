// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodTableCheck.h"
#include "store/Table.h"
#include "tools/mkdb/CsvImport.h"

#include <optional>

/// A cell as the program's database component reads it back from a column of that type.
Value cellValue(jet::ColumnType type, const jet::Cell& cell);

/// The tables as the food-table check needs them, collected while they are written: every table's
/// columns with their types, the rows of PaiX, and the faults of every other table's values, checked row
/// by row as they pass, so that the check runs before a file appears and memory does not grow with the
/// food tables.
class TableSnapshot : public mkdb::TableSink
{
public:
    void beginTable(const QString& name, const QList<jet::Column>& columns) override;
    void appendRow(const QList<jet::Cell>& row) override;

    /// The tables collected, as the program's database component would read them back, without the rows
    /// of the tables other than PaiX.
    Snapshot take();
    /// The faults of the values of each table but PaiX, by its name case-folded, for FoodTableCheck::run.
    QHash<QString, QList<FoodTableProblem>> valueProblems();

private:
    void endValueCheck();

    QList<Table> m_tables;
    QList<jet::ColumnType> m_types;
    bool m_keepRows = false;
    std::optional<FoodRowCheck> m_rowCheck;
    QList<Value> m_values;
    QHash<QString, QList<FoodTableProblem>> m_valueProblems;
};

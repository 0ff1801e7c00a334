// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/mkdb/TableSnapshot.h"

#include "food/Schema.h"

namespace {

// Collects imported tables as a Snapshot and checks their values as the rows pass. beginTable
// chooses between keeping the rows, for PaiX, and running a FoodRowCheck over them; appendRow
// converts the cells and feeds whichever applies. A check is closed by the next beginTable, by
// take() or by valueProblems().
Value::Type valueType(jet::ColumnType type)
{
    switch (type) {
    case jet::ColumnType::Boolean:
        return Value::Type::Boolean;
    case jet::ColumnType::Integer:
    case jet::ColumnType::Long:
        return Value::Type::Integer;
    case jet::ColumnType::Single:
        return Value::Type::Single;
    case jet::ColumnType::Double:
        return Value::Type::Double;
    case jet::ColumnType::Text:
    case jet::ColumnType::Memo:
        return Value::Type::Text;
    }
    return Value::Type::Null;
}

} // namespace

Value cellValue(jet::ColumnType type, const jet::Cell& cell)
{
    if (const auto* flag = std::get_if<bool>(&cell))
        return Value::fromBoolean(*flag);
    if (const auto* integer = std::get_if<qint64>(&cell))
        return Value::fromInteger(*integer);
    if (const auto* number = std::get_if<double>(&cell))
        return type == jet::ColumnType::Single ? Value::fromSingle(float(*number))
                                               : Value::fromDouble(*number);
    if (const auto* text = std::get_if<QString>(&cell))
        return Value::fromText(*text);
    return Value();
}

void TableSnapshot::beginTable(const QString& name, const QList<jet::Column>& columns)
{
    // Must come before the new table is appended: the problems are filed under the last table in
    // m_tables.
    endValueCheck();
    QStringList names;
    QList<Value::Type> types;
    m_types.clear();
    for (const jet::Column& column : columns) {
        names.append(column.name);
        types.append(valueType(column.type));
        m_types.append(column.type);
    }
    m_tables.append(Table(name, names, types));
    m_keepRows = name.compare(Schema::PaiX, Qt::CaseInsensitive) == 0;
    if (!m_keepRows)
        m_rowCheck.emplace(name, names);
}

void TableSnapshot::appendRow(const QList<jet::Cell>& row)
{
    m_values.resize(m_types.size());
    for (qsizetype c = 0; c < m_types.size(); ++c)
        m_values[c] = c < row.size() ? cellValue(m_types[c], row[c]) : Value();
    if (m_rowCheck)
        m_rowCheck->check(m_values);
    if (m_keepRows)
        m_tables.last().appendRow(m_values);
}

Snapshot TableSnapshot::take()
{
    // Needs the last table's name, so it runs before the tables are moved out; valueProblems()
    // therefore still works after take().
    endValueCheck();
    Snapshot snapshot;
    for (Table& table : m_tables)
        snapshot.addTable(std::move(table));
    m_tables.clear();
    return snapshot;
}

QHash<QString, QList<FoodTableProblem>> TableSnapshot::valueProblems()
{
    endValueCheck();
    return m_valueProblems;
}

void TableSnapshot::endValueCheck()
{
    // Does nothing for PaiX or when the check is already closed, so repeated calls are harmless.
    if (!m_rowCheck || m_tables.isEmpty())
        return;
    m_valueProblems.insert(m_tables.last().name().toCaseFolded(), m_rowCheck->problems());
    m_rowCheck.reset();
}

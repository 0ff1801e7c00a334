/*
 * Steps through a list of row numbers over a shared table and reads each cell from that table on
 * demand.
 */
#include "RecordSet.h"

RecordSet::RecordSet(std::shared_ptr<const Table> table, std::vector<qsizetype> rows)
    : m_table(std::move(table)), m_rows(std::move(rows))
{}

void RecordSet::moveNext()
{
    if (!isPastEnd())
        ++m_position;
}

void RecordSet::close()
{
    // Without a table, field() gives a null value and columnNames() an empty list.
    m_table.reset();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_position = 0;
}

Value RecordSet::field(const QString& column) const
{
    if (!m_table || isPastEnd())
        return Value();
    const int index = m_table->columnIndex(column);
    if (index < 0)
        return Value();
    return m_table->value(m_rows[m_position], index);
}

QStringList RecordSet::columnNames() const
{
    return m_table ? m_table->columnNames() : QStringList();
}

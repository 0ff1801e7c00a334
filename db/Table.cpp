#include "Table.h"

Table::Table(const QString& name, const QStringList& columns) : m_name(name), m_columns(columns)
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_columnIndex.insert(m_columns[i].toCaseFolded(), i);
}

void Table::appendRow(QList<Value> row)
{
    ++m_rowCount;
    row.resize(m_columns.size());
    m_cells.append(std::move(row));
}

void Table::finish()
{
    if (m_folded.size() == m_cells.size())
        return;
    m_folded.resize(m_cells.size());
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].isText())
            m_folded[i] = m_cells[i].toText().toCaseFolded();
    }
}

int Table::columnIndex(const QString& column) const
{
    return m_columnIndex.value(column.toCaseFolded(), -1);
}

void Snapshot::addTable(Table table)
{
    const QString key = table.name().toCaseFolded();
    if (m_index.contains(key))
        return;
    table.finish();
    m_index.insert(key, m_tables.size());
    m_tables.append(std::make_shared<const Table>(std::move(table)));
}

std::shared_ptr<const Table> Snapshot::table(const QString& name) const
{
    const auto it = m_index.constFind(name.toCaseFolded());
    return it == m_index.constEnd() ? nullptr : m_tables[*it];
}

QStringList Snapshot::tableNames() const
{
    QStringList names;
    for (const auto& t : m_tables)
        names.append(t->name());
    return names;
}

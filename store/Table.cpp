// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/Table.h"

// Builds a table in memory, answers lookups by column and publishes finished tables through a
// snapshot. Rows go in through appendRow(), then finish() derives the folded texts that
// foldedTexts() reads; rows appended after that have no folded form until finish() runs again.
// Snapshot::addTable() finishes the table itself before sharing it as const.
Table::Table(const QString& name, const QStringList& columns, const QList<Value::Type>& types)
    : m_name(name), m_columns(columns), m_types(types)
{
    m_types.resize(m_columns.size(), Value::Type::Null);
    for (int i = 0; i < m_columns.size(); ++i) {
        // Of two names that fold alike, the later one wins here, while m_spelledIndex still finds
        // each by its exact spelling.
        m_columnIndex.insert(m_columns[i].toCaseFolded(), i);
        m_spelledIndex.insert(m_columns[i], i);
    }
    m_data.resize(size_t(m_columns.size()));
    m_folded.resize(size_t(m_columns.size()));
}

void Table::appendRow(const QList<Value>& row)
{
    ++m_rowCount;
    for (qsizetype c = 0; c < m_columns.size(); ++c)
        m_data[size_t(c)].append(c < row.size() ? row[c] : Value());
}

void Table::finish()
{
    const qsizetype rows = rowCount();
    // m_foldedRows starts at -1, so even a table without rows passes once; a repeated call with no
    // new rows does nothing.
    if (m_foldedRows == rows)
        return;
    m_foldedRows = rows;
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        m_data[size_t(c)].squeeze();
        m_folded[size_t(c)].reset();
        PackedTexts scratch;
        const PackedTexts* texts = this->texts(int(c), scratch);
        if (!texts)
            continue;
        // scratch dies with this pass of the loop, so folded texts made from it must keep every
        // row.
        const bool textsStay = texts != &scratch;
        m_folded[size_t(c)] = TextChanges::of(
            *texts, [texts](qsizetype row) { return texts->rawText(row).toCaseFolded(); }, !textsStay);
    }
}

OverlaidTexts Table::foldedTexts(int column) const
{
    // The returned view holds a reference to its base, so the empty base has to be static; a local
    // one would dangle.
    static const PackedTexts none;
    const std::optional<TextChanges>& changes = m_folded[size_t(column)];
    if (!changes)
        return OverlaidTexts(none);
    const TableColumn& data = m_data[size_t(column)];
    return OverlaidTexts(data.storage() == TableColumn::Storage::Texts ? data.texts() : none, *changes);
}

const PackedTexts* Table::texts(int column, PackedTexts& scratch) const
{
    const TableColumn& data = m_data[size_t(column)];
    if (data.storage() == TableColumn::Storage::Texts)
        return &data.texts();
    if (data.storage() != TableColumn::Storage::Values)
        return nullptr;
    // Other values read as the empty text.
    bool anyText = false;
    scratch.clear();
    for (qsizetype r = 0; r < data.size(); ++r) {
        const Value value = data.value(r);
        anyText = anyText || value.isText();
        scratch.append(value.isText() ? value.toText() : QString());
    }
    // A column of bytes and nulls also fills scratch, but without one text it counts as having
    // none.
    return anyText ? &scratch : nullptr;
}

int Table::columnIndex(const QString& column) const
{
    // Callers mostly spell a column as the table does: no folding needed then.
    const auto spelled = m_spelledIndex.constFind(column);
    if (spelled != m_spelledIndex.constEnd())
        return *spelled;
    return m_columnIndex.value(column.toCaseFolded(), -1);
}

void Snapshot::addTable(Table table)
{
    const QString key = table.name().toCaseFolded();
    if (m_index.contains(key))
        return;
    table.finish();
    // The size before the append is the position the new table gets.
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

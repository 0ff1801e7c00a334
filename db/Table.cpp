/*
 * Keeps the cells row by row in one flat list and derives the search texts of each column from it.
 * Rows go in through appendRow(), then finish() builds the folded texts and packed forms, which
 * must happen before they are read. Snapshot::addTable() does this itself and then shares the
 * table as const.
 */
#include "Table.h"

Table::Table(const QString& name, const QStringList& columns, const QList<Value::Type>& types)
    : m_name(name), m_columns(columns), m_types(types)
{
    m_types.resize(m_columns.size(), Value::Type::Null);
    for (int i = 0; i < m_columns.size(); ++i) {
        // When two names differ only in case, the later column wins here, while the exact spelling
        // still finds each.
        m_columnIndex.insert(m_columns[i].toCaseFolded(), i);
        m_spelledIndex.insert(m_columns[i], i);
    }
    m_folded.resize(m_columns.size());
    m_variants.resize(m_columns.size());
    m_pinyin.resize(m_columns.size());
    m_initials.resize(m_columns.size());
}

void Table::appendRow(QList<Value> row)
{
    ++m_rowCount;
    // Each row must fill exactly one cell per column: with 3 columns, row 2, column 1 is cell 7.
    row.resize(m_columns.size());
    m_cells.append(std::move(row));
}

void Table::finish()
{
    const qsizetype rows = rowCount();
    // The count starts at -1, so even a table without rows passes here once.
    if (m_foldedRows == rows)
        return;
    m_foldedRows = rows;
    const qsizetype columns = m_columns.size();
    for (qsizetype c = 0; c < columns; ++c) {
        QList<QString>& texts = m_folded[c];
        texts.clear();
        for (qsizetype r = 0; r < rows; ++r) {
            const Value& cell = m_cells[r * columns + c];
            if (!cell.isText())
                continue;
            // Allocated at the first text only; a column without text keeps an empty list, which
            // folded() checks for.
            if (texts.isEmpty())
                texts.resize(rows);
            texts[r] = cell.toText().toCaseFolded();
        }
        PackedTexts& variants = m_variants[c];
        PackedTexts& pinyin = m_pinyin[c];
        PackedTexts& initials = m_initials[c];
        variants.clear();
        pinyin.clear();
        initials.clear();
        if (texts.isEmpty())
            continue;
        qsizetype characters = 0;
        for (const QString& text : texts)
            characters += text.size();
        // A Chinese character reads as up to 6 letters, most as 2 to 4; squeeze() returns the rest.
        variants.reserve(rows, characters);
        pinyin.reserve(rows, characters * 4);
        initials.reserve(rows, characters);
        for (qsizetype r = 0; r < rows; ++r) {
            const Value& cell = m_cells[r * columns + c];
            // Cells that are not text still append empty forms, so that the index in the packed
            // texts stays the row number.
            const NameForms::Forms forms = NameForms::forms(cell.isText() ? cell.toText() : QString());
            variants.append(forms.variants);
            pinyin.append(forms.pinyin);
            initials.append(forms.initials);
        }
        variants.squeeze();
        pinyin.squeeze();
        initials.squeeze();
    }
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
    // The size before the append is the index the new table gets.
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

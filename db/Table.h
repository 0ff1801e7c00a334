#pragma once

#include "NameForms.h"
#include "Value.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

/// One table held in memory: column names and rows of values, with case-folded forms of every text
/// and every column name computed once, when the table is finished, and the forms the extended name
/// search compares (NameForms: variants, pinyin, initials) of every text.
class Table
{
public:
    /// An empty table with the given columns and, when known, the type each column is declared with
    /// (one per column; Null for a column whose type is not known).
    Table(const QString& name, const QStringList& columns, const QList<Value::Type>& types = {});

    /// Appends one row; missing values are null, surplus values are dropped.
    void appendRow(QList<Value> row);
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
    qsizetype rowCount() const
    {
        return m_columns.isEmpty() ? m_rowCount : m_cells.size() / m_columns.size();
    }
    /// One value; row and column must be in range.
    const Value& value(qsizetype row, int column) const { return m_cells[row * m_columns.size() + column]; }
    /// The case-folded text of a text value; empty for other values.
    const QString& folded(qsizetype row, int column) const
    {
        const QList<QString>& texts = m_folded[column];
        return texts.isEmpty() ? m_noText : texts[row];
    }
    /// The variants form (NameForms::variantsFolded) of a text value; empty for other values.
    QStringView variantsFolded(qsizetype row, int column) const { return form(m_variants, row, column); }
    /// The pinyin reading (NameForms::pinyin) of a text value; empty for other values.
    QStringView pinyin(qsizetype row, int column) const { return form(m_pinyin, row, column); }
    /// The initials reading (NameForms::initials) of a text value; empty for other values.
    QStringView initials(qsizetype row, int column) const { return form(m_initials, row, column); }

private:
    static QStringView form(const QList<PackedTexts>& forms, qsizetype row, int column)
    {
        const PackedTexts& texts = forms[column];
        return texts.size() == 0 ? QStringView() : texts.at(row);
    }

    QString m_name;
    QStringList m_columns;
    QList<Value::Type> m_types;
    QHash<QString, int> m_columnIndex;
    QHash<QString, int> m_spelledIndex;
    QList<Value> m_cells;
    // Per column, the folded text of every row; empty for a column that holds no text.
    QList<QList<QString>> m_folded;
    // Per column, the search forms of every row, packed; empty for a column that holds no text.
    QList<PackedTexts> m_variants;
    QList<PackedTexts> m_pinyin;
    QList<PackedTexts> m_initials;
    qsizetype m_foldedRows = -1;
    QString m_noText;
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

#pragma once

#include <QAbstractTableModel>
#include <QStringList>

/// Rows of text in a fixed number of columns, replaced whole and never edited: what the list boxes and
/// the report list show. Each column is one list of texts, so filling thousands of rows costs one
/// list per column instead of one object per row.
class TextRowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TextRowsModel(int columnCount, QObject* parent);

    /// Replaces every row; each list is one column, and all must be of one length.
    void setColumns(QList<QStringList> columns);
    void clear();

    int rows() const { return m_columns.isEmpty() ? 0 : int(m_columns.first().size()); }
    QString text(int row, int column) const;
    QStringList column(int column) const { return m_columns.value(column); }

    void setHeader(int column, const QString& text);
    QString header(int column) const { return m_headers.value(column); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<QStringList> m_columns;
    QStringList m_headers;
};

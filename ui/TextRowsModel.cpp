#include "TextRowsModel.h"

TextRowsModel::TextRowsModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columnCount), m_headers(columnCount)
{}

void TextRowsModel::setColumns(QList<QStringList> columns)
{
    Q_ASSERT(columns.size() == m_columns.size());
    for (const QStringList& column : columns)
        Q_ASSERT(column.size() == columns.first().size());
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void TextRowsModel::clear()
{
    setColumns(QList<QStringList>(m_columns.size()));
}

QString TextRowsModel::text(int row, int column) const
{
    if (column < 0 || column >= m_columns.size() || row < 0 || row >= m_columns[column].size())
        return {};
    return m_columns[column][row];
}

void TextRowsModel::setHeader(int column, const QString& text)
{
    if (column < 0 || column >= m_headers.size() || m_headers[column] == text)
        return;
    m_headers[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int TextRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows();
}

int TextRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(index.row(), index.column());
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return header(section);
}

Qt::ItemFlags TextRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/TextRowsModel.h"

TextRowsModel::TextRowsModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent), m_columnCount(columnCount), m_headers(columnCount)
{}

void TextRowsModel::setRows(int rows, TextOf textOf)
{
    beginResetModel();
    m_toolTips.clear();
    m_rows = rows;
    m_textOf = std::move(textOf);
    endResetModel();
}

void TextRowsModel::setColumns(QList<QStringList> columns)
{
    Q_ASSERT(columns.size() == m_columnCount);
    const int rows = columns.isEmpty() ? 0 : int(columns.first().size());
    for (const QStringList& column : columns)
        Q_ASSERT(column.size() == rows);
    setRows(rows, [columns = std::move(columns)](int row, int column) { return columns[column][row]; });
}

void TextRowsModel::setToolTips(QStringList toolTips)
{
    m_toolTips = std::move(toolTips);
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columnCount - 1), {Qt::ToolTipRole});
}

QString TextRowsModel::text(int row, int column) const
{
    if (column < 0 || column >= m_columnCount || row < 0 || row >= m_rows)
        return {};
    return m_textOf(row, column);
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
    return parent.isValid() ? 0 : m_rows;
}

int TextRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::ToolTipRole) {
        // Why the row is there when its name does not say it (an other name); else the whole name, which
        // is elided on screen when it is too long for its row.
        const QString tip = m_toolTips.value(index.row());
        if (!tip.isEmpty())
            return tip;
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole || (role == Qt::ToolTipRole && index.column() == 0))
        return text(index.row(), index.column());
    return {};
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

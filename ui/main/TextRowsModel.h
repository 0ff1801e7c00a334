// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

/// Rows of text in a fixed number of columns, replaced whole and never edited: what the list boxes and
/// the report list show. The texts are asked for when a row is painted or read, so filling thousands of
/// rows costs the rows painted, not one object per row.
class TextRowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// The text of a cell; row and column in range.
    using TextOf = std::function<QString(int row, int column)>;

    TextRowsModel(int columnCount, QObject* parent);

    /// Replaces every row: rows rows whose texts textOf gives.
    void setRows(int rows, TextOf textOf);
    /// Replaces every row; each list is one column, and all must be of one length.
    void setColumns(QList<QStringList> columns);
    /// Sets the tooltip of each row (empty: none; rows past the list have none); replacing the rows drops
    /// them.
    void setToolTips(QStringList toolTips);

    int rows() const { return m_rows; }
    QString text(int row, int column) const;

    void setHeader(int column, const QString& text);
    QString header(int column) const { return m_headers.value(column); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int m_columnCount;
    int m_rows = 0;
    TextOf m_textOf;
    QStringList m_headers;
    QStringList m_toolTips;
};

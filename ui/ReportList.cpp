// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ReportList.h"

#include "ui/TextRowsModel.h"

#include <QHeaderView>

ReportList::ReportList(QWidget* parent) : QTreeView(parent), m_rows(new TextRowsModel(2, this))
{
    setModel(m_rows);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
}

void ReportList::setRows(int rows, std::function<QString(int row, int column)> textOf)
{
    m_rows->setRows(rows, std::move(textOf));
}

int ReportList::rowCount() const
{
    return m_rows->rows();
}

QString ReportList::text(int row, int column) const
{
    return m_rows->text(row, column);
}

QString ReportList::headerText(int column) const
{
    return m_rows->header(column);
}

void ReportList::setHeaderText(int column, const QString& text)
{
    m_rows->setHeader(column, text);
}

int ReportList::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    return std::min_element(rows.begin(), rows.end())->row();
}

void ReportList::scrollToRow(int row)
{
    scrollTo(m_rows->index(row, 0));
}

QRect ReportList::rowRect(int row) const
{
    const QRect first = visualRect(m_rows->index(row, 0));
    return first.united(visualRect(m_rows->index(row, 1)));
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/ReportList.h"

#include "ui/main/TextRowsModel.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>

ReportList::ReportList(QWidget* parent) : QTreeView(parent), m_rows(new TextRowsModel(2, this))
{
    setModel(m_rows);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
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

// A press below the rows keeps the row the user picked: it is the first half of a double-click there,
// which shows that row's food.
void ReportList::mousePressEvent(QMouseEvent* event)
{
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

// Focus from the keyboard lands on a row the user sees highlighted: the selected one, else the first.
// Nothing else happens; Enter or Space then acts on that row. Focus coming back with its window or
// after a menu closes was here already: the list stays as the user left it.
void ReportList::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason || rowCount() == 0)
        return;
    const int row = std::max(selectedRow(), 0);
    selectionModel()->setCurrentIndex(m_rows->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/ListBox.h"

#include "ui/main/TextRowsModel.h"

#include <QStyledItemDelegate>

namespace {

// Rows as wide as the list, never wider: a name that does not fit is elided at its end, as in the
// ranking, and no horizontal scroll bar covers the last row.
class ListWidthDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(1, QStyledItemDelegate::sizeHint(option, index).height());
    }
};

} // namespace

ListBox::ListBox(QWidget* parent) : QListView(parent), m_rows(new TextRowsModel(1, this))
{
    setModel(m_rows);
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setItemDelegate(new ListWidthDelegate(this));
    setTextElideMode(Qt::ElideRight);
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit rowClicked(index.row()); });
}

void ListBox::setTexts(QStringList texts)
{
    m_rows->setColumns({std::move(texts)});
}

void ListBox::setToolTips(QStringList toolTips)
{
    m_rows->setToolTips(std::move(toolTips));
}

QString ListBox::toolTip(int row) const
{
    return m_rows->data(m_rows->index(row, 0), Qt::ToolTipRole).toString();
}

int ListBox::count() const
{
    return m_rows->rows();
}

QString ListBox::text(int row) const
{
    return m_rows->text(row, 0);
}

QStringList ListBox::texts() const
{
    QStringList texts;
    texts.reserve(count());
    for (int row = 0; row < count(); ++row)
        texts.append(text(row));
    return texts;
}

int ListBox::currentRow() const
{
    return currentIndex().row();
}

void ListBox::setCurrentRow(int row, QItemSelectionModel::SelectionFlags command)
{
    selectionModel()->setCurrentIndex(m_rows->index(row, 0), command);
}

QList<int> ListBox::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ListBox::scrollToRow(int row)
{
    scrollTo(m_rows->index(row, 0));
}

QRect ListBox::rowRect(int row) const
{
    return visualRect(m_rows->index(row, 0));
}

void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    emit rowSelectionChanged();
}

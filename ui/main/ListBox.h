// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QItemSelectionModel>
#include <QListView>

class TextRowsModel;

/// A list box of one-line texts. It shows thousands of rows at the cost of the rows painted: the texts
/// live in one list behind the view, and every row has one height.
class ListBox : public QListView
{
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    /// Replaces the rows; nothing is current or selected afterwards, and no signal tells of it.
    void setTexts(QStringList texts);
    /// Sets each row's tooltip (empty: none), until the rows are replaced.
    void setToolTips(QStringList toolTips);
    /// The tooltip of a row; empty when it has none.
    QString toolTip(int row) const;

    int count() const;
    QString text(int row) const;
    QStringList texts() const;

    /// The row with the keyboard focus frame, or -1.
    int currentRow() const;
    void setCurrentRow(int row,
                       QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect);
    QList<int> selectedRows() const;

    void scrollToRow(int row);
    /// Where the row is drawn in the viewport.
    QRect rowRect(int row) const;

signals:
    /// The selected rows changed (by the user, or by setCurrentRow unless signals are blocked).
    void rowSelectionChanged();
    void rowClicked(int row);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    TextRowsModel* m_rows;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTreeView>

#include <functional>

class TextRowsModel;

/// A report list of rows in two columns under a header: the ranking. Its texts are read when a row is
/// shown, so filling it costs the rows painted.
class ReportList : public QTreeView
{
    Q_OBJECT

public:
    explicit ReportList(QWidget* parent = nullptr);

    /// Replaces the rows with rows rows whose texts textOf(row, column) gives when they are shown or
    /// read; nothing is selected afterwards.
    void setRows(int rows, std::function<QString(int row, int column)> textOf);

    int rowCount() const;
    QString text(int row, int column) const;
    QString headerText(int column) const;
    void setHeaderText(int column, const QString& text);

    /// The first selected row, or -1.
    int selectedRow() const;

    void scrollToRow(int row);
    /// Where the row is drawn in the viewport.
    QRect rowRect(int row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    TextRowsModel* m_rows;
};

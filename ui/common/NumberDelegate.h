// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

/// Edits a cell's number in a spin box: numbers only, never negative, at most maximum. The number is
/// read from and written to role (a target's cell may read "≤ 60").
class NumberDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr double maximum = 1e6;

    NumberDelegate(QString accessibleName, int role, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString m_accessibleName;
    int m_role;
};

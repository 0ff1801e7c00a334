// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

/// Edits a cell's number in a spin box: numbers only, never negative. The number is read from and written
/// to role (a target's cell may read "≤ 60"). The box takes more than the models do (up to typedMaximum),
/// so that a number too large reaches the model, which says why it refuses it, instead of the box
/// dropping the digit typed.
class NumberDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    /// The most grams an amount may be (a comparison's, a plate row's).
    static constexpr double maximum = 1e6;
    /// The most the box takes.
    static constexpr double typedMaximum = 1e12;

    NumberDelegate(QString accessibleName, int role, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString m_accessibleName;
    int m_role;
};

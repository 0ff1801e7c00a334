// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/NumberDelegate.h"

#include <QDoubleSpinBox>

NumberDelegate::NumberDelegate(QString accessibleName, int role, QObject* parent)
    : QStyledItemDelegate(parent), m_accessibleName(std::move(accessibleName)), m_role(role)
{}

QWidget* NumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QDoubleSpinBox(parent);
    editor->setRange(0, typedMaximum);
    editor->setDecimals(2);
    editor->setFrame(false);
    editor->setAccessibleName(m_accessibleName);
    return editor;
}

void NumberDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QDoubleSpinBox*>(editor)->setValue(index.data(m_role).toDouble());
}

void NumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* spinBox = static_cast<QDoubleSpinBox*>(editor);
    spinBox->interpretText();
    model->setData(index, spinBox->value(), m_role);
}

// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/foods/FormFields.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

QWidget* FormFields::named(QWidget* widget, const char* objectName, const char* accessibleName)
{
    widget->setObjectName(QLatin1String(objectName));
    widget->setAccessibleName(QString::fromUtf8(accessibleName));
    return widget;
}

QComboBox* FormFields::categoryBox(QWidget* parent, const QStringList& used, const QString& fallback,
                                   const QString& current, const char* objectName, const char* accessibleName)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    QStringList categories;
    for (const QString& category : used)
        if (!categories.contains(category))
            categories << category;
    if (categories.isEmpty())
        categories << fallback;
    box->addItems(categories);
    box->setCurrentText(current.isEmpty() ? categories.constFirst() : current);
    named(box, objectName, accessibleName);
    // The edit inside an editable box takes the focus, so it carries the box's name for a screen reader.
    box->lineEdit()->setAccessibleName(box->accessibleName());
    box->view()->setAccessibleName(box->accessibleName());
    return box;
}

// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/plate/CopyDialog.h"

#include "ui/common/CalendarKeys.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLocale>
#include <QPushButton>

std::optional<CopyTarget> CopyDialog::ask(QWidget* parent, const QString& title, const QDate& day,
                                          std::optional<Meal> meal, bool chooseMeal)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("copyDialog"));
    dialog.setWindowTitle(title);
    dialog.setAccessibleName(title);
    auto* layout = new QFormLayout(&dialog);
    auto* dayEdit = new QDateEdit(day, &dialog);
    dayEdit->setObjectName(QStringLiteral("copyDay"));
    dayEdit->setAccessibleName(QStringLiteral("复制到的日期"));
    dayEdit->setCalendarPopup(true);
    CalendarKeys::install(dayEdit);
    dayEdit->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    dayEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd dddd"));
    layout->addRow(QStringLiteral("复制到(&D)："), dayEdit);
    QComboBox* mealChooser = nullptr;
    if (chooseMeal) {
        mealChooser = new QComboBox(&dialog);
        mealChooser->setObjectName(QStringLiteral("copyMeal"));
        mealChooser->setAccessibleName(QStringLiteral("复制到哪一餐"));
        for (const Meal each : Meals::all)
            mealChooser->addItem(Meals::name(each));
        mealChooser->setCurrentIndex(int(meal.value_or(Meal::Breakfast)));
        layout->addRow(QStringLiteral("餐次(&M)："), mealChooser);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("复制"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dayEdit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return CopyTarget{dayEdit->date(), mealChooser ? Meal(mealChooser->currentIndex()) : Meal::Breakfast};
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/PlateActions.h"

#include "ui/common/Toolkit.h"
#include "ui/common/UserDataText.h"
#include "ui/main/MainWindow.h"
#include "userdata/DiaryDay.h"

#include <QMenu>
#include <QShortcut>

namespace {

const QString AddToPlate = QStringLiteral("加入餐盘");

} // namespace

PlateActions::PlateActions(MainWindow& window, const SharedState& state, DataExport& dataExport,
                           DiaryDay& plate)
    : m_window(window), m_export(dataExport), m_choice(window, state, dataExport), m_plate(plate)
{
    connect(&m_export, &DataExport::menuOpening, this, &PlateActions::extendMenu);
    auto* add = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), &m_window);
    connect(add, &QShortcut::activated, this, &PlateActions::addCurrentFood);
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &m_window);
    connect(open, &QShortcut::activated, this, &PlateActions::openRequested);
}

void PlateActions::add(const QString& category, const QString& name)
{
    if (name.isEmpty())
        return;
    const UserDataError error = m_plate.add({category, name});
    if (error.ok()) {
        emit foodAdded();
        return;
    }
    emit openRequested();
    Toolkit::messageBox(UserDataText::changeFailed(QStringLiteral("餐盘"), error));
}

void PlateActions::addCurrentFood()
{
    if (const std::optional<FoodChoice::Food> food = m_choice.current())
        add(food->category, food->name);
}

void PlateActions::extendMenu(DataExport::Menu which, QMenu* menu)
{
    const std::optional<FoodChoice::Food> food = m_choice.inMenu(which);
    auto* action = new QAction(AddToPlate, menu);
    connect(action, &QAction::triggered, this, [this, food] {
        if (food)
            add(food->category, food->name);
    });
    action->setObjectName(QStringLiteral("addToPlate"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    action->setEnabled(food.has_value());
    DataExport::insertAt(menu, DataExport::MenuAnchor::Food, action);
    auto* open = new QAction(QStringLiteral("打开餐盘"), menu);
    connect(open, &QAction::triggered, this, &PlateActions::openRequested);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    DataExport::insertAt(menu, DataExport::MenuAnchor::Open, open);
}

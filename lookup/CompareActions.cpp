// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/CompareActions.h"

#include "ui/main/MainWindow.h"

#include <QMenu>
#include <QShortcut>

namespace {

const QKeySequence AddKeys(Qt::CTRL | Qt::Key_K);
const QKeySequence OpenKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_K);

} // namespace

CompareActions::CompareActions(MainWindow& window, const SharedState& state, DataExport& dataExport)
    : m_window(window), m_choice(window, state, dataExport)
{
    connect(&dataExport, &DataExport::menuOpening, this, &CompareActions::extendMenu);
    auto* add = new QShortcut(AddKeys, &m_window);
    connect(add, &QShortcut::activated, this, &CompareActions::addCurrentFood);
    auto* open = new QShortcut(OpenKeys, &m_window);
    connect(open, &QShortcut::activated, this, &CompareActions::openRequested);
}

void CompareActions::add(const QString& category, const QString& name, double grams)
{
    if (!name.isEmpty())
        emit compareRequested(category, name, grams);
}

void CompareActions::addCurrentFood()
{
    if (const std::optional<FoodChoice::Food> food = m_choice.current())
        add(food->category, food->name, 100);
}

void CompareActions::extendMenu(DataExport::Menu which, QMenu* menu)
{
    const std::optional<FoodChoice::Food> food = m_choice.inMenu(which);
    auto* action = new QAction(QStringLiteral("加入对比"), menu);
    connect(action, &QAction::triggered, this, [this, food] {
        if (food)
            add(food->category, food->name, 100);
    });
    action->setShortcut(AddKeys);
    action->setEnabled(food.has_value());
    DataExport::insertAt(menu, DataExport::MenuAnchor::Food, action);
    auto* open = new QAction(QStringLiteral("打开对比"), menu);
    connect(open, &QAction::triggered, this, &CompareActions::openRequested);
    open->setShortcut(OpenKeys);
    DataExport::insertAt(menu, DataExport::MenuAnchor::End, open);
}

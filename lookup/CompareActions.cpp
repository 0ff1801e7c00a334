// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/CompareActions.h"

#include "food/FoodCatalogue.h"
#include "lookup/PlateActions.h"
#include "ui/compare/CompareWindow.h"
#include "ui/main/MainWindow.h"

#include <QMenu>
#include <QShortcut>

namespace {

const QKeySequence AddKeys(Qt::CTRL | Qt::Key_K);
const QKeySequence OpenKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_K);

} // namespace

CompareActions::CompareActions(MainWindow& window, const SharedState& state, DataExport& dataExport,
                               PlateActions& plate, const FoodCatalogue& catalogue,
                               const UserTargets& targets)
    : m_window(window), m_choice(window, state, dataExport), m_plate(plate), m_catalogue(catalogue),
      m_targets(targets)
{
    connect(&dataExport, &DataExport::menuOpening, this, &CompareActions::extendMenu);
    connect(&m_plate, &PlateActions::compareRequested, this, &CompareActions::add);
    auto* add = new QShortcut(AddKeys, &m_window);
    connect(add, &QShortcut::activated, this, &CompareActions::addCurrentFood);
    auto* open = new QShortcut(OpenKeys, &m_window);
    connect(open, &QShortcut::activated, this, &CompareActions::openCompare);
}

CompareActions::~CompareActions()
{
    delete m_compareWindow.data();
}

void CompareActions::openCompare()
{
    if (!m_compareWindow) {
        m_compareWindow = new CompareWindow(
            [this](const QString& category, const QString& name) {
                return m_catalogue.values({category, name});
            },
            [this](const QString& text) { return m_catalogue.search(text); }, m_targets, &m_window);
    }
    if (!m_compareWindow->isVisible())
        m_compareWindow->loadTargets();
    m_compareWindow->show();
    m_compareWindow->raise();
    m_compareWindow->activateWindow();
}

void CompareActions::add(const QString& category, const QString& name, double grams)
{
    if (name.isEmpty())
        return;
    openCompare();
    m_compareWindow->addFood(category, name, grams);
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
    connect(open, &QAction::triggered, this, &CompareActions::openCompare);
    open->setShortcut(OpenKeys);
    DataExport::insertAt(menu, DataExport::MenuAnchor::End, open);
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/PlateActions.h"

#include "lookup/StoredFood.h"
#include "plate/PlateFile.h"
#include "plate/PlateTotals.h"
#include "ui/main/MainWindow.h"
#include "ui/plate/PlateWindow.h"

#include <QMenu>
#include <QShortcut>

namespace {

const QString AddToPlate = QStringLiteral("加入餐盘");

} // namespace

PlateActions::PlateActions(MainWindow& window, const SharedState& state, DataExport& dataExport,
                           Database& database, PlateFiles files)
    : m_window(window), m_export(dataExport), m_choice(window, state, dataExport), m_database(database),
      m_files(std::move(files))
{
    connect(&m_export, &DataExport::menuOpening, this, &PlateActions::extendMenu);
    auto* add = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), &m_window);
    connect(add, &QShortcut::activated, this, &PlateActions::addCurrentFood);
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &m_window);
    connect(open, &QShortcut::activated, this, &PlateActions::openPlate);
}

PlateActions::~PlateActions()
{
    delete m_plateWindow.data();
}

std::optional<FoodValues> PlateActions::foodValues(const QString& category, const QString& name) const
{
    return StoredFood::values(m_database, category, name);
}

std::optional<double> PlateActions::lastAmount(const QString& category, const QString& name) const
{
    // Before the plate window opens, the plate is the one its file keeps.
    const std::optional<Plate> fromFile =
        m_plateWindow ? std::nullopt : PlateFile::load(m_files.currentPlate, nullptr);
    const Plate& plate = m_plateWindow ? m_plateWindow->plate() : fromFile.value_or(Plate());
    for (auto item = plate.crbegin(); item != plate.crend(); ++item) {
        if (item->category == category && item->name == name)
            return PlateMath::edibleGrams(*item, foodValues(category, name));
    }
    return std::nullopt;
}

void PlateActions::openPlate()
{
    if (!m_plateWindow) {
        m_plateWindow = new PlateWindow(
            [this](const QString& category, const QString& name) { return foodValues(category, name); },
            m_files, &m_window);
        m_plateWindow->loadCurrentPlate();
        connect(m_plateWindow, &PlateWindow::compareRequested, this, &PlateActions::compareRequested);
    }
    m_plateWindow->show();
    m_plateWindow->raise();
    m_plateWindow->activateWindow();
}

void PlateActions::add(const QString& category, const QString& name)
{
    if (name.isEmpty())
        return;
    openPlate();
    m_plateWindow->addFood(category, name);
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
    connect(open, &QAction::triggered, this, &PlateActions::openPlate);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    DataExport::insertAt(menu, DataExport::MenuAnchor::Open, open);
}

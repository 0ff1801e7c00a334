// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/PlateActions.h"

#include "food/Nutrients.h"
#include "food/Schema.h"
#include "lookup/SharedState.h"
#include "plate/PlateFile.h"
#include "plate/PlateTotals.h"
#include "sql/Database.h"
#include "sql/Statements.h"
#include "ui/ListBox.h"
#include "ui/MainWindow.h"
#include "ui/PlateWindow.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QMenu>
#include <QShortcut>

namespace {

using M = MainControl;

const QString AddToPlate = QStringLiteral("加入餐盘");

/// A nutrient's column as the table spells it (water and fibre have two spellings).
QString spelledColumn(const QStringList& columns, const QString& column)
{
    if (columns.contains(column, Qt::CaseInsensitive))
        return column;
    const QString other = Nutrients::otherSpelling(column);
    return !other.isEmpty() && columns.contains(other, Qt::CaseInsensitive) ? other : column;
}

} // namespace

PlateActions::PlateActions(MainWindow& window, const SharedState& state, DataExport& dataExport,
                           Database& database, PlateFiles files)
    : m_window(window), m_state(state), m_export(dataExport), m_database(database), m_files(std::move(files))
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
    RecordSet records = m_database.query(Statements::oneFood(category, name));
    const QStringList columns = records.columnNames();
    records.moveFirst();
    std::optional<FoodValues> found;
    // The details panel shows the last record of a name found twice; so does the plate.
    while (!records.isPastEnd()) {
        FoodValues food;
        const Value portion = records.field(Schema::SheB);
        bool isNumber = false;
        const double percent = portion.toText().toDouble(&isNumber);
        if (isNumber)
            food.ediblePercent = percent;
        const auto nutrients = Nutrients::all();
        for (size_t i = 0; i < nutrients.size() && i < food.texts.size(); ++i)
            food.texts[i] =
                records.field(spelledColumn(columns, QString::fromLatin1(nutrients[i].column))).toText();
        found = food;
        records.moveNext();
    }
    return found;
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
    QString category;
    QString name;
    if (selectedRankedFood(&category, &name))
        add(category, name);
    else if (m_export.hasShownFood())
        add(m_export.shownCategory(), m_export.shownFood());
}

bool PlateActions::selectedFoodListFood(QString* category, QString* name) const
{
    const auto* list = m_window.control<ListBox>(M::列表框2);
    const QList<int> rows = list->selectedRows();
    if (rows.isEmpty())
        return false;
    const int row = rows.first();
    *name = list->text(row);
    *category = m_state.SearchMode == FoodListMode::SearchHits ? m_state.ResultCategories.value(row)
                                                               : m_state.CurrentCategory;
    return !category->isEmpty() && !name->isEmpty();
}

bool PlateActions::selectedRankedFood(QString* category, QString* name) const
{
    const auto* ranking = m_window.control<ReportList>(M::超级列表框1);
    const int row = ranking->selectedRow();
    if (!ranking->isVisible() || row < 0)
        return false;
    *name = ranking->text(row, 0);
    *category = m_window.control<QComboBox>(M::组合框2)->currentText();
    return !name->isEmpty();
}

void PlateActions::extendMenu(DataExport::Menu which, QMenu* menu)
{
    QString category;
    QString name;
    bool found = false;
    switch (which) {
    case DataExport::Menu::Details:
        found = m_export.hasShownFood();
        category = m_export.shownCategory();
        name = m_export.shownFood();
        break;
    case DataExport::Menu::FoodList:
        found = selectedFoodListFood(&category, &name);
        break;
    case DataExport::Menu::Ranking:
        found = selectedRankedFood(&category, &name);
        break;
    }
    menu->addSeparator();
    QAction* action = menu->addAction(AddToPlate, this, [this, category, name] { add(category, name); });
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    action->setEnabled(found);
    menu->addAction(QStringLiteral("打开餐盘"), this, &PlateActions::openPlate)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SecondaryWindows.h"

#include "food/FoodCatalogue.h"
#include "lookup/DataSource.h"
#include "lookup/HistoryActions.h"
#include "ui/compare/CompareWindow.h"
#include "ui/diary/PeriodWindow.h"
#include "ui/foods/UserFoodsWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/plate/PlateWindow.h"
#include "userdata/DiaryDay.h"
#include "userdata/FoodLists.h"

namespace {

void bringUp(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

SecondaryWindows::~SecondaryWindows()
{
    delete m_period.data();
    delete m_userFoods.data();
    delete m_history.data();
    delete m_compare.data();
    delete m_plate.data();
}

PlateWindow* SecondaryWindows::plate() const
{
    return m_plate;
}

CompareWindow* SecondaryWindows::compare() const
{
    return m_compare;
}

UserFoodsWindow* SecondaryWindows::userFoods() const
{
    return m_userFoods;
}

PeriodWindow* SecondaryWindows::period() const
{
    return m_period;
}

void SecondaryWindows::showPeriod()
{
    if (!m_period) {
        m_period = new PeriodWindow(m_parts.diary, m_parts.targets, m_parts.pagoda, &m_parts.main);
        m_period->setDataSource(dataSourceText().section(QStringLiteral("\n\n"), 0, 0));
    }
    if (!m_period->isVisible())
        m_period->showDaysUpTo(m_parts.day.day());
    bringUp(m_period);
}

void SecondaryWindows::showUserFoods(const std::optional<FoodKey>& food)
{
    if (!m_userFoods) {
        m_userFoods =
            new UserFoodsWindow(m_parts.foods, m_parts.catalogue, m_parts.day, m_parts.lists, &m_parts.main);
        QObject::connect(m_userFoods, &UserFoodsWindow::compareRequested, m_userFoods,
                         [this](const FoodKey& chosen, double grams) { compareFood(chosen, grams); });
        QObject::connect(m_userFoods, &UserFoodsWindow::addedToPlate, m_userFoods,
                         [this] { showPlate(true); });
    }
    bringUp(m_userFoods);
    if (food)
        m_userFoods->showFood(*food);
}

void SecondaryWindows::showPlate(bool lastRow)
{
    if (!m_plate) {
        m_plate = new PlateWindow(m_parts.day, m_parts.diary, m_parts.catalogue, m_parts.targets,
                                  m_parts.units, m_parts.pagoda, &m_parts.main);
        // The first paragraph: the credit itself.
        m_plate->setDataSource(dataSourceText().section(QStringLiteral("\n\n"), 0, 0));
        QObject::connect(m_plate, &PlateWindow::compareRequested, m_plate,
                         [this](const FoodKey& food, double grams) { compareFood(food, grams); });
        QObject::connect(m_plate, &PlateWindow::periodRequested, m_plate, [this] { showPeriod(); });
        QObject::connect(m_plate, &PlateWindow::dishRequested, m_plate, [this] {
            showUserFoods();
            m_userFoods->dishFromPlate();
        });
    }
    bringUp(m_plate);
    if (lastRow)
        m_plate->showLastRow();
}

void SecondaryWindows::showCompare()
{
    if (!m_compare) {
        m_compare = new CompareWindow(m_parts.catalogue, m_parts.targets, &m_parts.main);
    }
    if (!m_compare->isVisible())
        m_compare->loadTargets();
    bringUp(m_compare);
}

void SecondaryWindows::compareFood(const FoodKey& food, double edibleGrams)
{
    showCompare();
    m_compare->addFood(food, edibleGrams);
}

void SecondaryWindows::showHistory(FoodHistoryWindow::List list)
{
    if (!m_history) {
        const FoodCatalogue& catalogue = m_parts.catalogue;
        m_history = new FoodHistoryWindow(
            [&catalogue](const FoodKey& food) { return catalogue.values(food).has_value(); }, &m_parts.main);
        HistoryActions& actions = m_parts.history;
        QObject::connect(m_history, &FoodHistoryWindow::foodChosen, &actions, &HistoryActions::choose);
        QObject::connect(m_history, &FoodHistoryWindow::removeRequested, &actions, &HistoryActions::remove);
        QObject::connect(&m_parts.lists, &FoodLists::changed, m_history, [this] {
            if (m_history->isVisible())
                m_history->setHistory(m_parts.lists.history());
        });
    }
    m_history->showList(list, m_parts.lists.history());
}

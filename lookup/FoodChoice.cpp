// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/FoodChoice.h"

#include "lookup/SharedState.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReportList.h"

#include <QComboBox>

namespace {

using M = MainControl;

} // namespace

FoodChoice::FoodChoice(const MainWindow& window, const SharedState& state, const DataExport& dataExport)
    : m_window(window), m_state(state), m_export(dataExport)
{}

std::optional<FoodChoice::Food> FoodChoice::inMenu(DataExport::Menu which) const
{
    switch (which) {
    case DataExport::Menu::Details:
        return shown();
    case DataExport::Menu::FoodList:
        return selectedInFoodList();
    case DataExport::Menu::Ranking:
        return selectedInRanking();
    }
    return std::nullopt;
}

std::optional<FoodChoice::Food> FoodChoice::current() const
{
    if (std::optional<Food> ranked = selectedInRanking())
        return ranked;
    return shown();
}

std::optional<FoodChoice::Food> FoodChoice::shown() const
{
    if (!m_export.hasShownFood() || m_export.shownFood().isEmpty())
        return std::nullopt;
    return Food{m_export.shownCategory(), m_export.shownFood()};
}

std::optional<FoodChoice::Food> FoodChoice::selectedInFoodList() const
{
    const auto* list = m_window.control<ListBox>(M::列表框2);
    const QList<int> rows = list->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    const int row = rows.first();
    Food food{m_state.SearchMode == FoodListMode::SearchHits ? m_state.ResultCategories.value(row)
                                                             : m_state.CurrentCategory,
              list->text(row)};
    if (food.category.isEmpty() || food.name.isEmpty())
        return std::nullopt;
    return food;
}

std::optional<FoodChoice::Food> FoodChoice::selectedInRanking() const
{
    const auto* ranking = m_window.control<ReportList>(M::超级列表框1);
    const int row = ranking->selectedRow();
    if (!ranking->isVisible() || row < 0)
        return std::nullopt;
    Food food{m_window.control<QComboBox>(M::组合框2)->currentText(), ranking->text(row, 0)};
    if (food.name.isEmpty())
        return std::nullopt;
    return food;
}

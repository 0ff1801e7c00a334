// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/DataExport.h"

#include <QString>

#include <optional>

class MainWindow;
struct SharedState;

/// Which food the user means in the main window: the food the details panel shows, the selected food of
/// the food list or the selected ranked food.
class FoodChoice
{
public:
    struct Food
    {
        QString category;
        QString name;
    };

    FoodChoice(const MainWindow& window, const SharedState& state, const DataExport& dataExport);

    /// The food a right-click menu is about; empty when it is about none.
    std::optional<Food> inMenu(DataExport::Menu which) const;
    /// The ranked food when a ranking row is selected, else the food the details panel shows.
    std::optional<Food> current() const;

private:
    std::optional<Food> shown() const;
    std::optional<Food> selectedInFoodList() const;
    std::optional<Food> selectedInRanking() const;

    const MainWindow& m_window;
    const SharedState& m_state;
    const DataExport& m_export;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/DataExport.h"
#include "lookup/FoodChoice.h"
#include "ui/compare/CompareWindow.h"

#include <QObject>
#include <QPointer>

class MainWindow;
class FoodCatalogue;
class PlateActions;
class UserTargets;
struct SharedState;

/// Reaches the comparison from the main window and the plate: 加入对比 beside 加入餐盘 in the details
/// panel's, the food list's and the ranking's right-click menus, Ctrl+K for the same, Ctrl+Shift+K to
/// open the window, and the plate's 对比. The window searches with the main window's name search and
/// its settings.
class CompareActions : public QObject
{
    Q_OBJECT

public:
    /// The window finds foods in catalogue and compares them with the user's targets.
    CompareActions(MainWindow& window, const SharedState& state, DataExport& dataExport, PlateActions& plate,
                   const FoodCatalogue& catalogue, const UserTargets& targets);
    /// Closes the compare window, whose lookups need this object.
    ~CompareActions() override;

    /// Adds the ranked food when a ranking row is selected, else the food the details panel shows.
    void addCurrentFood();
    /// Shows the window; it starts at the plate's reference when it was hidden.
    void openCompare();
    /// The compare window; null until it is first opened.
    CompareWindow* compareWindow() const { return m_compareWindow; }

private:
    void extendMenu(DataExport::Menu which, QMenu* menu);
    void add(const QString& category, const QString& name, double grams);

    MainWindow& m_window;
    FoodChoice m_choice;
    PlateActions& m_plate;
    const FoodCatalogue& m_catalogue;
    const UserTargets& m_targets;
    QPointer<CompareWindow> m_compareWindow;
};

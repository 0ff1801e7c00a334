// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/DataExport.h"
#include "lookup/FoodChoice.h"

#include <QObject>

class MainWindow;
struct SharedState;

/// Reaches the comparison from the main window: 加入对比 beside 加入餐盘 in the details panel's, the food
/// list's and the ranking's right-click menus, Ctrl+K for the same, Ctrl+Shift+K to open the window.
class CompareActions : public QObject
{
    Q_OBJECT

public:
    CompareActions(MainWindow& window, const SharedState& state, DataExport& dataExport);

    /// Adds the ranked food when a ranking row is selected, else the food the details panel shows.
    void addCurrentFood();

signals:
    /// The user asked to compare a food at this many edible grams.
    void compareRequested(const QString& category, const QString& name, double edibleGrams);
    /// The user asked for the compare window.
    void openRequested();

private:
    void extendMenu(DataExport::Menu which, QMenu* menu);
    void add(const QString& category, const QString& name, double grams);

    MainWindow& m_window;
    FoodChoice m_choice;
};

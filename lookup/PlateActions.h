// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/DataExport.h"
#include "lookup/FoodChoice.h"

#include <QObject>

class DiaryDay;
class MainWindow;
struct SharedState;

/// Reaches the plate from the main window: 加入餐盘 in the details panel's, the food list's and the
/// ranking's right-click menus, Ctrl+D for the same, Ctrl+Shift+P to open the plate.
class PlateActions : public QObject
{
    Q_OBJECT

public:
    PlateActions(MainWindow& window, const SharedState& state, DataExport& dataExport, DiaryDay& plate);

    /// Adds the ranked food when a ranking row is selected, else the food the details panel shows.
    void addCurrentFood();

signals:
    /// The user asked for the plate window.
    void openRequested();
    /// A food was put on the plate: the plate window shows its row, where the user types its amount.
    void foodAdded();

private:
    void extendMenu(DataExport::Menu which, QMenu* menu);
    void add(const QString& category, const QString& name);

    MainWindow& m_window;
    DataExport& m_export;
    FoodChoice m_choice;
    DiaryDay& m_plate;
};

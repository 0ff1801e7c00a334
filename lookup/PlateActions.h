// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/DataExport.h"
#include "lookup/FoodChoice.h"
#include "ui/plate/PlateWindow.h"

#include <QObject>
#include <QPointer>

class CurrentPlate;
class MainWindow;
class UserTargets;
class UserUnits;
struct SharedState;

/// Reaches the plate from the main window: 加入餐盘 in the details panel's, the food list's and the
/// ranking's right-click menus, Ctrl+D for the same, Ctrl+Shift+P to open the plate.
class PlateActions : public QObject
{
    Q_OBJECT

public:
    PlateActions(MainWindow& window, const SharedState& state, DataExport& dataExport, CurrentPlate& plate,
                 UserTargets& targets, UserUnits& units);
    /// Closes the plate window, whose lookups need this object.
    ~PlateActions() override;

    /// Adds the ranked food when a ranking row is selected, else the food the details panel shows.
    void addCurrentFood();
    /// Shows the plate window.
    void openPlate();
    /// The plate window; null until it is first opened.
    PlateWindow* plateWindow() const { return m_plateWindow; }

signals:
    /// The user asked, in the plate window, to compare a food at this many edible grams.
    void compareRequested(const QString& category, const QString& name, double edibleGrams);

private:
    void extendMenu(DataExport::Menu which, QMenu* menu);
    void add(const QString& category, const QString& name);

    MainWindow& m_window;
    DataExport& m_export;
    FoodChoice m_choice;
    CurrentPlate& m_plate;
    UserTargets& m_targets;
    UserUnits& m_units;
    QPointer<PlateWindow> m_plateWindow;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/DataExport.h"
#include "lookup/FoodChoice.h"
#include "plate/Plate.h"
#include "ui/plate/PlateWindow.h"

#include <QObject>
#include <QPointer>

class Database;
class MainWindow;
struct SharedState;

/// Reaches the plate from the main window: 加入餐盘 in the details panel's, the food list's and the
/// ranking's right-click menus, Ctrl+D for the same, Ctrl+Shift+P to open the plate.
class PlateActions : public QObject
{
    Q_OBJECT

public:
    /// The plate window keeps the user's things in files.
    PlateActions(MainWindow& window, const SharedState& state, DataExport& dataExport, Database& database,
                 PlateFiles files);
    /// Closes the plate window, whose lookups need this object.
    ~PlateActions() override;

    /// Adds the ranked food when a ranking row is selected, else the food the details panel shows.
    void addCurrentFood();
    /// Shows the plate window, reading the current plate the first time.
    void openPlate();
    /// The plate window; null until it is first opened.
    PlateWindow* plateWindow() const { return m_plateWindow; }
    /// What the database holds for a food; empty when it holds no such food.
    std::optional<FoodValues> foodValues(const QString& category, const QString& name) const;
    /// The edible grams of the food's last row on the current plate; empty when it is not on the plate.
    std::optional<double> lastAmount(const QString& category, const QString& name) const;
    /// The user's files the plate keeps.
    const PlateFiles& files() const { return m_files; }

signals:
    /// The user asked, in the plate window, to compare a food at this many edible grams.
    void compareRequested(const QString& category, const QString& name, double edibleGrams);

private:
    void extendMenu(DataExport::Menu which, QMenu* menu);
    void add(const QString& category, const QString& name);

    MainWindow& m_window;
    DataExport& m_export;
    FoodChoice m_choice;
    Database& m_database;
    PlateFiles m_files;
    QPointer<PlateWindow> m_plateWindow;
};

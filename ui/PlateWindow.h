// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/DailyReferences.h"
#include "plate/FoodUnits.h"
#include "plate/Plate.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
struct PlateFileError;

/// What the database holds for a food; empty when it holds no such food.
using FoodLookup = std::function<std::optional<FoodValues>(const QString& category, const QString& name)>;

/// 我的餐盘: the foods the user eats, their amounts, and the totals against a daily reference. A
/// top-level window beside the main window; every change is kept in the current plate's file.
class PlateWindow : public QWidget
{
    Q_OBJECT

public:
    /// The plate is kept in currentPlateFile, the foods' units in unitsFile; foods are looked up with
    /// lookup.
    PlateWindow(FoodLookup lookup, QString currentPlateFile, QString unitsFile, QWidget* parent);

    /// Reads the current plate's and the units' files; a missing file is empty, a damaged one a message.
    void loadCurrentPlate();
    /// The units offered for a row's food: "g" first, then the food's remembered units as "个=50".
    QStringList unitChoices(int row) const;
    /// Adds 100 g of the food's edible part as the last row and makes it current.
    void addFood(const QString& category, const QString& name);
    /// The plate as shown.
    const Plate& plate() const { return m_plate; }
    /// The reference the shares are of.
    DailyReference reference() const;

private:
    void build();
    void refresh();
    void fillRows();
    QTableWidgetItem* rowItem(int row, int column);
    void fillTotals();
    void changed();
    void onItemChanged(QTableWidgetItem* item);
    void changeUnit(PlateItem& item, const QString& text);
    void removeCurrentRow();
    void moveCurrentRow(int delta);
    void openFile();
    void saveAs();
    void showFileError(const QString& text, const PlateFileError& error);

    FoodLookup m_lookup;
    QString m_currentPlateFile;
    QString m_unitsFile;
    FoodUnits m_units;
    Plate m_plate;
    QList<std::optional<FoodValues>> m_foods;
    QHash<QString, std::optional<FoodValues>> m_knownFoods;
    bool m_saveFailed = false;

    QComboBox* m_referenceChooser = nullptr;
    QLabel* m_referenceLabel = nullptr;
    QTableWidget* m_rows = nullptr;
    QTableWidget* m_totals = nullptr;
    QLabel* m_summary = nullptr;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/DailyTargets.h"
#include "plate/FoodUnits.h"
#include "plate/Plate.h"
#include "ui/common/FoodLookup.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class ReferenceChooser;
struct PlateFileError;
struct PlateReport;

/// Where the plate window keeps the user's things.
struct PlateFiles
{
    /// The current plate, in the user's data folder.
    QString currentPlate;
    /// The units given to foods, in the user's config folder.
    QString units;
    /// The chosen reference and the user's own daily targets, in the user's config folder.
    QString targets;
};

/// 我的餐盘: the foods the user eats, their amounts, and the totals against a daily reference. A
/// top-level window beside the main window; every change is kept in the current plate's file.
class PlateWindow : public QWidget
{
    Q_OBJECT

public:
    /// Foods are looked up with lookup; the user's things are kept in files.
    PlateWindow(FoodLookup lookup, PlateFiles files, QWidget* parent);
    /// An amount or target still being typed is dropped, as Escape drops it.
    ~PlateWindow() override;

    /// Reads the current plate, the units and the targets; a missing file is empty, a damaged one a
    /// message.
    void loadCurrentPlate();
    /// The units offered for a row's food: "g" first, then the food's remembered units as "个=50".
    QStringList unitChoices(int row) const;
    /// Adds 100 g of the food's edible part as the last row and makes it current.
    void addFood(const QString& category, const QString& name);
    /// The plate as shown.
    const Plate& plate() const { return m_plate; }
    /// The reference the shares are of.
    DailyReference reference() const;
    /// The plate as printed and exported: the window's texts.
    PlateReport report() const;

signals:
    /// The user asked to compare the current row's food at its edible grams (100 when they are unknown).
    void compareRequested(const QString& category, const QString& name, double edibleGrams);

private:
    void build();
    void refresh();
    void fillRows();
    QTableWidgetItem* rowItem(int row, int column);
    void fillTotals();
    void changed();
    void onItemChanged(QTableWidgetItem* item);
    void onTotalChanged(QTableWidgetItem* item);
    void chooseReference();
    void saveTargets();
    void changeUnit(PlateItem& item, const QString& text);
    void removeCurrentRow();
    void moveCurrentRow(int delta);
    void compareCurrentRow();
    void openFile();
    void saveAs();
    void exportCsv();
    void exportPdf();
    void printPlate();
    void showFileError(const QString& text, const PlateFileError& error,
                       const QString& kind = QStringLiteral("餐盘"));

    FoodLookup m_lookup;
    PlateFiles m_files;
    FoodUnits m_units;
    DailyTargets m_targets;
    Plate m_plate;
    QList<std::optional<FoodValues>> m_foods;
    // By category and name: either may hold any character.
    QHash<std::pair<QString, QString>, std::optional<FoodValues>> m_knownFoods;
    bool m_saveFailed = false;

    ReferenceChooser* m_referenceChooser = nullptr;
    QLabel* m_referenceLabel = nullptr;
    QTableWidget* m_rows = nullptr;
    QTableWidget* m_totals = nullptr;
    QLabel* m_summary = nullptr;
};

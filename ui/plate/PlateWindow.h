// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "plate/DailyReferences.h"
#include "plate/Plate.h"

#include <QWidget>

class QLabel;
class QPushButton;
class PlateRowsModel;
class PlateTotalsModel;
class QTableView;
class MealPlate;
class ReferenceChooser;
class UserTargets;
class UserUnits;
struct PlateFileError;
struct PlateReport;
struct UserDataError;

/// 我的餐盘: the foods the user eats, their amounts, and the totals against a daily reference. A
/// top-level window beside the main window, a view of the current plate, the targets and the units.
class PlateWindow : public QWidget
{
    Q_OBJECT

public:
    PlateWindow(MealPlate& plate, UserTargets& targets, UserUnits& units, QWidget* parent);
    /// An amount or target still being typed is dropped, as Escape drops it.
    ~PlateWindow() override;

    /// Makes the last row current (a food just added).
    void showLastRow();
    /// The plate as shown.
    const Plate& plate() const;
    /// The reference the shares are of.
    DailyReference reference() const;
    /// The plate as printed and exported: what the window's tables show.
    PlateReport report() const;
    /// Where the food table's data come from, as printed pages say it.
    void setDataSource(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// The user asked to compare the current row's food at its edible grams (100 when they are unknown).
    void compareRequested(const FoodKey& food, double edibleGrams);
    /// The user asked to keep the plate's foods as a dish.
    void dishRequested();

private:
    void build();
    void showTotals();
    void showLabels();
    /// The reference's name, which of its amounts are limits and which targets.
    static QString referenceText(DailyReference reference);
    void chooseReference();
    /// Says why a change was not stored; true when it was.
    bool stored(const QString& what, const UserDataError& error);
    int currentRow() const;
    void setCurrentCell(int row, int column);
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

    MealPlate& m_plate;
    UserTargets& m_targets;
    PlateRowsModel* m_rowsModel = nullptr;
    PlateTotalsModel* m_totalsModel = nullptr;

    ReferenceChooser* m_referenceChooser = nullptr;
    QLabel* m_referenceLabel = nullptr;
    QLabel* m_energyShares = nullptr;
    QTableView* m_rows = nullptr;
    QTableView* m_totals = nullptr;
    QLabel* m_summary = nullptr;
    QString m_dataSource;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "plate/DailyReferences.h"
#include "plate/Meals.h"
#include "plate/Plate.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class PlateRowsModel;
class PlateTotalsModel;
class QTableView;
class Diary;
class DiaryDay;
class FoodCatalogue;
class FoodSearchBox;
class MealPlate;
class ReferenceChooser;
class UserTargets;
class UserUnits;
class UserPagoda;
class PagodaModel;
struct PlateFileError;
struct PlateReport;
struct UserDataError;

/// 我的餐盘: a day of meals (早餐, 午餐, 晚餐, 加餐), the foods of each with their amounts, and the
/// totals of a meal or the day against a daily reference. A top-level window beside the main window, a
/// view of the day kept, the diary, the targets and the units.
class PlateWindow : public QWidget
{
    Q_OBJECT

public:
    PlateWindow(DiaryDay& day, Diary& diary, const FoodCatalogue& catalogue, UserTargets& targets,
                UserUnits& units, const UserPagoda& pagoda, QWidget* parent);
    /// An amount or target still being typed is dropped, as Escape drops it.
    ~PlateWindow() override;

    /// Makes the current meal's last row current (a food just added).
    void showLastRow();
    /// The day's foods as shown, meal after meal.
    const Plate& plate() const;
    /// The reference the shares are of.
    DailyReference reference() const;
    /// The day as printed and exported: what the window's tables show.
    PlateReport report() const;
    /// Where the food table's data come from, as printed pages say it.
    void setDataSource(const QString& text);

    /// The object name of a meal's table: "breakfastRows", "lunchRows", "dinnerRows", "snackRows".
    static QString rowsName(Meal meal);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// The user asked to compare the current row's food at its edible grams (100 when they are unknown).
    void compareRequested(const FoodKey& food, double edibleGrams);
    /// The user asked to keep the current meal's foods as a dish.
    void dishRequested();
    /// The user asked for the days behind the day shown.
    void periodRequested();

private:
    struct MealView
    {
        Meal meal;
        PlateRowsModel* model = nullptr;
        QTableView* rows = nullptr;
        QLabel* label = nullptr;
    };

    void build();
    QWidget* buildMeal(MealView& view);
    void showDay();
    void showTotals();
    void showLabels();
    void showMealLabels();
    void markRecordedDays();
    /// The reference's name, which of its amounts are limits and which targets.
    static QString referenceText(DailyReference reference);
    void chooseReference();
    /// Says why a change was not stored; true when it was.
    bool stored(const QString& what, const UserDataError& error);
    MealView& active();
    const MealView& active() const;
    MealPlate& activePlate() const;
    void setActive(Meal meal);
    int currentRow() const;
    void setCurrentCell(int row, int column);
    void addFood(const FoodKey& food);
    void removeCurrentRow();
    void moveCurrentRow(int delta);
    void moveCurrentRowTo(Meal meal);
    void compareCurrentRow();
    void copyMeal();
    void copyDay();
    void openFile();
    void saveAs();
    void exportCsv();
    void exportPdf();
    void printPlate();
    void showStatus(const QString& text);
    void showFileError(const QString& text, const PlateFileError& error,
                       const QString& kind = QStringLiteral("餐盘"));

    DiaryDay& m_day;
    Diary& m_diary;
    const FoodCatalogue& m_catalogue;
    UserTargets& m_targets;
    const UserPagoda& m_pagoda;
    std::array<MealView, Meals::count> m_meals;
    Meal m_active;
    PlateTotalsModel* m_totalsModel = nullptr;
    PagodaModel* m_pagodaModel = nullptr;
    ReferenceChooser* m_referenceChooser = nullptr;
    QDateEdit* m_dayEdit = nullptr;
    FoodSearchBox* m_search = nullptr;
    QComboBox* m_mealChooser = nullptr;
    QComboBox* m_totalsScope = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_referenceLabel = nullptr;
    QLabel* m_energyShares = nullptr;
    QTableView* m_totals = nullptr;
    QTableView* m_pagodaTable = nullptr;
    QString m_dataSource;
    QDate m_markedMonth;
};

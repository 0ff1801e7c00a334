// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Comparison.h"

#include <QWidget>

class CompareChart;
class FoodCatalogue;
class CompareModel;
class QComboBox;
class QLabel;
class FoodSearchBox;
class QPushButton;
class QTableView;
class ReferenceChooser;
class UserTargets;
struct BasisChoice;

/// 食物对比: two to four foods side by side, every nutrient a row and every food a column, per 100 g, per
/// the amount chosen for each food or per 100 kcal, the best value of each row marked; and a chart of
/// their shares of a daily reference. A top-level window beside the main window; what it compares is
/// not kept.
class CompareWindow : public QWidget
{
    Q_OBJECT

public:
    /// Foods are looked up and found in catalogue; the reference and the user's own targets come from
    /// targets, which the plate shares.
    CompareWindow(const FoodCatalogue& catalogue, const UserTargets& targets, QWidget* parent);
    /// An amount still being typed is dropped, as Escape drops it.
    ~CompareWindow() override;

    /// Takes the user's chosen reference and own targets; the chooser starts at that reference.
    void loadTargets();
    /// Adds a food at this many edible grams as the last column and makes it current. A food already
    /// compared is made current; a fifth food, or one the database lacks, is refused with a message.
    /// True when the food is now compared.
    bool addFood(const FoodKey& food, double grams = 100);
    /// Adds a food of the food table.
    bool addFood(const QString& category, const QString& name, double grams = 100)
    {
        return addFood(FoodKey{category, name}, grams);
    }
    /// The foods compared, in their columns' order.
    const QList<ComparedFood>& foods() const;
    ComparisonBasis basis() const;
    /// The chart of the shares.
    CompareChart* chart() const { return m_chart; }

private:
    void build();
    void refresh();
    void layOutTable();
    void fillChart();
    void removeCurrentFood();
    void copyChart();
    void exportChart(bool svg);
    const BasisChoice& chosenBasis() const;

    const FoodCatalogue& m_catalogue;
    const UserTargets& m_userTargets;
    CompareModel* m_model = nullptr;

    FoodSearchBox* m_search = nullptr;
    QComboBox* m_basisChooser = nullptr;
    ReferenceChooser* m_referenceChooser = nullptr;
    QLabel* m_referenceName = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_valuesTitle = nullptr;
    QTableView* m_table = nullptr;
    CompareChart* m_chart = nullptr;
    QList<QPushButton*> m_chartButtons;
};

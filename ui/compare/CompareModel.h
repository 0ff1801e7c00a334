// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Comparison.h"
#include "plate/DailyTargets.h"

#include <QAbstractTableModel>
#include <QList>

/// The comparison as a table: the amount of each food, then a row per nutrient (energy twice, in kJ and
/// in kcal), the nutrient's caption and unit in the first two columns and each food's value on the
/// chosen basis in a column of its own, the best of a row starred and bold. Every value comes from
/// Comparison; the amounts are edited here, in edible grams.
class CompareModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NutrientColumn,
        UnitColumn,
        FirstFoodColumn,
    };
    static constexpr int AmountRow = 0;
    static constexpr int FirstNutrientRow = 1;

    explicit CompareModel(QObject* parent);

    const QList<ComparedFood>& foods() const { return m_foods; }
    /// Adds a food as the last column.
    void addFood(const ComparedFood& food);
    void removeFood(int food);
    ComparisonBasis basis() const { return m_basis; }
    void setBasis(ComparisonBasis basis);
    const DailyTargets& targets() const { return m_targets; }
    void setTargets(const DailyTargets& targets);
    /// The foods' shares of a daily reference, on the current basis, from the targets.
    QList<ComparisonShares> shares(DailyReference reference) const;

    static int foodColumn(int food) { return FirstFoodColumn + food; }
    /// The food of a column; -1 for the nutrients' own columns and past the last food.
    int foodAt(int column) const;
    /// The label foods are named by in the window's messages and the chart: "name（category）".
    static QString foodLabel(const ComparedFood& food);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Takes a food's amount, 0 to NumberDelegate::maximum grams; anything else is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    /// The foods, their amounts, the basis or the targets changed: what the chart draws is stale.
    void comparisonChanged();
    /// An amount typed was more than a food's amount may be: the message says why.
    void amountRefused(const QString& message);

private:
    QVariant amountData(int food, int role) const;
    QVariant valueData(int row, int food, int role) const;
    void valuesChanged();

    QList<ComparisonRow> m_rows;
    void listNutrients();
    QList<ComparedFood> m_foods;
    ComparisonBasis m_basis = ComparisonBasis::Per100Grams;
    DailyTargets m_targets;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Plate.h"

#include <QAbstractTableModel>

#include <optional>

class FoodCatalogue;

/// A dish's ingredients being edited, a row each as the plate's rows: the food (marked missing when the
/// catalogue does not hold it), the amount, the unit, 毛重 or 净重, and the edible grams.
class DishIngredientsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        FoodColumn,
        AmountColumn,
        UnitColumn,
        BasisColumn,
        EdibleColumn,
        ColumnCount
    };

    DishIngredientsModel(const FoodCatalogue& catalogue, QObject* parent);

    const Plate& ingredients() const { return m_ingredients; }
    /// What the catalogue holds for each ingredient, row for row.
    const QList<std::optional<FoodValues>>& values() const { return m_values; }
    void setIngredients(const Plate& ingredients);
    /// Adds 100 g of the food's edible part as the last row.
    void add(const FoodKey& food);
    void remove(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Takes an amount (0 to 1,000,000 g in all), a unit ("g", "个=50", "份" of a food with servings) or
    /// 毛重/净重; anything else is refused and rejected() says why.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void rejected(const QString& reason);
    void ingredientsChanged();

private:
    void changed(int row);

    const FoodCatalogue& m_catalogue;
    Plate m_ingredients;
    QList<std::optional<FoodValues>> m_values;
};

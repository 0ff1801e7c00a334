// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"

#include <QAbstractTableModel>

class FoodCatalogue;
class UserFoods;

/// The own foods, then the dishes, a row each: what it is (自建 or 菜谱), its category and name, its
/// energy per 100 g, its serving and a note (how its label is printed; a dish's ingredients, the missing
/// ones, whether its values are lower bounds).
class UserFoodsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        KindColumn,
        CategoryColumn,
        NameColumn,
        EnergyColumn,
        ServingColumn,
        NoteColumn,
        ColumnCount
    };

    UserFoodsModel(const UserFoods& foods, const FoodCatalogue& catalogue, QObject* parent);

    /// The food of a row; empty past the last.
    std::optional<FoodKey> foodAt(int row) const;
    /// The row of a food; -1 when it is not listed.
    int rowOf(const FoodKey& food) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const UserFoods& m_foods;
    const FoodCatalogue& m_catalogue;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/OwnFood.h"

#include <QAbstractTableModel>

/// A label being typed: a row per nutrient the program knows, the amount as printed (empty: not on the
/// label, unknown) and its unit, and what that gives per 100 g.
class OwnFoodLabelModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NutrientColumn,
        AmountColumn,
        UnitColumn,
        Per100GramsColumn,
        ColumnCount
    };

    explicit OwnFoodLabelModel(QObject* parent);

    /// Shows a food's label rows; what it is of (basis, grams) is taken from it too.
    void setFood(const OwnFood& food);
    /// What the label is of changed: the values per 100 g follow.
    void setBasis(LabelBasis basis, std::optional<double> grams);
    /// The rows typed, as a food's label values.
    QList<LabelValue> values() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Takes an amount (a number not below 0, or empty for unknown) or a unit the nutrient may be
    /// printed in; anything else is refused and rejected() says why.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void rejected(const QString& reason);
    /// A row's amount or unit changed.
    void labelChanged();

private:
    struct Row
    {
        std::optional<double> amount;
        QString unit;
    };
    OwnFood current() const;

    QList<Row> m_rows;
    LabelBasis m_basis = LabelBasis::Per100Grams;
    std::optional<double> m_grams;
    FoodValues m_per100;
};

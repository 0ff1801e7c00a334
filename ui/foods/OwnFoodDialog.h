// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/OwnFood.h"

#include <QDialog>

#include <optional>

class OwnFoodLabelModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class UserFoods;

/// 自建食物: a food typed from its package's nutrition label as printed, per 100 g, per 100 ml or per
/// serving, with its name, category, other names, pagoda group and edible portion. Saving checks the label
/// as the food table's foods are checked: an error keeps the form open, saying what is wrong; a warning
/// (energy off its parts) asks first.
class OwnFoodDialog : public QDialog
{
    Q_OBJECT

public:
    /// Edits food; replacing names the stored food it replaces, none for a new one.
    OwnFoodDialog(UserFoods& foods, const OwnFood& food, std::optional<FoodKey> replacing, QWidget* parent);

    /// The food as the form shows it now.
    OwnFood food() const;
    /// Checks and stores the food; true when it was stored (then the form closes).
    bool save();
    /// Closes the form; with changes not saved, after asking.
    void reject() override;

signals:
    void saved(const FoodKey& food);

private:
    void build(const OwnFood& food);
    void basisChanged();
    void showCheck();

    UserFoods& m_foods;
    std::optional<FoodKey> m_replacing;
    OwnFood m_shown;
    bool m_saved = false;
    OwnFoodLabelModel* m_label = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_otherNames = nullptr;
    QComboBox* m_pagoda = nullptr;
    QLineEdit* m_edible = nullptr;
    QComboBox* m_basis = nullptr;
    QLineEdit* m_basisGrams = nullptr;
    QLabel* m_basisGramsLabel = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_check = nullptr;
};

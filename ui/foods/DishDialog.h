// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Dish.h"

#include <QDialog>

#include <optional>

class DishIngredientsModel;
class FoodCatalogue;
class QComboBox;
class QLabel;
class QLineEdit;
class FoodHitsModel;
class QListView;
class QModelIndex;
class QSpinBox;
class QTableView;
class UserFoods;

/// 菜谱: a dish's ingredients (table foods, own foods, other dishes) with their amounts as the plate's rows
/// have them, the weight of the finished dish and its servings; its values per 100 g and per serving are
/// worked out as it is edited, saying that what cooking loses is not counted.
class DishDialog : public QDialog
{
    Q_OBJECT

public:
    /// Edits dish; replacing names the stored dish it replaces, none for a new one. Ingredients are found
    /// and looked up in catalogue.
    DishDialog(UserFoods& foods, const FoodCatalogue& catalogue, const Dish& dish,
               std::optional<FoodKey> replacing, QWidget* parent);

    /// The dish as the form shows it now.
    Dish dish() const;
    /// What the dish gives, as the form shows it now.
    DishValues values() const;
    /// Stores the dish; true when it was stored (then the form closes).
    bool save();
    /// Closes the form; with changes not saved, after asking.
    void reject() override;

signals:
    void saved(const FoodKey& dish);

protected:
    /// Enter searches in the search box and adds in its hits, and never closes the form: 保存 does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build(const Dish& dish);
    void search();
    void addHit(const QModelIndex& index);
    void removeCurrent();
    void showValues();

    UserFoods& m_foods;
    const FoodCatalogue& m_catalogue;
    std::optional<FoodKey> m_replacing;
    Dish m_shown;
    bool m_saved = false;
    DishIngredientsModel* m_model = nullptr;
    FoodHitsModel* m_hitsModel = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_otherNames = nullptr;
    QSpinBox* m_servings = nullptr;
    QLineEdit* m_finished = nullptr;
    QLineEdit* m_searchText = nullptr;
    QListView* m_hits = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_values = nullptr;
};

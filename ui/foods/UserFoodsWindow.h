// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"

#include <QPointer>
#include <QWidget>

class DiaryDay;
class DishDialog;
class FoodCatalogue;
class FoodLists;
class OwnFoodDialog;
class QLabel;
class QTableView;
class UserFoods;
class UserFoodsModel;
struct Dish;
struct OwnFood;

/// 我的食物和菜谱: the user's own foods and dishes, to make, edit, copy and delete, put on the plate or
/// compare. A top-level window beside the main window, a view of the own foods and dishes.
class UserFoodsWindow : public QWidget
{
    Q_OBJECT

public:
    /// Values are looked up in catalogue, which answers for own foods and dishes.
    UserFoodsWindow(UserFoods& foods, const FoodCatalogue& catalogue, DiaryDay& day, FoodLists& lists,
                    QWidget* parent);
    ~UserFoodsWindow() override;

    /// Makes the food's row current.
    void showFood(const FoodKey& food);
    /// The food of the current row; empty when none is.
    std::optional<FoodKey> currentFood() const;
    /// The forms open, if any.
    OwnFoodDialog* ownFoodForm() const;
    DishDialog* dishForm() const;

    void newOwnFood();
    void newDish();
    /// A new dish of the plate's foods, as the plate holds them.
    void dishFromPlate();
    void editCurrent();
    void copyCurrent();
    void deleteCurrent();
    void addCurrentToPlate();
    void compareCurrent();
    /// Stars the current food or dish (收藏), or takes its star away.
    void starCurrent();
    /// Writes every own food and dish to a file the user chooses.
    void exportFoods();
    /// Reads own foods and dishes from a file the user chooses, asking first what to do with those whose
    /// names the user's own have.
    void importFoods();

signals:
    /// The user asked to compare a food at 100 g.
    void compareRequested(const FoodKey& food, double edibleGrams);
    /// A food was put on the plate.
    void addedToPlate();

private:
    void build();
    void openOwnFood(const OwnFood& food, std::optional<FoodKey> replacing);
    void openDish(const Dish& dish, std::optional<FoodKey> replacing);

    UserFoods& m_foods;
    const FoodCatalogue& m_catalogue;
    DiaryDay& m_day;
    FoodLists& m_lists;
    UserFoodsModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_status = nullptr;
    QPointer<OwnFoodDialog> m_ownFoodForm;
    QPointer<DishDialog> m_dishForm;
};

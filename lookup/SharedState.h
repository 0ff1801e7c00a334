// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

/// What the food list shows.
enum class FoodListMode
{
    CategoryFoods = 0, ///< the foods of one category
    SearchHits = 1,    ///< the hits of a name search
};

/// The values the lookup handlers share for the whole run.
struct SharedState
{
    FoodListMode SearchMode = FoodListMode::CategoryFoods;
    /// The food table whose foods are listed or whose food is being looked up.
    QString CurrentCategory;
    /// In search mode, the food table of each row of the food list, row for row.
    QStringList ResultCategories;
    /// The food whose details were last asked for from the food list.
    QString CurrentFood;

    /// Releases the texts and the list; the program's shutdown runs it once.
    void release();
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/FoodHistory.h"

#include <QWidget>

#include <functional>

class QListWidget;
class QTabWidget;

/// 最近与收藏: the foods looked at last and the starred foods, each a list. Enter or a double-click shows
/// the food in the main window; Delete takes it off the list. A food the database no longer holds is
/// marked and can only be taken off.
class FoodHistoryWindow : public QWidget
{
    Q_OBJECT

public:
    enum class List
    {
        Recent,
        Starred,
    };

    /// exists tells whether the database holds a food.
    FoodHistoryWindow(std::function<bool(const FoodKey&)> exists, QWidget* parent);

    /// Shows the lists, the one given in front with its first food current.
    void showList(List list, const FoodHistory& history);
    /// Fills the lists anew, keeping the one in front.
    void setHistory(const FoodHistory& history);

signals:
    void foodChosen(const FoodKey& food);
    void removeRequested(FoodHistoryWindow::List list, const FoodKey& food);

private:
    QListWidget* currentList() const;
    void chooseCurrent();
    void removeCurrent();

    std::function<bool(const FoodKey&)> m_exists;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_recent = nullptr;
    QListWidget* m_starred = nullptr;
};

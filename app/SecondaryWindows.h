// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "ui/history/FoodHistoryWindow.h"

#include <QPointer>

class CompareWindow;
class DiaryDay;
class Diary;
class FoodCatalogue;
class FoodLists;
class HistoryActions;
class MainWindow;
class PlateWindow;
class UserTargets;
class UserFoods;
class UserPagoda;
class UserFoodsWindow;
class PeriodWindow;
class UserUnits;

/// The windows beside the main window: the plate (a day of meals), the period, the comparison, the recent
/// and starred foods, the own foods and dishes. Each is
/// made the first time it is asked for, stays until the program ends, and is a view of the user's things.
class SecondaryWindows
{
public:
    /// What the windows show and do; all of it outlives this object.
    struct Parts
    {
        MainWindow& main;
        DiaryDay& day;
        Diary& diary;
        UserTargets& targets;
        UserUnits& units;
        FoodLists& lists;
        const FoodCatalogue& catalogue;
        HistoryActions& history;
        UserFoods& foods;
        const UserPagoda& pagoda;
    };

    explicit SecondaryWindows(Parts parts) : m_parts(parts) {}
    /// Closes the windows, before the things they show go.
    ~SecondaryWindows();
    SecondaryWindows(const SecondaryWindows&) = delete;
    SecondaryWindows& operator=(const SecondaryWindows&) = delete;

    /// The windows; null until first shown.
    PlateWindow* plate() const;
    CompareWindow* compare() const;
    FoodHistoryWindow* history() const { return m_history; }
    UserFoodsWindow* userFoods() const;
    PeriodWindow* period() const;

    /// Shows the plate window, its last row current when lastRow is set (a food just added).
    void showPlate(bool lastRow = false);
    /// Shows the compare window; it starts at the plate's reference when it was hidden.
    void showCompare();
    /// Shows the compare window with a food added at this many edible grams.
    void compareFood(const FoodKey& food, double edibleGrams);
    /// Shows the lists with one of them in front.
    void showHistory(FoodHistoryWindow::List list);
    /// Shows the own foods and dishes, with this one current when it is given.
    void showUserFoods(const std::optional<FoodKey>& food = std::nullopt);
    /// Shows the period window: the 7 days up to the day the plate shows.
    void showPeriod();

private:
    Parts m_parts;
    QPointer<PlateWindow> m_plate;
    QPointer<CompareWindow> m_compare;
    QPointer<FoodHistoryWindow> m_history;
    QPointer<UserFoodsWindow> m_userFoods;
    QPointer<PeriodWindow> m_period;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/LookupHandlers.h"
#include "lookup/SharedState.h"
#include "userdata/LegacyImport.h"
#include "userdata/UserDatabase.h"

#include <QDateTime>

#include <memory>

class CompareActions;
class Diary;
class DiaryDay;
class FoodValueLookup;
class UserPagoda;
class Database;
class DatabaseCatalogue;
class FoodLists;
class HistoryActions;
class MainWindow;
class NutrientTips;
class PlateActions;
class QuitGuard;
class SecondaryWindows;
class SkinEngine;
class UserFoodCatalogue;
class UserFoods;
class UserFoodsActions;
class UserTargets;
class UserUnits;

/// Where the user's things are kept.
struct UserPaths
{
    /// The user database.
    QString database;
    /// The files earlier versions kept the user's things in, imported once.
    LegacyFiles legacy;

    /// The user's folders: the database and the current plate in the data folder, the other old files in
    /// the config folder.
    static UserPaths standard();
    /// Everything in one folder (the tests' and benchmarks' own).
    static UserPaths inFolder(const QString& folder);
};

/// The whole program: the food table, the user's things, the windows and what the user's actions do,
/// built once in the order they need each other. The program and its tests build it the same way.
class Program
{
public:
    /// Builds everything; the food table in files is opened ahead when openAhead is set (else the tests
    /// give the database its tables before start()).
    /// The time it is now, the clock's when invalid, chooses the default daily reference (the label's NRV
    /// in force that day), the day the plate shows and the meal foods go to.
    Program(LookupFiles files, UserPaths paths, bool openAhead = true, const QDateTime& now = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Ends the main window's creation (the food table opens, the choosers fill), says what went wrong
    /// with the user database or its import, and shows the main window.
    void start();

    SharedState& state() { return m_state; }
    Database& database() { return *m_database; }
    MainWindow& window() { return *m_window; }
    LookupHandlers& handlers() { return *m_handlers; }
    UserDatabase& userDatabase() { return *m_userDatabase; }
    DiaryDay& day() { return *m_day; }
    Diary& diary() { return *m_diary; }
    UserTargets& targets() { return *m_targets; }
    UserUnits& units() { return *m_units; }
    FoodLists& lists() { return *m_lists; }
    UserFoods& userFoods() { return *m_userFoods; }
    /// Where the windows beside the main window ask for foods: the table's, own foods and dishes.
    const UserFoodCatalogue& catalogue() const { return *m_userCatalogue; }
    PlateActions& plateActions() { return *m_plateActions; }
    HistoryActions& historyActions() { return *m_historyActions; }
    CompareActions& compareActions() { return *m_compareActions; }
    /// The windows beside the main window.
    SecondaryWindows& windows() { return *m_windows; }
    /// What the import of the old files did.
    const LegacyImportResult& importResult() const { return m_import; }
    /// The pagoda group of each food of the food table, read from the program folder, and why not, if so.
    const PagodaMap::Loaded& pagoda() const { return m_pagoda; }

private:
    SharedState m_state;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<SkinEngine> m_skin;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<LookupHandlers> m_handlers;
    std::unique_ptr<DatabaseCatalogue> m_catalogue;
    std::unique_ptr<UserDatabase> m_userDatabase;
    LegacyImportResult m_import;
    PagodaMap::Loaded m_pagoda;
    std::unique_ptr<FoodValueLookup> m_values;
    std::unique_ptr<DiaryDay> m_day;
    std::unique_ptr<Diary> m_diary;
    std::unique_ptr<UserTargets> m_targets;
    std::unique_ptr<UserUnits> m_units;
    std::unique_ptr<FoodLists> m_lists;
    std::unique_ptr<UserFoods> m_userFoods;
    std::unique_ptr<UserFoodCatalogue> m_userCatalogue;
    std::unique_ptr<UserPagoda> m_userPagoda;
    std::unique_ptr<UserFoodsActions> m_userFoodsActions;
    bool m_tableOpen = false;
    std::unique_ptr<PlateActions> m_plateActions;
    std::unique_ptr<HistoryActions> m_historyActions;
    std::unique_ptr<NutrientTips> m_tips;
    std::unique_ptr<CompareActions> m_compareActions;
    std::unique_ptr<SecondaryWindows> m_windows;
    std::unique_ptr<QuitGuard> m_quitGuard;
};

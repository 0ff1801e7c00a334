// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/DataExport.h"
#include "plate/FoodHistory.h"
#include "ui/history/FoodHistoryWindow.h"

#include <QObject>
#include <QPointer>

class Database;
class FoodLists;
class LookupHandlers;
class MainWindow;
struct UserDataError;

/// The foods the user comes back to: every food the details show goes first on the recent list (the last
/// 50); Ctrl+B stars the shown food; Ctrl+H shows the recent foods and Ctrl+Shift+B the starred ones, as
/// do the details panel's and the food list's right-click menus.
class HistoryActions : public QObject
{
    Q_OBJECT

public:
    HistoryActions(MainWindow& window, LookupHandlers& handlers, Database& database, FoodLists& lists);
    /// Closes the window.
    ~HistoryActions() override;

    const FoodHistory& history() const;
    /// Stars the food the details show, or takes its star away.
    void toggleStar();
    /// Shows the lists with one of them in front.
    void showList(FoodHistoryWindow::List list);
    /// The lists' window; null until it is first shown.
    FoodHistoryWindow* window() const { return m_historyWindow; }

private:
    void noteShown(const QString& category, const QString& food);
    void extendMenu(DataExport::Menu which, QMenu* menu);
    void remove(FoodHistoryWindow::List list, const FoodKey& food);
    void choose(const FoodKey& food);
    void showChanges();
    /// Says at once why a change the user made was not stored.
    void userChange(const UserDataError& error);
    bool exists(const FoodKey& food) const;

    MainWindow& m_window;
    LookupHandlers& m_handlers;
    Database& m_database;
    FoodLists& m_lists;
    QString m_saveFailure; // said when the user next acts on the lists
    QPointer<FoodHistoryWindow> m_historyWindow;
};

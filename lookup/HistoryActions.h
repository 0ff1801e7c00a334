// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/DataExport.h"
#include "plate/FoodHistory.h"
#include "ui/history/FoodHistoryWindow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class Database;
class LookupHandlers;
class MainWindow;

/// The foods the user comes back to: every food the details show goes first on the recent list (the last
/// 50); Ctrl+B stars the shown food; Ctrl+H shows the recent foods and Ctrl+Shift+B the starred ones, as
/// do the details panel's and the food list's right-click menus. Kept in a file of the user's.
class HistoryActions : public QObject
{
    Q_OBJECT

public:
    HistoryActions(MainWindow& window, LookupHandlers& handlers, Database& database, QString historyFile);
    /// Writes what is not written yet and closes the window.
    ~HistoryActions() override;

    const FoodHistory& history() const { return m_history; }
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
    enum class Change
    {
        Background, ///< a food shown: written after a pause, a failure said later
        UserAction, ///< a star or a removal: written at once, a failure said at once
    };
    void changed(Change change);
    void save();
    bool exists(const FoodKey& food) const;

    MainWindow& m_window;
    LookupHandlers& m_handlers;
    Database& m_database;
    QString m_historyFile;
    FoodHistory m_history;
    QString m_loadFailure; // said when the lists are first shown
    QString m_saveFailure; // said when the user next acts on the lists
    QTimer m_saveTimer;
    QPointer<FoodHistoryWindow> m_historyWindow;
};

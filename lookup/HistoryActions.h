// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/DataExport.h"
#include "plate/FoodHistory.h"
#include "ui/history/FoodHistoryWindow.h"

#include <QObject>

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
    HistoryActions(MainWindow& window, LookupHandlers& handlers, FoodLists& lists);

    const FoodHistory& history() const;
    /// Stars the food the details show, or takes its star away.
    void toggleStar();
    /// Asks for the lists with one of them in front; then says why a food shown was not kept, if it was not.
    void showList(FoodHistoryWindow::List list);
    /// Shows a food of the lists in the main window as picking it in the lists does.
    void choose(const FoodKey& food);
    /// Takes a food off a list.
    void remove(FoodHistoryWindow::List list, const FoodKey& food);

signals:
    /// The user asked for the lists' window with a list in front.
    void listRequested(FoodHistoryWindow::List list);
    /// The user chose an own food or a dish of the lists: the main window shows only the food table's.
    void userFoodChosen(const FoodKey& food);

private:
    void noteShown(const QString& category, const QString& food);
    void extendMenu(DataExport::Menu which, QMenu* menu);
    /// Says at once why a change the user made was not stored.
    void userChange(const UserDataError& error);

    MainWindow& m_window;
    LookupHandlers& m_handlers;
    FoodLists& m_lists;
    QString m_saveFailure; // said when the user next acts on the lists
};

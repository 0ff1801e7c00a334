// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/TextTable.h"

#include <QObject>
#include <QString>
#include <QStringList>

class ListBox;
class MainWindow;
class QAction;
class QMenu;
class QPoint;
class ReportList;
struct SharedState;

/// Takes the numbers out of the window: the shown food as text, the ranking and the food list as
/// tab-separated text or as a CSV file, from right-click menus and Ctrl+C. Values are copied exactly as
/// the window shows them; the text is made by TextTable, so a cell stays one field (a tab or line
/// break in it becomes a blank in the copied text and is kept, quoted, in the CSV file). Every menu
/// ends in 数据来源, the credit the bundled data's licence asks for.
class DataExport : public QObject
{
    Q_OBJECT

public:
    /// The right-click menus others may add entries to.
    enum class Menu
    {
        Details,
        FoodList,
        Ranking,
    };
    Q_ENUM(Menu)

    /// The places in those menus where others put their entries, in the menus' order; entries put at
    /// one place keep the order they were put there in.
    enum class MenuAnchor
    {
        Food,    ///< after a separator: what takes the menu's food elsewhere (加入餐盘, 加入对比)
        Open,    ///< right after: the window they go to (打开餐盘)
        History, ///< after a separator: the user's lists of foods (收藏, 最近查看…, 收藏夹…)
        End,     ///< last, after the lists, with no separator of its own (打开对比)
    };

    /// Puts the action, made for the menu, at the anchor of a menu being opened (from menuOpening). The
    /// places follow the entries the menu had when the first action was put at one.
    static void insertAt(QMenu* menu, MenuAnchor anchor, QAction* action);

    /// The food list's rows come from the tables the shared state names (one category, or a search).
    DataExport(MainWindow& window, const SharedState& state);

    /// The details panel now shows this food, with this edible portion as shown.
    /// further: the values of the nutrients the main window does not show, for those the food's table
    /// has, as (index into Nutrients::all(), text); copied and exported after the 24.
    void setShownFood(const QString& category, const QString& food, const QString& portion,
                      const QList<std::pair<std::size_t, QString>>& further = {});

    /// The shown food: name, category, edible portion, then one "nutrient<TAB>value unit" line each.
    QString detailsText() const;
    /// The ranking as TSV with a header: only the selected row when one is, else every row.
    QString rankingText(bool allRows) const;
    /// The food list as TSV with a header: every row.
    QString foodListText() const;

    /// True once the details panel shows a food.
    bool hasShownFood() const { return m_foodShown; }
    /// The category of the food the details panel shows.
    QString shownCategory() const { return m_category; }
    /// The name of the food the details panel shows.
    QString shownFood() const { return m_food; }

signals:
    /// A right-click menu is about to open; entries added to it now are shown with its own.
    void menuOpening(DataExport::Menu which, QMenu* menu);

private:
    void showWindowMenu(const QPoint& position);
    void showRankingMenu(const QPoint& position);
    void showFoodListMenu(const QPoint& position);
    void copyShortcut();
    TextTable::Rows detailsRows() const;
    TextTable::Rows rankingRows(bool allRows) const;
    TextTable::Rows foodListRows() const;
    void exportCsv(const QString& suggestedName, const TextTable::Rows& rows);

    MainWindow& m_window;
    const SharedState& m_state;
    ReportList* m_rankingList;
    ListBox* m_foodList;
    QString m_category;
    QString m_food;
    QString m_portion;
    QList<std::pair<std::size_t, QString>> m_further;
    bool m_foodShown = false;
};

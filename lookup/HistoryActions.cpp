// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/HistoryActions.h"

#include "lookup/LookupHandlers.h"
#include "ui/common/Toolkit.h"
#include "ui/common/UserDataText.h"
#include "ui/main/MainWindow.h"
#include "userdata/FoodLists.h"

#include <QApplication>
#include <QMenu>
#include <QShortcut>
#include <QToolTip>

HistoryActions::HistoryActions(MainWindow& window, LookupHandlers& handlers, FoodLists& lists)
    : m_window(window), m_handlers(handlers), m_lists(lists)
{
    connect(&m_handlers, &LookupHandlers::foodShown, this, &HistoryActions::noteShown);
    connect(&m_handlers.dataExport(), &DataExport::menuOpening, this, &HistoryActions::extendMenu);
    const auto shortcut = [this](QKeySequence keys, auto slot) {
        connect(new QShortcut(keys, &m_window), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_B), &HistoryActions::toggleStar);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { showList(FoodHistoryWindow::List::Recent); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B),
             [this] { showList(FoodHistoryWindow::List::Starred); });
}

const FoodHistory& HistoryActions::history() const
{
    return m_lists.history();
}

// A failure is said when the user next acts on the lists: recording what they look at is no reason to
// interrupt them.
void HistoryActions::noteShown(const QString& category, const QString& food)
{
    const UserDataError error = m_lists.noteShown({category, food});
    if (error.ok())
        m_saveFailure.clear();
    else if (error.kind != UserDataError::Kind::Busy)
        m_saveFailure = UserDataText::changeFailed(QStringLiteral("最近查看"), error);
}

void HistoryActions::toggleStar()
{
    DataExport& shown = m_handlers.dataExport();
    if (!shown.hasShownFood())
        return;
    const FoodKey food{shown.shownCategory(), shown.shownFood()};
    const QString label = QStringLiteral("%1（%2）").arg(food.name, food.category);
    const UserDataError error = m_lists.toggleStar(food);
    if (error.kind == UserDataError::Kind::TooManyStarred) {
        Toolkit::messageBox(
            QStringLiteral("最多收藏 %1 种食物；%2 没有收藏。请先在收藏夹（Ctrl+Shift+B）中移除一种。")
                .arg(error.detail, label));
        return;
    }
    userChange(error);
    if (!error.ok())
        return;
    // Said where the user looks, and read by a screen reader as the tooltip appears.
    const QString said = m_lists.isStarred(food)
                             ? QStringLiteral("已收藏 %1（再按 Ctrl+B 取消收藏）").arg(label)
                             : QStringLiteral("已取消收藏 %1").arg(label);
    QWidget* at = QApplication::focusWidget() && m_window.isAncestorOf(QApplication::focusWidget())
                      ? QApplication::focusWidget()
                      : &m_window;
    QToolTip::showText(at->mapToGlobal(at->rect().center()), said, at);
}

void HistoryActions::showList(FoodHistoryWindow::List list)
{
    emit listRequested(list);
    if (!m_saveFailure.isEmpty())
        Toolkit::messageBox(std::exchange(m_saveFailure, QString()));
}

void HistoryActions::extendMenu(DataExport::Menu which, QMenu* menu)
{
    if (which == DataExport::Menu::Ranking)
        return;
    DataExport& shown = m_handlers.dataExport();
    auto* star = new QAction(QStringLiteral("收藏"), menu);
    connect(star, &QAction::triggered, this, &HistoryActions::toggleStar);
    star->setCheckable(true);
    star->setEnabled(shown.hasShownFood());
    star->setChecked(shown.hasShownFood() && m_lists.isStarred({shown.shownCategory(), shown.shownFood()}));
    star->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    DataExport::insertAt(menu, DataExport::MenuAnchor::History, star);
    auto* recent = new QAction(QStringLiteral("最近查看…"), menu);
    connect(recent, &QAction::triggered, this, [this] { showList(FoodHistoryWindow::List::Recent); });
    recent->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    DataExport::insertAt(menu, DataExport::MenuAnchor::History, recent);
    auto* starred = new QAction(QStringLiteral("收藏夹…"), menu);
    connect(starred, &QAction::triggered, this, [this] { showList(FoodHistoryWindow::List::Starred); });
    starred->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    DataExport::insertAt(menu, DataExport::MenuAnchor::History, starred);
}

void HistoryActions::remove(FoodHistoryWindow::List list, const FoodKey& food)
{
    userChange(list == FoodHistoryWindow::List::Starred ? m_lists.removeStar(food)
                                                        : m_lists.removeRecent(food));
}

void HistoryActions::choose(const FoodKey& food)
{
    if (food.source != FoodSource::Table) {
        emit userFoodChosen(food);
        return;
    }
    if (!m_handlers.pickFood(food.category, food.name))
        Toolkit::messageBox(QStringLiteral("当前数据库中没有 %1（%2）。").arg(food.name, food.category));
}

void HistoryActions::userChange(const UserDataError& error)
{
    if (!error.ok() && error.kind != UserDataError::Kind::Refused)
        m_saveFailure = UserDataText::changeFailed(QStringLiteral("收藏"), error);
    if (!m_saveFailure.isEmpty())
        Toolkit::messageBox(std::exchange(m_saveFailure, QString()));
}

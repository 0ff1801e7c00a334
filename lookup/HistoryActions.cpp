// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/HistoryActions.h"

#include "lookup/LookupHandlers.h"
#include "sql/Database.h"
#include "sql/Statements.h"
#include "ui/common/Toolkit.h"
#include "ui/main/MainWindow.h"

#include <QFile>
#include <QMenu>
#include <QShortcut>

namespace {

// Showing foods one after another writes the file once, after a short pause.
constexpr int saveDelayMs = 500;

} // namespace

HistoryActions::HistoryActions(MainWindow& window, LookupHandlers& handlers, Database& database,
                               QString historyFile)
    : m_window(window), m_handlers(handlers), m_database(database), m_historyFile(std::move(historyFile))
{
    PlateFileError error;
    if (std::optional<FoodHistory> history = FoodHistory::load(m_historyFile, &error)) {
        m_history = std::move(*history);
    } else {
        // The damaged file is kept aside, never overwritten unseen.
        const QString aside = m_historyFile + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::copy(m_historyFile, aside);
        m_loadFailure =
            QStringLiteral("最近查看与收藏的文件无法读取，列表从空开始；原文件另存为 %1。").arg(aside);
    }
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &HistoryActions::save);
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

HistoryActions::~HistoryActions()
{
    if (m_saveTimer.isActive())
        save();
    delete m_historyWindow.data();
}

void HistoryActions::noteShown(const QString& category, const QString& food)
{
    m_history.noteShown({category, food});
    changed(Change::Background);
}

void HistoryActions::toggleStar()
{
    DataExport& shown = m_handlers.dataExport();
    if (!shown.hasShownFood())
        return;
    m_history.toggleStar({shown.shownCategory(), shown.shownFood()});
    changed(Change::UserAction);
}

void HistoryActions::showList(FoodHistoryWindow::List list)
{
    if (!m_historyWindow) {
        m_historyWindow =
            new FoodHistoryWindow([this](const FoodKey& food) { return exists(food); }, &m_window);
        connect(m_historyWindow, &FoodHistoryWindow::foodChosen, this, &HistoryActions::choose);
        connect(m_historyWindow, &FoodHistoryWindow::removeRequested, this, &HistoryActions::remove);
    }
    m_historyWindow->showList(list, m_history);
    if (!m_loadFailure.isEmpty())
        Toolkit::messageBox(std::exchange(m_loadFailure, QString()));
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
    star->setChecked(shown.hasShownFood() && m_history.isStarred({shown.shownCategory(), shown.shownFood()}));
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
    if (list == FoodHistoryWindow::List::Starred)
        m_history.removeStar(food);
    else
        m_history.removeRecent(food);
    changed(Change::UserAction);
}

void HistoryActions::choose(const FoodKey& food)
{
    if (!m_handlers.pickFood(food.category, food.name))
        Toolkit::messageBox(QStringLiteral("当前数据库中没有 %1（%2）。").arg(food.name, food.category));
}

void HistoryActions::changed(Change change)
{
    if (m_historyWindow && m_historyWindow->isVisible())
        m_historyWindow->setHistory(m_history);
    if (change == Change::Background) {
        m_saveTimer.start();
        return;
    }
    save();
    if (!m_saveFailure.isEmpty())
        Toolkit::messageBox(std::exchange(m_saveFailure, QString()));
}

// A failure is said when the user next acts on the lists: recording what they look at is no reason to
// interrupt them.
void HistoryActions::save()
{
    m_saveTimer.stop();
    PlateFileError error;
    if (m_history.save(m_historyFile, &error))
        m_saveFailure.clear();
    else
        m_saveFailure = QStringLiteral("最近查看与收藏无法保存到 %1：%2").arg(m_historyFile, error.detail);
}

bool HistoryActions::exists(const FoodKey& food) const
{
    return m_database.query(Statements::oneFood(food.category, food.name)).rowCount() > 0;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/history/FoodHistoryWindow.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int CategoryRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;
constexpr int SourceRole = Qt::UserRole + 2;

QListWidget* makeList(const QString& objectName, const QString& accessibleName, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setAccessibleDescription(QStringLiteral("Enter 在主窗口显示，Delete 从列表中移除"));
    return list;
}

FoodKey keyOf(const QListWidgetItem* item)
{
    return {item->data(CategoryRole).toString(), item->data(NameRole).toString(),
            foodSourceOf(item->data(SourceRole).toInt()).value_or(FoodSource::Table)};
}

} // namespace

FoodHistoryWindow::FoodHistoryWindow(std::function<bool(const FoodKey&)> exists, QWidget* parent)
    : QWidget(parent, Qt::Window), m_exists(std::move(exists))
{
    setObjectName(QStringLiteral("foodHistoryWindow"));
    setWindowTitle(QStringLiteral("最近与收藏"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("historyTabs"));
    m_tabs->setAccessibleName(QStringLiteral("最近查看与收藏"));
    m_recent = makeList(QStringLiteral("recentFoods"), QStringLiteral("最近查看的食物"), m_tabs);
    m_starred = makeList(QStringLiteral("starredFoods"), QStringLiteral("收藏的食物"), m_tabs);
    m_tabs->addTab(m_recent, QStringLiteral("最近查看(&R)"));
    m_tabs->addTab(m_starred, QStringLiteral("收藏(&S)"));
    layout->addWidget(m_tabs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* show = new QPushButton(QStringLiteral("显示(Enter)"), this);
    show->setObjectName(QStringLiteral("showFoodButton"));
    show->setAccessibleName(QStringLiteral("在主窗口显示所选食物"));
    auto* remove = new QPushButton(QStringLiteral("移除(Delete)"), this);
    remove->setObjectName(QStringLiteral("removeFoodButton"));
    remove->setAccessibleName(QStringLiteral("从列表中移除所选食物"));
    buttons->addWidget(show);
    buttons->addWidget(remove);
    layout->addLayout(buttons);

    for (QListWidget* list : {m_recent, m_starred}) {
        connect(list, &QListWidget::itemActivated, this, &FoodHistoryWindow::chooseCurrent);
        auto* del = new QShortcut(QKeySequence::Delete, list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(del, &QShortcut::activated, this, &FoodHistoryWindow::removeCurrent);
    }
    connect(show, &QPushButton::clicked, this, &FoodHistoryWindow::chooseCurrent);
    connect(remove, &QPushButton::clicked, this, &FoodHistoryWindow::removeCurrent);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { currentList()->setFocus(); });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    resize(360, 420);
}

QListWidget* FoodHistoryWindow::currentList() const
{
    return m_tabs->currentIndex() == 1 ? m_starred : m_recent;
}

void FoodHistoryWindow::setHistory(const FoodHistory& history)
{
    for (auto [list, foods] :
         {std::pair{m_recent, &history.recent()}, std::pair{m_starred, &history.starred()}}) {
        // The current food stays current where it moved to; a removed one leaves its row current.
        const QListWidgetItem* current = list->currentItem();
        const FoodKey currentFood = current ? keyOf(current) : FoodKey();
        int row = std::max(0, list->currentRow());
        if (const qsizetype moved = foods->indexOf(currentFood); current && moved >= 0)
            row = int(moved);
        list->clear();
        for (const FoodKey& food : *foods) {
            const bool held = !m_exists || m_exists(food);
            auto* item = new QListWidgetItem(foodLabel(food.category, food.name, food.source) +
                                             (held ? QString() : QStringLiteral(" 数据库中没有")));
            item->setData(CategoryRole, food.category);
            item->setData(NameRole, food.name);
            item->setData(SourceRole, int(food.source));
            if (!held) {
                item->setForeground(QColor(0xc6, 0x28, 0x28));
                item->setToolTip(QStringLiteral("当前数据库中没有这种食物；按 Delete 从列表中移除"));
            }
            list->addItem(item);
        }
        if (list->count() > 0)
            list->setCurrentRow(std::min(row, list->count() - 1));
    }
}

void FoodHistoryWindow::showList(List list, const FoodHistory& history)
{
    setHistory(history);
    m_tabs->setCurrentIndex(list == List::Starred ? 1 : 0);
    QListWidget* shown = currentList();
    if (shown->count() > 0)
        shown->setCurrentRow(0);
    show();
    raise();
    activateWindow();
    shown->setFocus();
}

void FoodHistoryWindow::chooseCurrent()
{
    const QListWidgetItem* item = currentList()->currentItem();
    if (!item)
        return;
    const FoodKey food = keyOf(item);
    if (m_exists && !m_exists(food))
        return;
    emit foodChosen(food);
}

void FoodHistoryWindow::removeCurrent()
{
    const QListWidgetItem* item = currentList()->currentItem();
    if (!item)
        return;
    emit removeRequested(currentList() == m_starred ? List::Starred : List::Recent, keyOf(item));
}

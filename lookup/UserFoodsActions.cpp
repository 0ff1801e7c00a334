// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/UserFoodsActions.h"

#include "ui/main/MainWindow.h"

#include <QMenu>
#include <QShortcut>

namespace {

const QKeySequence OpenKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_M);

} // namespace

UserFoodsActions::UserFoodsActions(MainWindow& window, DataExport& dataExport)
{
    connect(&dataExport, &DataExport::menuOpening, this, &UserFoodsActions::extendMenu);
    auto* open = new QShortcut(OpenKeys, &window);
    connect(open, &QShortcut::activated, this, &UserFoodsActions::openRequested);
}

void UserFoodsActions::extendMenu(DataExport::Menu, QMenu* menu)
{
    auto* open = new QAction(QStringLiteral("我的食物和菜谱…"), menu);
    open->setObjectName(QStringLiteral("openUserFoods"));
    connect(open, &QAction::triggered, this, &UserFoodsActions::openRequested);
    open->setShortcut(OpenKeys);
    DataExport::insertAt(menu, DataExport::MenuAnchor::End, open);
    auto* dish = new QAction(QStringLiteral("把餐盘存为菜谱…"), menu);
    dish->setObjectName(QStringLiteral("dishFromPlate"));
    connect(dish, &QAction::triggered, this, &UserFoodsActions::dishFromPlateRequested);
    DataExport::insertAt(menu, DataExport::MenuAnchor::End, dish);
}

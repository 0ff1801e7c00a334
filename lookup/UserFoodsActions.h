// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/DataExport.h"

#include <QObject>

class MainWindow;

/// Reaches the own foods and dishes from the main window: 我的食物和菜谱… and 把餐盘存为菜谱… at the end of
/// its right-click menus, and Ctrl+Shift+M for the first.
class UserFoodsActions : public QObject
{
    Q_OBJECT

public:
    UserFoodsActions(MainWindow& window, DataExport& dataExport);

signals:
    /// The user asked for the window of own foods and dishes.
    void openRequested();
    /// The user asked for a new dish of the plate's foods.
    void dishFromPlateRequested();

private:
    void extendMenu(DataExport::Menu which, QMenu* menu);
};

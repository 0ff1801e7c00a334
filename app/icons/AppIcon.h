// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QList>

/// The pixel sizes in which the program's icon is drawn.
QList<int> platewiseIconSizes();

/// The program's icon, for the title bar and the task bar: every drawn size, from the built-in resources.
QIcon platewiseIcon();

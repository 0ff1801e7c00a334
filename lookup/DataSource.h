// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// The credit the bundled food data's licence asks for: its source, its licence and how it was
/// changed, as the 数据来源 item of the window's right-click menus shows it.
QString dataSourceText();

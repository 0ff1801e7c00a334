// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

class MainWindow;

/// Gives the main window, its frame, its hyperlink labels and every tagged label one background
/// colour. A tag that names a control other than a label is a fatal type mismatch.
void applyColorPass(MainWindow& window, QRgb color);

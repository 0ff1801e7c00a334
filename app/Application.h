// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;

/// Runs Platewise on an existing application object: creates the shared state and the main window,
/// runs the event loop until the main window is closed, releases the state. Returns the exit code.
int runPlatewise(QApplication& application);

/// Application-wide settings made before any window exists: names, fonts.
void preparePlatewise(QApplication& application);

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/Program.h"

#include <memory>

class FoodFixture;

/// The program as the window tests run it: built as the program builds itself, on a fixture's tables and
/// folder, with the user's things in a folder of the test's own.
namespace ProgramHarness {
/// The day the tests' program runs on unless told otherwise, before the label NRV changes, so that a
/// test does not depend on the test machine's clock.
inline const QDate testDay{2027, 1, 4};
/// The time the program takes it is on a day: noon, so foods go to 午餐.
inline QDateTime testTime(const QDate& day)
{
    return QDateTime(day, QTime(12, 0));
}
/// Builds and starts the program; its main window is shown and active.
std::unique_ptr<Program> start(const FoodFixture& fixture, const QString& userFolder,
                               const QDate& today = testDay);
/// Builds and starts the program on the fixture's folder as it starts from its own: it opens the file
/// there (written by the test) itself, and says at start what it finds in it.
std::unique_ptr<Program> startOnFile(const FoodFixture& fixture, const QString& userFolder,
                                     const QDate& today = testDay);
} // namespace ProgramHarness

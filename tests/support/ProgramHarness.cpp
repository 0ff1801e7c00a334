// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/ProgramHarness.h"

#include "app/ProgramFiles.h"
#include "sql/Database.h"
#include "tests/lookup/FoodFixture.h"
#include "tests/userdata/UserDataFixture.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QTest>

namespace {

std::unique_ptr<Program> shown(std::unique_ptr<Program> program)
{
    program->start();
    if (QTest::qWaitForWindowExposed(&program->window())) {
        QApplication::setActiveWindow(&program->window());
        if (!QTest::qWaitForWindowActive(&program->window()))
            qWarning("The main window did not become active; key events may go elsewhere");
    }
    return program;
}

} // namespace

std::unique_ptr<Program> ProgramHarness::start(const FoodFixture& fixture, const QString& userFolder,
                                               const QDate& today)
{
    auto program = std::make_unique<Program>(ProgramFiles::inFolder(fixture.folder()),
                                             UserPaths::inFolder(userFolder), false, testTime(today));
    program->database().setSnapshot(fixture.snapshot());
    return shown(std::move(program));
}

std::unique_ptr<Program> ProgramHarness::startOnFile(const FoodFixture& fixture, const QString& userFolder,
                                                     const QDate& today)
{
    return shown(std::make_unique<Program>(ProgramFiles::inFolder(fixture.folder()),
                                           UserPaths::inFolder(userFolder), true, testTime(today)));
}

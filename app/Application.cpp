// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"

#include "app/Program.h"
#include "app/ProgramFiles.h"
#include "app/icons/AppIcon.h"
#include "ui/common/Toolkit.h"
#include "ui/main/Layout.h"

#include <QApplication>

void preparePlatewise(QApplication& application)
{
    application.setApplicationName(QStringLiteral("platewise"));
    application.setApplicationVersion(QStringLiteral("1.0"));
    applyLayoutFonts();
    Toolkit::installChineseStandardTexts();
    QApplication::setWindowIcon(platewiseIcon());
    // Ties the task bar's icon to the menu entry on desktops that look it up by name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.platewise"));
}

int runPlatewise(QApplication& application)
{
    // The user's things live in the user's folders, never beside the food table.
    Program program(ProgramFiles::inFolder(Toolkit::programFolder()), UserPaths::standard());
    program.start();
    application.exec();
    return 0;
}

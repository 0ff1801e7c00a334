// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Credentials.h"

#include "settings/DatabaseSettings.h"

#include <QDir>

// Gathers what a database is opened with, starting from the environment and turning to
// platewise.ini in the given folder only if it can be read; a password set nowhere becomes an
// empty string.
Credentials loadCredentials(const QString& programFolder)
{
    DatabaseSettings settings = DatabaseSettings::fromEnvironment();
    const auto file =
        SettingsFile::read(QDir(programFolder).filePath(QStringLiteral("platewise.ini")), nullptr);
    if (file)
        settings.fillFrom(DatabaseSettings::fromFile(*file));
    return {settings.userOrDefault(), settings.password.value_or(QString()),
            settings.codePage.value_or(QString())};
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/DatabaseSettings.h"

#include <QDir>

namespace {

std::optional<QString> environment(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qEnvironmentVariable(name);
}

DatabaseSettings fromEnvironment()
{
    return {environment("PLATEWISE_DB_USER"), environment("PLATEWISE_DB_PASSWORD"),
            environment("PLATEWISE_DB_CODEPAGE")};
}

DatabaseSettings fromFile(const SettingsFile& file)
{
    const QString section = QStringLiteral("database");
    return {file.value(section, QStringLiteral("user")), file.value(section, QStringLiteral("password")),
            file.value(section, QStringLiteral("codepage"))};
}

void fillFrom(DatabaseSettings& settings, const DatabaseSettings& fallback)
{
    if (!settings.user)
        settings.user = fallback.user;
    if (!settings.password)
        settings.password = fallback.password;
    if (!settings.codePage)
        settings.codePage = fallback.codePage;
}

} // namespace

DatabaseSettings DatabaseSettings::resolve(const DatabaseSettings& options, const SettingsFile* file)
{
    DatabaseSettings settings = options;
    fillFrom(settings, fromEnvironment());
    if (file)
        fillFrom(settings, fromFile(*file));
    return settings;
}

DatabaseSettings DatabaseSettings::inFolder(const QString& programFolder)
{
    const auto file =
        SettingsFile::read(QDir(programFolder).filePath(QStringLiteral("platewise.ini")), nullptr);
    return resolve({}, file ? &*file : nullptr);
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/DatabaseSettings.h"

#include <QDir>

namespace {

// Finds each database setting in the first source that has it. resolve() starts with nothing set
// and hands the options, the environment and the file to fillFrom in that order, so the order of
// its calls is the precedence. An optional without a value means "not set here", which stays
// distinct from an empty text all the way through.
std::optional<QString> environment(const char* name)
{
    // Asked first because an unset variable must let the file decide, while one set to an empty
    // text must win over it.
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qEnvironmentVariable(name);
}

DatabaseSettings fromEnvironment()
{
    DatabaseSettings settings;
    settings.user = environment("PLATEWISE_DB_USER");
    settings.password = environment("PLATEWISE_DB_PASSWORD");
    settings.codePage = environment("PLATEWISE_DB_CODEPAGE");
    return settings;
}

DatabaseSettings fromFile(const SettingsFile& file)
{
    const QString section = QStringLiteral("database");
    DatabaseSettings settings;
    settings.user = file.value(section, QStringLiteral("user"));
    settings.password = file.value(section, QStringLiteral("password"));
    settings.codePage = file.value(section, QStringLiteral("codepage"));
    return settings;
}

/// Gives each setting not yet set the value of fallback, if it has one, and notes that it came from origin.
void fillFrom(DatabaseSettings& settings, const DatabaseSettings& fallback, DatabaseSettings::Origin origin)
{
    const auto fill = [origin](std::optional<QString>& value, DatabaseSettings::Origin& from,
                               const std::optional<QString>& given) {
        // Each setting is decided alone: with user "ann" from the options, and user "bob" and
        // password "x" from the environment, the result is "ann" from Option and "x" from
        // Environment.
        if (value || !given)
            return;
        value = given;
        from = origin;
    };
    fill(settings.user, settings.origins.user, fallback.user);
    fill(settings.password, settings.origins.password, fallback.password);
    fill(settings.codePage, settings.origins.codePage, fallback.codePage);
}

} // namespace

DatabaseSettings DatabaseSettings::resolve(const DatabaseSettings& options, const SettingsFile* file)
{
    DatabaseSettings settings;
    fillFrom(settings, options, Origin::Option);
    fillFrom(settings, fromEnvironment(), Origin::Environment);
    if (file)
        fillFrom(settings, fromFile(*file), Origin::File);
    return settings;
}

DatabaseSettings DatabaseSettings::inFolder(const QString& programFolder)
{
    const auto file =
        SettingsFile::read(QDir(programFolder).filePath(QStringLiteral("platewise.ini")), nullptr);
    // The pointer leads into the local optional, which outlives the call; resolve() returns copies
    // of the values and keeps no pointer.
    return resolve({}, file ? &*file : nullptr);
}

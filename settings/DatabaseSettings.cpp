// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/DatabaseSettings.h"

namespace {

std::optional<QString> environment(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qEnvironmentVariable(name);
}

} // namespace

DatabaseSettings DatabaseSettings::fromEnvironment()
{
    return {environment("PLATEWISE_DB_USER"), environment("PLATEWISE_DB_PASSWORD"),
            environment("PLATEWISE_DB_CODEPAGE")};
}

DatabaseSettings DatabaseSettings::fromFile(const SettingsFile& file)
{
    const QString section = QStringLiteral("database");
    return {file.value(section, QStringLiteral("user")), file.value(section, QStringLiteral("password")),
            file.value(section, QStringLiteral("codepage"))};
}

void DatabaseSettings::fillFrom(const DatabaseSettings& fallback)
{
    if (!user)
        user = fallback.user;
    if (!password)
        password = fallback.password;
    if (!codePage)
        codePage = fallback.codePage;
}

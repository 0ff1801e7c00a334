// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/SettingsFile.h"

#include <QString>

#include <optional>

/// The settings the database is opened with. Each comes from the first place that has it: a
/// command-line option, then the environment (PLATEWISE_DB_USER, PLATEWISE_DB_PASSWORD,
/// PLATEWISE_DB_CODEPAGE), then the settings file ([database] user=, password=, codepage=).
struct DatabaseSettings
{
    std::optional<QString> user;
    std::optional<QString> password;
    std::optional<QString> codePage;

    /// The environment variables that are set (an empty value counts as set).
    static DatabaseSettings fromEnvironment();
    /// The [database] lines of a settings file.
    static DatabaseSettings fromFile(const SettingsFile& file);

    /// Takes every setting this one lacks from fallback.
    void fillFrom(const DatabaseSettings& fallback);

    /// The user, "admin" (Jet's default user) when set nowhere.
    QString userOrDefault() const { return user.value_or(QStringLiteral("admin")); }
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/Credentials.h"
#include "settings/SettingsFile.h"

#include <QString>

#include <optional>

/// The settings the database is opened with, resolved by resolve(): each comes from the first place that
/// has it: a command-line option, then the environment (PLATEWISE_DB_USER, PLATEWISE_DB_PASSWORD,
/// PLATEWISE_DB_CODEPAGE), then the settings file ([database] user=, password=, codepage=).
struct DatabaseSettings
{
    /// Where a setting's value came from.
    enum class Origin
    {
        None,        ///< set nowhere
        Option,      ///< the command-line option
        Environment, ///< the environment variable
        File,        ///< the settings file
    };
    /// Where each setting's value came from.
    struct Origins
    {
        Origin user = Origin::None;
        Origin password = Origin::None;
        Origin codePage = Origin::None;
    };

    std::optional<QString> user;
    std::optional<QString> password;
    std::optional<QString> codePage;
    /// Where resolve() found each of them; set by resolve() only.
    Origins origins;

    /// Every setting from options, else the environment (an empty value counts as set), else the file
    /// (none when null), with where each came from in origins.
    static DatabaseSettings resolve(const DatabaseSettings& options, const SettingsFile* file);
    /// The settings without options, the file being <folder>/platewise.ini; a missing or unreadable file
    /// sets nothing.
    static DatabaseSettings inFolder(const QString& programFolder);

    /// The user, "admin" (Jet's default user) when set nowhere.
    QString userOrDefault() const { return user.value_or(QStringLiteral("admin")); }
    /// The user and password to open the database with.
    Credentials credentials() const { return {userOrDefault(), password.value_or(QString())}; }
};

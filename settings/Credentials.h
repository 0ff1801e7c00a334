// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// The settings the program opens its database with.
struct Credentials
{
    QString user;
    QString password;
    QString codePage; // the code page of Jet3 text; empty: the default (936)
};

/// Reads the database settings: PLATEWISE_DB_USER / PLATEWISE_DB_PASSWORD / PLATEWISE_DB_CODEPAGE,
/// else [database] user= / password= / codepage= of <folder>/platewise.ini (see SettingsFile); the
/// user is "admin" when set nowhere. A missing or unreadable file sets nothing.
Credentials loadCredentials(const QString& programFolder);

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// The user and password a database is opened with. Never logged or shown.
struct Credentials
{
    QString user;
    QString password;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/format/CodePage.h"
#include "jet/format/ReadOnlyFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace jet {

/// What page 0 of a Jet file says about the file, after the RC4 mask is removed.
struct DatabaseHeader
{
    enum class Version
    {
        Jet3,
        Jet4
    };

    Version version = Version::Jet3;
    quint16 codePage = 0;
    bool pagesEncoded = false; // pages are RC4-encoded with the database key
    QString password;          // empty: the file has no database password

    /// Reads the header from the first bytes of a file; std::nullopt and *error when it is not a
    /// Jet3 or Jet4 database. A Jet3 password is decoded with jet3CodePage.
    static std::optional<DatabaseHeader> parse(const QByteArray& page0, QString* error,
                                               const CodePage& jet3CodePage = {});
    /// Reads the header of a file on disk (read-only access).
    static std::optional<DatabaseHeader> read(const QString& path, QString* error,
                                              const CodePage& jet3CodePage = {});
    /// Reads the header of an open file.
    static std::optional<DatabaseHeader> read(const ReadOnlyFile& file, QString* error,
                                              const CodePage& jet3CodePage = {});
};

/// Checks the user (Jet's default user "admin", case-insensitive) and the database password (exact;
/// a file without a password accepts any). The error never repeats the credentials.
bool checkCredentials(const DatabaseHeader& header, const QString& user, const QString& password,
                      QString* error);

} // namespace jet

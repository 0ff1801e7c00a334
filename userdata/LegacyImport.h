// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/PlateFile.h"
#include "userdata/UserDataError.h"

#include <QStringList>

class UserDatabase;

/// The small JSON files in which earlier versions kept the user's things.
struct LegacyFiles
{
    QString plate;
    QString units;
    QString targets;
    QString history;
};

/// What the import of the old files did.
struct LegacyImportResult
{
    /// A file that could not be read: kept aside under its own name with a suffix, never overwritten.
    struct Damaged
    {
        QString file;
        QString keptAs;
        PlateFileError error;
    };
    /// The files imported, each renamed with ".imported".
    QStringList imported;
    QList<Damaged> damaged;
    /// Why the database refused the import; the files not imported stay as they were, for the next start.
    UserDataError failure;
};

/// Brings the old files into the user database, once: each file read is stored in one transaction and
/// then renamed, so a file is never imported twice nor lost.
namespace LegacyImport {
LegacyImportResult run(UserDatabase& database, const LegacyFiles& files);
} // namespace LegacyImport

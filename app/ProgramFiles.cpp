// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramFiles.h"

#include <QDir>

LookupFiles ProgramFiles::inFolder(const QString& folder)
{
    const QDir dir(folder);
    return {dir.filePath(QStringLiteral("mxskin24.skn")), dir.filePath(QStringLiteral("mcm.mdb")),
            DatabaseSettings::inFolder(folder), SearchSettings::inFolder(folder)};
}

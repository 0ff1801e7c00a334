// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramFiles.h"

#include <QDir>
#include <QLocale>

LookupFiles ProgramFiles::inFolder(const QString& folder)
{
    const QDir dir(folder);
    LookupFiles files;
    files.skin = dir.filePath(QStringLiteral("mxskin24.skn"));
    files.database = dir.filePath(QStringLiteral("mcm.mdb"));
    files.settings = dir.filePath(QStringLiteral("platewise.ini"));
    files.pagoda = PagodaMap::load(dir.filePath(PagodaMap::fileName()));
    SettingsFile::ReadFailure failure = SettingsFile::ReadFailure::Missing;
    const std::optional<SettingsFile> settings = SettingsFile::read(files.settings, nullptr, &failure);
    files.databaseSettings = DatabaseSettings::resolve({}, settings ? &*settings : nullptr);
    if (!settings) {
        files.settingsFailure = failure;
        files.links.encyclopedia = LinkSettings::defaultFor(QLocale());
        return files;
    }
    if (files.databaseSettings.origins.codePage == DatabaseSettings::Origin::File)
        files.codePageLine = settings->line(QStringLiteral("database"), QStringLiteral("codepage"));
    files.search = SearchSettings::fromFile(*settings, &files.badSettings);
    files.links = LinkSettings::fromFile(*settings, QLocale(), &files.badSettings);
    return files;
}

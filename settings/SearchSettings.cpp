// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SearchSettings.h"

#include <QDir>

namespace {

bool flag(const SettingsFile& file, const QString& key, bool fallback)
{
    const QString value = file.value(QStringLiteral("search"), key).value_or(QString()).toLower();
    if (value == u"true" || value == u"yes" || value == u"on" || value == u"1")
        return true;
    if (value == u"false" || value == u"no" || value == u"off" || value == u"0")
        return false;
    return fallback;
}

} // namespace

SearchSettings SearchSettings::fromFile(const SettingsFile& file)
{
    const SearchSettings defaults;
    return {flag(file, QStringLiteral("pinyin"), defaults.pinyin),
            flag(file, QStringLiteral("variants"), defaults.variants),
            flag(file, QStringLiteral("aliases"), defaults.aliases),
            flag(file, QStringLiteral("best_first"), defaults.bestFirst)};
}

SearchSettings SearchSettings::inFolder(const QString& programFolder)
{
    const auto file =
        SettingsFile::read(QDir(programFolder).filePath(QStringLiteral("platewise.ini")), nullptr);
    return file ? fromFile(*file) : SearchSettings();
}

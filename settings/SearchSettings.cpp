// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SearchSettings.h"

#include <QDir>

namespace {

// Reads the search switches, each through flag(), which lets SettingsFile::choice check the word
// and then turns it into a bool. A missing line and a word not understood both end in the default.
bool flag(const SettingsFile& file, const QString& key, bool fallback, QList<BadSetting>* bad)
{
    static const QStringList yes{QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("on"),
                                 QStringLiteral("1")};
    static const QStringList no{QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("off"),
                                QStringLiteral("0")};
    const QStringList accepted{yes[0], no[0], yes[1], no[1], yes[2], no[2], yes[3], no[3]};
    // The default is passed as a word only for the BadSetting report; choice() does not return it,
    // so the next line applies it.
    const auto value = file.choice(QStringLiteral("search"), key, accepted, fallback ? yes[0] : no[0], bad);
    return value ? yes.contains(*value) : fallback;
}

} // namespace

SearchSettings SearchSettings::fromFile(const SettingsFile& file, QList<BadSetting>* bad)
{
    const SearchSettings defaults;
    // The order must be that of the struct's fields: all are bool, so a swapped pair would still
    // compile.
    return {flag(file, QStringLiteral("pinyin"), defaults.pinyin, bad),
            flag(file, QStringLiteral("variants"), defaults.variants, bad),
            flag(file, QStringLiteral("aliases"), defaults.aliases, bad),
            flag(file, QStringLiteral("best_first"), defaults.bestFirst, bad)};
}

SearchSettings SearchSettings::inFolder(const QString& programFolder)
{
    const auto file =
        SettingsFile::read(QDir(programFolder).filePath(QStringLiteral("platewise.ini")), nullptr);
    return file ? fromFile(*file) : SearchSettings();
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/SettingsFile.h"

#include <QString>

/// How the name search matches, from the [search] section of the settings file:
///   pinyin = true|false     letters find names by their pinyin and initials (default true)
///   variants = true|false   Traditional and Simplified characters, full-width and half-width forms
///                           find each other (default true)
///   aliases = true|false    a food is found by its other names (BieM) and the thesaurus's words too
///                           (default true)
///   best_first = true|false within a category, foods whose name (or other name) is the text come
///                           first, then those that end with it, then those that start with it, then
///                           the rest (default true; see NameSearch.h)
/// true/false, yes/no, on/off and 1/0 are understood in any case; any other value, or no line, keeps
/// the default (any other value is a BadSetting). With both off the search is the plain LIKE search on
/// the name.
struct SearchSettings
{
    bool pinyin = true;
    bool variants = true;
    bool aliases = true;
    bool bestFirst = true;

    /// The [search] lines of a settings file; the values it does not take are appended to bad (unless null).
    static SearchSettings fromFile(const SettingsFile& file, QList<BadSetting>* bad = nullptr);
    /// The settings of <folder>/platewise.ini; the defaults when the file is missing or unreadable.
    static SearchSettings inFolder(const QString& programFolder);
};

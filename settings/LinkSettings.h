// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/SettingsFile.h"

#include <QLocale>
#include <QString>

/// The encyclopaedia whose articles the nutrient links open.
enum class Encyclopedia
{
    Baike,     ///< Baidu Baike, reachable from mainland China
    Wikipedia, ///< Chinese Wikipedia
};

/// Where the nutrient links lead, from the [links] section of the settings file:
///   encyclopedia = baike|wikipedia   (any case; default Baike for a Simplified-Chinese locale such as
///                                     zh_CN, Wikipedia otherwise; any other value keeps the default and
///                                     is a BadSetting)
struct LinkSettings
{
    Encyclopedia encyclopedia = Encyclopedia::Wikipedia;

    /// Baike where Simplified Chinese is the language, Wikipedia elsewhere.
    static Encyclopedia defaultFor(const QLocale& locale);
    /// The [links] lines of a settings file, with the locale's default for a missing or unknown value; the
    /// values it does not take are appended to bad (unless null).
    static LinkSettings fromFile(const SettingsFile& file, const QLocale& locale,
                                 QList<BadSetting>* bad = nullptr);
};

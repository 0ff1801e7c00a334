// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/LinkSettings.h"

namespace {

// Chooses the encyclopaedia for the nutrient links from the settings file, else from the locale.
// The table of names serves both ways in fromFile: its words are the ones choice() accepts, and
// the word that comes back is looked up in it again.
struct EncyclopediaName
{
    const char* name;
    Encyclopedia encyclopedia;
};

constexpr EncyclopediaName names[] = {
    {"baike", Encyclopedia::Baike},
    {"wikipedia", Encyclopedia::Wikipedia},
};

} // namespace

Encyclopedia LinkSettings::defaultFor(const QLocale& locale)
{
    // Both must hold: zh_TW is Chinese but in Traditional script, so it gets Wikipedia.
    return locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedChineseScript
               ? Encyclopedia::Baike
               : Encyclopedia::Wikipedia;
}

LinkSettings LinkSettings::fromFile(const SettingsFile& file, const QLocale& locale, QList<BadSetting>* bad)
{
    QStringList accepted;
    QString fallback;
    for (const EncyclopediaName& entry : names) {
        accepted.append(QLatin1String(entry.name));
        if (entry.encyclopedia == defaultFor(locale))
            fallback = QLatin1String(entry.name);
    }
    const auto value =
        file.choice(QStringLiteral("links"), QStringLiteral("encyclopedia"), accepted, fallback, bad);
    for (const EncyclopediaName& entry : names) {
        // choice() returns lower-case words, so the table's names must be lower case; without a
        // value nothing matches and the locale decides.
        if (value == QLatin1String(entry.name))
            return {entry.encyclopedia};
    }
    return {defaultFor(locale)};
}

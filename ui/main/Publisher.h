// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/LinkSettings.h"

#include <QString>
#include <QUrl>

/// Who publishes Platewise and where to find them: shown in the About text and the bottom links.
struct Publisher
{
    const char* siteName;
    const char* domain;
    const char* homeUrl;
    const char* forumName;
    const char* forumUrl;
    const char* email;
};

/// The publisher's names and addresses.
const Publisher& publisher();

/// The address that the hyperlink label with this link key opens, a nutrient's article in this
/// encyclopaedia; an empty URL for an unknown key.
QUrl linkAddress(const char* key, Encyclopedia encyclopedia);
/// The address in the encyclopaedia the user's locale suggests (LinkSettings::defaultFor).
QUrl linkAddress(const char* key);

/// The caption of a hyperlink label whose layout row gives none (the publisher's two links).
QString linkCaption(const char* key);

/// The About window's text: six lines, each ended by CR LF.
QString aboutText();

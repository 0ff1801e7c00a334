// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>

/// The program's look: a skin file gives the background colour of the main window and may carry a
/// Qt style sheet for the whole application.
///
/// The file is UTF-8 text. Up to a line `[stylesheet]`, each line is `key = value` (`#` starts a
/// comment); the key `background` takes a colour as `#rrggbb`. Everything after `[stylesheet]` is
/// the style sheet. A file that is missing, empty, not text, larger than 256 KiB or without a valid
/// background leaves the plain look. Each url() of the style sheet is resolved in the skin's folder and
/// kept only when it names a regular file inside that folder of at most maxImageSize; any other is
/// dropped (none), never opened.
class SkinEngine
{
public:
    /// Largest skin file that is read.
    static constexpr qint64 maxFileSize = 256 * 1024;
    /// Largest image a url() of the style sheet may name.
    static constexpr qint64 maxImageSize = 4 * 1024 * 1024;

    /// Reads the skin file and applies its style sheet to the application; false (and the plain look)
    /// when the file cannot serve.
    bool load(const QString& path);

    /// The skin's background colour; the palette's window colour when no skin is loaded.
    QRgb backgroundColor() const;

private:
    bool m_loaded = false;
    QRgb m_background = 0;
};

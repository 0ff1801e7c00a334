// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

/// A settings file such as platewise.ini, read literally (UTF-8):
///   [section]          starts a section (names compared ignoring case)
///   key = value        the value is the text after the first '=', blanks around it removed
///   key = "  value "   a value in double quotes keeps everything between them (blanks, ';', '#', '"')
///   ; or # first       a comment line
/// Lines of any other shape are ignored; a later line for the same key wins.
class SettingsFile
{
public:
    /// Parses the text of a settings file.
    static SettingsFile parse(const QByteArray& content);
    /// Reads a regular file of at most 64 KiB; std::nullopt and *error when it is not one or cannot be read.
    static std::optional<SettingsFile> read(const QString& path, QString* error);

    /// The value of section/key; std::nullopt when the file has no such line.
    std::optional<QString> value(const QString& section, const QString& key) const;
    /// True when the file has a line [section] (any case).
    bool hasSection(const QString& section) const;

private:
    QHash<QString, QString> m_values; // "section\nkey", both lower case
    QSet<QString> m_sections;         // lower case
};

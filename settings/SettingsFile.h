// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

/// A value in a settings file that is not one its setting takes; the setting keeps its default.
struct BadSetting
{
    QString file; ///< the settings file's path
    int line = 0; ///< counted from 1
    QString section;
    QString key;
    QString value; ///< as written
    QStringList accepted;
    QString defaultValue; ///< what the setting is instead
};

/// A settings file such as platewise.ini, read literally (UTF-8):
///   [section]          starts a section (names compared ignoring case)
///   key = value        the value is the text after the first '=', blanks around it removed
///   key = "  value "   a value in double quotes keeps everything between them (blanks, ';', '#', '"')
///   ; or # first       a comment line
/// Lines of any other shape are ignored; a later line for the same key wins.
class SettingsFile
{
public:
    /// Why a settings file was not read.
    enum class ReadFailure
    {
        Missing,    ///< no file at the path
        NotAFile,   ///< a folder, a pipe, a device, or larger than 64 KiB
        Unreadable, ///< it cannot be opened (permissions)
    };

    /// Parses the text of a settings file; path is only told in BadSetting.
    static SettingsFile parse(const QByteArray& content, const QString& path = {});
    /// Reads a regular file of at most 64 KiB; std::nullopt, *error and *failure when it is not one or
    /// cannot be read.
    static std::optional<SettingsFile> read(const QString& path, QString* error,
                                            ReadFailure* failure = nullptr);

    /// The value of section/key; std::nullopt when the file has no such line.
    std::optional<QString> value(const QString& section, const QString& key) const;
    /// The line, counted from 1, that gives section/key its value; 0 when none does.
    int line(const QString& section, const QString& key) const;
    /// True when the file has a line [section] (any case).
    bool hasSection(const QString& section) const;
    /// The path the file was read from; empty for parsed text.
    QString path() const { return m_path; }

    /// When section/key is given but is none of the accepted values (compared ignoring case), a
    /// BadSetting with the default is appended to bad (unless null). The value, lower case, if accepted.
    std::optional<QString> choice(const QString& section, const QString& key, const QStringList& accepted,
                                  const QString& defaultValue, QList<BadSetting>* bad) const;

private:
    struct Entry
    {
        QString value;
        int line = 0;
    };
    QHash<QString, Entry> m_values; // "section\nkey", both lower case
    QSet<QString> m_sections;       // lower case
    QString m_path;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Far more than any settings need; a larger file is not one.
constexpr qint64 maxFileSize = 64 * 1024;

// Builds the lookup key of an entry, lower-cased so that section and key match in any case. The
// line break keeps "ab" + "c" apart from "a" + "bc", and parse() splits at line breaks, so no name
// from a file contains one.
QString entryKey(const QString& section, const QString& key)
{
    return section.toLower() + QLatin1Char('\n') + key.toLower();
}

} // namespace

SettingsFile SettingsFile::parse(const QByteArray& content, const QString& path)
{
    SettingsFile settings;
    settings.m_path = path;
    QString text = QString::fromUtf8(content);
    // Left in place, the mark would hide a '[' at the start of the first line, and that section
    // would be lost.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QString section;
    int number = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Counted before blank lines and comments are skipped, so the number is the line's place
        // in the file, from 1.
        ++number;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            // Noted even if no entry follows, so hasSection() also finds an empty section.
            settings.m_sections.insert(section.toLower());
            continue;
        }
        // The first '=' divides the line, so a value may hold more of them: "password=a=b" gives
        // "a=b".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.isEmpty())
            continue;
        QString value = line.mid(equals + 1).trimmed();
        // Quotes keep blanks at the ends of a value, as they come off after the trimming. The size
        // check stops a single '"' from counting as both quotes.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // A key given twice in a section keeps its last value and line. Entries above the first
        // section header are stored under an empty section name.
        settings.m_values.insert(entryKey(section, key), {value, number});
    }
    return settings;
}

std::optional<SettingsFile> SettingsFile::read(const QString& path, QString* error, ReadFailure* failure)
{
    // Every failure leaves through here; error and failure may each be null when the caller does
    // not need them.
    const auto fail = [error, failure](ReadFailure why,
                                       const QString& message) -> std::optional<SettingsFile> {
        if (error)
            *error = message;
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    // A pipe or a device would block or never end: only a regular file of a sane size is read.
    const QFileInfo info(path);
    if (!info.exists())
        return fail(ReadFailure::Missing, QStringLiteral("the settings file %1 does not exist").arg(path));
    // Exactly 65536 bytes still pass, 65537 do not.
    if (!info.isFile() || info.size() > maxFileSize)
        return fail(ReadFailure::NotAFile,
                    QStringLiteral("the settings file %1 is not a regular file of at most %2 KiB")
                        .arg(path)
                        .arg(maxFileSize / 1024));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(ReadFailure::Unreadable,
                    QStringLiteral("cannot read the settings file %1: %2").arg(path, file.errorString()));
    // The limit is given again because the file may have grown since its size was asked.
    return parse(file.read(maxFileSize), path);
}

std::optional<QString> SettingsFile::value(const QString& section, const QString& key) const
{
    const auto found = m_values.constFind(entryKey(section, key));
    if (found == m_values.cend())
        return std::nullopt;
    return found->value;
}

int SettingsFile::line(const QString& section, const QString& key) const
{
    return m_values.value(entryKey(section, key)).line;
}

std::optional<QString> SettingsFile::choice(const QString& section, const QString& key,
                                            const QStringList& accepted, const QString& defaultValue,
                                            QList<BadSetting>* bad) const
{
    const std::optional<QString> given = value(section, key);
    // A missing line is no mistake, so nothing goes to bad.
    if (!given)
        return std::nullopt;
    const QString lower = given->toLower();
    // Only the given value is lower-cased, so the accepted words must be lower case already.
    if (accepted.contains(lower))
        return lower;
    // The report carries the value as written, not lower-cased. The caller gets no value, just as
    // for a missing line, and has to apply its default itself.
    if (bad)
        bad->append({m_path, line(section, key), section, key, *given, accepted, defaultValue});
    return std::nullopt;
}

bool SettingsFile::hasSection(const QString& section) const
{
    return m_sections.contains(section.toLower());
}

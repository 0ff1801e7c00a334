// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/PlateFile.h"

#include <QFile>
#include <QJsonObject>

/// What the user's own small JSON files (the plate, units, targets) share: a size limit, UTF-8, a
/// {"format": name, "version": n} object, and atomic writing.
namespace UserFile {
/// The file's bytes, at most PlateFile::maxBytes + 1 of them.
std::optional<QByteArray> read(const QString& path, PlateFileError* error);
/// Writes bytes to path atomically, making its folder: the old file stays whole until the new one is
/// complete.
bool write(const QString& path, const QByteArray& bytes, PlateFileError* error);
/// Writes bytes to path atomically, in a folder that must be there (a file the user chose to export).
/// The file and then its folder's entries are synced to the disk: once it returns true, the new file
/// outlasts a power cut.
bool replace(const QString& path, const QByteArray& bytes, PlateFileError* error);
/// The file's root object, when the bytes are UTF-8 JSON of the named format at a version this program
/// reads (1 to version).
std::optional<QJsonObject> parse(const QByteArray& bytes, QLatin1String format, int version,
                                 PlateFileError* error);

/// Reads a file of the user's settings with T::fromJson; a missing file holds T's defaults.
template <typename T>
std::optional<T> loadOrDefault(const QString& path, PlateFileError* error)
{
    if (!QFile::exists(path))
        return T();
    const std::optional<QByteArray> bytes = read(path, error);
    if (!bytes)
        return std::nullopt;
    return T::fromJson(*bytes, error);
}
} // namespace UserFile

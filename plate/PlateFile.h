// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Plate.h"

#include <QByteArray>
#include <QJsonObject>

/// Why a plate file could not be read or written; the window turns it into a message.
struct PlateFileError
{
    enum class Kind
    {
        None,
        CannotOpen,   ///< the file could not be opened or read; detail: the system's reason
        NotRegular,   ///< the path names a folder, a pipe, a device or a socket (or links to one);
                      ///< detail: which ("folder", "pipe", "device", "socket", "other")
        CannotWrite,  ///< the file could not be written; detail: the system's reason
        TooLarge,     ///< larger than PlateFile::maxBytes
        NotUtf8,      ///< line: the first line with bytes that are not UTF-8
        NotJson,      ///< line: where the JSON stops making sense; detail: the parser's reason
        NotAPlate,    ///< no "format": "platewise-plate" object
        NewerVersion, ///< detail: the file's version, newer than this program reads
        TooManyFoods, ///< more than PlateFile::maxFoods rows
        BadField,     ///< food (from 1; 0 for the file's own fields) and field say which value is wrong
    };
    Kind kind = Kind::None;
    int line = 0;
    int food = 0;
    QString field;
    QString detail;

    bool operator==(const PlateFileError&) const = default;
};

/// The plate file: UTF-8 JSON, {"format": "platewise-plate", "version": 1, "foods": [...]}
/// (docs/plate-format.md).
namespace PlateFile {
inline constexpr auto formatName = "platewise-plate";
inline constexpr int version = 1;
inline constexpr qint64 maxBytes = 16 * 1024 * 1024;
inline constexpr int maxFoods = 10000;

/// The plate as the file's bytes.
QByteArray toJson(const Plate& plate);
/// Reads a plate from a file's bytes; on failure an empty result and the reason in error.
std::optional<Plate> fromJson(const QByteArray& bytes, PlateFileError* error);
/// One row as the file writes it (a dish's ingredients are written the same way).
QJsonObject itemToJson(const PlateItem& item);
/// Reads one row; food is its number from 1, named in error when a value is wrong.
std::optional<PlateItem> itemFromJson(const QJsonValue& entry, int food, PlateFileError* error);
/// Writes the plate to path atomically (the old file stays whole until the new one is complete).
bool save(const Plate& plate, const QString& path, PlateFileError* error);
/// Reads a plate from path.
std::optional<Plate> load(const QString& path, PlateFileError* error);
} // namespace PlateFile

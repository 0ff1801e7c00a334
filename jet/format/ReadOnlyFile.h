// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace jet {

/// A database file opened once, read-only, and read by position: the header check and every loading
/// helper (which inherits the descriptor) read this one file, whatever later happens to its path, and
/// none of them moves the offset the others share.
class ReadOnlyFile
{
public:
    /// Why a file did not open.
    enum class Failure
    {
        Missing,    ///< no file at the path
        NotAFile,   ///< a folder, a pipe, a device: only a regular file is read
        Unreadable, ///< it cannot be opened for reading (permissions)
    };

    /// Opens a regular file for reading (a pipe or device is never waited on); std::nullopt, *error and
    /// *failure when it does not open.
    static std::optional<ReadOnlyFile> open(const QString& path, QString* error, Failure* failure = nullptr);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    /// The descriptor, open for reading, closed on exec unless a child is handed it on purpose.
    int descriptor() const { return m_descriptor; }
    /// The file's size when it was opened.
    qint64 size() const { return m_size; }
    /// Up to length bytes from offset (fewer at the end of the file); empty when they cannot be read.
    QByteArray read(qint64 offset, qint64 length) const;

private:
    ReadOnlyFile(int descriptor, qint64 size) : m_descriptor(descriptor), m_size(size) {}

    int m_descriptor = -1;
    qint64 m_size = 0;
};

} // namespace jet

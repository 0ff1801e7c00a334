// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/format/ReadOnlyFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace jet {

// Opens a database file, refuses whatever is not a regular file, and reads it by position. open
// stores the size it finds, and the object owns the descriptor until it is moved from or
// destroyed. A moved-from object holds -1, which the destructor and move assignment take as
// nothing to close.
std::optional<ReadOnlyFile> ReadOnlyFile::open(const QString& path, QString* error, Failure* failure)
{
    const auto fail = [&](Failure why, const QString& message) -> std::optional<ReadOnlyFile> {
        if (error)
            *error = message;
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    // O_NONBLOCK: a path that names a pipe by now must not make the open wait for a writer.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
        // Saved at once, since later calls may overwrite errno.
        const int code = errno;
        const QString reason = QString::fromLocal8Bit(std::strerror(code));
        if (code == ENOENT)
            return fail(Failure::Missing, QStringLiteral("the database file %1 does not exist").arg(path));
        return fail(Failure::Unreadable,
                    QStringLiteral("the database file %1 cannot be read: %2").arg(path, reason));
    }
    // Owned from here on, so the refusal below also closes the descriptor.
    ReadOnlyFile file(descriptor, 0);
    struct stat info;
    // Asks about the opened descriptor, not the path, which could name something else by now.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
        return fail(Failure::NotAFile, QStringLiteral("%1 is not a file").arg(path));
    file.m_size = info.st_size;
    return file;
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_size(other.m_size)
{}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept
{
    // Without this test a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_size = other.m_size;
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QByteArray ReadOnlyFile::read(qint64 offset, qint64 length) const
{
    QByteArray bytes(length, '\0');
    qint64 done = 0;
    // pread may return less than asked, so the loop runs until the range is full or the file ends:
    // a 100-byte file asked for 4096 bytes gives 100. An error drops what was already read.
    while (done < length) {
        const ssize_t got =
            ::pread(m_descriptor, bytes.data() + done, size_t(length - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return QByteArray();
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace jet

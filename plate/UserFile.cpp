// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void fail(PlateFileError* error, PlateFileError value)
{
    if (error)
        *error = std::move(value);
}

int lineAt(const QByteArray& bytes, qsizetype offset)
{
    return int(bytes.left(offset).count('\n')) + 1;
}

// The first line holding bytes that are not UTF-8, or 0.
int firstBadLine(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    qsizetype start = 0;
    int line = 1;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QString text = decoder.decode(QByteArrayView(bytes).sliced(start, end - start));
        if (decoder.hasError())
            return line;
        start = end + 1;
        ++line;
    }
    return 0;
}

// A folder opened for reading, closed when it goes.
class FolderHandle
{
public:
    explicit FolderHandle(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {}
    ~FolderHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    /// Writes the folder's entries through to the disk; false when it cannot.
    bool sync() const { return m_fd >= 0 && ::fsync(m_fd) == 0; }

private:
    int m_fd;
};

// What stands at path when it is there and is not a regular file (links followed): "folder", "pipe",
// "device", "socket" or "other"; empty for a regular file or nothing.
QString notRegular(const QString& path)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("pipe");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("device");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("socket");
    return QStringLiteral("other");
}

} // namespace

std::optional<QByteArray> UserFile::read(const QString& path, PlateFileError* error)
{
    QFile file(path);
    // Not opened: a pipe would wait for a writer.
    if (const QString what = notRegular(path); !what.isEmpty()) {
        fail(error, {PlateFileError::Kind::NotRegular, 0, 0, {}, what});
        return std::nullopt;
    }
    if (!QFileInfo(path).isFile()) {
        fail(error,
             {PlateFileError::Kind::CannotOpen, 0, 0, {}, QString::fromLocal8Bit(std::strerror(ENOENT))});
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, {PlateFileError::Kind::CannotOpen, 0, 0, {}, file.errorString()});
        return std::nullopt;
    }
    // One byte past the limit: a pipe or a growing file has no trustworthy size.
    QByteArray bytes = file.read(PlateFile::maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        fail(error, {PlateFileError::Kind::CannotOpen, 0, 0, {}, file.errorString()});
        return std::nullopt;
    }
    return bytes;
}

bool UserFile::write(const QString& path, const QByteArray& bytes, PlateFileError* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return replace(path, bytes, error);
}

bool UserFile::replace(const QString& path, const QByteArray& bytes, PlateFileError* error)
{
    // Renamed over, a device or a pipe would be replaced by a file (as root, /dev/null among them).
    if (const QString what = notRegular(path); !what.isEmpty()) {
        fail(error, {PlateFileError::Kind::NotRegular, 0, 0, {}, what});
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, a write the disk cuts short is seen here. Buffered, Qt 6.4 loses it when the buffer is
    // flushed, and commit() puts the part written in place of the old file. Writing on after a short
    // write gives the system's reason.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qsizetype done = 0; written && done < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        written = count > 0;
        done += count;
    }
    // Not committed, the new file is discarded.
    if (!written || !file.commit()) {
        fail(error, {PlateFileError::Kind::CannotWrite, 0, 0, {}, file.errorString()});
        return false;
    }
    // The rename lasts a power cut only once the folder's entries are on the disk. A folder that
    // cannot be synced (some file systems refuse) leaves the file written as the system keeps it.
    FolderHandle(QFileInfo(path).absolutePath()).sync();
    return true;
}

std::optional<QJsonObject> UserFile::parse(const QByteArray& bytes, QLatin1String format, int version,
                                           PlateFileError* error)
{
    if (bytes.size() > PlateFile::maxBytes) {
        fail(error, {PlateFileError::Kind::TooLarge, 0, 0, {}, {}});
        return std::nullopt;
    }
    if (const int line = firstBadLine(bytes)) {
        fail(error, {PlateFileError::Kind::NotUtf8, line, 0, {}, {}});
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        fail(error, {PlateFileError::Kind::NotJson,
                     lineAt(bytes, parseError.offset),
                     0,
                     {},
                     parseError.errorString()});
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != format) {
        fail(error, {PlateFileError::Kind::NotAPlate, 0, 0, {}, {}});
        return std::nullopt;
    }
    const QJsonValue versionValue = root.value(QStringLiteral("version"));
    const double fileVersion = versionValue.toDouble(-1);
    if (!versionValue.isDouble() || fileVersion < 1 || fileVersion != std::floor(fileVersion)) {
        fail(error, {PlateFileError::Kind::BadField, 0, 0, QStringLiteral("version"), {}});
        return std::nullopt;
    }
    if (fileVersion > version) {
        // A version too large for an integer is still said as the file writes it.
        fail(error, {PlateFileError::Kind::NewerVersion, 0, 0, {}, QString::number(fileVersion, 'g', 15)});
        return std::nullopt;
    }
    return root;
}

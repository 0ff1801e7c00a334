// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/format/DatabaseHeader.h"

#include "jet/format/HeaderFormat.h"

namespace jet {

namespace {

// Turns the first bytes of a database file into a DatabaseHeader and compares a login with it. The
// path overload of read opens the file and hands it to the other overload, which passes its first
// 4096 bytes to parse. There the unmasked signature and version are judged first, and only then is
// the masked stretch decoded. checkCredentials works on the parsed result and touches no file.
quint16 u16(const QByteArray& b, qsizetype at)
{
    return static_cast<quint8>(b[at]) | static_cast<quint16>(static_cast<quint8>(b[at + 1])) << 8;
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return u16(b, at) | static_cast<quint32>(u16(b, at + 2)) << 16;
}

} // namespace

std::optional<DatabaseHeader> DatabaseHeader::parse(const QByteArray& page0, QString* error,
                                                    const CodePage& jet3CodePage)
{
    const auto fail = [error](const QString& message) -> std::optional<DatabaseHeader> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (page0.size() < headerSize)
        return fail(QStringLiteral("the file is too short to be an Access database"));
    // Tested ahead of the Jet signature, which such a file also lacks, so that the user gets the
    // more exact message.
    if (page0.mid(4, 15) == QByteArrayLiteral("Standard ACE DB"))
        return fail(QStringLiteral("Access 2007 and later (.accdb) files are not supported"));
    if (page0.mid(signatureOffset, sizeof signature) != QByteArray(signature, sizeof signature) ||
        page0[0] != 0)
        return fail(QStringLiteral("the file is not an Access (Jet) database"));

    DatabaseHeader header;
    const quint8 version = static_cast<quint8>(page0[versionOffset]);
    if (version == 0)
        header.version = Version::Jet3;
    else if (version == 1)
        header.version = Version::Jet4;
    else
        return fail(QStringLiteral("unsupported Jet version %1").arg(version));

    const bool jet3 = header.version == Version::Jet3;
    // The version byte lies before maskedStart and had to be read first, because it sets the mask
    // length. The mask comes off a copy, leaving page0 as it was; bytes A8 03 at codePageOffset
    // then give 0x03A8, 936.
    QByteArray plain = page0.left(headerSize);
    toggleHeaderMask(plain.data(), jet3);
    header.codePage = u16(plain, codePageOffset);
    header.pagesEncoded = u32(plain, databaseKeyOffset) != 0;
    header.password = readPassword(plain, jet3, jet3CodePage);
    return header;
}

std::optional<DatabaseHeader> DatabaseHeader::read(const QString& path, QString* error,
                                                   const CodePage& jet3CodePage)
{
    const auto file = ReadOnlyFile::open(path, error);
    return file ? read(*file, error, jet3CodePage) : std::nullopt;
}

std::optional<DatabaseHeader> DatabaseHeader::read(const ReadOnlyFile& file, QString* error,
                                                   const CodePage& jet3CodePage)
{
    // A failed read yields an empty array, which parse refuses as too short.
    return parse(file.read(0, 4096), error, jet3CodePage);
}

bool checkCredentials(const DatabaseHeader& header, const QString& user, const QString& password,
                      QString* error)
{
    if (user.compare(QLatin1String("admin"), Qt::CaseInsensitive) != 0) {
        if (error)
            *error = QStringLiteral("the user name is not a user of this database");
        return false;
    }
    // An empty stored password skips the comparison, so whatever was typed passes; otherwise case
    // counts.
    if (!header.password.isEmpty() && header.password != password) {
        if (error)
            *error = QStringLiteral("the password is not the database password");
        return false;
    }
    return true;
}

} // namespace jet

/*
 * Reads the start of an Access database file and extracts its Jet version, code page, page
 * encoding flag and database password, then checks a login against them. read() fetches the first
 * bytes and hands them to parse(), which checks the signature and version in the clear part,
 * unmasks a copy of the rest with RC4 and decodes the password in the way its version stores it.
 * checkCredentials() works on the finished header without touching the file.
 */
#include "DatabaseHeader.h"

#include "TextDecoder.h"

#include <QFile>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// These offsets count from the start of the file. Fields from maskedStart on are readable only
// after the RC4 pass in parse(); the version byte at 0x14 lies before it and is read directly.
constexpr qsizetype maskedStart = 0x18;
constexpr qsizetype versionOffset = 0x14;
constexpr qsizetype codePageOffset = 0x3C;
constexpr qsizetype dbKeyOffset = 0x3E;
constexpr qsizetype passwordOffset = 0x42;
constexpr qsizetype creationDateOffset = 0x72;

// Applies the RC4 key stream to data in place. XOR undoes itself, so the same call masks and
// unmasks.
void rc4(const std::array<quint8, 4>& key, quint8* data, qsizetype length)
{
    std::array<quint8, 256> state;
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<quint8>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % key.size()]) & 0xFF;
        std::swap(state[i], state[j]);
    }
    int i = 0, j = 0;
    for (qsizetype n = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        std::swap(state[i], state[j]);
        data[n] ^= state[(state[i] + state[j]) & 0xFF];
    }
}

// Reads a little-endian value: the bytes 34 12 give 0x1234. The caller makes sure that at + 1 lies
// inside b.
quint16 u16(const QByteArray& b, qsizetype at)
{
    // Going through quint8 keeps bytes from 0x80 up from being sign-extended where char is signed.
    return static_cast<quint8>(b[at]) | static_cast<quint16>(static_cast<quint8>(b[at + 1])) << 8;
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return u16(b, at) | static_cast<quint32>(u16(b, at + 2)) << 16;
}

// The creation date truncated to a 32-bit integer, saturating: a damaged header can hold any double,
// and converting one out of range is undefined.
qint32 truncatedDate(double date)
{
    // NaN compares false with both limits below, so it has to be caught before the cast.
    if (std::isnan(date))
        return 0;
    if (date >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    if (date <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(date);
}

} // namespace

std::optional<DatabaseHeader> DatabaseHeader::parse(const QByteArray& page0, QString* error)
{
    const auto fail = [error](const QString& message) -> std::optional<DatabaseHeader> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    // 24 clear bytes and 128 masked ones: with fewer than 152 bytes the fixed offsets below could
    // run past the end.
    if (page0.size() < maskedStart + 128)
        return fail(QStringLiteral("the file is too short to be an Access database"));
    if (page0.mid(4, 15) == QByteArrayLiteral("Standard ACE DB"))
        return fail(QStringLiteral("Access 2007 and later (.accdb) files are not supported"));
    // The explicit length of 16 makes the terminating NUL part of the comparison.
    if (page0.mid(4, 16) != QByteArray("Standard Jet DB\0", 16) || page0[0] != 0)
        return fail(QStringLiteral("the file is not an Access (Jet) database"));

    DatabaseHeader header;
    const quint8 version = static_cast<quint8>(page0[versionOffset]);
    if (version == 0)
        header.version = Version::Jet3;
    else if (version == 1)
        header.version = Version::Jet4;
    else
        return fail(QStringLiteral("unsupported Jet version %1").arg(version));

    QByteArray plain = page0.left(maskedStart + 128);
    // Jet3 masks two bytes fewer; the fields read below end before that difference matters.
    const qsizetype maskedLength = header.version == Version::Jet3 ? 126 : 128;
    rc4({0xC7, 0xDA, 0x39, 0x6B}, reinterpret_cast<quint8*>(plain.data()) + maskedStart, maskedLength);

    header.codePage = u16(plain, codePageOffset);
    header.pagesEncoded = u32(plain, dbKeyOffset) != 0;

    if (header.version == Version::Jet3) {
        QByteArray stored = plain.mid(passwordOffset, 20);
        // A shorter password is ended by a NUL; one that fills all 20 bytes has none.
        const qsizetype nul = stored.indexOf('\0');
        if (nul >= 0)
            stored.truncate(nul);
        header.password = decodeJetText(stored, true);
    } else {
        double created = 0;
        std::memcpy(&created, plain.constData() + creationDateOffset, sizeof created);
        // The four bytes of the truncated creation date, lowest first, are XORed over the password
        // again and again. A date of 40000.75 gives 40000, or 0x9C40, so bytes 0 and 1 are XORed
        // with 0x40 and 0x9C while bytes 2 and 3 stay as they are.
        const quint32 mask = static_cast<quint32>(truncatedDate(created));
        QByteArray stored = plain.mid(passwordOffset, 40);
        bool allZero = true;
        for (qsizetype i = 0; i < stored.size(); ++i) {
            stored[i] = static_cast<char>(static_cast<quint8>(stored[i]) ^ ((mask >> (8 * (i % 4))) & 0xFF));
            allZero = allZero && stored[i] == 0;
        }
        if (!allZero) {
            QString text;
            // Two bytes make one UTF-16 unit, so 40 bytes hold at most 20 units.
            for (qsizetype i = 0; i + 1 < stored.size(); i += 2) {
                const char16_t c = u16(stored, i);
                if (c == 0)
                    break;
                text += QChar(c);
            }
            header.password = text;
        }
    }
    return header;
}

std::optional<DatabaseHeader> DatabaseHeader::read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read the database file: %1").arg(file.errorString());
        return std::nullopt;
    }
    return parse(file.read(4096), error);
}

bool checkCredentials(const DatabaseHeader& header, const QString& user, const QString& password,
                      QString* error)
{
    if (user.compare(QLatin1String("admin"), Qt::CaseInsensitive) != 0) {
        if (error)
            *error = QStringLiteral("the user name is not a user of this database");
        return false;
    }
    // A header with an empty password accepts whatever password is given.
    if (!header.password.isEmpty() && header.password != password) {
        if (error)
            *error = QStringLiteral("the password is not the database password");
        return false;
    }
    return true;
}

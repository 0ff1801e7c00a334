// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/format/HeaderFormat.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace jet {

namespace {

// Masks and unmasks page 0 of a Jet file and stores or reads the database password in it.
// toggleHeaderMask has to run before readPassword or writePassword, and once more after a write to
// restore the stored form. Under that outer mask a Jet4 password carries a second one, taken from
// the creation date on the same page. Writing and checking share encodePassword, so both refuse
// the same passwords.
constexpr std::array<char, 4> headerKey{'\xC7', '\xDA', '\x39', '\x6B'};

quint16 u16(QByteArrayView b, qsizetype at)
{
    return static_cast<quint8>(b[at]) | static_cast<quint16>(static_cast<quint8>(b[at + 1])) << 8;
}

double creationDate(QByteArrayView page)
{
    double date = 0;
    // The offset is not a multiple of eight, so the double is copied out instead of read through a
    // cast pointer.
    std::memcpy(&date, page.data() + creationDateOffset, sizeof date);
    return date;
}

void applyPasswordMask(char* field, double date)
{
    const quint32 mask = passwordMask(date);
    // The four mask bytes repeat, lowest first: day 36526 is 0x8EAE, so the field is XORed with AE
    // 8E 00 00 ten times over. A second pass restores it.
    for (qsizetype i = 0; i < passwordFieldLength(false); ++i)
        field[i] = static_cast<char>(static_cast<quint8>(field[i]) ^ ((mask >> (8 * (i % 4))) & 0xFF));
}

// The password as the field stores it before masking, without padding.
QString encodePassword(bool jet3, const CodePage& codePage, const QString& password, QByteArray* out)
{
    // readPassword stops at the first NUL, so a password holding one would come back shortened.
    if (password.contains(QChar(0)))
        return QStringLiteral("the password holds a NUL character");
    const qsizetype limit = passwordFieldLength(jet3);
    if (!jet3) {
        if (password.size() > limit / 2)
            return QStringLiteral("the password has %1 characters; at most %2 are allowed")
                .arg(password.size())
                .arg(limit / 2);
        out->clear();
        for (QChar c : password) {
            out->append(static_cast<char>(c.unicode() & 0xFF));
            out->append(static_cast<char>(c.unicode() >> 8));
        }
        return QString();
    }
    if (!codePage.encode(password, out))
        return QStringLiteral("the password holds characters that code page %1 cannot store")
            .arg(QString::fromLatin1(codePage.name()));
    // The limit counts encoded bytes, not characters: ten two-byte characters fill the Jet3 field.
    if (out->size() > limit)
        return QStringLiteral("the password takes %1 bytes in code page %2; at most %3 are allowed")
            .arg(out->size())
            .arg(QString::fromLatin1(codePage.name()))
            .arg(limit);
    return QString();
}

} // namespace

void rc4(QByteArrayView key, char* data, qsizetype length)
{
    // The state is rebuilt on each call, so the same key over the same bytes undoes an earlier
    // call. The key must not be empty, as its size is a divisor below.
    std::array<quint8, 256> state;
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<quint8>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + static_cast<quint8>(key[i % key.size()])) & 0xFF;
        std::swap(state[i], state[j]);
    }
    int i = 0, j = 0;
    for (qsizetype n = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        std::swap(state[i], state[j]);
        data[n] = static_cast<char>(static_cast<quint8>(data[n]) ^ state[(state[i] + state[j]) & 0xFF]);
    }
}

void toggleHeaderMask(char* page, bool jet3)
{
    rc4(QByteArrayView(headerKey.data(), headerKey.size()), page + maskedStart, maskedLength(jet3));
}

quint32 passwordMask(double date)
{
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so these cases
    // are settled before the cast. In range, -1.5 becomes -1 and the mask 0xFFFFFFFF.
    if (std::isnan(date))
        return 0;
    if (date >= 2147483647.0)
        return static_cast<quint32>(std::numeric_limits<qint32>::max());
    if (date <= -2147483648.0)
        return static_cast<quint32>(std::numeric_limits<qint32>::min());
    return static_cast<quint32>(static_cast<qint32>(date));
}

QString readPassword(QByteArrayView page, bool jet3, const CodePage& codePage)
{
    // A copy, so unmasking the field leaves the page alone.
    QByteArray field(page.data() + passwordOffset, passwordFieldLength(jet3));
    if (jet3) {
        const qsizetype nul = field.indexOf('\0');
        if (nul >= 0)
            field.truncate(nul);
        return codePage.decode(field);
    }
    applyPasswordMask(field.data(), creationDate(page));
    QString text;
    for (qsizetype i = 0; i + 1 < field.size(); i += 2) {
        const char16_t c = u16(field, i);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

QString checkPassword(bool jet3, const CodePage& codePage, const QString& password)
{
    QByteArray stored;
    return encodePassword(jet3, codePage, password, &stored);
}

QString writePassword(char* page, bool jet3, const CodePage& codePage, const QString& password)
{
    QByteArray field;
    const QString error = encodePassword(jet3, codePage, password, &field);
    if (!error.isEmpty())
        return error;
    // encodePassword has capped the size, so the count is never negative. The zeros end a short
    // password and overwrite the rest of an older one.
    field.append(passwordFieldLength(jet3) - field.size(), '\0');
    // Without a password Jet4 stores the mask itself, so that the field unmasks to zeros.
    if (!jet3)
        applyPasswordMask(field.data(), creationDate(QByteArrayView(page, headerSize)));
    std::memcpy(page + passwordOffset, field.constData(), static_cast<size_t>(field.size()));
    return QString();
}

} // namespace jet

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/format/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// Page 0 of a Jet3 or Jet4 file, as the reader and the writer both know it. Offsets count from the
/// start of the page; the bytes from maskedStart on are RC4-masked with a fixed key.
namespace jet {

/// "Standard Jet DB" and its NUL, at signatureOffset.
inline constexpr char signature[] = "Standard Jet DB";
constexpr qsizetype signatureOffset = 4;
/// 0: Jet3 (Access 97); 1: Jet4 (Access 2000 to 2003).
constexpr qsizetype versionOffset = 0x14;
constexpr qsizetype maskedStart = 0x18;
constexpr qsizetype jet3SortOrderOffset = 0x3A;
constexpr qsizetype codePageOffset = 0x3C;
/// Non-zero: the other pages are RC4-encoded with this key.
constexpr qsizetype databaseKeyOffset = 0x3E;
constexpr qsizetype passwordOffset = 0x42;
constexpr qsizetype jet4SortOrderOffset = 0x6E;
/// Jet4: a double, days since 1899-12-30; its whole days mask the password.
constexpr qsizetype creationDateOffset = 0x72;
/// The bytes a header needs: the masked stretch of a Jet4 file is the longer one.
constexpr qsizetype headerSize = maskedStart + 128;

/// How many bytes from maskedStart on the RC4 mask covers.
constexpr qsizetype maskedLength(bool jet3)
{
    return jet3 ? 126 : 128;
}

/// The size of the password field in bytes (Jet3: code-page bytes; Jet4: UTF-16LE units).
constexpr qsizetype passwordFieldLength(bool jet3)
{
    return jet3 ? 20 : 40;
}

/// RC4 over data in place.
void rc4(QByteArrayView key, char* data, qsizetype length);

/// Adds or removes the header's RC4 mask (the same operation) on a page of at least headerSize bytes.
void toggleHeaderMask(char* page, bool jet3);

/// Jet4 masks the password with the creation date's whole days, truncated towards zero and saturated
/// to 32 bits (a damaged header can hold any double).
quint32 passwordMask(double creationDate);

/// The password of an unmasked header page; empty when the file has none.
QString readPassword(QByteArrayView page, bool jet3, const CodePage& codePage);

/// Writes the password field (and, for Jet4, its mask) into an unmasked header page whose creation
/// date is already set; "" on success, otherwise why the password cannot be stored unchanged.
QString writePassword(char* page, bool jet3, const CodePage& codePage, const QString& password);

/// Checks that a password can be stored unchanged; "" or why not (too long, a character the format or
/// the code page cannot hold).
QString checkPassword(bool jet3, const CodePage& codePage, const QString& password);

} // namespace jet

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/writer/JetHeader.h"

#include "jet/format/HeaderFormat.h"
#include "jet/writer/PageFile.h"

#include <cstring>

namespace jet::detail {

namespace {

// Sets the plain fields of page 0 first, then lets the password be written into that page, and
// masks it last, once the fields are in place; a password that cannot be stored ends the work
// early with its message and leaves the page unmasked.
constexpr int generalSortOrder = 0x409;

} // namespace

QString writeHeaderPage(char* page, Format format, const jet::CodePage& codePage, const QString& password,
                        double creationDate)
{
    const bool jet3 = format == Format::Jet3;
    page[0] = 0x00;
    page[1] = 0x01;
    std::memcpy(page + signatureOffset, signature, sizeof signature);
    page[versionOffset] = jet3 ? 0x00 : 0x01;
    if (jet3)
        put16(page + jet3SortOrderOffset, generalSortOrder);
    else
        put32(page + jet4SortOrderOffset, generalSortOrder);
    put16(page + codePageOffset, codePage.number());
    put32(page + databaseKeyOffset, 0); // pages are not encoded
    // Jet3 headers get no date; Jet4 takes the double's eight bytes as they lie in memory.
    if (!jet3)
        std::memcpy(page + creationDateOffset, &creationDate, sizeof creationDate);
    const QString error = writePassword(page, jet3, codePage, password);
    if (!error.isEmpty())
        return error;
    toggleHeaderMask(page, jet3);
    return QString();
}

} // namespace jet::detail

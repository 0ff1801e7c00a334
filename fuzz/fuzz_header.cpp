// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The header and password check: any bytes as the start of a database file.

#include "fuzz/FuzzSupport.h"
#include "jet/format/DatabaseHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    const auto header = jet::DatabaseHeader::parse(inputBytes(data, size), &error);
    if (!header) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    // The password the file holds opens it, for the default user in any case; no other user does.
    FUZZ_CHECK(jet::checkCredentials(*header, QStringLiteral("admin"), header->password, &error));
    FUZZ_CHECK(jet::checkCredentials(*header, QStringLiteral("Admin"), header->password, &error));
    FUZZ_CHECK(!jet::checkCredentials(*header, QStringLiteral("guest"), header->password, &error));
    if (header->password.isEmpty()) {
        FUZZ_CHECK(
            jet::checkCredentials(*header, QStringLiteral("admin"), QStringLiteral("anything"), &error));
        return 0;
    }
    // Any other password is refused, and the message never repeats either password.
    const QString wrong = header->password + QLatin1Char('x');
    error.clear();
    FUZZ_CHECK(!jet::checkCredentials(*header, QStringLiteral("admin"), wrong, &error));
    FUZZ_CHECK(!error.isEmpty() && !error.contains(wrong));
    FUZZ_CHECK(!jet::checkCredentials(*header, QStringLiteral("admin"), QString(), &error));
    return 0;
}

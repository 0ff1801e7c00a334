// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole open path: bytes written to a file, header and password check, the loading helper, its
// stream, then the program's statements. Slow per input (one helper process each).
//
// The first byte chooses how the program opens the file: bit 0 the password it gives, the file's own one
// (clear) or a wrong one; bits 1 and 2 how many loading helpers share the tables (one to four); bit 3
// whether it opens the file ahead, as the program does while it builds its window.

#include "fuzz/FuzzSupport.h"
#include "jet/format/DatabaseHeader.h"
#include "sql/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QTemporaryDir* workFolder()
{
    static QTemporaryDir folder;
    return &folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    makeApplication(argc, argv);
    FUZZ_CHECK(workFolder()->isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool rightPassword = (data[0] & 1) == 0;
    const int helpers = 1 + ((data[0] >> 1) & 3);
    const bool ahead = (data[0] & 8) != 0;
    const QByteArray bytes = inputBytes(data + 1, size - 1);
    const QString path = workFolder()->filePath(QStringLiteral("mcm.mdb"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    const QDateTime modified = QFileInfo(path).lastModified();

    QString password = QStringLiteral("not the password");
    if (const auto header = jet::DatabaseHeader::parse(bytes, nullptr); header && rightPassword)
        password = header->password;

    Database database;
    database.setLoadTimeLimit(3000);
    database.setLoadSizeLimit(64LL * 1024 * 1024);
    database.setLoaderParts(helpers);
    if (ahead)
        database.openAhead(path, QStringLiteral("admin"), password);
    if ((ahead && database.isOpen()) || database.open(path, QStringLiteral("admin"), password)) {
        FUZZ_CHECK(database.lastError().isEmpty());
        runProgramStatements(database, QStringLiteral("a"));
    } else {
        FUZZ_CHECK(!database.lastError().isEmpty());
        FUZZ_CHECK(!database.isOpen());
    }

    // The file is read, never written.
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    FUZZ_CHECK(file.readAll() == bytes);
    FUZZ_CHECK(QFileInfo(path).lastModified() == modified);
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import of the old files: the first byte chooses the file (plate, units, targets, history), the rest
// is written as it, and imported into a new database. The file is imported and renamed .imported, the
// owners then showing exactly what the file's reader reads; or it is kept aside as .damaged with its bytes
// and named. A second run imports nothing.

#include "fuzz/FuzzSupport.h"
#include "plate/DailyTargets.h"
#include "plate/FoodHistory.h"
#include "plate/FoodUnits.h"
#include "userdata/FoodLists.h"
#include "userdata/LegacyImport.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserTargets.h"
#include "userdata/UserUnits.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QTemporaryDir* workFolder()
{
    static QTemporaryDir folder;
    return &folder;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the JSON may hold a surrogate escape (\ud800): the readers take one alone into a text, which is
// then no Unicode text, and SQLite, which keeps texts as UTF-8, cannot keep it as it was.
bool maySpellASurrogate(const QByteArray& bytes)
{
    static const QRegularExpression escape(QStringLiteral("\\\\u[dD][89a-fA-F]"));
    return escape.match(QString::fromLatin1(bytes)).hasMatch();
}

// What the owners show after the import is what the file's reader reads of the bytes.
void checkOwners(UserDatabase& database, int kind, const QByteArray& bytes)
{
    PlateFileError error;
    switch (kind) {
    case 0: {
        const std::optional<Plate> read = PlateFile::fromJson(bytes, &error);
        FUZZ_CHECK(read);
        FUZZ_CHECK(MealPlate(database, nullptr).plate() == *read);
        break;
    }
    case 1: {
        const std::optional<FoodUnits> read = FoodUnits::fromJson(bytes, &error);
        FUZZ_CHECK(read);
        FUZZ_CHECK(UserUnits(database).units() == *read);
        break;
    }
    case 2: {
        const std::optional<DailyTargets> read = DailyTargets::fromJson(bytes, &error);
        FUZZ_CHECK(read);
        FUZZ_CHECK(UserTargets(database, QDate(2027, 1, 1)).targets() == *read);
        break;
    }
    default: {
        const std::optional<FoodHistory> read = FoodHistory::fromJson(bytes, &error);
        FUZZ_CHECK(read);
        const FoodLists lists(database);
        FUZZ_CHECK(lists.recent() == read->recent());
        FUZZ_CHECK(lists.starred() == read->starred());
        break;
    }
    }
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
    const int kind = data[0] % 4;
    const QByteArray bytes = inputBytes(data + 1, size - 1);
    const QString folder = workFolder()->filePath(QStringLiteral("run"));
    QDir(folder).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(folder));

    LegacyFiles files;
    QString* const chosen[] = {&files.plate, &files.units, &files.targets, &files.history};
    const char* const names[] = {"plate.json", "units.json", "targets.json", "history.json"};
    const QString path = folder + QLatin1Char('/') + QLatin1String(names[kind]);
    *chosen[kind] = path;
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    // One time for the import and the owners: the plate file goes to the meal the owners show.
    UserDatabase database(folder + QStringLiteral("/user.db"),
                          [] { return QDateTime(QDate(2027, 1, 4), QTime(12, 0)); });
    FUZZ_CHECK(database.writeFailure().ok());
    const LegacyImportResult result = LegacyImport::run(database, files);
    FUZZ_CHECK(result.failure.ok());
    FUZZ_CHECK(!QFile::exists(path));
    if (result.imported.isEmpty()) {
        FUZZ_CHECK(result.damaged.size() == 1);
        FUZZ_CHECK(result.damaged[0].file == path);
        FUZZ_CHECK(result.damaged[0].keptAs == path + QStringLiteral(".damaged"));
        FUZZ_CHECK(result.damaged[0].error.kind != PlateFileError::Kind::None);
        FUZZ_CHECK(contentOf(path + QStringLiteral(".damaged")) == bytes);
    } else {
        FUZZ_CHECK(result.imported == QStringList{path});
        FUZZ_CHECK(result.damaged.isEmpty());
        FUZZ_CHECK(contentOf(path + QStringLiteral(".imported")) == bytes);
        if (!maySpellASurrogate(bytes))
            checkOwners(database, kind, bytes);
    }

    const LegacyImportResult again = LegacyImport::run(database, files);
    FUZZ_CHECK(again.imported.isEmpty() && again.damaged.isEmpty() && again.failure.ok());
    return 0;
}

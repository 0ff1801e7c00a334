// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/LegacyImport.h"

#include "plate/DailyTargets.h"
#include "plate/FoodHistory.h"
#include "plate/FoodUnits.h"
#include "userdata/FoodLists.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserTargets.h"
#include "userdata/UserUnits.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// A name beside path that no file has yet: path + suffix, or with the time after it.
QString freeName(const QString& path, const QString& suffix)
{
    QString name = path + suffix;
    for (int attempt = 2; QFile::exists(name); ++attempt)
        name = path + suffix + QStringLiteral("-") +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
               (attempt > 2 ? QStringLiteral("-%1").arg(attempt) : QString());
    return name;
}

// One file: read with T::load, stored with store in one transaction, then renamed.
bool wasImported(UserDatabase& database, const QString& marker)
{
    QSqlQuery query(database.connection());
    return UserDatabase::run(query, QStringLiteral("SELECT 1 FROM setting WHERE key = ?"), {marker}) &&
           query.next();
}

template <typename T, typename Store>
bool importFile(UserDatabase& database, const QString& path, LegacyImportResult* result, Store store)
{
    if (path.isEmpty() || !QFile::exists(path))
        return true;
    // Noted in the same transaction as what it held: a file that could not be renamed is not imported twice.
    const QString marker = QStringLiteral("imported:") + QFileInfo(path).fileName();
    if (wasImported(database, marker))
        return true;
    PlateFileError error;
    const std::optional<T> read = T::load(path, &error);
    if (!read) {
        const QString aside = freeName(path, QStringLiteral(".damaged"));
        if (QFile::rename(path, aside))
            result->damaged.append({path, aside, error});
        else
            result->damaged.append({path, QString(), error});
        return true;
    }
    // Copied: when another copy holds the database up, the change is kept and stored after this returns.
    result->failure = database.write([store, read, marker](QSqlQuery& query) {
        return store(query, *read) &&
               UserDatabase::run(query,
                                 QStringLiteral("INSERT OR REPLACE INTO setting (key, value) VALUES (?, ?)"),
                                 {marker, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    });
    if (!result->failure.ok())
        return false;
    QFile::rename(path, freeName(path, QStringLiteral(".imported")));
    result->imported.append(path);
    return true;
}

struct PlateReader
{
    Plate plate;
    static std::optional<PlateReader> load(const QString& path, PlateFileError* error)
    {
        std::optional<Plate> plate = PlateFile::load(path, error);
        if (!plate)
            return std::nullopt;
        return PlateReader{std::move(*plate)};
    }
};

} // namespace

LegacyImportResult LegacyImport::run(UserDatabase& database, const LegacyFiles& files)
{
    LegacyImportResult result;
    if (!database.writeFailure().ok()) {
        result.failure = database.writeFailure();
        return result;
    }
    // A refused import stops the rest: the files stay for the next start.
    importFile<PlateReader>(database, files.plate, &result,
                            [now = database.now()](QSqlQuery& query, const PlateReader& read) {
                                // The old plate is today's meal that the time of day suggests.
                                return MealPlate::storeAppend(query, now.date(), Meals::byTime(now.time()),
                                                              read.plate);
                            }) &&
        importFile<FoodUnits>(
            database, files.units, &result,
            [](QSqlQuery& query, const FoodUnits& units) {
                const QList<FoodUnits::Entry> entries = units.entries();
                return std::all_of(entries.cbegin(), entries.cend(), [&](const auto& entry) {
                    return UserUnits::storeUnit(query, entry.category, entry.name, entry.unit);
                });
            }) &&
        importFile<DailyTargets>(database, files.targets, &result,
                                 [](QSqlQuery& query, const DailyTargets& targets) {
                                     return UserTargets::storeTargets(query, targets);
                                 }) &&
        importFile<FoodHistory>(
            database, files.history, &result, [](QSqlQuery& query, const FoodHistory& history) {
                const QList<FoodKey>& recent = history.recent();
                for (auto food = recent.crbegin(); food != recent.crend(); ++food) {
                    if (!FoodLists::storeShown(query, *food))
                        return false;
                }
                return std::all_of(history.starred().cbegin(), history.starred().cend(),
                                   [&](const FoodKey& food) { return FoodLists::storeStar(query, food); });
            });
    return result;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user database: any bytes as the file found where the database is kept, opened with every owner,
// and one change of each owner made (an own food and a dish of it for the own foods' owner). It is used, or
// kept aside with its bytes as they were and a new one made, or every change is refused with the reason; a
// change is stored or refused, never half done. The diary is read over a year, a day is copied and a food
// moved to another meal.

#include "fuzz/FuzzSupport.h"
#include "plate/PeriodMath.h"
#include "userdata/Diary.h"
#include "userdata/FoodLists.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserFoods.h"
#include "userdata/UserTargets.h"
#include "userdata/UserUnits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir* workFolder()
{
    static QTemporaryDir folder;
    return &folder;
}

// A change is stored, or refused with the database's reason when it refuses every change.
void checkChange(const UserDatabase& database, const UserDataError& error)
{
    // One connection: nothing else holds the database.
    FUZZ_CHECK(error.kind != UserDataError::Kind::Busy);
    FUZZ_CHECK(!database.hasPendingChanges());
    if (!database.writeFailure().ok())
        FUZZ_CHECK(error == database.writeFailure());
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
    const QByteArray bytes = inputBytes(data, size);
    const QString folder = workFolder()->filePath(QStringLiteral("run"));
    QDir(folder).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/user.db");
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    const QDateTime now(QDate(2027, 1, 4), QTime(12, 0));
    UserDatabase database(path, [now] { return now; });
    MealPlate plate(database, nullptr);
    Diary diary(database, nullptr);
    UserTargets targets(database);
    UserUnits units(database);
    FoodLists lists(database);
    UserFoods foods(database);
    if (const auto& aside = database.setAside()) {
        FUZZ_CHECK(aside->path == path);
        QFile kept(aside->keptAs);
        FUZZ_CHECK(kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes);
        FUZZ_CHECK(database.writeFailure().ok());
    }

    const FoodKey rice{QStringLiteral("谷物类"), QStringLiteral("米饭")};
    const qsizetype rows = plate.plate().size();
    const UserDataError added = plate.add(rice);
    checkChange(database, added);
    FUZZ_CHECK(plate.plate().size() == (added.ok() ? rows + 1 : rows));
    if (added.ok())
        FUZZ_CHECK(plate.plate().last().name == rice.name && plate.plate().last().amount == 100);

    const bool starred = lists.isStarred(rice);
    const UserDataError star = lists.toggleStar(rice);
    checkChange(database, star);
    if (star.ok() && lists.starred().size() < FoodHistory::maxStarred)
        FUZZ_CHECK(lists.isStarred(rice) != starred);

    const UserDataError unit = units.remember(rice.category, rice.name, {QStringLiteral("碗"), 150});
    checkChange(database, unit);
    if (unit.ok())
        FUZZ_CHECK(units.unitsOf(rice.category, rice.name).contains(FoodUnit{QStringLiteral("碗"), 150}));

    const UserDataError target = targets.setOwn(QStringLiteral("DanBZ"), 70);
    checkChange(database, target);
    if (target.ok())
        FUZZ_CHECK(targets.targets().own().value(QStringLiteral("DanBZ")) == 70);

    // A dish of an own food: stored whole, or refused (its name taken, or the database full) with nothing
    // of it stored.
    OwnFood oil;
    oil.category = QStringLiteral("油");
    oil.name = QStringLiteral("调和油");
    oil.values = {{QStringLiteral("ZhiF"), 99.9, QStringLiteral("g")}};
    const UserDataError food = foods.saveOwnFood(oil);
    checkChange(database, food);
    if (food.ok())
        FUZZ_CHECK(foods.ownFood(oil.key()) && *foods.ownFood(oil.key()) == oil);
    Dish dish;
    dish.category = QStringLiteral("菜");
    dish.name = QStringLiteral("炒饭");
    PlateItem withOil;
    withOil.category = oil.category;
    withOil.name = oil.name;
    withOil.source = FoodSource::Own;
    withOil.amount = 10;
    dish.ingredients = {withOil};
    const qsizetype dishes = foods.dishes().size();
    const UserDataError stored = foods.saveDish(dish);
    checkChange(database, stored);
    FUZZ_CHECK(stored.ok() ? foods.dish(dish.key()) && foods.dish(dish.key())->ingredients == dish.ingredients
                           : foods.dishes().size() == dishes);

    // The diary: whatever the file holds is read as days and meals, and averaged.
    const QDate today = now.date();
    const QList<DayRecord> year = diary.period(today.addDays(-365), today);
    const QList<QDate> recorded = diary.recordedDays(today.addDays(-365), today);
    FUZZ_CHECK(year.size() == recorded.size());
    const PeriodSummary summary = PeriodMath::summarize(year, today.addDays(-365), today);
    FUZZ_CHECK(summary.dayCount == 366 && summary.recordedDays == recorded);
    FUZZ_CHECK(PeriodMath::dailySeries(year, today.addDays(-365), today, QStringLiteral("RiNeng")).size() ==
               366);
    const qsizetype tomorrow = diary.day(today.addDays(1)).meal(plate.meal()).size();
    const qsizetype lunch = plate.plate().size();
    const UserDataError copied = diary.copyDay(today, today.addDays(1));
    checkChange(database, copied);
    if (copied.ok())
        FUZZ_CHECK(diary.day(today.addDays(1)).meal(plate.meal()).size() == tomorrow + lunch);
    if (!plate.plate().isEmpty()) {
        const qsizetype dinner = diary.day(today).meal(Meal::Dinner).size();
        const UserDataError moved = plate.moveToMeal(0, Meal::Dinner);
        checkChange(database, moved);
        if (moved.ok()) {
            FUZZ_CHECK(plate.plate().size() == lunch - 1);
            FUZZ_CHECK(diary.day(today).meal(Meal::Dinner).size() == dinner + 1);
        }
    }
    return 0;
}

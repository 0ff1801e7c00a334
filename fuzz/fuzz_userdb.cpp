// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user database: any bytes as the file found where the database is kept, opened with every owner,
// and one change of each owner made (an own food and a dish of it for the own foods' owner). It is used, or
// kept aside with its bytes as they were and a new one made, or every change is refused with the reason; a
// change is stored or refused, never half done.

#include "fuzz/FuzzSupport.h"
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

    UserDatabase database(path);
    MealPlate plate(database, nullptr);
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
    return 0;
}

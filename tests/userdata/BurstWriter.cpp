// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// platewise-userdata-burst PATH: changes the user database at PATH as fast as it can, without end, and
// prints a line after each change stored: "added N" (菜 N put on the plate, 100 g), "unit N" (its row
// given the unit 份 of 25 g: 4 份), "starred N" (菜 N starred). CrashTest kills it in the middle.

#include "userdata/FoodLists.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: platewise-userdata-burst PATH\n", stderr);
        return 2;
    }
    UserDatabase database(QString::fromLocal8Bit(argv[1]));
    // The meal the test's own copy shows (Owners: 午餐 of 2027-01-04).
    MealPlate plate(database, nullptr, QDate(2027, 1, 4), Meal::Lunch);
    FoodLists lists(database);
    const auto said = [](const char* what, int n) {
        std::printf("%s %d\n", what, n);
        std::fflush(stdout);
    };
    const auto failed = [](const char* what, const UserDataError& error) {
        std::fprintf(stderr, "%s: %d %s\n", what, error.code, qPrintable(error.detail));
        return 1;
    };
    for (int n = int(plate.plate().size()); n < PlateFile::maxFoods; ++n) {
        const FoodKey food{QStringLiteral("蔬菜类"), QStringLiteral("菜 %1").arg(n)};
        if (const UserDataError error = plate.add(food); !error.ok())
            return failed("add", error);
        said("added", n);
        if (const UserDataError error =
                plate.setUnit(int(plate.plate().size()) - 1, {QStringLiteral("份"), 25});
            !error.ok())
            return failed("unit", error);
        said("unit", n);
        if (const UserDataError error = lists.toggleStar(food); !error.ok())
            return failed("star", error);
        said("starred", n);
    }
    return 0;
}

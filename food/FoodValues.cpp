// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/FoodValues.h"

QList<std::size_t> listedNutrients(const QList<const FoodValues*>& foods)
{
    std::bitset<Nutrients::count> held;
    for (const FoodValues* food : foods) {
        if (food)
            held |= ~food->missingColumns;
    }
    QList<std::size_t> listed;
    for (const std::size_t index : Nutrients::labelOrder()) {
        if (Nutrients::all()[index].mainWindow || held[index])
            listed.append(index);
    }
    return listed;
}

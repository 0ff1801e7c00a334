// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recent and starred foods: any bytes as the history file. Lists read keep their limits, name each
// food once, and are written back and read again unchanged; a refusal says why.

#include "fuzz/FuzzSupport.h"
#include "plate/FoodHistory.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlateFileError error;
    const std::optional<FoodHistory> history = FoodHistory::fromJson(inputBytes(data, size), &error);
    if (!history) {
        FUZZ_CHECK(error.kind != PlateFileError::Kind::None);
        return 0;
    }
    FUZZ_CHECK(history->recent().size() <= FoodHistory::maxRecent);
    FUZZ_CHECK(history->starred().size() <= FoodHistory::maxStarred);
    for (const QList<FoodKey>* list : {&history->recent(), &history->starred()}) {
        // Keyed by the (category, name) pair: a name may hold any character, a NUL too.
        QSet<FoodKey> seen;
        for (const FoodKey& food : *list) {
            FUZZ_CHECK(!food.category.isEmpty() && !food.name.isEmpty());
            FUZZ_CHECK(!seen.contains(food));
            seen.insert(food);
        }
    }
    const std::optional<FoodHistory> again = FoodHistory::fromJson(history->toJson(), &error);
    FUZZ_CHECK(again && again->recent() == history->recent() && again->starred() == history->starred());
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The own foods and dishes file: any bytes as foods someone else handed over. What is read passes the
// checks the forms make, is written back and read again unchanged; a refusal says why.

#include "fuzz/FuzzSupport.h"
#include "plate/FoodsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlateFileError error;
    const std::optional<FoodsExchange> foods = FoodsFile::fromJson(inputBytes(data, size), &error);
    if (!foods) {
        FUZZ_CHECK(error.kind != PlateFileError::Kind::None);
        return 0;
    }
    FUZZ_CHECK(foods->ownFoods.size() <= FoodsFile::maxOwnFoods &&
               foods->dishes.size() <= FoodsFile::maxDishes);
    for (const OwnFood& food : foods->ownFoods)
        FUZZ_CHECK(OwnFoodMath::canStore(OwnFoodMath::check(food)));
    for (const Dish& dish : foods->dishes)
        FUZZ_CHECK(dish.servings >= 1 && dish.ingredients.size() <= Dish::maxIngredients);
    const std::optional<FoodsExchange> again = FoodsFile::fromJson(FoodsFile::toJson(*foods), &error);
    FUZZ_CHECK(again && *again == *foods);
    return 0;
}

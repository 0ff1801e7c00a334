// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The units file: any bytes as the units the user gave foods. Units read are written back and read
// again unchanged; a refusal says why.

#include "fuzz/FuzzSupport.h"
#include "plate/FoodUnits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlateFileError error;
    const std::optional<FoodUnits> units = FoodUnits::fromJson(inputBytes(data, size), &error);
    if (!units) {
        FUZZ_CHECK(error.kind != PlateFileError::Kind::None);
        return 0;
    }
    const QByteArray json = units->toJson();
    const std::optional<FoodUnits> again = FoodUnits::fromJson(json, &error);
    FUZZ_CHECK(again && again->toJson() == json);
    return 0;
}

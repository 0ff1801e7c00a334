// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The daily targets file: any bytes as the reference and targets the user chose. Targets read are
// written back and read again unchanged, and every amount they give is positive; a refusal says why.

#include "food/Nutrients.h"
#include "fuzz/FuzzSupport.h"
#include "plate/DailyTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlateFileError error;
    const std::optional<DailyTargets> targets = DailyTargets::fromJson(inputBytes(data, size), &error);
    if (!targets) {
        FUZZ_CHECK(error.kind != PlateFileError::Kind::None);
        return 0;
    }
    const std::optional<DailyTargets> again = DailyTargets::fromJson(targets->toJson(), &error);
    FUZZ_CHECK(again && *again == *targets);
    for (const Nutrient& nutrient : Nutrients::all()) {
        const std::optional<double> amount =
            targets->amount(targets->reference, QString::fromLatin1(nutrient.column));
        FUZZ_CHECK(!amount || *amount > 0);
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plate file: any bytes as a plate shared by someone else. A plate read is written back and read
// again unchanged; a refusal says why.

#include "fuzz/FuzzSupport.h"
#include "plate/PlateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlateFileError error;
    const std::optional<Plate> plate = PlateFile::fromJson(inputBytes(data, size), &error);
    if (!plate) {
        FUZZ_CHECK(error.kind != PlateFileError::Kind::None);
        return 0;
    }
    FUZZ_CHECK(plate->size() <= PlateFile::maxFoods);
    const std::optional<Plate> again = PlateFile::fromJson(PlateFile::toJson(*plate), &error);
    FUZZ_CHECK(again && *again == *plate);
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/Nutrients.h"

#include <QString>

#include <array>
#include <optional>

/// What is stored for one food: its edible portion and its nutrients per 100 g edible.
struct FoodValues
{
    /// The edible portion in percent (SheB); empty when the table holds no value.
    std::optional<double> ediblePercent;
    /// Each nutrient's stored value as the details panel shows it, in Nutrients::all() order; an empty
    /// text is a value the table does not hold, or a nutrient whose column it lacks.
    std::array<QString, Nutrients::count> texts;
};

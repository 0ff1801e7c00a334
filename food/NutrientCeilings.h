// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/Nutrients.h"

#include <optional>

/// The most of each mineral and vitamin (and of cholesterol) that 100 g of any food can hold, in the
/// nutrient's unit (Nutrient::unitSymbol); above it a value is a fault of the table, not a food.
namespace NutrientCeilings {
/// The ceiling of the nutrient; empty for one weighed in grams or measured in kJ, which other bounds
/// of the food-table check cover.
std::optional<double> of(const Nutrient& nutrient);
} // namespace NutrientCeilings

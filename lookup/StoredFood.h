// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Plate.h"

#include <optional>

class Database;

/// A food's values as the food table stores them.
namespace StoredFood {
/// What the database holds for a food, read as the details panel reads it (the last record of a name
/// found twice); empty when it holds no such food.
std::optional<FoodValues> values(Database& database, const QString& category, const QString& name);
} // namespace StoredFood

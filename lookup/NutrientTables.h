// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/ControlNames.h"

#include <QString>

#include <span>

/// A food-table column and the value label of the details panel that shows it, with the nutrient and
/// unit its caption names.
struct DetailsField
{
    const char* column;
    ControlName label;
    const char* nutrient;
    const char* unit;
};

/// A nutrient name offered for the ranking and the food-table column that holds it.
struct NutrientColumn
{
    const char* nutrient;
    const char* column;
};

/// The 24 details, in the order they are read.
std::span<const DetailsField> DetailsFieldTable();

/// The 24 nutrients that can be ranked, in the order they are looked up.
std::span<const NutrientColumn> NutrientColumnTable();

/// The column that holds a nutrient; empty for a name that is not in the table (compared exactly).
QString nutrientColumn(const QString& nutrient);

/// The other spelling under which food tables may hold the same values (water, fibre); empty if none.
QString alternativeSpelling(const QString& column);

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

/// What is stored for one food: its edible portion and its 24 nutrients per 100 g edible.
struct FoodValues
{
    /// The edible portion in percent (SheB); empty when the table holds no value.
    std::optional<double> ediblePercent;
    /// Each nutrient's stored value as the details panel shows it, in Nutrients::all() order; an empty
    /// text is a value the table does not hold.
    std::array<QString, 24> texts;
    /// The nutrients (by column) whose text is only a lower bound: a dish with an ingredient without
    /// the value holds at least that much.
    QStringList atLeast;
    /// The grams of one serving (份) of an own food or a dish; empty for a food without one.
    std::optional<double> servingGrams;
};

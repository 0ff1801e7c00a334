// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Meals.h"

#include <QDate>

#include <optional>

class QWidget;

/// Where a meal or a day is copied to.
struct CopyTarget
{
    QDate day;
    Meal meal = Meal::Breakfast;
};

namespace CopyDialog {
/// Asks for the day (and, for a meal, the meal) to copy to, starting at day and meal; empty when the
/// user cancels.
std::optional<CopyTarget> ask(QWidget* parent, const QString& title, const QDate& day,
                              std::optional<Meal> meal, bool chooseMeal);
} // namespace CopyDialog

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodCatalogue.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

/// What the database holds for a food; empty when it holds no such food.
using FoodLookup = std::function<std::optional<FoodValues>(const QString& category, const QString& name)>;

/// The main window's name search: the foods whose name or other name matches a text, best first.
using FoodSearch = std::function<QList<FoodSearchHit>(const QString& text)>;

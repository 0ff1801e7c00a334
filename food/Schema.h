// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

/// Names of the tables and columns the program relies on in the food database.
namespace Schema {
/// The category table: one row per food category, with a nutrient name offered for the ranking.
inline const QString PaiX = QStringLiteral("PaiX");
/// Category column of PaiX; its text is also the name of the category's food table.
inline const QString ZhongL = QStringLiteral("ZhongL");
/// Nutrient column of PaiX; may be empty.
inline const QString YinY = QStringLiteral("YinY");
/// The food's name in every food table.
inline const QString Name = QStringLiteral("Name");
/// The food's other names in a food table, separated by ',' (also '、' or '，'); the column is
/// optional, and may be null or empty for a food without other names.
inline const QString BieM = QStringLiteral("BieM");
/// The edible portion, in grams, in every food table.
inline const QString SheB = QStringLiteral("SheB");
} // namespace Schema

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
/// The digest table platewise-mkdb writes last: one row per other table, with the SHA-256 of its
/// columns and rows as written (TableDigest); files made elsewhere have none.
inline const QString ZhaiY = QStringLiteral("ZhaiY");
/// Column of ZhaiY: the name of the table digested (text).
inline const QString BiaoM = QStringLiteral("BiaoM");
/// Column of ZhaiY: the table's SHA-256, in 64 lower-case hexadecimal digits (text).
inline const QString HaXi = QStringLiteral("HaXi");
} // namespace Schema

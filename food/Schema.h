// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
/// The number columns of a food table the details panel shows, SheB last. Each entry holds the
/// spellings a table may use for that value: water and fibre are spelled two ways.
inline const QList<QStringList> nutrientColumns{
    {QStringLiteral("RiNeng")},
    {QStringLiteral("WeiE")},
    {QStringLiteral("XuiF"), QStringLiteral("ShuiF")},
    {QStringLiteral("DanGC")},
    {QStringLiteral("DanBZ")},
    {QStringLiteral("Jia")},
    {QStringLiteral("ZhiF")},
    {QStringLiteral("Na")},
    {QStringLiteral("TangL")},
    {QStringLiteral("Gai")},
    {QStringLiteral("QiangWS"), QStringLiteral("WeiSS")},
    {QStringLiteral("Mei")},
    {QStringLiteral("HuLBS")},
    {QStringLiteral("Tie")},
    {QStringLiteral("VA")},
    {QStringLiteral("Meng")},
    {QStringLiteral("ShiHC")},
    {QStringLiteral("Xing")},
    {QStringLiteral("WeiB1")},
    {QStringLiteral("Tong")},
    {QStringLiteral("WeiB2")},
    {QStringLiteral("Ling")},
    {QStringLiteral("WeiPP")},
    {QStringLiteral("Xi")},
    {SheB},
};
} // namespace Schema

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sql/Database.h"

#include <QString>
#include <QStringList>

/// What every lookup benchmark needs: the database folder given on the command line, the texts
/// searched for, and the categories of the opened database.
namespace BenchSupport {

/// A name text found in many foods of every table (a common single character).
inline const QString CommonText = QStringLiteral("鱼");
/// A two-character text found in a handful of foods.
inline const QString RareText = QStringLiteral("麒麟");
/// A text no food name holds.
inline const QString NoHitText = QStringLiteral("鳄龟汤");
/// Pinyin letters found in many foods (the reading of 鱼 and of many other characters).
inline const QString PinyinText = QStringLiteral("yu");
/// Initials found in a few foods.
inline const QString InitialsText = QStringLiteral("ql");
/// The nutrient column the ranking benchmarks sort by (energy).
inline const QString RankingColumn = QStringLiteral("RiNeng");

/// Removes "--name=value" from the arguments and returns the value; empty when absent.
QString takeOption(int& argc, char** argv, const char* name);
/// Opens <folder>/mcm.mdb with the credentials of <folder>/platewise.ini; false with *error otherwise.
bool openFolder(Database& database, const QString& folder, QString* error);
/// The food tables named by the category table, in its order.
QStringList categories(Database& database);
/// The category with the most foods.
QString largestCategory(Database& database);
/// A food of the category from the middle of its table.
QString middleFood(Database& database, const QString& category);

} // namespace BenchSupport

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/Table.h"
#include "store/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

/// One way a database falls short of the food table the program reads.
struct FoodTableProblem
{
    enum class Kind
    {
        MissingTable,    ///< table: PaiX, or a table that PaiX.ZhongL lists
        EmptyCategory,   ///< a row of PaiX whose ZhongL is null or empty
        MissingColumn,   ///< a text column the program reads (ZhongL, YinY, Name)
        MissingNutrient, ///< a nutrient column; a warning only: the program shows the value empty
        NotText,         ///< a column the program reads as text holds something else
        NotNumber,       ///< a nutrient column holds something other than numbers
    };

    Kind kind = Kind::MissingTable;
    QString table;
    /// The column, or every spelling a missing nutrient column may have.
    QStringList columns;
    /// NotText, NotNumber: what the column holds.
    Value::Type found = Value::Type::Null;
    /// EmptyCategory: the row of PaiX, counted from 1.
    qsizetype row = 0;

    /// False for a warning: the program works, one value just shows empty.
    bool isError() const { return kind != Kind::MissingNutrient; }
};

/// Checks that a database is a food table the program can use: PaiX with text ZhongL and YinY, every
/// table PaiX.ZhongL lists present with a text Name (and, when it has one, a text BieM), and its
/// nutrient columns holding numbers.
namespace FoodTableCheck {
/// The problems, in the order of PaiX's rows, for each table its faults before its missing nutrient
/// columns; empty when the program can use the tables. A column's declared type counts, else the type of its
/// values.
QList<FoodTableProblem> run(const Snapshot& snapshot);
} // namespace FoodTableCheck

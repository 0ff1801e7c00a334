// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/FoodCheckReport.h"

#include "food/Nutrients.h"
#include "food/Schema.h"

#include <QStringList>

#include <cstdio>

namespace {

// Turns the problems found by the food table check into English sentences and writes them to
// standard error. describe() words one problem by its kind, or as a count when moreRows is above
// 0. printProblems() walks a list and sends the sentences through printLine(), but joins
// neighbouring missing-nutrient problems of one table into a single warning, so it depends on the
// order in which the check appends them. The limit and the nutrient names in the texts are read
// from FoodTableCheck and Nutrients, so they follow the data the check itself uses. No state is
// kept between calls.
QString typeName(Value::Type type)
{
    switch (type) {
    case Value::Type::Null:
        return QStringLiteral("no");
    case Value::Type::Text:
        return QStringLiteral("text");
    case Value::Type::Integer:
        return QStringLiteral("integer");
    case Value::Type::Single:
        return QStringLiteral("single");
    case Value::Type::Double:
        return QStringLiteral("double");
    case Value::Type::Currency:
        return QStringLiteral("currency");
    case Value::Type::Date:
        return QStringLiteral("date");
    case Value::Type::Boolean:
        return QStringLiteral("boolean");
    case Value::Type::Bytes:
        return QStringLiteral("binary");
    }
    return QString();
}

// "table 'T' lacks nutrient column(s) A, B/C; ...": each entry is one value with its spellings.
QString missingNutrients(const QString& table, const QList<QStringList>& columns)
{
    // A slash joins the spellings of one value and a comma separates values, so {XuiF, ShuiF} and
    // {Na} become "XuiF/ShuiF, Na".
    QStringList names;
    for (const QStringList& spellings : columns)
        names.append(spellings.join(QLatin1Char('/')));
    // The count is of values, not spellings: a single entry with two spellings still gets the
    // singular sentence. Both callers pass at least one entry.
    return columns.size() == 1
               ? QStringLiteral("table '%1' lacks the nutrient column %2; the program shows that value empty")
                     .arg(table, names.first())
               : QStringLiteral(
                     "table '%1' lacks the nutrient columns %2; the program shows those values empty")
                     .arg(table, names.join(QStringLiteral(", ")));
}

// "table 'T', row 12 (调合植物油), column 'ZhiF'"; without a column or a name where it has none.
QString valuePlace(const FoodTableProblem& problem)
{
    QString place = QStringLiteral("table '%1', row %2").arg(problem.table, QString::number(problem.row));
    if (!problem.name.isEmpty())
        place += QStringLiteral(" (%1)").arg(problem.name);
    // A value fault carries at most one column, so the first is the whole list. A sum over the
    // limit has none, and the text then ends after the row and the name.
    if (!problem.columns.isEmpty())
        place += QStringLiteral(", column '%1'").arg(problem.columns.first());
    return place;
}

// The columns whose grams make up the food, as a table may spell them: "XuiF/ShuiF, DanBZ, ZhiF and TangL".
QString summedColumns()
{
    QStringList columns;
    for (const Nutrient& nutrient : Nutrients::all()) {
        // Fibre is marked Within because its grams are already part of the carbohydrate; naming it
        // here would describe a sum that the check does not compute.
        if (nutrient.weightShare != WeightShare::Own)
            continue;
        QString column = QString::fromLatin1(nutrient.column);
        const QString other = Nutrients::otherSpelling(column);
        if (!other.isEmpty())
            column += QLatin1Char('/') + other;
        columns.append(column);
    }
    // The last name is taken off so that it can follow "and". This relies on the nutrient table
    // having at least two Own entries; it has four.
    const QString last = columns.takeLast();
    return columns.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString limit()
{
    // The default number format drops trailing zeros, so the limit of 105 prints as "105".
    return QString::number(FoodTableCheck::gramsLimit);
}

QString massLimit()
{
    return QString::number(FoodTableCheck::massLimit);
}

// The unit a value of the column is written in: "mg", "µg".
QString unitOf(const QString& column)
{
    for (const Nutrient& nutrient : Nutrients::all()) {
        if (column.compare(QString::fromLatin1(nutrient.column), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(nutrient.unitSymbol);
    }
    return QString();
}

// A nutrient's parts as the check adds them: "its part ZongT holds", "its parts BaoHZF, FanSZF, DanBBH and
// DuoBBH add up to".
QString partsOf(const QString& whole)
{
    QStringList columns;
    for (const Nutrient& nutrient : Nutrients::all()) {
        if (nutrient.partOf && whole.compare(QLatin1String(nutrient.partOf), Qt::CaseInsensitive) == 0)
            columns.append(QString::fromLatin1(nutrient.column));
    }
    if (columns.size() < 2)
        return QStringLiteral("its part %1 holds").arg(columns.value(0));
    const QString last = columns.takeLast();
    return QStringLiteral("its parts %1 and %2 add up to").arg(columns.join(QStringLiteral(", ")), last);
}

// What the rows counted but not listed have in common.
QString sameFault(FoodTableProblem::Kind kind)
{
    using Kind = FoodTableProblem::Kind;
    switch (kind) {
    case Kind::EmptyName:
        return QStringLiteral("without a name");
    case Kind::NotFinite:
        return QStringLiteral("that are not finite numbers");
    case Kind::NegativeAmount:
        return QStringLiteral("with negative amounts");
    case Kind::MoreThanTheFood:
        return QStringLiteral("with more than %1 g in 100 g of food").arg(limit());
    case Kind::SumMoreThanTheFood:
        return QStringLiteral("whose %1 add up to more than %2 g in 100 g of food")
            .arg(summedColumns(), limit());
    case Kind::PortionOutOfRange:
        return QStringLiteral("with an edible portion outside 0 to 100 %");
    case Kind::MassMoreThanTheFood:
        return QStringLiteral(
                   "whose parts with their minerals and vitamins weigh more than %1 g in 100 g of food")
            .arg(massLimit());
    case Kind::EnergyMoreThanItsParts:
        return QStringLiteral("with more energy than their protein, fat and carbohydrate can give");
    case Kind::AboveCeiling:
        return QStringLiteral("above what any food holds");
    case Kind::PartsMoreThanTheWhole:
        return QStringLiteral("whose parts add up to more than the whole and the %1 g measurements allow")
            .arg(QString::number(FoodTableCheck::partsSlack));
    default:
        return QStringLiteral("with the same fault");
    }
}

QString knownNutrients()
{
    QStringList names;
    for (const Nutrient& nutrient : Nutrients::mainWindow())
        names.append(QString::fromUtf8(nutrient.rankingName));
    return names.join(QStringLiteral(", "));
}

void printLine(const QString& program, bool error, const QString& text)
{
    // All three texts go into one arg() call, which replaces the markers in a single pass. A "%1"
    // inside a table or food name therefore stays as it is, which chained calls would not ensure.
    const QString line = QStringLiteral("%1: %2: %3\n")
                             .arg(program, error ? QStringLiteral("error") : QStringLiteral("warning"), text);
    // The line is written as UTF-8 whatever the locale. fputs() takes it as plain text, so a per
    // cent sign in it is not read as a format.
    std::fputs(line.toUtf8().constData(), stderr);
}

} // namespace

QString describe(const FoodTableProblem& problem)
{
    using Kind = FoodTableProblem::Kind;
    const QString table = problem.table;
    const QString column = problem.columns.value(0);
    if (problem.moreRows > 0) {
        const QString where = column.isEmpty() ? QStringLiteral("table '%1'").arg(table)
                                               : QStringLiteral("table '%1', column '%2'").arg(table, column);
        return QStringLiteral("%1: %2 more rows %3")
            .arg(where, QString::number(problem.moreRows), sameFault(problem.kind));
    }
    switch (problem.kind) {
    case Kind::MissingTable:
        if (table == Schema::PaiX)
            return QStringLiteral("no table 'PaiX': the program lists its categories from it (text columns "
                                  "ZhongL and YinY)");
        return QStringLiteral("table '%1' is listed in PaiX.ZhongL but does not exist").arg(table);
    case Kind::EmptyCategory:
        return QStringLiteral("table '%1', column '%2': row %3 is empty; every row must name a food table")
            .arg(table, column)
            .arg(problem.row);
    case Kind::MissingColumn:
        return QStringLiteral("table '%1' has no column '%2' (text)").arg(table, column);
    case Kind::MissingNutrient:
        return missingNutrients(table, {problem.columns});
    case Kind::NotText:
        return QStringLiteral("table '%1', column '%2': holds %3 values; the program reads it as text")
            .arg(table, column, typeName(problem.found));
    case Kind::NotNumber:
        return QStringLiteral("table '%1', column '%2': holds %3 values; a nutrient column holds numbers "
                              "(long, integer, single or double)")
            .arg(table, column, typeName(problem.found));
    case Kind::DuplicateCategory:
        return QStringLiteral(
                   "table '%1', column '%2': row %3 names the category '%4' again (first in row %5); "
                   "the program would list it twice")
            .arg(table, column, QString::number(problem.row), problem.name,
                 QString::number(problem.firstRow));
    case Kind::UnknownNutrient:
        return QStringLiteral(
                   "table '%1', column '%2': row %3 offers '%4' for the ranking, which is no nutrient "
                   "the program knows (%5)")
            .arg(table, column, QString::number(problem.row), problem.name, knownNutrients());
    case Kind::EmptyName:
        return QStringLiteral("table '%1', row %2: the food has no name")
            .arg(table, QString::number(problem.row));
    case Kind::NotFinite:
        return QStringLiteral("%1: %2 is not a finite number")
            .arg(valuePlace(problem), problem.value.toText());
    case Kind::NegativeAmount:
        return QStringLiteral("%1: %2; an amount in food cannot be negative")
            .arg(valuePlace(problem), problem.value.toText());
    case Kind::MoreThanTheFood:
        return QStringLiteral("%1: %2 g in 100 g of food (at most %3 g)")
            .arg(valuePlace(problem), problem.value.toText(), limit());
    case Kind::SumMoreThanTheFood:
        return QStringLiteral("%1: %2 add up to %3 g in 100 g of food (at most %4 g)")
            .arg(valuePlace(problem), summedColumns(), problem.value.toText(), limit());
    case Kind::PortionOutOfRange:
        return QStringLiteral("%1: an edible portion of %2 %; it lies from 0 to 100 %")
            .arg(valuePlace(problem), problem.value.toText());
    case Kind::MassMoreThanTheFood:
        return QStringLiteral(
                   "%1: %2 with the minerals and vitamins weigh %3 g in 100 g of food (at most %4 g)")
            .arg(valuePlace(problem), summedColumns(), problem.value.toText(), massLimit());
    case Kind::EnergyMoreThanItsParts:
        return QStringLiteral("%1: %2 kJ, more than the %3 kJ its protein, fat and carbohydrate can give "
                              "(17, 37 and 17 kJ/g) with the rest of its weight")
            .arg(valuePlace(problem), problem.value.toText(), QString::number(problem.bound));
    case Kind::PartsMoreThanTheWhole:
        return QStringLiteral("%1: %2 %3 g in 100 g of food, more than its own %4 g and the %5 g "
                              "measurements allow")
            .arg(valuePlace(problem), partsOf(column), problem.value.toText(), QString::number(problem.bound),
                 QString::number(FoodTableCheck::partsSlack));
    case Kind::AboveCeiling: {
        const QString unit = unitOf(column);
        return QStringLiteral("%1: %2 %3 in 100 g of food, more than any food holds (at most %4 %3)")
            .arg(valuePlace(problem), problem.value.toText(), unit, QString::number(problem.bound));
    }
    }
    return QString();
}

int printProblems(const QList<FoodTableProblem>& problems, const QString& program)
{
    int errors = 0;
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const FoodTableProblem& problem = problems[i];
        // Every other kind gets a line of its own. A counted remainder adds one error however many
        // rows it stands for: ten bad rows of one fault give three listed errors and one count, so
        // four.
        if (problem.kind != FoodTableProblem::Kind::MissingNutrient) {
            errors += problem.isError() ? 1 : 0;
            printLine(program, problem.isError(), describe(problem));
            continue;
        }
        // One line for the nutrient columns a table lacks, not one each.
        QList<QStringList> missing{problem.columns};
        // Only neighbours are joined, which suffices because checkFoodTable() appends a table's
        // missing columns together. The bounds test comes first so that the last entry does not
        // read past the end, and ++i consumes each joined problem so that the outer loop does not
        // print it again.
        while (i + 1 < problems.size() && problems[i + 1].kind == FoodTableProblem::Kind::MissingNutrient &&
               problems[i + 1].table == problem.table)
            missing.append(problems[++i].columns);
        printLine(program, false, missingNutrients(problem.table, missing));
    }
    return errors;
}

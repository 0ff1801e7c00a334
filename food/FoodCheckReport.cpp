// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/FoodCheckReport.h"

#include "food/Schema.h"

#include <QStringList>

#include <cstdio>

namespace {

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
    QStringList names;
    for (const QStringList& spellings : columns)
        names.append(spellings.join(QLatin1Char('/')));
    return columns.size() == 1
               ? QStringLiteral("table '%1' lacks the nutrient column %2; the program shows that value empty")
                     .arg(table, names.first())
               : QStringLiteral(
                     "table '%1' lacks the nutrient columns %2; the program shows those values empty")
                     .arg(table, names.join(QStringLiteral(", ")));
}

void printLine(const QString& program, bool error, const QString& text)
{
    const QString line = QStringLiteral("%1: %2: %3\n")
                             .arg(program, error ? QStringLiteral("error") : QStringLiteral("warning"), text);
    std::fputs(line.toUtf8().constData(), stderr);
}

} // namespace

QString describe(const FoodTableProblem& problem)
{
    using Kind = FoodTableProblem::Kind;
    const QString table = problem.table;
    const QString column = problem.columns.value(0);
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
    }
    return QString();
}

int printProblems(const QList<FoodTableProblem>& problems, const QString& program)
{
    int errors = 0;
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const FoodTableProblem& problem = problems[i];
        if (problem.kind != FoodTableProblem::Kind::MissingNutrient) {
            errors += problem.isError() ? 1 : 0;
            printLine(program, problem.isError(), describe(problem));
            continue;
        }
        // One line for the nutrient columns a table lacks, not one each.
        QList<QStringList> missing{problem.columns};
        while (i + 1 < problems.size() && problems[i + 1].kind == FoodTableProblem::Kind::MissingNutrient &&
               problems[i + 1].table == problem.table)
            missing.append(problems[++i].columns);
        printLine(program, false, missingNutrients(problem.table, missing));
    }
    return errors;
}

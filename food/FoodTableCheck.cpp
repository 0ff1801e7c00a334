// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/FoodTableCheck.h"

#include "food/Nutrients.h"
#include "food/Schema.h"

#include <QSet>

namespace {

// The column's declared type; for a table built without types, the type of its first value.
Value::Type columnType(const Table& table, int column)
{
    const Value::Type declared = table.columnType(column);
    if (declared != Value::Type::Null)
        return declared;
    for (qsizetype row = 0; row < table.rowCount(); ++row) {
        const Value value = table.value(row, column);
        if (!value.isNull())
            return value.type();
    }
    return Value::Type::Null;
}

bool holdsNumbers(Value::Type type)
{
    switch (type) {
    case Value::Type::Null: // no value to go by
    case Value::Type::Integer:
    case Value::Type::Single:
    case Value::Type::Double:
    case Value::Type::Currency:
        return true;
    default:
        return false;
    }
}

FoodTableProblem problem(FoodTableProblem::Kind kind, const QString& table, const QStringList& columns = {})
{
    FoodTableProblem p;
    p.kind = kind;
    p.table = table;
    p.columns = columns;
    return p;
}

enum class Presence
{
    Required,
    Optional,
};

// The index of a column the program reads as text, or -1 with the problem appended. An optional
// column that is absent is no problem.
int textColumn(const Table& table, const QString& column, QList<FoodTableProblem>* problems,
               Presence presence = Presence::Required)
{
    const int index = table.columnIndex(column);
    if (index < 0) {
        if (presence == Presence::Required)
            problems->append(problem(FoodTableProblem::Kind::MissingColumn, table.name(), {column}));
        return -1;
    }
    const Value::Type type = columnType(table, index);
    if (type != Value::Type::Text && type != Value::Type::Null) {
        FoodTableProblem p =
            problem(FoodTableProblem::Kind::NotText, table.name(), {table.columnNames()[index]});
        p.found = type;
        problems->append(p);
        return -1;
    }
    return index;
}

void checkFoodTable(const Table& table, QList<FoodTableProblem>* problems)
{
    textColumn(table, Schema::Name, problems);
    textColumn(table, Schema::BieM, problems, Presence::Optional);
    QList<FoodTableProblem> missing;
    QList<QStringList> numberColumns;
    for (const Nutrient& nutrient : Nutrients::all()) {
        QStringList spellings{QString::fromLatin1(nutrient.column)};
        const QString other = Nutrients::otherSpelling(spellings.first());
        if (!other.isEmpty())
            spellings.append(other);
        numberColumns.append(spellings);
    }
    numberColumns.append({Schema::SheB});
    for (const QStringList& spellings : numberColumns) {
        bool present = false;
        for (const QString& spelling : spellings) {
            const int index = table.columnIndex(spelling);
            if (index < 0)
                continue;
            present = true;
            const Value::Type type = columnType(table, index);
            if (!holdsNumbers(type)) {
                FoodTableProblem p =
                    problem(FoodTableProblem::Kind::NotNumber, table.name(), {table.columnNames()[index]});
                p.found = type;
                problems->append(p);
            }
        }
        if (!present)
            missing.append(problem(FoodTableProblem::Kind::MissingNutrient, table.name(), spellings));
    }
    problems->append(missing);
}

} // namespace

QList<FoodTableProblem> FoodTableCheck::run(const Snapshot& snapshot)
{
    QList<FoodTableProblem> problems;
    const std::shared_ptr<const Table> categories = snapshot.table(Schema::PaiX);
    if (!categories) {
        problems.append(problem(FoodTableProblem::Kind::MissingTable, Schema::PaiX));
        return problems;
    }
    const int zhongL = textColumn(*categories, Schema::ZhongL, &problems);
    textColumn(*categories, Schema::YinY, &problems);
    if (zhongL < 0)
        return problems;

    QSet<QString> checked;
    for (qsizetype row = 0; row < categories->rowCount(); ++row) {
        const QString name = categories->value(row, zhongL).toText();
        if (name.isEmpty()) {
            FoodTableProblem p = problem(FoodTableProblem::Kind::EmptyCategory, categories->name(),
                                         {categories->columnNames()[zhongL]});
            p.row = row + 1;
            problems.append(p);
            continue;
        }
        // Table names match case-insensitively, as in the program's statements.
        if (checked.contains(name.toCaseFolded()))
            continue;
        checked.insert(name.toCaseFolded());
        const std::shared_ptr<const Table> foods = snapshot.table(name);
        if (foods)
            checkFoodTable(*foods, &problems);
        else
            problems.append(problem(FoodTableProblem::Kind::MissingTable, name));
    }
    return problems;
}

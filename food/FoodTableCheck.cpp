// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/FoodTableCheck.h"

#include "food/NutrientCeilings.h"
#include "food/Nutrients.h"
#include "food/Schema.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The column's declared type; for a table built without types, the type of its first value.
Value::Type columnType(const Table& table, int column)
{
    // Null stands for "no declared type" here, not for a column of nulls.
    const Value::Type declared = table.columnType(column);
    if (declared != Value::Type::Null)
        return declared;
    // The first value that is not null decides, and later ones are not looked at: null, 3, "x"
    // counts as Integer. A column without values gives Null, which the callers accept as both text
    // and numbers.
    for (qsizetype row = 0; row < table.rowCount(); ++row) {
        const Value value = table.value(row, column);
        if (!value.isNull())
            return value.type();
    }
    return Value::Type::Null;
}

// Judges a whole column, so Null passes. isNumber() judges a single value and rejects Null, as
// there is no amount to compare.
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

// Sets only what the kinds have in common; row, firstRow, found, name and value keep their
// defaults until the caller fills them in.
FoodTableProblem problem(FoodTableProblem::Kind kind, const QString& table, const QStringList& columns = {})
{
    FoodTableProblem p;
    p.kind = kind;
    p.table = table;
    p.columns = columns;
    return p;
}

// Decides only whether absence is a problem. A column that is present but holds something other
// than text is reported either way.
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
        // The problem names the column as the table spells it, whereas a missing column can only
        // be named as the program spells it.
        FoodTableProblem p =
            problem(FoodTableProblem::Kind::NotText, table.name(), {table.columnNames()[index]});
        p.found = type;
        problems->append(p);
        // A column of the wrong type gives -1 as an absent one does, so run() does not go on to
        // read its values as text.
        return -1;
    }
    return index;
}

// The factor from the nutrient's unit to grams.
double toGrams(const Nutrient& nutrient)
{
    const QString unit = QString::fromUtf8(nutrient.unitSymbol);
    if (unit == QStringLiteral("µg"))
        return 1e-6;
    return unit == QStringLiteral("mg") ? 1e-3 : 1;
}

bool isNumber(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Integer:
    case Value::Type::Single:
    case Value::Type::Double:
    case Value::Type::Currency:
        return true;
    default:
        return false;
    }
}

void checkFoodTable(const Table& table, const QHash<QString, QList<FoodTableProblem>>& valueProblems,
                    QList<FoodTableProblem>* problems)
{
    textColumn(table, Schema::Name, problems);
    textColumn(table, Schema::BieM, problems, Presence::Optional);
    QList<FoodTableProblem> missing;
    // The nutrients the main window does not show are optional: a table without them is read as before.
    QList<std::pair<QStringList, Presence>> numberColumns;
    for (const Nutrient& nutrient : Nutrients::all()) {
        QStringList spellings{QString::fromLatin1(nutrient.column)};
        const QString other = Nutrients::otherSpelling(spellings.first());
        if (!other.isEmpty())
            spellings.append(other);
        numberColumns.append({spellings, nutrient.mainWindow ? Presence::Required : Presence::Optional});
    }
    numberColumns.append({{Schema::SheB}, Presence::Required});
    for (const auto& [spellings, presence] : numberColumns) {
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
        if (!present && presence == Presence::Required)
            missing.append(problem(FoodTableProblem::Kind::MissingNutrient, table.name(), spellings));
    }

    const auto streamed = valueProblems.constFind(table.name().toCaseFolded());
    if (streamed != valueProblems.cend()) {
        problems->append(*streamed);
    } else {
        FoodRowCheck rows(table.name(), table.columnNames());
        QList<Value> values(table.columnNames().size());
        for (qsizetype row = 0; row < table.rowCount(); ++row) {
            for (int column = 0; column < values.size(); ++column)
                values[column] = table.value(row, column);
            rows.check(values);
        }
        problems->append(rows.problems());
    }
    problems->append(missing);
}

} // namespace

QList<FoodTableProblem> FoodTableCheck::run(const Snapshot& snapshot,
                                            const QHash<QString, QList<FoodTableProblem>>& valueProblems)
{
    QList<FoodTableProblem> problems;
    const std::shared_ptr<const Table> categories = snapshot.table(Schema::PaiX);
    // Without PaiX nothing says which tables hold food, so this is the only problem reported.
    if (!categories) {
        problems.append(problem(FoodTableProblem::Kind::MissingTable, Schema::PaiX));
        return problems;
    }
    // Both columns are looked up before the early return, so one run reports faults in both.
    // Without ZhongL there are no categories to follow; without YinY only the ranking names go
    // unchecked.
    const int zhongL = textColumn(*categories, Schema::ZhongL, &problems);
    const int yinY = textColumn(*categories, Schema::YinY, &problems);
    if (zhongL < 0)
        return problems;

    // Table names match case-insensitively, as in the program's statements.
    QHash<QString, qsizetype> firstRows;
    for (qsizetype row = 0; row < categories->rowCount(); ++row) {
        const QString name = categories->value(row, zhongL).toText();
        // Rows are stored counted from 1, which leaves 0 to mean "not seen before". With "Abc" in
        // row 2 and "abc" in row 5, row 5 is reported as a duplicate of row 2.
        const qsizetype firstRow = firstRows.value(name.toCaseFolded(), 0);
        if (name.isEmpty()) {
            FoodTableProblem p = problem(FoodTableProblem::Kind::EmptyCategory, categories->name(),
                                         {categories->columnNames()[zhongL]});
            p.row = row + 1;
            problems.append(p);
        } else if (firstRow > 0) {
            FoodTableProblem p = problem(FoodTableProblem::Kind::DuplicateCategory, categories->name(),
                                         {categories->columnNames()[zhongL]});
            p.row = row + 1;
            p.firstRow = firstRow;
            p.name = name;
            problems.append(p);
        }
        // Checked before the skip below, so that a row with an empty or repeated category still
        // has its ranking name examined. An empty name is accepted.
        const QString nutrient = yinY < 0 ? QString() : categories->value(row, yinY).toText();
        if (!nutrient.isEmpty() && !Nutrients::byRankingName(nutrient)) {
            FoodTableProblem p = problem(FoodTableProblem::Kind::UnknownNutrient, categories->name(),
                                         {categories->columnNames()[yinY]});
            p.row = row + 1;
            p.name = nutrient;
            problems.append(p);
        }
        // A repeated category is not entered again, so a third mention still points to the first
        // row, and its table's problems are not reported twice.
        if (name.isEmpty() || firstRow > 0)
            continue;
        firstRows.insert(name.toCaseFolded(), row + 1);
        const std::shared_ptr<const Table> foods = snapshot.table(name);
        if (foods)
            checkFoodTable(*foods, valueProblems, &problems);
        else
            problems.append(problem(FoodTableProblem::Kind::MissingTable, name));
    }
    return problems;
}

FoodRowCheck::FoodRowCheck(const QString& table, const QStringList& columns) : m_table(table)
{
    const auto find = [&columns](const QString& name) -> Column {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return {i, columns[i]};
        }
        return {};
    };
    m_name = find(Schema::Name).index;
    for (const Nutrient& nutrient : Nutrients::all()) {
        QStringList spellings{QString::fromLatin1(nutrient.column)};
        const QString other = Nutrients::otherSpelling(spellings.first());
        if (!other.isEmpty())
            spellings.append(other);
        bool summed = false;
        for (const QString& spelling : spellings) {
            const Column column = find(spelling);
            if (column.index < 0)
                continue;
            m_amounts.append(column);
            if (nutrient.weightShare != WeightShare::None)
                m_grams.append(column);
            // A table with both spellings of water is summed by the one the details panel shows.
            if (nutrient.weightShare == WeightShare::Own && !summed)
                m_summed.append(column);
            summed = true;
        }
    }
    m_portion = find(Schema::SheB);
    for (const Nutrient& nutrient : Nutrients::all()) {
        const std::optional<double> ceiling = NutrientCeilings::of(nutrient);
        const Column column = find(QString::fromLatin1(nutrient.column));
        if (!ceiling || column.index < 0)
            continue;
        m_bounded.append({column, *ceiling, toGrams(nutrient)});
    }
    for (const Nutrient& nutrient : Nutrients::all()) {
        const Column part = find(QString::fromLatin1(nutrient.column));
        const Column whole = nutrient.partOf ? find(QString::fromLatin1(nutrient.partOf)) : Column{};
        if (part.index < 0 || whole.index < 0)
            continue;
        auto known = std::find_if(m_wholes.begin(), m_wholes.end(),
                                  [&whole](const Whole& entry) { return entry.column == whole; });
        if (known == m_wholes.end())
            known = m_wholes.insert(m_wholes.end(), Whole{whole, {}});
        known->parts.append({part, toGrams(nutrient)});
    }
    m_energy = find(QStringLiteral("RiNeng"));
    m_protein = find(QStringLiteral("DanBZ"));
    m_fat = find(QStringLiteral("ZhiF"));
    m_carbohydrate = find(QStringLiteral("TangL"));
}

double FoodTableCheck::energyAllowance(double weighedGrams)
{
    return fatKj * (std::max(0.0, gramsLimit - weighedGrams) + (gramsLimit - 100));
}

void FoodRowCheck::check(const QList<Value>& row)
{
    ++m_row;
    const auto at = [&row](const Column& column) {
        return column.index >= 0 && column.index < row.size() ? row[column.index] : Value();
    };
    QString food;
    if (m_name >= 0 && m_name < row.size()) {
        // A name that is not text is a fault of its column, reported on its own.
        const Value name = row[m_name];
        food = name.isText() ? name.toText().trimmed() : QString();
        if (food.isEmpty() && (name.isNull() || name.isText()))
            report(FoodTableProblem::Kind::EmptyName, {m_name, QString()}, name, food);
    }
    bool overTheFood = false;
    for (const Column& column : m_amounts) {
        const Value value = at(column);
        if (!isNumber(value))
            continue;
        const double amount = value.toDouble();
        if (!std::isfinite(amount)) {
            report(FoodTableProblem::Kind::NotFinite, column, value, food);
        } else if (amount < 0) {
            report(FoodTableProblem::Kind::NegativeAmount, column, value, food);
        } else if (amount > FoodTableCheck::gramsLimit && m_grams.contains(column)) {
            report(FoodTableProblem::Kind::MoreThanTheFood, column, value, food);
            overTheFood = true;
        }
    }
    double sum = 0;
    for (const Column& column : m_summed) {
        const Value value = at(column);
        if (isNumber(value) && std::isfinite(value.toDouble()))
            sum += value.toDouble();
    }
    // One nutrient over the limit already says it; the sum would say it again.
    if (sum > FoodTableCheck::gramsLimit && !overTheFood)
        report(FoodTableProblem::Kind::SumMoreThanTheFood, {}, Value::fromDouble(std::round(sum * 1e4) / 1e4),
               food);
    const auto amountAt = [&at](const Column& column) -> std::optional<double> {
        const Value value = at(column);
        if (!isNumber(value) || !std::isfinite(value.toDouble()) || value.toDouble() < 0)
            return std::nullopt;
        return value.toDouble();
    };
    double mass = sum;
    bool aboveCeiling = false;
    for (const Bounded& bounded : m_bounded) {
        const std::optional<double> amount = amountAt(bounded.column);
        if (!amount)
            continue;
        if (*amount > bounded.ceiling) {
            report(FoodTableProblem::Kind::AboveCeiling, bounded.column, at(bounded.column), food,
                   bounded.ceiling);
            aboveCeiling = true;
        }
        mass += *amount * bounded.toGrams;
    }
    // A value over its bound already says that the food weighs too much.
    if (mass > FoodTableCheck::massLimit && sum <= FoodTableCheck::gramsLimit && !overTheFood &&
        !aboveCeiling)
        report(FoodTableProblem::Kind::MassMoreThanTheFood, {},
               Value::fromDouble(std::round(mass * 1e4) / 1e4), food);
    const std::optional<double> energy = amountAt(m_energy);
    const std::optional<double> protein = amountAt(m_protein);
    const std::optional<double> fat = amountAt(m_fat);
    const std::optional<double> carbohydrate = amountAt(m_carbohydrate);
    if (energy && protein && fat && carbohydrate && !overTheFood) {
        const double parts = FoodTableCheck::proteinKj * *protein + FoodTableCheck::fatKj * *fat +
                             FoodTableCheck::carbohydrateKj * *carbohydrate;
        const double most = parts + FoodTableCheck::energyAllowance(sum);
        if (*energy > most)
            report(FoodTableProblem::Kind::EnergyMoreThanItsParts, m_energy, at(m_energy), food,
                   std::round(most * 10) / 10);
    }
    for (const Whole& whole : m_wholes) {
        const std::optional<double> amount = amountAt(whole.column);
        std::optional<double> parts;
        for (const auto& [column, toGrams] : whole.parts) {
            if (const std::optional<double> part = amountAt(column))
                parts = parts.value_or(0) + *part * toGrams;
        }
        if (amount && parts && *parts > *amount + FoodTableCheck::partsSlack)
            report(FoodTableProblem::Kind::PartsMoreThanTheWhole, whole.column,
                   Value::fromDouble(std::round(*parts * 1e4) / 1e4), food, *amount);
    }
    const Value portion = at(m_portion);
    if (isNumber(portion)) {
        const double share = portion.toDouble();
        if (!std::isfinite(share))
            report(FoodTableProblem::Kind::NotFinite, m_portion, portion, food);
        else if (share < 0 || share > 100)
            report(FoodTableProblem::Kind::PortionOutOfRange, m_portion, portion, food);
    }
}

void FoodRowCheck::report(FoodTableProblem::Kind kind, const Column& column, const Value& value,
                          const QString& food, double bound)
{
    FoodTableProblem p;
    p.kind = kind;
    p.table = m_table;
    if (!column.name.isEmpty())
        p.columns = QStringList{column.name};
    p.row = m_row;
    p.name = food;
    p.value = value;
    p.bound = bound;
    const QString key = QString::number(int(kind)) + QLatin1Char('\n') + column.name;
    auto fault = m_faults.find(key);
    if (fault == m_faults.end()) {
        m_order.append(key);
        fault = m_faults.insert(key, {p, 0});
    }
    if (++fault->rows <= FoodTableCheck::listedRows)
        m_listed.append(p);
}

QList<FoodTableProblem> FoodRowCheck::problems() const
{
    // Works on a copy and changes no member, so it can be called between rows and the check
    // continued.
    QList<FoodTableProblem> problems = m_listed;
    for (const QString& key : m_order) {
        const Fault& fault = m_faults[key];
        // Up to three rows are all listed already, so no count is needed.
        if (fault.rows <= FoodTableCheck::listedRows)
            continue;
        // The copy keeps the kind, table and column. The fields of the single row are cleared so
        // that the entry does not seem to point at one; with ten faulty rows moreRows is 7.
        FoodTableProblem more = fault.first;
        more.row = 0;
        more.name.clear();
        more.value = Value();
        more.moreRows = fault.rows - FoodTableCheck::listedRows;
        problems.append(more);
    }
    return problems;
}

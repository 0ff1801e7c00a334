// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/MealItems.h"

#include "userdata/UserDatabase.h"

#include <QSqlQuery>

namespace {

const QString dayFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

QString MealItems::dayText(const QDate& day)
{
    return day.toString(dayFormat);
}

QList<MealItems::Stored> MealItems::read(QSqlQuery& query, const QDate& from, const QDate& to,
                                         std::optional<Meal> meal, bool* ok)
{
    QList<Stored> rows;
    query.setForwardOnly(true);
    QString statement =
        QStringLiteral("SELECT id, day, meal, category, name, amount, unit, unit_grams, as_bought, source "
                       "FROM meal_item WHERE day BETWEEN ? AND ?");
    QVariantList bindings{dayText(from), dayText(to)};
    if (meal) {
        statement += QStringLiteral(" AND meal = ?");
        bindings.append(int(*meal));
    }
    statement += QStringLiteral(" ORDER BY day, meal, position, id");
    const bool read = UserDatabase::run(query, statement, bindings);
    if (ok)
        *ok = read;
    if (!read)
        return rows;
    QString lastDayText;
    QDate lastDay;
    while (query.next()) {
        Stored row;
        row.id = query.value(0).toLongLong();
        // Days come in order: each is parsed once.
        const QString dayText = query.value(1).toString();
        if (dayText != lastDayText) {
            lastDayText = dayText;
            lastDay = QDate::fromString(dayText, dayFormat);
        }
        // A day not written by the program (a damaged file) is no day of the diary.
        if (!lastDay.isValid())
            continue;
        row.day = lastDay;
        row.meal = Meals::fromStored(query.value(2).toInt()).value_or(Meal::Snack);
        PlateItem& item = row.item;
        item.category = query.value(3).toString();
        item.name = query.value(4).toString();
        item.amount = query.value(5).toDouble();
        item.unit = query.value(6).toString();
        item.unitGrams = item.unit.isEmpty() ? 1 : query.value(7).toDouble();
        item.basis = query.value(8).toInt() ? AmountBasis::AsBought : AmountBasis::Edible;
        // A source a later version stores is not one of these: its row shows as missing.
        item.source = foodSourceOf(query.value(9).toInt()).value_or(FoodSource::Table);
        rows.append(std::move(row));
    }
    return rows;
}

QList<QDate> MealItems::recordedDays(QSqlQuery& query, const QDate& from, const QDate& to)
{
    QList<QDate> days;
    query.setForwardOnly(true);
    if (!UserDatabase::run(
            query,
            QStringLiteral("SELECT DISTINCT day FROM meal_item WHERE day BETWEEN ? AND ? ORDER BY day"),
            {dayText(from), dayText(to)}))
        return days;
    while (query.next()) {
        const QDate day = QDate::fromString(query.value(0).toString(), dayFormat);
        if (day.isValid())
            days.append(day);
    }
    return days;
}

std::optional<int> MealItems::count(QSqlQuery& query, const QDate& day, Meal meal)
{
    if (!UserDatabase::run(query, QStringLiteral("SELECT count(*) FROM meal_item WHERE day = ? AND meal = ?"),
                           {dayText(day), int(meal)}) ||
        !query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

// Grams are stored as an empty unit; a QString never given a value binds as NULL, hence the coalesce.
bool MealItems::insert(QSqlQuery& query, const QDate& day, Meal meal, const PlateItem& item)
{
    const QString stored = dayText(day);
    return UserDatabase::run(
        query,
        QStringLiteral("INSERT INTO meal_item (day, meal, position, source, category, name, amount, unit, "
                       "unit_grams, as_bought) VALUES (?, ?, (SELECT coalesce(max(position), 0) + 1 FROM "
                       "meal_item WHERE day = ? AND meal = ?), ?, ?, ?, ?, coalesce(?, ''), ?, ?)"),
        {stored, int(meal), stored, int(meal), int(item.source), item.category, item.name, item.amount,
         item.unit, item.unitGrams, int(item.basis == AmountBasis::AsBought)});
}

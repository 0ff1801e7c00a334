// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/UserFoods.h"

#include "plate/PlateFile.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"

#include <QSqlQuery>

#include <cmath>
#include <memory>

namespace {

// Other names are kept in one text, one a line: a name holds no line break.
const QChar otherNamesSeparator = QLatin1Char('\n');

UserDataError refused()
{
    return {UserDataError::Kind::Refused, 0, {}};
}

QVariant optionalValue(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

std::optional<double> optionalOf(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

QStringList cleanNames(const QStringList& names)
{
    QStringList clean;
    for (const QString& name : names) {
        QString trimmed = name.simplified();
        if (!trimmed.isEmpty() && !clean.contains(trimmed))
            clean << trimmed;
    }
    return clean;
}

const char* tableOf(FoodSource source)
{
    return source == FoodSource::Dish ? "dish" : "own_food";
}

// The row id of the own food or dish of that key.
std::optional<qint64> findId(QSqlQuery& query, const FoodKey& food)
{
    if (!UserDatabase::run(query,
                           QStringLiteral("SELECT id FROM %1 WHERE category = ? AND name = ?")
                               .arg(QLatin1String(tableOf(food.source))),
                           {food.category, food.name}) ||
        !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

// Whether the key is free for the row id (none: a new row); the answer in *free, false on a failure.
bool isFree(QSqlQuery& query, const FoodKey& food, std::optional<qint64> id, bool* free)
{
    if (!UserDatabase::run(query,
                           QStringLiteral("SELECT id FROM %1 WHERE category = ? AND name = ?")
                               .arg(QLatin1String(tableOf(food.source))),
                           {food.category, food.name}))
        return false;
    *free = !query.next() || (id && query.value(0).toLongLong() == *id);
    return true;
}

// Whether fewer than limit rows are kept; the answer in *room.
bool hasRoom(QSqlQuery& query, FoodSource source, int limit, bool* room)
{
    if (!UserDatabase::run(query,
                           QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tableOf(source)))) ||
        !query.next())
        return false;
    *room = query.value(0).toLongLong() < limit;
    return true;
}

// Within a write: stores the row of an own food or dish (source's table) as a new one, or over the row of
// *id; a new one past the limit is refused in *outcome and nothing is stored. *id is the row's afterwards.
bool storeRow(QSqlQuery& query, FoodSource source, const QStringList& columns, const QVariantList& fields,
              int limit, std::optional<qint64>* id, UserDataError* outcome)
{
    const QString table = QLatin1String(tableOf(source));
    if (*id) {
        QVariantList bindings = fields;
        bindings << **id;
        return UserDatabase::run(query,
                                 QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?")
                                     .arg(table, columns.join(QStringLiteral(" = ?, "))),
                                 bindings);
    }
    bool room = false;
    if (!hasRoom(query, source, limit, &room))
        return false;
    if (!room) {
        *outcome = {UserDataError::Kind::TooManyUserFoods, 0, QString::number(limit)};
        return true;
    }
    const QStringList marks(columns.size(), QStringLiteral("?"));
    if (!UserDatabase::run(
            query,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            fields))
        return false;
    *id = query.lastInsertId().toLongLong();
    return true;
}

// The source a table keeps a food's rows under: units are kept by category and name alone, under the
// food table's source, whatever the food (UserUnits).
int unitSourceOr(const char* table, FoodSource source)
{
    return qstrcmp(table, "food_unit") == 0 ? int(FoodSource::Table) : int(source);
}

// What names the food follows it to its new name.
bool renameEverywhere(QSqlQuery& query, const FoodKey& from, const FoodKey& to)
{
    for (const char* table : {"meal_item", "dish_ingredient"}) {
        if (!UserDatabase::run(query,
                               QStringLiteral("UPDATE %1 SET category = ?, name = ? WHERE source = ? AND "
                                              "category = ? AND name = ?")
                                   .arg(QLatin1String(table)),
                               {to.category, to.name, int(from.source), from.category, from.name}))
            return false;
    }
    // A row a deleted food of the new name left gives way.
    for (const char* table : {"recent_food", "starred_food", "food_unit"}) {
        if (!UserDatabase::run(
                query,
                QStringLiteral("UPDATE OR REPLACE %1 SET category = ?, name = ? WHERE source = ? "
                               "AND category = ? AND name = ?")
                    .arg(QLatin1String(table)),
                {to.category, to.name, unitSourceOr(table, from.source), from.category, from.name}))
            return false;
    }
    return true;
}

OwnFood normalized(OwnFood food)
{
    food.category = food.category.simplified();
    food.name = food.name.simplified();
    food.otherNames = cleanNames(food.otherNames);
    food.pagodaGroup = food.pagodaGroup.trimmed();
    return food;
}

Dish normalized(Dish dish)
{
    dish.category = dish.category.simplified();
    dish.name = dish.name.simplified();
    dish.otherNames = cleanNames(dish.otherNames);
    return dish;
}

bool isValid(const Dish& dish)
{
    const auto longName = [](const QString& name) { return name.size() > OwnFood::maxNameLength; };
    if (dish.name.isEmpty() || dish.category.isEmpty() || longName(dish.name) || longName(dish.category) ||
        std::any_of(dish.otherNames.cbegin(), dish.otherNames.cend(), longName) ||
        dish.otherNames.size() > OwnFood::maxOtherNames || dish.ingredients.size() > Dish::maxIngredients ||
        dish.servings < 1 || dish.servings > 1000)
        return false;
    if (dish.finishedGrams && !(*dish.finishedGrams > 0 && *dish.finishedGrams <= MealPlate::maxGrams))
        return false;
    return std::all_of(dish.ingredients.cbegin(), dish.ingredients.cend(), [](const PlateItem& item) {
        return !item.category.isEmpty() && !item.name.isEmpty() && std::isfinite(item.amount) &&
               item.amount >= 0 && item.unitGrams > 0 && item.grams() <= MealPlate::maxGrams;
    });
}

// Within a write: stores a food in the place of replacing, or as a new one; a refusal in *outcome.
bool storeOwnFood(QSqlQuery& query, const OwnFood& food, const std::optional<FoodKey>& replacing,
                  UserDataError* outcome)
{
    std::optional<qint64> id = replacing ? findId(query, *replacing) : std::nullopt;
    bool free = false;
    if (!isFree(query, food.key(), id, &free))
        return false;
    if (!free) {
        *outcome = {UserDataError::Kind::NameTaken, 0, food.name};
        return true;
    }
    const QVariantList fields{food.category,
                              food.name,
                              food.otherNames.join(otherNamesSeparator),
                              food.pagodaGroup,
                              optionalValue(food.ediblePercent),
                              int(food.basis),
                              optionalValue(food.basisGrams)};
    const bool replaced = id.has_value();
    if (!storeRow(query, FoodSource::Own,
                  {QStringLiteral("category"), QStringLiteral("name"), QStringLiteral("other_names"),
                   QStringLiteral("pagoda"), QStringLiteral("edible_percent"), QStringLiteral("basis"),
                   QStringLiteral("basis_grams")},
                  fields, UserFoods::maxOwnFoods, &id, outcome))
        return false;
    if (!outcome->ok())
        return true;
    if (replaced &&
        !UserDatabase::run(query, QStringLiteral("DELETE FROM own_food_value WHERE food = ?"), {*id}))
        return false;
    for (const LabelValue& value : food.values) {
        if (!UserDatabase::run(query,
                               QStringLiteral("INSERT OR REPLACE INTO own_food_value (food, nutrient, "
                                              "amount, unit) VALUES (?, ?, ?, ?)"),
                               {*id, value.nutrient, value.amount, value.unit}))
            return false;
    }
    return !replacing || *replacing == food.key() || renameEverywhere(query, *replacing, food.key());
}

// Within a write: stores a dish in the place of replacing, or as a new one; a refusal in *outcome.
bool storeDish(QSqlQuery& query, const Dish& dish, const std::optional<FoodKey>& replacing,
               UserDataError* outcome)
{
    std::optional<qint64> id = replacing ? findId(query, *replacing) : std::nullopt;
    bool free = false;
    if (!isFree(query, dish.key(), id, &free))
        return false;
    if (!free) {
        *outcome = {UserDataError::Kind::NameTaken, 0, dish.name};
        return true;
    }
    // The dishes as stored, with this one in its new form, must hold none of themselves.
    if (!UserDatabase::run(query,
                           QStringLiteral("SELECT d.category, d.name, i.category, i.name FROM "
                                          "dish_ingredient i JOIN dish d ON d.id = i.dish "
                                          "WHERE i.source = ?"),
                           {int(FoodSource::Dish)}))
        return false;
    DishMath::DishGraph graph;
    const auto renamed = [&](FoodKey key) { return replacing && key == *replacing ? dish.key() : key; };
    while (query.next()) {
        const FoodKey outer{query.value(0).toString(), query.value(1).toString(), FoodSource::Dish};
        if ((replacing && outer == *replacing) || outer == dish.key())
            continue;
        graph[outer].append(
            renamed({query.value(2).toString(), query.value(3).toString(), FoodSource::Dish}));
    }
    QList<FoodKey>& inner = graph[dish.key()];
    for (const PlateItem& item : dish.ingredients) {
        if (item.source == FoodSource::Dish)
            inner.append(renamed(item.food()));
    }
    const DishMath::GraphFault fault = DishMath::check(graph);
    if (fault == DishMath::GraphFault::Cycle) {
        *outcome = {UserDataError::Kind::DishCycle, 0, {}};
        return true;
    }
    if (fault == DishMath::GraphFault::TooDeep) {
        *outcome = {UserDataError::Kind::DishTooDeep, 0, QString::number(Dish::maxLevels)};
        return true;
    }
    const QVariantList fields{dish.category, dish.name, dish.otherNames.join(otherNamesSeparator),
                              optionalValue(dish.finishedGrams), dish.servings};
    const bool replaced = id.has_value();
    if (!storeRow(query, FoodSource::Dish,
                  {QStringLiteral("category"), QStringLiteral("name"), QStringLiteral("other_names"),
                   QStringLiteral("finished_grams"), QStringLiteral("servings")},
                  fields, UserFoods::maxDishes, &id, outcome))
        return false;
    if (!outcome->ok())
        return true;
    if (replaced &&
        !UserDatabase::run(query, QStringLiteral("DELETE FROM dish_ingredient WHERE dish = ?"), {*id}))
        return false;
    for (qsizetype i = 0; i < dish.ingredients.size(); ++i) {
        const PlateItem& item = dish.ingredients[i];
        if (!UserDatabase::run(
                query,
                QStringLiteral(
                    "INSERT INTO dish_ingredient (dish, position, source, category, name, amount, "
                    "unit, unit_grams, as_bought) VALUES (?, ?, ?, ?, ?, ?, coalesce(?, ''), ?, ?)"),
                {*id, qint64(i + 1), int(item.source), item.category, item.name, item.amount, item.unit,
                 item.unit.isEmpty() ? 1.0 : item.unitGrams, int(item.basis == AmountBasis::AsBought)}))
            return false;
    }
    return !replacing || *replacing == dish.key() || renameEverywhere(query, *replacing, dish.key());
}

} // namespace

UserFoods::UserFoods(UserDatabase& database, QObject* parent) : QObject(parent), m_database(database)
{
    reload();
    connect(&m_database, &UserDatabase::changed, this, &UserFoods::reload);
}

const OwnFood* UserFoods::ownFood(const FoodKey& food) const
{
    if (food.source != FoodSource::Own)
        return nullptr;
    for (const OwnFood& own : m_ownFoods) {
        if (own.name == food.name && own.category == food.category)
            return &own;
    }
    return nullptr;
}

const Dish* UserFoods::dish(const FoodKey& food) const
{
    if (food.source != FoodSource::Dish)
        return nullptr;
    for (const Dish& dish : m_dishes) {
        if (dish.name == food.name && dish.category == food.category)
            return &dish;
    }
    return nullptr;
}

UserDataError UserFoods::saveOwnFood(const OwnFood& given, const std::optional<FoodKey>& replacing)
{
    const OwnFood food = normalized(given);
    if (!OwnFoodMath::canStore(OwnFoodMath::check(food)))
        return refused();
    // Decided where it is stored: another copy may have added or renamed foods meanwhile.
    auto outcome = std::make_shared<UserDataError>();
    const UserDataError error = change([food, replacing, outcome](QSqlQuery& query) {
        return storeOwnFood(query, food, replacing, outcome.get());
    });
    if (error.ok() && outcome->ok() && replacing && *replacing != food.key())
        m_database.announceChange();
    return error.ok() ? *outcome : error;
}

UserDataError UserFoods::saveDish(const Dish& given, const std::optional<FoodKey>& replacing)
{
    const Dish dish = normalized(given);
    if (!isValid(dish))
        return refused();
    auto outcome = std::make_shared<UserDataError>();
    const UserDataError error = change([dish, replacing, outcome](QSqlQuery& query) {
        return storeDish(query, dish, replacing, outcome.get());
    });
    if (error.ok() && outcome->ok() && replacing && *replacing != dish.key())
        m_database.announceChange();
    return error.ok() ? *outcome : error;
}

UserDataError UserFoods::importFoods(const FoodsExchange& given, bool replaceSameNames, ImportCounts* counts)
{
    FoodsExchange foods;
    for (const OwnFood& food : given.ownFoods)
        foods.ownFoods.append(normalized(food));
    for (const Dish& dish : given.dishes)
        foods.dishes.append(normalized(dish));
    if (!std::all_of(foods.ownFoods.cbegin(), foods.ownFoods.cend(),
                     [](const OwnFood& food) { return OwnFoodMath::canStore(OwnFoodMath::check(food)); }) ||
        !std::all_of(foods.dishes.cbegin(), foods.dishes.cend(), isValid))
        return refused();
    auto outcome = std::make_shared<UserDataError>();
    auto done = std::make_shared<ImportCounts>();
    // One change: the whole file or nothing.
    const UserDataError error = change([foods, replaceSameNames, outcome, done](QSqlQuery& query) {
        *done = {};
        *outcome = {};
        const auto store = [&](const FoodKey& key, const auto& storeOne) {
            const std::optional<qint64> known = findId(query, key);
            if (known && !replaceSameNames) {
                ++done->kept;
                return true;
            }
            if (!storeOne(known ? std::optional<FoodKey>(key) : std::nullopt))
                return false;
            ++(known ? done->replaced : done->added);
            return outcome->ok();
        };
        for (const OwnFood& food : foods.ownFoods) {
            if (!store(food.key(), [&](const std::optional<FoodKey>& replacing) {
                    return storeOwnFood(query, food, replacing, outcome.get());
                }))
                return false;
        }
        for (const Dish& dish : foods.dishes) {
            if (!store(dish.key(), [&](const std::optional<FoodKey>& replacing) {
                    return storeDish(query, dish, replacing, outcome.get());
                }))
                return false;
        }
        return true;
    });
    // A refusal rolls the whole file back: it is said, not the rollback.
    if (!outcome->ok())
        return *outcome;
    if (counts && error.ok())
        *counts = *done;
    return error;
}

FoodsExchange UserFoods::exportFoods() const
{
    return {m_ownFoods, m_dishes};
}

UserDataError UserFoods::remove(const FoodKey& food)
{
    if (food.source == FoodSource::Table)
        return refused();
    const UserDataError error = change([food](QSqlQuery& query) {
        if (!UserDatabase::run(query,
                               QStringLiteral("DELETE FROM %1 WHERE category = ? AND name = ?")
                                   .arg(QLatin1String(tableOf(food.source))),
                               {food.category, food.name}))
            return false;
        for (const char* table : {"recent_food", "starred_food", "food_unit"}) {
            if (!UserDatabase::run(
                    query,
                    QStringLiteral("DELETE FROM %1 WHERE source = ? AND category = ? AND name = ?")
                        .arg(QLatin1String(table)),
                    {unitSourceOr(table, food.source), food.category, food.name}))
                return false;
        }
        return true;
    });
    if (error.ok())
        m_database.announceChange();
    return error;
}

UserFoods::Uses UserFoods::usesOf(const FoodKey& food) const
{
    Uses uses;
    for (const Dish& dish : m_dishes) {
        if (std::any_of(dish.ingredients.cbegin(), dish.ingredients.cend(),
                        [&](const PlateItem& item) { return item.food() == food; }))
            uses.dishes << dish.key();
    }
    QSqlQuery query(m_database.connection());
    if (UserDatabase::run(
            query,
            QStringLiteral("SELECT count(*) FROM meal_item WHERE source = ? AND category = ? AND "
                           "name = ?"),
            {int(food.source), food.category, food.name}) &&
        query.next())
        uses.plateRows = query.value(0).toInt();
    return uses;
}

QString UserFoods::copyName(const FoodKey& food) const
{
    const auto taken = [this, &food](const QString& name) {
        const FoodKey key{food.category, name, food.source};
        return ownFood(key) || dish(key);
    };
    QString name = food.name + QStringLiteral(" 副本");
    for (int n = 2; taken(name); ++n)
        name = food.name + QStringLiteral(" 副本%1").arg(n);
    return name;
}

UserDataError UserFoods::change(const std::function<bool(QSqlQuery&)>& work)
{
    const UserDataError error = m_database.write(work);
    if (error.ok())
        reload();
    return error;
}

void UserFoods::reload()
{
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    QList<OwnFood> foods;
    QHash<qint64, qsizetype> foodRow;
    if (query.exec(QStringLiteral("SELECT id, category, name, other_names, pagoda, edible_percent, basis, "
                                  "basis_grams FROM own_food ORDER BY category, name"))) {
        while (query.next()) {
            OwnFood food;
            food.category = query.value(1).toString();
            food.name = query.value(2).toString();
            food.otherNames = query.value(3).toString().split(otherNamesSeparator, Qt::SkipEmptyParts);
            food.pagodaGroup = query.value(4).toString();
            food.ediblePercent = optionalOf(query.value(5));
            const int basis = query.value(6).toInt();
            food.basis = basis == int(LabelBasis::PerServing)          ? LabelBasis::PerServing
                         : basis == int(LabelBasis::Per100Millilitres) ? LabelBasis::Per100Millilitres
                                                                       : LabelBasis::Per100Grams;
            food.basisGrams = optionalOf(query.value(7));
            foodRow.insert(query.value(0).toLongLong(), foods.size());
            foods.append(food);
        }
    }
    if (query.exec(
            QStringLiteral("SELECT food, nutrient, amount, unit FROM own_food_value ORDER BY rowid"))) {
        while (query.next()) {
            const auto row = foodRow.constFind(query.value(0).toLongLong());
            if (row != foodRow.cend())
                foods[*row].values.append(
                    {query.value(1).toString(), query.value(2).toDouble(), query.value(3).toString()});
        }
    }
    QList<Dish> dishes;
    QHash<qint64, qsizetype> dishRow;
    if (query.exec(
            QStringLiteral("SELECT id, category, name, other_names, finished_grams, servings FROM dish "
                           "ORDER BY category, name"))) {
        while (query.next()) {
            Dish dish;
            dish.category = query.value(1).toString();
            dish.name = query.value(2).toString();
            dish.otherNames = query.value(3).toString().split(otherNamesSeparator, Qt::SkipEmptyParts);
            dish.finishedGrams = optionalOf(query.value(4));
            dish.servings = query.value(5).toInt();
            dishRow.insert(query.value(0).toLongLong(), dishes.size());
            dishes.append(dish);
        }
    }
    if (query.exec(
            QStringLiteral("SELECT dish, source, category, name, amount, unit, unit_grams, as_bought FROM "
                           "dish_ingredient ORDER BY dish, position"))) {
        while (query.next()) {
            const auto row = dishRow.constFind(query.value(0).toLongLong());
            if (row == dishRow.cend())
                continue;
            PlateItem item;
            item.source = foodSourceOf(query.value(1).toInt()).value_or(FoodSource::Table);
            item.category = query.value(2).toString();
            item.name = query.value(3).toString();
            item.amount = query.value(4).toDouble();
            item.unit = query.value(5).toString();
            item.unitGrams = item.unit.isEmpty() ? 1 : query.value(6).toDouble();
            item.basis = query.value(7).toInt() ? AmountBasis::AsBought : AmountBasis::Edible;
            dishes[*row].ingredients.append(item);
        }
    }
    if (foods == m_ownFoods && dishes == m_dishes)
        return;
    m_ownFoods = std::move(foods);
    m_dishes = std::move(dishes);
    emit changed();
}

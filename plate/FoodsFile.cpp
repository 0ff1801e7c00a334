// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/FoodsFile.h"

#include "plate/UserFile.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

struct BasisName
{
    LabelBasis basis;
    const char* name;
};

constexpr BasisName basisNames[] = {
    {LabelBasis::Per100Grams, "per-100g"},
    {LabelBasis::Per100Millilitres, "per-100ml"},
    {LabelBasis::PerServing, "per-serving"},
};

constexpr double maxGrams = 1e6;

bool fail(PlateFileError* error, const QString& field)
{
    if (error)
        *error = {PlateFileError::Kind::BadField, 0, 0, field, {}};
    return false;
}

QString at(const QString& list, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(list).arg(index + 1);
}

bool readText(const QJsonObject& object, const QString& path, const char* key, QString* out,
              PlateFileError* error)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString() || value.toString().trimmed().isEmpty() ||
        value.toString().size() > OwnFood::maxNameLength)
        return fail(error, path + QLatin1Char('.') + QLatin1String(key));
    *out = value.toString();
    return true;
}

// A number from 0 up to most; absent leaves *out empty when optional.
bool readNumber(const QJsonObject& object, const QString& path, const char* key, std::optional<double>* out,
                double most, bool optional, PlateFileError* error)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() && optional)
        return true;
    const double number = value.toDouble(-1);
    if (!value.isDouble() || !std::isfinite(number) || number < 0 || number > most)
        return fail(error, path + QLatin1Char('.') + QLatin1String(key));
    *out = number;
    return true;
}

bool readNames(const QJsonObject& object, const QString& path, QStringList* out, PlateFileError* error)
{
    const QJsonValue value = object.value(QStringLiteral("otherNames"));
    if (value.isUndefined())
        return true;
    const QString field = path + QStringLiteral(".otherNames");
    if (!value.isArray() || value.toArray().size() > OwnFood::maxOtherNames)
        return fail(error, field);
    for (const QJsonValue& name : value.toArray()) {
        if (!name.isString() || name.toString().trimmed().isEmpty() ||
            name.toString().size() > OwnFood::maxNameLength || name.toString().contains(QLatin1Char('\n')))
            return fail(error, field);
        out->append(name.toString());
    }
    return true;
}

std::optional<OwnFood> readOwnFood(const QJsonValue& entry, const QString& path, PlateFileError* error)
{
    OwnFood food;
    const QJsonObject object = entry.toObject();
    if (!entry.isObject()) {
        fail(error, path);
        return std::nullopt;
    }
    if (!readText(object, path, "category", &food.category, error) ||
        !readText(object, path, "name", &food.name, error) ||
        !readNames(object, path, &food.otherNames, error) ||
        !readNumber(object, path, "ediblePercent", &food.ediblePercent, 100, true, error) ||
        !readNumber(object, path, "basisGrams", &food.basisGrams, maxGrams, true, error))
        return std::nullopt;
    const QJsonValue pagoda = object.value(QStringLiteral("pagodaGroup"));
    if (!pagoda.isUndefined() && (!pagoda.isString() || pagoda.toString().size() > OwnFood::maxNameLength)) {
        fail(error, path + QStringLiteral(".pagodaGroup"));
        return std::nullopt;
    }
    food.pagodaGroup = pagoda.toString();
    const QString basis = object.value(QStringLiteral("basis")).toString();
    const auto named =
        std::find_if(std::begin(basisNames), std::end(basisNames),
                     [&](const BasisName& known) { return basis == QLatin1String(known.name); });
    if (named == std::end(basisNames)) {
        fail(error, path + QStringLiteral(".basis"));
        return std::nullopt;
    }
    food.basis = named->basis;
    const QJsonValue values = object.value(QStringLiteral("values"));
    if (!values.isArray() || values.toArray().size() > qsizetype(Nutrients::all().size())) {
        fail(error, path + QStringLiteral(".values"));
        return std::nullopt;
    }
    const QJsonArray rows = values.toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString rowPath = at(path + QStringLiteral(".values"), i);
        const QJsonObject row = rows[i].toObject();
        LabelValue value;
        std::optional<double> amount;
        if (!rows[i].isObject() || !row.value(QStringLiteral("nutrient")).isString() ||
            !row.value(QStringLiteral("unit")).isString()) {
            fail(error, rowPath);
            return std::nullopt;
        }
        if (!readNumber(row, rowPath, "amount", &amount, maxGrams * 1e3, false, error))
            return std::nullopt;
        value.nutrient = row.value(QStringLiteral("nutrient")).toString();
        value.unit = row.value(QStringLiteral("unit")).toString();
        value.amount = *amount;
        if (std::any_of(food.values.cbegin(), food.values.cend(),
                        [&](const LabelValue& known) { return known.nutrient == value.nutrient; })) {
            fail(error, rowPath + QStringLiteral(".nutrient"));
            return std::nullopt;
        }
        food.values.append(value);
    }
    // The label as the form checks it: a value that cannot be right is refused with its place.
    for (const OwnFoodProblem& problem : OwnFoodMath::check(food)) {
        if (!problem.isError())
            continue;
        qsizetype row = -1;
        for (qsizetype i = 0; i < food.values.size() && !problem.nutrient.isEmpty(); ++i) {
            if (food.values[i].nutrient == problem.nutrient)
                row = i;
        }
        fail(error, row >= 0 ? at(path + QStringLiteral(".values"), row) : path);
        return std::nullopt;
    }
    return food;
}

std::optional<Dish> readDish(const QJsonValue& entry, const QString& path, PlateFileError* error)
{
    Dish dish;
    const QJsonObject object = entry.toObject();
    if (!entry.isObject()) {
        fail(error, path);
        return std::nullopt;
    }
    std::optional<double> servings;
    if (!readText(object, path, "category", &dish.category, error) ||
        !readText(object, path, "name", &dish.name, error) ||
        !readNames(object, path, &dish.otherNames, error) ||
        !readNumber(object, path, "finishedGrams", &dish.finishedGrams, maxGrams, true, error) ||
        !readNumber(object, path, "servings", &servings, 1000, false, error))
        return std::nullopt;
    if (dish.finishedGrams && *dish.finishedGrams <= 0) {
        fail(error, path + QStringLiteral(".finishedGrams"));
        return std::nullopt;
    }
    if (*servings < 1 || std::floor(*servings) != *servings) {
        fail(error, path + QStringLiteral(".servings"));
        return std::nullopt;
    }
    dish.servings = int(*servings);
    const QJsonValue ingredients = object.value(QStringLiteral("ingredients"));
    if (!ingredients.isArray() || ingredients.toArray().size() > Dish::maxIngredients) {
        fail(error, path + QStringLiteral(".ingredients"));
        return std::nullopt;
    }
    const QJsonArray rows = ingredients.toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        PlateFileError rowError;
        std::optional<PlateItem> item = PlateFile::itemFromJson(rows[i], int(i) + 1, &rowError);
        if (!item) {
            fail(error, at(path + QStringLiteral(".ingredients"), i) +
                            (rowError.field.isEmpty() ? QString() : QLatin1Char('.') + rowError.field));
            return std::nullopt;
        }
        dish.ingredients.append(*item);
    }
    return dish;
}

} // namespace

QByteArray FoodsFile::toJson(const FoodsExchange& foods)
{
    QJsonArray ownFoods;
    for (const OwnFood& food : foods.ownFoods) {
        QJsonArray values;
        for (const LabelValue& value : food.values)
            values.append(QJsonObject{{QStringLiteral("nutrient"), value.nutrient},
                                      {QStringLiteral("amount"), value.amount},
                                      {QStringLiteral("unit"), value.unit}});
        QJsonObject object{{QStringLiteral("category"), food.category},
                           {QStringLiteral("name"), food.name},
                           {QStringLiteral("otherNames"), QJsonArray::fromStringList(food.otherNames)},
                           {QStringLiteral("pagodaGroup"), food.pagodaGroup},
                           {QStringLiteral("basis"), QLatin1String(basisNames[int(food.basis)].name)},
                           {QStringLiteral("values"), values}};
        if (food.ediblePercent)
            object.insert(QStringLiteral("ediblePercent"), *food.ediblePercent);
        if (food.basisGrams)
            object.insert(QStringLiteral("basisGrams"), *food.basisGrams);
        ownFoods.append(object);
    }
    QJsonArray dishes;
    for (const Dish& dish : foods.dishes) {
        QJsonArray ingredients;
        for (const PlateItem& item : dish.ingredients)
            ingredients.append(PlateFile::itemToJson(item));
        QJsonObject object{{QStringLiteral("category"), dish.category},
                           {QStringLiteral("name"), dish.name},
                           {QStringLiteral("otherNames"), QJsonArray::fromStringList(dish.otherNames)},
                           {QStringLiteral("servings"), dish.servings},
                           {QStringLiteral("ingredients"), ingredients}};
        if (dish.finishedGrams)
            object.insert(QStringLiteral("finishedGrams"), *dish.finishedGrams);
        dishes.append(object);
    }
    const QJsonObject root{{QStringLiteral("format"), QLatin1String(formatName)},
                           {QStringLiteral("version"), version},
                           {QStringLiteral("ownFoods"), ownFoods},
                           {QStringLiteral("dishes"), dishes}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<FoodsExchange> FoodsFile::fromJson(const QByteArray& bytes, PlateFileError* error)
{
    const std::optional<QJsonObject> root = UserFile::parse(bytes, QLatin1String(formatName), version, error);
    if (!root)
        return std::nullopt;
    FoodsExchange foods;
    const QJsonValue ownFoods = root->value(QStringLiteral("ownFoods"));
    const QJsonValue dishes = root->value(QStringLiteral("dishes"));
    if (!ownFoods.isUndefined() && (!ownFoods.isArray() || ownFoods.toArray().size() > maxOwnFoods)) {
        fail(error, QStringLiteral("ownFoods"));
        return std::nullopt;
    }
    if (!dishes.isUndefined() && (!dishes.isArray() || dishes.toArray().size() > maxDishes)) {
        fail(error, QStringLiteral("dishes"));
        return std::nullopt;
    }
    const QJsonArray foodList = ownFoods.toArray();
    for (qsizetype i = 0; i < foodList.size(); ++i) {
        std::optional<OwnFood> food = readOwnFood(foodList[i], at(QStringLiteral("ownFoods"), i), error);
        if (!food)
            return std::nullopt;
        if (std::any_of(foods.ownFoods.cbegin(), foods.ownFoods.cend(),
                        [&](const OwnFood& known) { return known.key() == food->key(); })) {
            fail(error, at(QStringLiteral("ownFoods"), i) + QStringLiteral(".name"));
            return std::nullopt;
        }
        foods.ownFoods.append(std::move(*food));
    }
    const QJsonArray dishList = dishes.toArray();
    DishMath::DishGraph graph;
    for (qsizetype i = 0; i < dishList.size(); ++i) {
        std::optional<Dish> dish = readDish(dishList[i], at(QStringLiteral("dishes"), i), error);
        if (!dish)
            return std::nullopt;
        if (graph.contains(dish->key())) {
            fail(error, at(QStringLiteral("dishes"), i) + QStringLiteral(".name"));
            return std::nullopt;
        }
        QList<FoodKey>& inner = graph[dish->key()];
        for (const PlateItem& item : dish->ingredients) {
            if (item.source == FoodSource::Dish)
                inner.append(item.food());
        }
        foods.dishes.append(std::move(*dish));
    }
    if (DishMath::check(graph) != DishMath::GraphFault::None) {
        fail(error, QStringLiteral("dishes"));
        return std::nullopt;
    }
    return foods;
}

bool FoodsFile::save(const FoodsExchange& foods, const QString& path, PlateFileError* error)
{
    return UserFile::replace(path, toJson(foods), error);
}

std::optional<FoodsExchange> FoodsFile::load(const QString& path, PlateFileError* error)
{
    const std::optional<QByteArray> bytes = UserFile::read(path, error);
    if (!bytes)
        return std::nullopt;
    return fromJson(*bytes, error);
}

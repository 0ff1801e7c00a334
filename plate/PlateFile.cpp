// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/PlateFile.h"

#include "plate/UserFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

constexpr double maxGrams = 1e6;

const QLatin1String basisEdible("edible");
const QLatin1String basisAsBought("as-bought");
const QLatin1String gramUnit("g");
// A food of the food table has no "source"; the user's own foods and dishes name theirs.
const QLatin1String sourceOwn("own");
const QLatin1String sourceDish("dish");

bool fail(PlateFileError* error, PlateFileError value)
{
    if (error)
        *error = std::move(value);
    return false;
}

bool readText(const QJsonObject& object, const QString& key, int food, QString* out, PlateFileError* error,
              bool required = true)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() && !required)
        return true;
    if (!value.isString() || (required && value.toString().trimmed().isEmpty()))
        return fail(error, {PlateFileError::Kind::BadField, 0, food, key, {}});
    *out = value.toString();
    return true;
}

bool readNumber(const QJsonObject& object, const QString& key, int food, double* out, PlateFileError* error)
{
    const QJsonValue value = object.value(key);
    const double number = value.toDouble(-1);
    if (!value.isDouble() || !std::isfinite(number) || number < 0 || number > maxGrams)
        return fail(error, {PlateFileError::Kind::BadField, 0, food, key, {}});
    *out = number;
    return true;
}

} // namespace

std::optional<PlateItem> PlateFile::itemFromJson(const QJsonValue& entry, int food, PlateFileError* error)
{
    if (!entry.isObject()) {
        fail(error, {PlateFileError::Kind::BadField, 0, food, QStringLiteral("foods"), {}});
        return std::nullopt;
    }
    const QJsonObject object = entry.toObject();
    PlateItem item;
    QString basis;
    QString unit;
    QString source;
    if (!readText(object, QStringLiteral("source"), food, &source, error, false))
        return std::nullopt;
    if (source == sourceOwn)
        item.source = FoodSource::Own;
    else if (source == sourceDish)
        item.source = FoodSource::Dish;
    else if (!source.isEmpty()) {
        fail(error, {PlateFileError::Kind::BadField, 0, food, QStringLiteral("source"), {}});
        return std::nullopt;
    }
    if (!readText(object, QStringLiteral("category"), food, &item.category, error) ||
        !readText(object, QStringLiteral("name"), food, &item.name, error) ||
        !readNumber(object, QStringLiteral("amount"), food, &item.amount, error) ||
        !readText(object, QStringLiteral("unit"), food, &unit, error, false) ||
        !readText(object, QStringLiteral("basis"), food, &basis, error))
        return std::nullopt;
    if (basis == basisEdible)
        item.basis = AmountBasis::Edible;
    else if (basis == basisAsBought)
        item.basis = AmountBasis::AsBought;
    else {
        fail(error, {PlateFileError::Kind::BadField, 0, food, QStringLiteral("basis"), {}});
        return std::nullopt;
    }
    if (!unit.isEmpty() && unit != gramUnit) {
        item.unit = unit;
        if (!readNumber(object, QStringLiteral("unitGrams"), food, &item.unitGrams, error))
            return std::nullopt;
        if (item.unitGrams <= 0) {
            fail(error, {PlateFileError::Kind::BadField, 0, food, QStringLiteral("unitGrams"), {}});
            return std::nullopt;
        }
    }
    if (item.grams() > maxGrams) {
        fail(error, {PlateFileError::Kind::BadField, 0, food, QStringLiteral("amount"), {}});
        return std::nullopt;
    }
    return item;
}

QJsonObject PlateFile::itemToJson(const PlateItem& item)
{
    QJsonObject food{
        {QStringLiteral("category"), item.category},
        {QStringLiteral("name"), item.name},
        {QStringLiteral("amount"), item.amount},
        {QStringLiteral("unit"), item.unit.isEmpty() ? QString(gramUnit) : item.unit},
        {QStringLiteral("basis"), item.basis == AmountBasis::Edible ? basisEdible : basisAsBought}};
    if (!item.unit.isEmpty())
        food.insert(QStringLiteral("unitGrams"), item.unitGrams);
    if (item.source != FoodSource::Table)
        food.insert(QStringLiteral("source"), item.source == FoodSource::Own ? sourceOwn : sourceDish);
    return food;
}

QByteArray PlateFile::toJson(const Plate& plate)
{
    QJsonArray foods;
    for (const PlateItem& item : plate)
        foods.append(itemToJson(item));
    const QJsonObject root{{QStringLiteral("format"), QLatin1String(formatName)},
                           {QStringLiteral("version"), version},
                           {QStringLiteral("foods"), foods}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<Plate> PlateFile::fromJson(const QByteArray& bytes, PlateFileError* error)
{
    const std::optional<QJsonObject> root = UserFile::parse(bytes, QLatin1String(formatName), version, error);
    if (!root)
        return std::nullopt;
    const QJsonValue foodsValue = root->value(QStringLiteral("foods"));
    if (!foodsValue.isArray()) {
        fail(error, {PlateFileError::Kind::BadField, 0, 0, QStringLiteral("foods"), {}});
        return std::nullopt;
    }
    const QJsonArray foods = foodsValue.toArray();
    if (foods.size() > maxFoods) {
        fail(error, {PlateFileError::Kind::TooManyFoods, 0, 0, {}, QString::number(foods.size())});
        return std::nullopt;
    }
    Plate plate;
    plate.reserve(foods.size());
    for (qsizetype i = 0; i < foods.size(); ++i) {
        std::optional<PlateItem> item = itemFromJson(foods[i], int(i) + 1, error);
        if (!item)
            return std::nullopt;
        plate.append(std::move(*item));
    }
    return plate;
}

bool PlateFile::save(const Plate& plate, const QString& path, PlateFileError* error)
{
    return UserFile::write(path, toJson(plate), error);
}

std::optional<Plate> PlateFile::load(const QString& path, PlateFileError* error)
{
    const std::optional<QByteArray> bytes = UserFile::read(path, error);
    if (!bytes)
        return std::nullopt;
    return fromJson(*bytes, error);
}

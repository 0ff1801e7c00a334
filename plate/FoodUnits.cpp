// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/FoodUnits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace {

constexpr auto unitsFormat = "platewise-units";
constexpr int unitsVersion = 1;
constexpr double maxUnitGrams = 1e5;
constexpr qsizetype maxUnits = 10000;

QString keyOf(const QString& category, const QString& name)
{
    return category + QLatin1Char('\n') + name;
}

} // namespace

QList<FoodUnit> FoodUnits::unitsOf(const QString& category, const QString& name) const
{
    return m_units.value(keyOf(category, name));
}

void FoodUnits::remember(const QString& category, const QString& name, const FoodUnit& unit)
{
    QList<FoodUnit>& units = m_units[keyOf(category, name)];
    for (FoodUnit& known : units) {
        if (known.name == unit.name) {
            known = unit;
            return;
        }
    }
    units.append(unit);
}

QByteArray FoodUnits::toJson() const
{
    QJsonArray units;
    for (auto it = m_units.cbegin(); it != m_units.cend(); ++it) {
        const QStringList food = it.key().split(QLatin1Char('\n'));
        for (const FoodUnit& unit : it.value())
            units.append(QJsonObject{{QStringLiteral("category"), food.value(0)},
                                     {QStringLiteral("name"), food.value(1)},
                                     {QStringLiteral("unit"), unit.name},
                                     {QStringLiteral("grams"), unit.grams}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), QLatin1String(unitsFormat)},
                                     {QStringLiteral("version"), unitsVersion},
                                     {QStringLiteral("units"), units}})
        .toJson(QJsonDocument::Indented);
}

std::optional<FoodUnits> FoodUnits::fromJson(const QByteArray& bytes, PlateFileError* error)
{
    const auto fail = [error](PlateFileError value) {
        if (error)
            *error = std::move(value);
        return std::nullopt;
    };
    if (bytes.size() > PlateFile::maxBytes)
        return fail({PlateFileError::Kind::TooLarge, 0, 0, {}, {}});
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail({PlateFileError::Kind::NotJson,
                     int(bytes.left(parseError.offset).count('\n')) + 1,
                     0,
                     {},
                     parseError.errorString()});
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(unitsFormat))
        return fail({PlateFileError::Kind::NotAPlate, 0, 0, {}, {}});
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() < 1)
        return fail({PlateFileError::Kind::BadField, 0, 0, QStringLiteral("version"), {}});
    if (version.toDouble() > unitsVersion)
        return fail({PlateFileError::Kind::NewerVersion, 0, 0, {}, QString::number(version.toDouble())});
    const QJsonValue list = root.value(QStringLiteral("units"));
    if (!list.isArray() || list.toArray().size() > maxUnits)
        return fail({PlateFileError::Kind::BadField, 0, 0, QStringLiteral("units"), {}});
    FoodUnits units;
    int row = 0;
    for (const QJsonValue& entry : list.toArray()) {
        ++row;
        const QJsonObject object = entry.toObject();
        for (const char* field : {"category", "name", "unit"}) {
            if (object.value(QLatin1String(field)).toString().isEmpty())
                return fail({PlateFileError::Kind::BadField, 0, row, QLatin1String(field), {}});
        }
        const QJsonValue grams = object.value(QStringLiteral("grams"));
        if (!grams.isDouble() || !(grams.toDouble() > 0) || grams.toDouble() > maxUnitGrams)
            return fail({PlateFileError::Kind::BadField, 0, row, QStringLiteral("grams"), {}});
        units.remember(object.value(QStringLiteral("category")).toString(),
                       object.value(QStringLiteral("name")).toString(),
                       {object.value(QStringLiteral("unit")).toString(), grams.toDouble()});
    }
    return units;
}

bool FoodUnits::save(const QString& path, PlateFileError* error) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson()) < 0 || !file.commit()) {
        if (error)
            *error = {PlateFileError::Kind::CannotWrite, 0, 0, {}, file.errorString()};
        return false;
    }
    return true;
}

std::optional<FoodUnits> FoodUnits::load(const QString& path, PlateFileError* error)
{
    if (!QFile::exists(path))
        return FoodUnits();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = {PlateFileError::Kind::CannotOpen, 0, 0, {}, file.errorString()};
        return std::nullopt;
    }
    return fromJson(file.read(PlateFile::maxBytes + 1), error);
}

std::optional<FoodUnit> FoodUnits::parse(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([^=\\s\\d][^=]*?)\\s*[=＝]\\s*([0-9]+(?:\\.[0-9]+)?)\\s*g?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double grams = match.captured(2).toDouble();
    if (!(grams > 0) || grams > maxUnitGrams || match.captured(1) == QLatin1String("g"))
        return std::nullopt;
    return FoodUnit{match.captured(1), grams};
}

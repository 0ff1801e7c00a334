// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/FoodUnits.h"

#include "plate/UserFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr auto unitsFormat = "platewise-units";
constexpr int unitsVersion = 1;

std::pair<QString, QString> keyOf(const QString& category, const QString& name)
{
    return {category, name};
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

qsizetype FoodUnits::count() const
{
    qsizetype count = 0;
    for (const QList<FoodUnit>& units : m_units)
        count += units.size();
    return count;
}

QList<FoodUnits::Entry> FoodUnits::entries() const
{
    QList<Entry> entries;
    for (auto it = m_units.cbegin(); it != m_units.cend(); ++it) {
        for (const FoodUnit& unit : it.value())
            entries.append({it.key().first, it.key().second, unit});
    }
    return entries;
}

QByteArray FoodUnits::toJson() const
{
    QJsonArray units;
    for (const Entry& entry : entries())
        units.append(QJsonObject{{QStringLiteral("category"), entry.category},
                                 {QStringLiteral("name"), entry.name},
                                 {QStringLiteral("unit"), entry.unit.name},
                                 {QStringLiteral("grams"), entry.unit.grams}});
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
    const std::optional<QJsonObject> root =
        UserFile::parse(bytes, QLatin1String(unitsFormat), unitsVersion, error);
    if (!root)
        return std::nullopt;
    const QJsonValue list = root->value(QStringLiteral("units"));
    if (!list.isArray() || list.toArray().size() > FoodUnits::maxUnits)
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

std::optional<FoodUnits> FoodUnits::load(const QString& path, PlateFileError* error)
{
    return UserFile::loadOrDefault<FoodUnits>(path, error);
}

std::optional<FoodUnit> FoodUnits::parse(const QString& text, Refusal* refusal)
{
    const auto refuse = [refusal](Refusal why) -> std::optional<FoodUnit> {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([^=\\s\\d][^=]*?)\\s*[=＝]\\s*([0-9]+(?:\\.[0-9]+)?)\\s*g?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return refuse(Refusal::Form);
    const double grams = match.captured(2).toDouble();
    const QString name = match.captured(1);
    if (name.compare(QLatin1String("g"), Qt::CaseInsensitive) == 0 || name == QStringLiteral("克") ||
        name == QStringLiteral("公克"))
        return refuse(Refusal::Gram);
    if (!(grams > 0))
        return refuse(Refusal::Form);
    if (grams > maxUnitGrams)
        return refuse(Refusal::TooHeavy);
    return FoodUnit{match.captured(1), grams};
}

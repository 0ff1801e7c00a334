// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/PlateFile.h"

#include <QMap>

/// A household unit of one food: 1 个 = 50 g.
struct FoodUnit
{
    QString name;
    double grams = 0;
    bool operator==(const FoodUnit&) const = default;
};

/// The units the user has given foods, offered again the next time; kept as a small JSON file
/// {"format": "platewise-units", "version": 1, "units": [{"category", "name", "unit", "grams"}]}.
class FoodUnits
{
public:
    /// The most units kept, all foods' together.
    static constexpr qsizetype maxUnits = 10000;
    /// The heaviest unit in grams.
    static constexpr double maxUnitGrams = 1e5;
    /// Why a text is not a unit.
    enum class Refusal
    {
        Form,     ///< not "name=grams" with a positive weight
        Gram,     ///< names the gram itself (g, 克), which weighs what it weighs
        TooHeavy, ///< more than maxUnitGrams
    };

    /// The food's units, in the order they were first given.
    QList<FoodUnit> unitsOf(const QString& category, const QString& name) const;
    /// Remembers a unit for a food, replacing one of the same name.
    void remember(const QString& category, const QString& name, const FoodUnit& unit);

    /// One food's unit, as the units are listed.
    struct Entry
    {
        QString category;
        QString name;
        FoodUnit unit;
    };
    /// How many units are kept, all foods' together.
    qsizetype count() const;
    /// Every food's units, food by food.
    QList<Entry> entries() const;

    bool operator==(const FoodUnits&) const = default;

    /// The units as the file's bytes.
    QByteArray toJson() const;
    /// Reads units from a file's bytes; on failure an empty result and the reason in error.
    static std::optional<FoodUnits> fromJson(const QByteArray& bytes, PlateFileError* error);
    /// Reads units from path; a missing file holds no units.
    static std::optional<FoodUnits> load(const QString& path, PlateFileError* error);

    /// Reads "个=50" (or "个 = 50 g"); empty when the text is not a unit with a positive weight of at
    /// most maxUnitGrams, or names the gram, with the reason in refusal when it is given.
    static std::optional<FoodUnit> parse(const QString& text, Refusal* refusal = nullptr);

private:
    // By category and name: either may hold any character.
    QMap<std::pair<QString, QString>, QList<FoodUnit>> m_units;
};

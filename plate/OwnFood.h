// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "food/FoodValues.h"
#include "food/Nutrients.h"

#include <QList>
#include <QStringList>

#include <optional>

/// What the values of a nutrition label are of.
enum class LabelBasis
{
    Per100Grams,       ///< 每100克
    Per100Millilitres, ///< 每100毫升: a drink, weighed by its grams per 100 ml
    PerServing,        ///< 每份: a serving of stated grams
};

/// One row of a label as printed: the nutrient (by its column), the amount and the unit it is printed in.
struct LabelValue
{
    QString nutrient;
    double amount = 0;
    QString unit;
    bool operator==(const LabelValue&) const = default;
};

/// A food the user entered from a package's nutrition label (我的食物).
struct OwnFood
{
    /// The most label rows, other names and characters of a name or category stored.
    static constexpr int maxNameLength = 100;
    static constexpr int maxOtherNames = 50;

    QString category;
    QString name;
    /// Names the search finds it by, as a table food's other names.
    QStringList otherNames;
    /// The group of the food pagoda it counts in (PagodaGroups); empty when none is given.
    QString pagodaGroup;
    /// The edible part of the food as bought, in percent; empty when not given.
    std::optional<double> ediblePercent;
    LabelBasis basis = LabelBasis::Per100Grams;
    /// Per100Millilitres: the grams of 100 ml (empty: unknown, 100 g assumed); PerServing: the serving's
    /// grams.
    std::optional<double> basisGrams;
    /// The label's rows; a nutrient not among them is unknown.
    QList<LabelValue> values;

    FoodKey key() const { return {category, name, FoodSource::Own}; }
    bool operator==(const OwnFood&) const = default;
};

/// One way an own food's label cannot be right, or (a warning) may not be.
struct OwnFoodProblem
{
    enum class Kind
    {
        EmptyName,          ///< no name
        EmptyCategory,      ///< no category
        NameTooLong,        ///< the name, the category or an other name is longer than OwnFood::maxNameLength
        TooManyOtherNames,  ///< more than OwnFood::maxOtherNames
        UnknownNutrient,    ///< nutrient: a column the program does not know
        UnknownUnit,        ///< nutrient: a unit that nutrient cannot be printed in
        NotFinite,          ///< nutrient: not a number
        NegativeAmount,     ///< nutrient: below 0
        MoreThanTheFood,    ///< nutrient: more than FoodTableCheck::gramsLimit grams in 100 g
        SumMoreThanTheFood, ///< water, protein, fat and carbohydrate together more than the limit (amount)
        PortionOutOfRange,  ///< the edible portion outside 0 to 100 %
        NoServingWeight,    ///< per serving without the serving's grams, or grams of 0 or less
        BadDensity,         ///< per 100 ml with grams of 0 or less
        AssumedDensity,     ///< warning: per 100 ml without its grams, 100 g assumed
        EnergyDisagrees, ///< warning: energy off what protein, fat and carbohydrate give (amount, expected)
    };
    Kind kind = Kind::EmptyName;
    QString nutrient;
    /// The value per 100 g found; for EnergyDisagrees the label's energy in kJ per 100 g.
    double amount = 0;
    /// EnergyDisagrees: what 17/37/17 kJ/g give, in kJ per 100 g.
    double expected = 0;

    /// False for a warning: the food is stored, the user is told.
    bool isError() const { return kind != Kind::AssumedDensity && kind != Kind::EnergyDisagrees; }
    bool operator==(const OwnFoodProblem&) const = default;
};

/// What an own food's label gives per 100 g, and its check.
namespace OwnFoodMath {
/// How far a label's energy may be off its parts before a warning: labels round, and a label's
/// carbohydrate may hold fibre and sugar alcohols that give less.
inline constexpr double energyShare = 0.15;
inline constexpr double energySlackKj = 20;

/// The units a nutrient's amount may be printed in, its own first (能量: kJ, kcal; grams: g, mg; ...).
QStringList labelUnits(const Nutrient& nutrient);
/// The factor from a printed unit to the nutrient's own unit; empty for a unit it cannot be printed in.
std::optional<double> toOwnUnit(const Nutrient& nutrient, const QString& unit);
/// The grams the label's values are of: 100, the grams of 100 ml, or of the serving; empty when unknown.
std::optional<double> labelGrams(const OwnFood& food);
/// The food's values per 100 g in each nutrient's own unit, as a food table holds them; a nutrient
/// without a label row, or a row that cannot be converted, is unknown.
FoodValues values(const OwnFood& food);
/// The problems of a food's label, errors first; empty when it can be stored as it is.
QList<OwnFoodProblem> check(const OwnFood& food);
/// True when none of the problems is an error.
bool canStore(const QList<OwnFoodProblem>& problems);
} // namespace OwnFoodMath

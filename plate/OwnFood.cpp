// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/OwnFood.h"

#include "food/FoodTableCheck.h"
#include "plate/PlateTotals.h"

#include <cmath>

namespace {

struct UnitFactor
{
    const char* unit;
    double factor;
};

struct OwnUnit
{
    const char* own;
    std::initializer_list<UnitFactor> printed;
};

// clang-format off
const OwnUnit ownUnits[] = {
    {"kJ", {{"kJ", 1}, {"kcal", 4.184}}},
    {"g",  {{"g", 1}, {"mg", 1e-3}}},
    {"mg", {{"mg", 1}, {"g", 1e3}, {"µg", 1e-3}}},
    {"µg", {{"µg", 1}, {"mg", 1e3}}},
};
// clang-format on

const OwnUnit* ownUnitOf(const Nutrient& nutrient)
{
    const QString own = QString::fromUtf8(nutrient.unitSymbol);
    for (const OwnUnit& unit : ownUnits) {
        if (own == QString::fromUtf8(unit.own))
            return &unit;
    }
    return nullptr;
}

// Printed as people type it: "KJ", "ug", the Greek mu for the micro sign.
QString normalUnit(const QString& unit)
{
    QString text = unit.trimmed();
    text.replace(QChar(0x03bc), QChar(0x00b5));
    if (text.compare(QLatin1String("ug"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("µg");
    return text;
}

const Nutrient* nutrientOf(const QString& column)
{
    for (const Nutrient& nutrient : Nutrients::all()) {
        if (column == QLatin1String(nutrient.column))
            return &nutrient;
    }
    return nullptr;
}

// Four significant digits: what a label prints, converted to 100 g, without a long tail.
QString valueText(double value)
{
    const int decimals = value > 0 ? std::clamp(3 - int(std::floor(std::log10(value))), 0, 4) : 0;
    return PlateMath::formatNumber(value, decimals);
}

bool isWeighed(const Nutrient& nutrient)
{
    return nutrient.weightShare != WeightShare::None;
}

} // namespace

QStringList OwnFoodMath::labelUnits(const Nutrient& nutrient)
{
    QStringList units;
    if (const OwnUnit* own = ownUnitOf(nutrient)) {
        for (const UnitFactor& printed : own->printed)
            units << QString::fromUtf8(printed.unit);
    }
    return units;
}

std::optional<double> OwnFoodMath::toOwnUnit(const Nutrient& nutrient, const QString& unit)
{
    const OwnUnit* own = ownUnitOf(nutrient);
    if (!own)
        return std::nullopt;
    const QString printed = normalUnit(unit);
    for (const UnitFactor& candidate : own->printed) {
        if (printed.compare(QString::fromUtf8(candidate.unit), Qt::CaseInsensitive) == 0)
            return candidate.factor;
    }
    return std::nullopt;
}

std::optional<double> OwnFoodMath::labelGrams(const OwnFood& food)
{
    switch (food.basis) {
    case LabelBasis::Per100Grams:
        return 100.0;
    case LabelBasis::Per100Millilitres:
        if (!food.basisGrams)
            return 100.0;
        break;
    case LabelBasis::PerServing:
        break;
    }
    if (!food.basisGrams || !(*food.basisGrams > 0) || !std::isfinite(*food.basisGrams))
        return std::nullopt;
    return *food.basisGrams;
}

FoodValues OwnFoodMath::values(const OwnFood& food)
{
    FoodValues values;
    values.ediblePercent = food.ediblePercent;
    const std::optional<double> grams = labelGrams(food);
    if (food.basis == LabelBasis::PerServing)
        values.servingGrams = grams;
    if (!grams)
        return values;
    const auto nutrients = Nutrients::all();
    for (size_t i = 0; i < nutrients.size() && i < values.texts.size(); ++i) {
        for (const LabelValue& row : food.values) {
            if (row.nutrient != QLatin1String(nutrients[i].column))
                continue;
            const std::optional<double> factor = toOwnUnit(nutrients[i], row.unit);
            if (factor && std::isfinite(row.amount) && row.amount >= 0)
                values.texts[i] = valueText(row.amount * *factor * 100 / *grams);
            break;
        }
    }
    return values;
}

QList<OwnFoodProblem> OwnFoodMath::check(const OwnFood& food)
{
    using Kind = OwnFoodProblem::Kind;
    QList<OwnFoodProblem> problems;
    const auto add = [&problems](Kind kind, const QString& nutrient = {}, double amount = 0,
                                 double expected = 0) {
        problems.append({kind, nutrient, amount, expected});
    };
    if (food.name.trimmed().isEmpty())
        add(Kind::EmptyName);
    if (food.category.trimmed().isEmpty())
        add(Kind::EmptyCategory);
    bool tooLong = food.name.size() > OwnFood::maxNameLength || food.category.size() > OwnFood::maxNameLength;
    for (const QString& other : food.otherNames)
        tooLong = tooLong || other.size() > OwnFood::maxNameLength;
    if (tooLong)
        add(Kind::NameTooLong);
    if (food.otherNames.size() > OwnFood::maxOtherNames)
        add(Kind::TooManyOtherNames);
    if (food.ediblePercent &&
        (!std::isfinite(*food.ediblePercent) || *food.ediblePercent < 0 || *food.ediblePercent > 100))
        add(Kind::PortionOutOfRange);
    if (food.basis == LabelBasis::PerServing && !labelGrams(food))
        add(Kind::NoServingWeight);
    if (food.basis == LabelBasis::Per100Millilitres && food.basisGrams && !labelGrams(food))
        add(Kind::BadDensity);
    const std::optional<double> grams = labelGrams(food);
    double sum = 0;
    bool overTheFood = false;
    for (const LabelValue& row : food.values) {
        const Nutrient* nutrient = nutrientOf(row.nutrient);
        if (!nutrient) {
            add(Kind::UnknownNutrient, row.nutrient);
            continue;
        }
        const std::optional<double> factor = toOwnUnit(*nutrient, row.unit);
        if (!factor) {
            add(Kind::UnknownUnit, row.nutrient);
            continue;
        }
        if (!std::isfinite(row.amount)) {
            add(Kind::NotFinite, row.nutrient);
            continue;
        }
        if (row.amount < 0) {
            add(Kind::NegativeAmount, row.nutrient, row.amount);
            continue;
        }
        if (!grams || !isWeighed(*nutrient))
            continue;
        const double per100 = row.amount * *factor * 100 / *grams;
        if (per100 > FoodTableCheck::gramsLimit) {
            add(Kind::MoreThanTheFood, row.nutrient, per100);
            overTheFood = true;
        }
        if (nutrient->weightShare == WeightShare::Own)
            sum += per100;
    }
    if (sum > FoodTableCheck::gramsLimit && !overTheFood)
        add(Kind::SumMoreThanTheFood, {}, sum);
    if (!canStore(problems))
        return problems;
    if (food.basis == LabelBasis::Per100Millilitres && !food.basisGrams)
        add(Kind::AssumedDensity);
    const FoodValues values = OwnFoodMath::values(food);
    const auto nutrients = Nutrients::all();
    const auto valueOf = [&](const char* column) -> std::optional<double> {
        for (size_t i = 0; i < nutrients.size() && i < values.texts.size(); ++i) {
            bool isNumber = false;
            const double value = values.texts[i].toDouble(&isNumber);
            if (qstrcmp(nutrients[i].column, column) == 0)
                return isNumber ? std::optional<double>(value) : std::nullopt;
        }
        return std::nullopt;
    };
    const auto energy = valueOf("RiNeng");
    const auto protein = valueOf("DanBZ");
    const auto fat = valueOf("ZhiF");
    const auto carbohydrate = valueOf("TangL");
    if (energy && protein && fat && carbohydrate) {
        const double expected = FoodTableCheck::proteinKj * *protein + FoodTableCheck::fatKj * *fat +
                                FoodTableCheck::carbohydrateKj * *carbohydrate;
        if (std::abs(*energy - expected) > energyShare * expected + energySlackKj)
            add(Kind::EnergyDisagrees, QStringLiteral("RiNeng"), *energy, expected);
    }
    return problems;
}

bool OwnFoodMath::canStore(const QList<OwnFoodProblem>& problems)
{
    return std::none_of(problems.cbegin(), problems.cend(),
                        [](const OwnFoodProblem& problem) { return problem.isError(); });
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/PlateTotals.h"

#include "food/Nutrients.h"

#include <cmath>

namespace {

constexpr int maxDecimals = 4;

} // namespace

QString NutrientTotal::number() const
{
    return hasNoValue() ? QString() : PlateMath::formatNumber(value, decimals);
}

QString NutrientTotal::mark() const
{
    return isLowerBound() && !hasNoValue() ? QStringLiteral("≥") : QString();
}

QString NutrientTotal::text() const
{
    if (hasNoValue())
        return QStringLiteral("—");
    return isLowerBound() ? mark() + QLatin1Char(' ') + number() : number();
}

QString PlateTotals::edibleGramsText() const
{
    const QString number = PlateMath::formatNumber(edibleGrams, 1);
    return foodsWithoutEdibleWeight.isEmpty() ? number : QStringLiteral("≥ ") + number;
}

std::optional<double> PlateMath::edibleGrams(const PlateItem& item, const std::optional<FoodValues>& food)
{
    if (!food)
        return std::nullopt;
    if (item.basis == AmountBasis::Edible)
        return item.grams();
    if (!food->ediblePercent)
        return std::nullopt;
    return item.grams() * *food->ediblePercent / 100;
}

PlateTotals PlateMath::totals(const Plate& plate, const QList<std::optional<FoodValues>>& foods)
{
    PlateTotals result;
    for (qsizetype row = 0; row < plate.size(); ++row) {
        const PlateItem& item = plate[row];
        const std::optional<FoodValues> food = row < foods.size() ? foods[row] : std::nullopt;
        const std::optional<double> grams = edibleGrams(item, food);
        if (grams)
            result.edibleGrams += *grams;
        else
            result.foodsWithoutEdibleWeight << foodLabel(item);
        const auto nutrients = Nutrients::all();
        for (size_t i = 0; i < result.nutrients.size(); ++i) {
            NutrientTotal& total = result.nutrients[i];
            const QString text = food ? food->texts[i] : QString();
            bool isNumber = false;
            const double value = text.toDouble(&isNumber);
            if (!grams || !isNumber || !std::isfinite(value)) {
                total.foodsWithoutValue << foodLabel(item);
                continue;
            }
            // A dish's value that is a lower bound counts, and makes the total one.
            if (i < nutrients.size() && food->atLeast.contains(QLatin1String(nutrients[i].column)))
                total.foodsWithoutValue << foodLabel(item);
            total.value += value * *grams / 100;
            ++total.foodsWithValue;
            total.decimals = std::max(total.decimals, decimalsOf(text));
        }
    }
    return result;
}

double PlateMath::roundDecimal(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, std::clamp(decimals, 0, maxDecimals));
    // 3.09 x 1.5 is 4.63499999... in binary: what 15 significant digits say is the decimal the
    // arithmetic stands for, and its half rounds up.
    const double scaled = QString::number(value * scale, 'g', 15).toDouble();
    return std::round(scaled) / scale;
}

QString PlateMath::formatNumber(double value, int decimals)
{
    const int shown = std::clamp(decimals, 0, maxDecimals);
    QString text = QString::number(roundDecimal(value, shown), 'f', shown);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

int PlateMath::decimalsOf(const QString& text)
{
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return maxDecimals;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(std::min<qsizetype>(text.size() - point - 1, maxDecimals));
}

double PlateMath::kilocalories(double kilojoules)
{
    return kilojoules / 4.184;
}

std::optional<double> PlateMath::share(double value, std::optional<double> daily)
{
    if (!daily || !(*daily > 0))
        return std::nullopt;
    return value / *daily * 100;
}

std::optional<double> PlateMath::perEnergy(double value, double kilojoules)
{
    const double energy = kilocalories(kilojoules);
    if (!(energy > 0))
        return std::nullopt;
    return value * 100 / energy;
}

QString PlateMath::foodLabel(const PlateItem& item)
{
    return ::foodLabel(item.category, item.name, item.source);
}

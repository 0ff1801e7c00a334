// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/PlateTotals.h"

#include "food/Nutrients.h"

#include <cmath>

namespace {

constexpr int maxDecimals = 4;

} // namespace

QString NutrientTotal::text() const
{
    const QString number = PlateMath::formatNumber(value, decimals);
    return isLowerBound() ? QStringLiteral("≥ ") + number : number;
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
            total.decimals = std::max(total.decimals, decimalsOf(text));
        }
    }
    return result;
}

QString PlateMath::formatNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', std::clamp(decimals, 0, maxDecimals));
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

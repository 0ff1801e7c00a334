// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/PlateTotals.h"

#include "food/Nutrients.h"
#include "plate/DailyReferences.h"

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

namespace {

// Adds one row's value of nutrient i to its total; food is null for a missing food.
void addValue(NutrientTotal& total, size_t i, const PlateItem& item, const FoodValues* food,
              std::optional<double> grams)
{
    const QString text = food ? food->texts[i] : QString();
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    if (!grams || !isNumber || !std::isfinite(value)) {
        total.foodsWithoutValue << PlateMath::foodLabel(item);
        return;
    }
    // A dish's value that is a lower bound counts, and makes the total one.
    const auto nutrients = Nutrients::all();
    if (i < nutrients.size() && food->atLeast.contains(QLatin1String(nutrients[i].column)))
        total.foodsWithoutValue << PlateMath::foodLabel(item);
    total.value += value * *grams / 100;
    ++total.foodsWithValue;
    total.decimals = std::max(total.decimals, PlateMath::decimalsOf(text));
}

} // namespace

PlateTotals PlateMath::totals(const Plate& plate, const QList<std::optional<FoodValues>>& foods)
{
    static const std::optional<FoodValues> missing;
    PlateTotals result;
    for (qsizetype row = 0; row < plate.size(); ++row) {
        const PlateItem& item = plate[row];
        const std::optional<FoodValues>& food = row < foods.size() ? foods[row] : missing;
        const std::optional<double> grams = edibleGrams(item, food);
        if (grams)
            result.edibleGrams += *grams;
        else
            result.foodsWithoutEdibleWeight << foodLabel(item);
        for (size_t i = 0; i < result.nutrients.size(); ++i)
            addValue(result.nutrients[i], i, item, food ? &*food : nullptr, grams);
    }
    return result;
}

NutrientTotal PlateMath::nutrientTotal(const Plate& plate, const QList<std::optional<FoodValues>>& foods,
                                       size_t nutrient)
{
    static const std::optional<FoodValues> missing;
    NutrientTotal total;
    for (qsizetype row = 0; row < plate.size(); ++row) {
        const std::optional<FoodValues>& food = row < foods.size() ? foods[row] : missing;
        addValue(total, nutrient, plate[row], food ? &*food : nullptr, edibleGrams(plate[row], food));
    }
    return total;
}

QList<EnergyShare> PlateMath::energyShares(const PlateTotals& totals)
{
    const NutrientTotal& energy = totals.nutrients[size_t(Nutrients::indexOf(QStringLiteral("RiNeng")))];
    QList<EnergyShare> shares;
    if (!(energy.value > 0))
        return shares;
    for (const EnergyShareRange& range : DailyReferences::energyShareRanges()) {
        const int index = Nutrients::indexOf(QLatin1String(range.column));
        const NutrientTotal& total = totals.nutrients[size_t(index)];
        EnergyShare share;
        share.caption = QString::fromUtf8(Nutrients::all()[size_t(index)].caption);
        share.percent = total.value * range.kilojoulesPerGram / energy.value * 100;
        if (!std::isnan(range.low))
            share.low = range.low;
        if (!std::isnan(range.high))
            share.high = range.high;
        // Unknown energy makes the share an upper bound, unknown grams a lower one: only the latter is said.
        share.isLowerBound = total.isLowerBound() && !energy.isLowerBound();
        shares.append(share);
    }
    return shares;
}

QString PlateMath::energySharesText(const PlateTotals& totals)
{
    QStringList parts;
    for (const EnergyShare& share : energyShares(totals)) {
        QString part = share.caption + QLatin1Char(' ') +
                       (share.isLowerBound ? QStringLiteral("≥ ") : QString()) +
                       formatNumber(share.percent, 0) + QLatin1Char('%');
        if (share.low && share.high) {
            // A lower bound above the range is above it; below or within, it may still be either.
            const QString verdict = share.isAbove()      ? QStringLiteral("，偏高")
                                    : share.isLowerBound ? QString()
                                    : share.isBelow()    ? QStringLiteral("，偏低")
                                                         : QStringLiteral("，在范围内");
            part += QStringLiteral("（建议 %1～%2%%3）")
                        .arg(formatNumber(*share.low, 0), formatNumber(*share.high, 0), verdict);
        }
        parts.append(part);
    }
    if (parts.isEmpty())
        return {};
    return QStringLiteral("供能比（按 17、37、17 kJ/g，建议范围为 DRIs 2013）：") +
           parts.join(QStringLiteral("；"));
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

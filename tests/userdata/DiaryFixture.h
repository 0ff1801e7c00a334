// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodCatalogue.h"
#include "food/Nutrients.h"
#include "plate/Meals.h"

#include <QDate>

/// A small diary: three foods and a week of meals (2027-01-04 to 2027-01-10, nothing on 01-06 and 01-09).
///
/// Per 100 g edible: 米饭 (谷物类) 500 kJ, 2.5 g protein, all edible; 鸡蛋 (蛋类) 600 kJ, 12.5 g protein,
/// 88 % edible as bought; 苹果 (水果类) 200 kJ and no protein value.
namespace DiaryFixture {

inline FoodValues values(std::optional<double> ediblePercent, const char* energy, const char* protein)
{
    FoodValues food;
    food.ediblePercent = ediblePercent;
    food.texts[size_t(Nutrients::indexOf(QStringLiteral("RiNeng")))] = QString::fromUtf8(energy);
    food.texts[size_t(Nutrients::indexOf(QStringLiteral("DanBZ")))] = QString::fromUtf8(protein);
    return food;
}

/// The three foods; any other is missing.
class Catalogue : public FoodCatalogue
{
public:
    std::optional<FoodValues> values(const FoodKey& food) const override
    {
        if (food.source != FoodSource::Table)
            return std::nullopt;
        if (food == FoodKey{QStringLiteral("谷物类"), QStringLiteral("米饭")})
            return DiaryFixture::values(100, "500", "2.5");
        if (food == FoodKey{QStringLiteral("蛋类"), QStringLiteral("鸡蛋")})
            return DiaryFixture::values(88, "600", "12.5");
        if (food == FoodKey{QStringLiteral("水果类"), QStringLiteral("苹果")})
            return DiaryFixture::values(std::nullopt, "200", "");
        return std::nullopt;
    }
    QList<FoodSearchHit> search(const QString&) const override { return {}; }
};

inline PlateItem row(const char* category, const char* name, double amount,
                     AmountBasis basis = AmountBasis::Edible, const char* unit = "", double unitGrams = 1)
{
    PlateItem item;
    item.category = QString::fromUtf8(category);
    item.name = QString::fromUtf8(name);
    item.amount = amount;
    item.basis = basis;
    item.unit = QString::fromUtf8(unit);
    item.unitGrams = unitGrams;
    return item;
}

struct Entry
{
    QDate day;
    Meal meal;
    PlateItem item;
};

/// The week's foods, in the order they were entered.
inline QList<Entry> week()
{
    return {
        {QDate(2027, 1, 4), Meal::Breakfast, row("蛋类", "鸡蛋", 100, AmountBasis::AsBought)},
        {QDate(2027, 1, 4), Meal::Lunch, row("谷物类", "米饭", 200)},
        {QDate(2027, 1, 5), Meal::Lunch, row("谷物类", "米饭", 150)},
        {QDate(2027, 1, 7), Meal::Dinner, row("水果类", "苹果", 100)},
        {QDate(2027, 1, 7), Meal::Snack, row("谷物类", "米饭", 100)},
        {QDate(2027, 1, 8), Meal::Breakfast, row("蛋类", "鸡蛋", 50)},
        {QDate(2027, 1, 10), Meal::Lunch, row("谷物类", "米饭", 100)},
        {QDate(2027, 1, 10), Meal::Lunch, row("蛋类", "鸡蛋", 2, AmountBasis::AsBought, "个", 50)},
    };
}

/// The week as the diary reads it: its recorded days, ascending, with the catalogue's values.
inline QList<DayRecord> weekRecords()
{
    const Catalogue catalogue;
    QList<DayRecord> days;
    for (const Entry& entry : week()) {
        if (days.isEmpty() || days.constLast().day != entry.day)
            days.append(DayRecord{entry.day, {}, {}});
        days.last().meals[size_t(entry.meal)].append(entry.item);
        days.last().values[size_t(entry.meal)].append(catalogue.values(entry.item.food()));
    }
    return days;
}

} // namespace DiaryFixture

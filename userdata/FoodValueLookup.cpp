// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/FoodValueLookup.h"

#include "food/FoodCatalogue.h"

void FoodValueLookup::setCatalogue(const FoodCatalogue* catalogue)
{
    m_catalogue = catalogue;
    m_known.clear();
    emit catalogueChanged();
}

const std::optional<FoodValues>& FoodValueLookup::valuesOf(const FoodKey& food) const
{
    auto found = m_known.find(food);
    if (found == m_known.end())
        found = m_known.insert(food, m_catalogue ? m_catalogue->values(food) : std::nullopt);
    return *found;
}

QList<std::optional<FoodValues>> FoodValueLookup::valuesOf(const Plate& plate) const
{
    QList<std::optional<FoodValues>> values;
    values.reserve(plate.size());
    for (const PlateItem& item : plate)
        values.append(valuesOf(item.food()));
    return values;
}

// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Pagoda.h"

class FoodCatalogue;
class UserFoods;

/// The pagoda's groups of the user's days: the mapping the program read, the user's own foods and dishes
/// and the catalogue the foods are looked up in.
class UserPagoda
{
public:
    UserPagoda(const PagodaMap::Loaded& map, const UserFoods& foods, const FoodCatalogue& catalogue)
        : m_map(map), m_foods(foods), m_catalogue(catalogue)
    {}

    PagodaTotals day(const DayRecord& day) const;
    /// The averages per recorded day of these days.
    PagodaTotals period(const QList<DayRecord>& recorded) const;
    /// Why the food table's foods are in no group, when the mapping could not be read.
    const std::optional<PagodaMapError>& mapError() const { return m_map.error; }

private:
    const PagodaMap::Loaded& m_map;
    const UserFoods& m_foods;
    const FoodCatalogue& m_catalogue;
};

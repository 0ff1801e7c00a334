// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/DatabaseCatalogue.h"

#include "lookup/StoredFood.h"
#include "sql/NameSearch.h"

std::optional<FoodValues> DatabaseCatalogue::values(const FoodKey& food) const
{
    return StoredFood::values(m_database, food.category, food.name);
}

QList<FoodSearchHit> DatabaseCatalogue::search(const QString& text) const
{
    QList<FoodSearchHit> hits;
    // A value that is not text stops the search without hits; the main window reports it.
    for (const NameSearch::Hit& hit : NameSearch::run(m_database, text, m_search).hits)
        hits.append({hit.category, hit.name, hit.otherName, FoodSource::Table, hit.region, hit.soundsLike});
    return hits;
}

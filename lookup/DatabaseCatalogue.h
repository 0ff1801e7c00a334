// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodCatalogue.h"
#include "settings/SearchSettings.h"

class Database;

/// The food table as the windows ask for its foods: a food's values as the details panel reads them,
/// and the main window's name search with its settings.
class DatabaseCatalogue : public FoodCatalogue
{
public:
    DatabaseCatalogue(Database& database, SearchSettings search) : m_database(database), m_search(search) {}

    std::optional<FoodValues> values(const FoodKey& food) const override;
    QList<FoodSearchHit> search(const QString& text) const override;

private:
    Database& m_database;
    SearchSettings m_search;
};

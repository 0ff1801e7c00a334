// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "food/FoodValues.h"
#include "plate/Plate.h"

#include <QHash>
#include <QObject>

#include <optional>

class FoodCatalogue;

/// What a catalogue stores for the foods of plates and meals, each food looked up once: the food table
/// does not change while it is open, and a new catalogue is given when it or the user's foods change.
/// One lookup may serve the diary and every meal shown (catalogueChanged() tells them all).
class FoodValueLookup : public QObject
{
    Q_OBJECT

public:
    explicit FoodValueLookup(const FoodCatalogue* catalogue = nullptr, QObject* parent = nullptr)
        : QObject(parent), m_catalogue(catalogue)
    {}

    const FoodCatalogue* catalogue() const { return m_catalogue; }
    /// Looks foods up in another catalogue (none while it is null), forgetting what was looked up.
    void setCatalogue(const FoodCatalogue* catalogue);
    /// What the catalogue stores for a food; empty for a food it lacks.
    const std::optional<FoodValues>& valuesOf(const FoodKey& food) const;
    /// The values of a plate's foods, row for row.
    QList<std::optional<FoodValues>> valuesOf(const Plate& plate) const;

signals:
    /// Another catalogue was given: every value looked up before may differ.
    void catalogueChanged();

private:
    const FoodCatalogue* m_catalogue;
    // Filled as foods are asked for.
    mutable QHash<FoodKey, std::optional<FoodValues>> m_known;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "food/FoodValues.h"

#include <QList>

/// A food the name search found: its category and name, the other name it was found by (empty when
/// its own name matched) and where it comes from; with the region whose word that other name is when it
/// means another food here; or a food found because its name reads like the text, when nothing else was
/// found (按读音相近).
struct FoodSearchHit
{
    QString category;
    QString name;
    QString otherName;
    FoodSource source = FoodSource::Table;
    QString region = {};
    bool soundsLike = false;

    FoodKey food() const { return {category, name, source}; }
    /// How the hit was found, as its tooltip says it: 按读音相近, 俗名：… with the name's region, or nothing
    /// for a hit by its own name.
    QString note() const;
};

/// The words a list of hits uses for how a food was found, the same in every window and tool.
namespace SearchNotes {
/// A hit of the second pass, which reads like the text but is not it.
QString soundsLike();
/// An other name as listed: the name, with its region when it is another region's word (牛舌（台湾）).
QString otherName(const QString& name, const QString& region);
/// A hit's tooltip: 按读音相近 for the second pass, 俗名：… for a food found by an other name, else nothing.
QString hitNote(const QString& otherName, const QString& region, bool soundsLike);
} // namespace SearchNotes

/// Where the windows ask for foods: the values stored for a food, and the name search.
class FoodCatalogue
{
public:
    virtual ~FoodCatalogue() = default;
    /// What is stored for a food; empty when there is no such food.
    virtual std::optional<FoodValues> values(const FoodKey& food) const = 0;
    /// The foods whose name or other name matches a text, best first.
    virtual QList<FoodSearchHit> search(const QString& text) const = 0;
};

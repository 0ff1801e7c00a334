// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "plate/PlateFile.h"

/// The foods the user looked at last and the foods they starred (收藏), kept as a small JSON file
/// {"format": "platewise-history", "version": 1, "recent": [{"category", "name"}], "starred": [...]}.
class FoodHistory
{
public:
    static constexpr qsizetype maxRecent = 50;
    static constexpr qsizetype maxStarred = 1000;

    /// The foods shown, the last first; at most maxRecent.
    const QList<FoodKey>& recent() const { return m_recent; }
    /// The starred foods, in the order they were starred.
    const QList<FoodKey>& starred() const { return m_starred; }

    /// Puts a food shown first among the recent ones.
    void noteShown(const FoodKey& food);
    /// Stars a food or takes its star away; true when it is starred now.
    bool toggleStar(const FoodKey& food);
    bool isStarred(const FoodKey& food) const { return m_starred.contains(food); }
    /// Takes a food off the recent list.
    void removeRecent(const FoodKey& food) { m_recent.removeAll(food); }
    /// Takes a food's star away.
    void removeStar(const FoodKey& food) { m_starred.removeAll(food); }

    /// Lists as they are stored, cut to maxRecent and maxStarred foods.
    static FoodHistory fromLists(QList<FoodKey> recent, QList<FoodKey> starred);
    bool operator==(const FoodHistory&) const = default;

    /// The lists as the file's bytes.
    QByteArray toJson() const;
    /// Reads the lists from a file's bytes; on failure an empty result and the reason in error.
    static std::optional<FoodHistory> fromJson(const QByteArray& bytes, PlateFileError* error);
    /// Reads the lists from path; a missing file holds none.
    static std::optional<FoodHistory> load(const QString& path, PlateFileError* error);

private:
    QList<FoodKey> m_recent;
    QList<FoodKey> m_starred;
};

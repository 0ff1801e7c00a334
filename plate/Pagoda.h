// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"
#include "food/FoodValues.h"
#include "plate/Dish.h"
#include "plate/Meals.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// What a pagoda group's amount is.
enum class PagodaMeasure
{
    Foods,  ///< the edible grams of the foods in it (and in the groups part of it)
    Sum,    ///< the sum of other groups (动物性食物合计); no food is in it itself
    Sodium, ///< grams of salt estimated from the sodium eaten (盐)
};

/// One group of the balanced diet pagoda (中国居民膳食指南 2022), from data/pagoda/ranges.csv, built into
/// the program: its daily amount in grams of the raw edible part for an adult of 1,600 to 2,400 kcal.
struct PagodaGroup
{
    /// The key the mapping file names it by: grains, whole_grains_beans, soy_nuts …
    QString key;
    /// Its name as the 2022 pagoda names it: 谷类, 全谷物和杂豆, 大豆及坚果类 …
    QString name;
    /// The daily range in grams; a bound the pagoda does not give is empty (盐: under 5 g, no low).
    std::optional<double> low, high;
    /// The key of the group it is part of (全谷物和杂豆 within 谷类); empty for none.
    QString parent;
    PagodaMeasure measure = PagodaMeasure::Foods;
    /// Sum: the keys of the groups summed.
    QStringList parts;

    /// False for the groups that are not the pagoda's (混合食品, 其他): nothing to compare with.
    bool hasRange() const { return low.has_value() || high.has_value(); }
    /// True when a food can be given the group (not a sum).
    bool takesFoods() const { return measure != PagodaMeasure::Sum; }
};

namespace Pagoda {
/// Every group, from the pagoda's base up, then those without a range.
const QList<PagodaGroup>& groups();
/// The group of this key; null for none.
const PagodaGroup* byKey(QStringView key);
/// The group an own food's stored text names: a group's name or key, or a name stored before these
/// names (油 for 烹调油); null for an empty or unknown text.
const PagodaGroup* byStoredName(const QString& stored);
/// The names of the groups a food can be given, in groups() order: the own food form's choices.
QStringList foodGroupNames();
/// Grams of salt per milligram of sodium.
inline constexpr double saltPerSodiumMg = 2.54 / 1000;
} // namespace Pagoda

/// Why the mapping file could not be used.
struct PagodaMapError
{
    enum class Kind
    {
        Missing,    ///< no file at the path
        Unreadable, ///< it could not be read, or is not UTF-8
        BadLine,    ///< line: not a row of three fields, an unknown group, a row given twice
    };
    Kind kind = Kind::Missing;
    QString path;
    /// BadLine: the line's number (from 1).
    int line = 0;
    /// BadLine: the line's text; Unreadable: the system's reason, empty when the text is not UTF-8.
    QString text;
    bool operator==(const PagodaMapError&) const = default;
};

/// Which pagoda group the foods of a food table count in (data/pagoda/groups.csv, beside the program as
/// pagoda-groups.csv): each category's group, and the foods of a category that count elsewhere.
///
/// The text is CSV (fields with a comma in double quotes) with the header category,food,group; a line
/// starting with # is a comment. An empty food gives the whole category its group.
class PagodaMap
{
public:
    /// The file's name in the program folder.
    static QString fileName();
    /// The map of a text; a text with any line it cannot read gives an empty map and that line.
    static PagodaMap parse(QStringView text, std::optional<PagodaMapError>* error = nullptr);
    struct Loaded;
    /// The map of a file; a file missing or damaged gives an empty map and why. The program reads the one
    /// in its folder once, at start (ProgramFiles).
    static Loaded load(const QString& path);

    /// The group of a food of the food table; null when the map does not place it (not grouped).
    const PagodaGroup* groupOf(const QString& category, const QString& name) const;
    bool isEmpty() const { return m_categories.isEmpty() && m_foods.isEmpty(); }

private:
    QHash<QString, const PagodaGroup*> m_categories;
    QHash<QString, QHash<QString, const PagodaGroup*>> m_foods; // by category, then food
};

struct PagodaMap::Loaded
{
    PagodaMap map;
    std::optional<PagodaMapError> error;
};

/// What the caller knows of the user's foods: the pagoda works without the user database.
class PagodaFoods
{
public:
    virtual ~PagodaFoods() = default;
    /// The group text stored for an own food; empty when there is no such own food.
    virtual std::optional<QString> ownFoodGroup(const FoodKey& food) const = 0;
    /// The dish of this key; null when there is none.
    virtual const Dish* dish(const FoodKey& food) const = 0;
    /// What is known of a food of any source (a dish ingredient's edible portion); empty when missing.
    virtual std::optional<FoodValues> values(const FoodKey& food) const = 0;
};

/// Where a group's amount stands against its range.
enum class PagodaStatus
{
    NoRange, ///< the group has no range
    Below,
    Within, ///< from low to high, both included
    Above,
};

/// One group's amount over a day (or the average over the recorded days of a period).
struct PagodaGroupTotal
{
    const PagodaGroup* group = nullptr;
    /// Edible grams; for 盐 grams of salt estimated from sodium.
    double grams = 0;
    PagodaStatus status = PagodaStatus::NoRange;
    /// The foods counted in it, each once, by PlateMath::foodLabel (a dish's ingredients by their own).
    QStringList foods;
    /// Foods in it whose edible weight is unknown (盐: foods without a sodium value): grams is a lower
    /// bound.
    QStringList foodsWithoutAmount;

    bool isLowerBound() const { return !foodsWithoutAmount.isEmpty(); }
    /// True for 盐, which is worked out from sodium rather than weighed.
    bool isEstimate() const { return group && group->measure == PagodaMeasure::Sodium; }
};

/// A day's (or a period's) grams per pagoda group.
struct PagodaTotals
{
    /// One total per group, in Pagoda::groups() order.
    QList<PagodaGroupTotal> groups;
    /// The foods the mapping, the own food or the dish places in no group, each once.
    QStringList notGrouped;
    /// Their edible grams (those whose weight is known).
    double notGroupedGrams = 0;
    /// The days the totals are of: 1 for a recorded day, the recorded days of a period, 0 for none.
    int recordedDays = 0;

    /// The total of the group with this key; null for none.
    const PagodaGroupTotal* total(QStringView key) const;
};

namespace PagodaMath {
/// Where grams stand against the group's range (both bounds within).
PagodaStatus status(const PagodaGroup& group, double grams);
/// The day's grams per group; an unrecorded day gives every group 0 and recordedDays 0. A dish counts in
/// its ingredients' groups, each with its raw edible grams x the grams eaten / the finished dish's grams
/// (the ingredients' edible grams when it was not weighed), through dishes inside it too.
PagodaTotals day(const DayRecord& day, const PagodaMap& map, const PagodaFoods& foods);
/// The average per recorded day of a period's days; the days without a record are left out.
PagodaTotals period(const QList<DayRecord>& days, const PagodaMap& map, const PagodaFoods& foods);
} // namespace PagodaMath

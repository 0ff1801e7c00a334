// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/Pagoda.h"

#include "plate/PagodaText.h"
#include "plate/PlateTotals.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

namespace {

std::optional<double> bound(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text.toDouble();
}

QList<PagodaGroup> readGroups()
{
    QList<PagodaGroup> groups;
    bool header = true;
    for (const QString& line : QString::fromUtf8(PagodaText::ranges).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (std::exchange(header, false))
            continue;
        // key,name,low_g,high_g,parent,measure,note: the note is last and may hold anything.
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() < 7)
            continue;
        PagodaGroup group;
        group.key = fields[0];
        group.name = fields[1];
        group.low = bound(fields[2]);
        group.high = bound(fields[3]);
        group.parent = fields[4];
        if (fields[5] == QLatin1String("sum")) {
            group.measure = PagodaMeasure::Sum;
            group.parts = fields[6].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        } else if (fields[5] == QLatin1String("sodium")) {
            group.measure = PagodaMeasure::Sodium;
        }
        groups.append(group);
    }
    return groups;
}

// The fields of one CSV line; empty when a quote is left open or text follows a closing quote.
std::optional<QStringList> csvFields(QStringView line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    bool closed = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += line[++i];
            } else {
                quoted = false;
                closed = true;
            }
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            closed = false;
        } else if (c == QLatin1Char('"') && field.isEmpty() && !closed) {
            quoted = true;
        } else if (closed) {
            return std::nullopt;
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    fields << field;
    return fields;
}

} // namespace

const QList<PagodaGroup>& Pagoda::groups()
{
    static const QList<PagodaGroup> groups = readGroups();
    return groups;
}

const PagodaGroup* Pagoda::byKey(QStringView key)
{
    for (const PagodaGroup& group : groups())
        if (group.key == key)
            return &group;
    return nullptr;
}

const PagodaGroup* Pagoda::byStoredName(const QString& stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return nullptr;
    // The own food form offered 油 before the pagoda's own name for the group.
    if (text == QStringLiteral("油"))
        return byKey(u"oil");
    for (const PagodaGroup& group : groups())
        if (group.takesFoods() && (group.name == text || group.key == text))
            return &group;
    return nullptr;
}

QStringList Pagoda::foodGroupNames()
{
    QStringList names;
    for (const PagodaGroup& group : groups())
        if (group.takesFoods())
            names << group.name;
    return names;
}

QString PagodaMap::fileName()
{
    return QStringLiteral("pagoda-groups.csv");
}

PagodaMap PagodaMap::parse(QStringView text, std::optional<PagodaMapError>* error)
{
    PagodaMap map;
    bool header = true;
    int number = 0;
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        ++number;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const std::optional<QStringList> fields = csvFields(line);
        const auto fail = [&] {
            if (error)
                *error = PagodaMapError{PagodaMapError::Kind::BadLine, {}, number, line.toString()};
            return PagodaMap();
        };
        if (std::exchange(header, false)) {
            if (fields !=
                QStringList{QStringLiteral("category"), QStringLiteral("food"), QStringLiteral("group")})
                return fail();
            continue;
        }
        if (!fields || fields->size() != 3)
            return fail();
        const QString category = fields->at(0).trimmed();
        const QString food = fields->at(1).trimmed();
        const PagodaGroup* group = Pagoda::byKey(fields->at(2).trimmed());
        if (category.isEmpty() || !group || !group->takesFoods())
            return fail();
        if (food.isEmpty()) {
            if (map.m_categories.contains(category))
                return fail();
            map.m_categories.insert(category, group);
        } else {
            QHash<QString, const PagodaGroup*>& foods = map.m_foods[category];
            if (foods.contains(food))
                return fail();
            foods.insert(food, group);
        }
    }
    if (header) { // no header: an empty file
        if (error)
            *error = PagodaMapError{PagodaMapError::Kind::BadLine, {}, 1, {}};
        return {};
    }
    if (error)
        error->reset();
    return map;
}

PagodaMap::Loaded PagodaMap::load(const QString& path)
{
    Loaded loaded;
    QFile file(path);
    if (!file.exists()) {
        loaded.error = PagodaMapError{PagodaMapError::Kind::Missing, path, 0, {}};
        return loaded;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.error = PagodaMapError{PagodaMapError::Kind::Unreadable, path, 0, file.errorString()};
        return loaded;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (file.error() != QFileDevice::NoError) {
        loaded.error = PagodaMapError{PagodaMapError::Kind::Unreadable, path, 0, file.errorString()};
        return loaded;
    }
    if (decoder.hasError()) {
        loaded.error = PagodaMapError{PagodaMapError::Kind::Unreadable, path, 0, {}};
        return loaded;
    }
    loaded.map = parse(text, &loaded.error);
    if (loaded.error)
        loaded.error->path = path;
    return loaded;
}

const PagodaGroup* PagodaMap::groupOf(const QString& category, const QString& name) const
{
    const auto foods = m_foods.constFind(category);
    if (foods != m_foods.constEnd())
        if (const PagodaGroup* group = foods->value(name))
            return group;
    return m_categories.value(category);
}

const PagodaGroupTotal* PagodaTotals::total(QStringView key) const
{
    for (const PagodaGroupTotal& total : groups)
        if (total.group && total.group->key == key)
            return &total;
    return nullptr;
}

namespace {

void addOnce(QStringList& list, const QString& text)
{
    if (!list.contains(text))
        list << text;
}

// What a day (or the sum of a period's days) gives each group, before sums and averages.
struct Tally
{
    QHash<const PagodaGroup*, double> grams;
    QHash<const PagodaGroup*, QStringList> foods;
    QHash<const PagodaGroup*, QStringList> withoutAmount;
    QStringList notGrouped;
    double notGroupedGrams = 0;
    double sodiumMg = 0;
    QStringList withoutSodium;
    int days = 0;

    void add(const PagodaGroup* group, const QString& label, std::optional<double> eaten)
    {
        for (; group; group = group->parent.isEmpty() ? nullptr : Pagoda::byKey(group->parent)) {
            addOnce(foods[group], label);
            if (group->measure == PagodaMeasure::Sodium)
                continue; // the salt of a salt food is in its sodium
            if (eaten)
                grams[group] += *eaten;
            else
                addOnce(withoutAmount[group], label);
        }
    }
};

// What one gram of a dish holds: each food at its bottom, through the dishes inside it, with its
// group (null: not grouped) and its grams in that gram; unknown when some path to it has no weight.
struct Part
{
    const PagodaGroup* group = nullptr;
    QString label;
    double share = 0;
    bool known = false;
    bool unknown = false;
};
using Profile = QList<Part>;

void addPart(Profile& profile, const Part& part)
{
    for (Part& kept : profile) {
        if (kept.group == part.group && kept.label == part.label) {
            kept.share += part.share;
            kept.known = kept.known || part.known;
            kept.unknown = kept.unknown || part.unknown;
            return;
        }
    }
    profile.append(part);
}

class Counter
{
public:
    Counter(Tally& tally, const PagodaMap& map, const PagodaFoods& foods)
        : m_tally(tally), m_map(map), m_foods(foods)
    {}

    // eaten: the edible grams of the row eaten; empty when unknown.
    void count(const PlateItem& item, std::optional<double> eaten)
    {
        if (item.source == FoodSource::Dish)
            if (const Dish* dish = m_foods.dish(item.food())) {
                for (const Part& part : profileOf(*dish, 1)) {
                    const std::optional<double> share =
                        eaten && part.known ? std::optional(*eaten * part.share) : std::nullopt;
                    if (share)
                        add(part.group, part.label, share);
                    if (!eaten || part.unknown)
                        add(part.group, part.label, std::nullopt);
                }
                return;
            }
        add(groupOf(item), PlateMath::foodLabel(item), eaten);
    }

private:
    // The group of a food that is not a dish, or of a dish that is missing (none); null: not grouped.
    const PagodaGroup* groupOf(const PlateItem& item) const
    {
        switch (item.source) {
        case FoodSource::Table:
            return m_map.groupOf(item.category, item.name);
        case FoodSource::Own:
            if (const std::optional<QString> stored = m_foods.ownFoodGroup(item.food()))
                return Pagoda::byStoredName(*stored);
            break;
        case FoodSource::Dish:
            break;
        }
        return nullptr;
    }

    void add(const PagodaGroup* group, const QString& label, std::optional<double> eaten)
    {
        if (group) {
            m_tally.add(group, label, eaten);
            return;
        }
        addOnce(m_tally.notGrouped, label);
        if (eaten)
            m_tally.notGroupedGrams += *eaten;
    }

    // A gram of the finished dish holds each ingredient's raw edible grams / the finished grams: 100 g of
    // a dish of 300 g hold a third of each ingredient. Worked out once per dish, however often it is used.
    const Profile& profileOf(const Dish& dish, int level)
    {
        const auto known = m_profiles.constFind(dish.key());
        if (known != m_profiles.constEnd())
            return *known;
        Profile profile;
        m_open.insert(dish.key());
        QList<std::optional<double>> grams;
        double weighed = 0;
        for (const PlateItem& ingredient : dish.ingredients) {
            const std::optional<double> edible =
                ingredient.food() == dish.key()
                    ? std::nullopt
                    : PlateMath::edibleGrams(ingredient, m_foods.values(ingredient.food()));
            grams << edible;
            weighed += edible.value_or(0);
        }
        const double finished = dish.finishedGrams.value_or(weighed);
        for (qsizetype i = 0; i < dish.ingredients.size(); ++i) {
            const PlateItem& ingredient = dish.ingredients[i];
            const bool hasShare = grams[i] && finished > 0;
            const double fraction = hasShare ? grams[i].value_or(0) / finished : 0;
            const Dish* inner =
                ingredient.source == FoodSource::Dish ? m_foods.dish(ingredient.food()) : nullptr;
            // A dish inside itself, or deeper than a dish may be, is not followed.
            if (inner && !m_open.contains(inner->key()) && level < Dish::maxLevels) {
                for (const Part& part : profileOf(*inner, level + 1))
                    addPart(profile, {part.group, part.label, fraction * part.share, hasShare && part.known,
                                      !hasShare || part.unknown});
                continue;
            }
            addPart(profile, {inner ? nullptr : groupOf(ingredient), PlateMath::foodLabel(ingredient),
                              fraction, hasShare, !hasShare});
        }
        m_open.remove(dish.key());
        return *m_profiles.insert(dish.key(), profile);
    }

    Tally& m_tally;
    const PagodaMap& m_map;
    const PagodaFoods& m_foods;
    QHash<FoodKey, Profile> m_profiles;
    QSet<FoodKey> m_open;
};

void tallyDay(Tally& tally, Counter& counter, const DayRecord& day)
{
    if (!day.isRecorded())
        return;
    ++tally.days;
    const size_t sodium = size_t(Nutrients::indexOf(QStringLiteral("Na")));
    for (size_t meal = 0; meal < day.meals.size(); ++meal) {
        const Plate& plate = day.meals[meal];
        const QList<std::optional<FoodValues>>& values = day.values[meal];
        for (qsizetype row = 0; row < plate.size(); ++row) {
            const std::optional<FoodValues> food = row < values.size() ? values[row] : std::nullopt;
            counter.count(plate[row], PlateMath::edibleGrams(plate[row], food));
        }
        const NutrientTotal total = PlateMath::nutrientTotal(plate, values, sodium);
        tally.sodiumMg += total.value;
        for (const QString& label : total.foodsWithoutValue)
            addOnce(tally.withoutSodium, label);
    }
}

PagodaTotals finish(const Tally& tally)
{
    PagodaTotals totals;
    totals.recordedDays = tally.days;
    totals.notGrouped = tally.notGrouped;
    const double days = std::max(1, tally.days);
    totals.notGroupedGrams = tally.notGroupedGrams / days;
    for (const PagodaGroup& group : Pagoda::groups()) {
        PagodaGroupTotal total;
        total.group = &group;
        switch (group.measure) {
        case PagodaMeasure::Foods:
            total.grams = tally.grams.value(&group) / days;
            total.foods = tally.foods.value(&group);
            total.foodsWithoutAmount = tally.withoutAmount.value(&group);
            break;
        case PagodaMeasure::Sum:
            for (const QString& key : group.parts) {
                const PagodaGroup* part = Pagoda::byKey(key);
                total.grams += tally.grams.value(part) / days;
                for (const QString& label : tally.foods.value(part))
                    addOnce(total.foods, label);
                for (const QString& label : tally.withoutAmount.value(part))
                    addOnce(total.foodsWithoutAmount, label);
            }
            break;
        case PagodaMeasure::Sodium:
            total.grams = tally.sodiumMg * Pagoda::saltPerSodiumMg / days;
            total.foods = tally.foods.value(&group);
            total.foodsWithoutAmount = tally.withoutSodium;
            break;
        }
        total.status = PagodaMath::status(group, total.grams);
        totals.groups.append(total);
    }
    return totals;
}

} // namespace

PagodaStatus PagodaMath::status(const PagodaGroup& group, double grams)
{
    if (!group.hasRange())
        return PagodaStatus::NoRange;
    if (group.low && grams < *group.low)
        return PagodaStatus::Below;
    if (group.high && grams > *group.high)
        return PagodaStatus::Above;
    return PagodaStatus::Within;
}

PagodaTotals PagodaMath::day(const DayRecord& day, const PagodaMap& map, const PagodaFoods& foods)
{
    Tally tally;
    Counter counter(tally, map, foods);
    tallyDay(tally, counter, day);
    return finish(tally);
}

PagodaTotals PagodaMath::period(const QList<DayRecord>& days, const PagodaMap& map, const PagodaFoods& foods)
{
    Tally tally;
    Counter counter(tally, map, foods);
    for (const DayRecord& day : days)
        tallyDay(tally, counter, day);
    return finish(tally);
}

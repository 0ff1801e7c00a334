// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/foods/UserFoodsModel.h"

#include "food/FoodCatalogue.h"
#include "food/Nutrients.h"
#include "plate/PlateTotals.h"
#include "userdata/UserFoods.h"

namespace {

const char* const headers[] = {"类型", "类别", "名称", "能量（千焦/100克）", "每份（克）", "说明"};

size_t energyIndex()
{
    const auto nutrients = Nutrients::all();
    for (size_t i = 0; i < nutrients.size(); ++i) {
        if (QLatin1String(nutrients[i].column) == QLatin1String("RiNeng"))
            return i;
    }
    return 0;
}

QString basisText(const OwnFood& food)
{
    const QString grams = food.basisGrams ? PlateMath::formatNumber(*food.basisGrams, 2) : QString();
    switch (food.basis) {
    case LabelBasis::Per100Grams:
        return QStringLiteral("标签按每100克");
    case LabelBasis::Per100Millilitres:
        return grams.isEmpty() ? QStringLiteral("标签按每100毫升（按100克计）")
                               : QStringLiteral("标签按每100毫升（%1克）").arg(grams);
    case LabelBasis::PerServing:
        return QStringLiteral("标签按每份%1克").arg(grams);
    }
    return {};
}

} // namespace

UserFoodsModel::UserFoodsModel(const UserFoods& foods, const FoodCatalogue& catalogue, QObject* parent)
    : QAbstractTableModel(parent), m_foods(foods), m_catalogue(catalogue)
{
    connect(&foods, &UserFoods::changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

std::optional<FoodKey> UserFoodsModel::foodAt(int row) const
{
    const int own = int(m_foods.ownFoods().size());
    if (row < 0)
        return std::nullopt;
    if (row < own)
        return m_foods.ownFoods()[row].key();
    if (row - own < m_foods.dishes().size())
        return m_foods.dishes()[row - own].key();
    return std::nullopt;
}

int UserFoodsModel::rowOf(const FoodKey& food) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (foodAt(row) == food)
            return row;
    }
    return -1;
}

int UserFoodsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_foods.ownFoods().size() + m_foods.dishes().size());
}

int UserFoodsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant UserFoodsModel::data(const QModelIndex& index, int role) const
{
    const std::optional<FoodKey> food = foodAt(index.row());
    if (!food || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const auto values = [&] { return m_catalogue.values(*food); };
    switch (index.column()) {
    case KindColumn:
        return sourceMark(food->source);
    case CategoryColumn:
        return food->category;
    case NameColumn:
        return food->name;
    case EnergyColumn: {
        const std::optional<FoodValues> known = values();
        const size_t energy = energyIndex();
        if (!known || known->texts[energy].isEmpty())
            return QStringLiteral("—");
        const bool atLeast = known->atLeast.contains(QStringLiteral("RiNeng"));
        return (atLeast ? QStringLiteral("≥ ") : QString()) + known->texts[energy];
    }
    case ServingColumn: {
        const std::optional<FoodValues> known = values();
        return known && known->servingGrams ? PlateMath::formatNumber(*known->servingGrams, 1) : QString();
    }
    case NoteColumn:
        if (const OwnFood* own = m_foods.ownFood(*food))
            return basisText(*own);
        if (const Dish* dish = m_foods.dish(*food)) {
            QList<std::optional<FoodValues>> ingredients;
            for (const PlateItem& item : dish->ingredients)
                ingredients << m_catalogue.values(item.food());
            const DishValues dishValues = DishMath::values(*dish, ingredients);
            QString note =
                QStringLiteral("%1 种配料，%2 份").arg(dish->ingredients.size()).arg(dish->servings);
            if (!dishValues.missing.isEmpty())
                note += QStringLiteral("；缺 %1 种配料").arg(dishValues.missing.size());
            if (!dishValues.per100Grams.atLeast.isEmpty())
                note += QStringLiteral("；部分数值为下限");
            return note;
        }
        return {};
    default:
        return {};
    }
}

QVariant UserFoodsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(headers[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

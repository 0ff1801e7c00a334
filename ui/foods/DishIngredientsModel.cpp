// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/foods/DishIngredientsModel.h"

#include "food/FoodCatalogue.h"
#include "plate/FoodUnits.h"
#include "plate/PlateTotals.h"

#include <QBrush>

#include <cmath>

namespace {

const char* const headers[] = {"配料", "数量", "单位", "毛重/净重", "可食部（克）"};
constexpr double maxGrams = 1e6;
const QColor Missing(0xc6, 0x28, 0x28);

} // namespace

DishIngredientsModel::DishIngredientsModel(const FoodCatalogue& catalogue, QObject* parent)
    : QAbstractTableModel(parent), m_catalogue(catalogue)
{}

void DishIngredientsModel::setIngredients(const Plate& ingredients)
{
    beginResetModel();
    m_ingredients = ingredients;
    m_values.clear();
    for (const PlateItem& item : m_ingredients)
        m_values << m_catalogue.values(item.food());
    endResetModel();
    emit ingredientsChanged();
}

void DishIngredientsModel::add(const FoodKey& food)
{
    PlateItem item;
    item.category = food.category;
    item.name = food.name;
    item.source = food.source;
    const int row = int(m_ingredients.size());
    beginInsertRows({}, row, row);
    m_ingredients.append(item);
    m_values.append(m_catalogue.values(food));
    endInsertRows();
    emit ingredientsChanged();
}

void DishIngredientsModel::remove(int row)
{
    if (row < 0 || row >= m_ingredients.size())
        return;
    beginRemoveRows({}, row, row);
    m_ingredients.removeAt(row);
    m_values.removeAt(row);
    endRemoveRows();
    emit ingredientsChanged();
}

int DishIngredientsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ingredients.size());
}

int DishIngredientsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DishIngredientsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_ingredients.size())
        return {};
    const PlateItem& item = m_ingredients[index.row()];
    const std::optional<FoodValues>& food = m_values[index.row()];
    switch (index.column()) {
    case FoodColumn:
        if (role == Qt::DisplayRole)
            return PlateMath::foodLabel(item) + (food ? QString() : QStringLiteral(" 已没有这种食物"));
        if (role == Qt::ForegroundRole && !food)
            return QBrush(Missing);
        if (role == Qt::ToolTipRole && !food)
            return QStringLiteral(
                "数据库或我的食物中已没有这种食物；它留在菜谱里，营养素不计入，数值只是下限。");
        return {};
    case AmountColumn:
        if (role == Qt::DisplayRole)
            return PlateMath::formatNumber(item.amount, 2);
        if (role == Qt::EditRole)
            return item.amount;
        return {};
    case UnitColumn:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return item.unit.isEmpty()
                       ? QStringLiteral("g")
                       : QStringLiteral("%1=%2").arg(item.unit, PlateMath::formatNumber(item.unitGrams, 2));
        if (role == Qt::ToolTipRole)
            return QStringLiteral("g，或“个=50”（每个多少克），有份量的食物可填“份”");
        return {};
    case BasisColumn:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return item.basis == AmountBasis::AsBought ? QStringLiteral("毛重") : QStringLiteral("净重");
        if (role == Qt::ToolTipRole)
            return QStringLiteral("毛重（m）：带皮骨的重量，按可食部折算；净重（j）：可食部分的重量");
        return {};
    case EdibleColumn:
        if (role == Qt::DisplayRole) {
            const std::optional<double> grams = PlateMath::edibleGrams(item, food);
            return grams ? PlateMath::formatNumber(*grams, 1) : QStringLiteral("—");
        }
        return {};
    default:
        return {};
    }
}

QVariant DishIngredientsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(headers[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DishIngredientsModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int column = index.column();
    return column == AmountColumn || column == UnitColumn || column == BasisColumn
               ? flags | Qt::ItemIsEditable
               : flags;
}

bool DishIngredientsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_ingredients.size())
        return false;
    PlateItem& item = m_ingredients[index.row()];
    const QString text = value.toString().trimmed();
    switch (index.column()) {
    case AmountColumn: {
        bool isNumber = false;
        const double amount = text.toDouble(&isNumber);
        if (!isNumber || !std::isfinite(amount) || amount < 0 || amount * item.unitGrams > maxGrams) {
            emit rejected(QStringLiteral("数量请填 0 到 1000000 克之间的数字。"));
            return false;
        }
        item.amount = amount;
        break;
    }
    case UnitColumn: {
        const double grams = item.grams();
        const double serving = m_values[index.row()] ? m_values[index.row()]->servingGrams.value_or(0) : 0;
        std::optional<FoodUnit> unit;
        if (text == QLatin1String("g") || text == QStringLiteral("克"))
            unit = FoodUnit{};
        else if (text == QStringLiteral("份") && serving > 0)
            unit = FoodUnit{text, serving};
        else
            unit = FoodUnits::parse(text);
        if (!unit) {
            emit rejected(QStringLiteral("单位请写成“个=50”（每个多少克），或 g%1。")
                              .arg(serving > 0 ? QStringLiteral("，或 份") : QString()));
            return false;
        }
        item.unit = unit->name;
        item.unitGrams = unit->name.isEmpty() ? 1 : unit->grams;
        item.amount = grams / item.unitGrams;
        break;
    }
    case BasisColumn:
        // The words, their first character, or its pinyin initial (m, j) as typed without an input method.
        if (text == QStringLiteral("毛重") || text == QStringLiteral("毛") ||
            text.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0)
            item.basis = AmountBasis::AsBought;
        else if (text == QStringLiteral("净重") || text == QStringLiteral("净") ||
                 text.compare(QLatin1String("j"), Qt::CaseInsensitive) == 0)
            item.basis = AmountBasis::Edible;
        else {
            emit rejected(QStringLiteral("请填“毛重”（或 m）或“净重”（或 j）。"));
            return false;
        }
        break;
    default:
        return false;
    }
    changed(index.row());
    return true;
}

void DishIngredientsModel::changed(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit ingredientsChanged();
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/compare/CompareModel.h"

#include "food/Nutrients.h"
#include "plate/PlateTotals.h"
#include "ui/common/NumberDelegate.h"

#include <QFont>

namespace {

QString gapReason(ComparedValue::Gap gap, const QString& food)
{
    switch (gap) {
    case ComparedValue::Gap::None:
        break;
    case ComparedValue::Gap::NoValue:
        return QStringLiteral("%1没有这项数值（空白，不是 0）").arg(food);
    case ComparedValue::Gap::NoEnergy:
        return QStringLiteral("%1没有热能数值，无法按每100千卡折算").arg(food);
    case ComparedValue::Gap::ZeroEnergy:
        return QStringLiteral("%1的热能为 0，无法按每100千卡折算").arg(food);
    }
    return {};
}

} // namespace

CompareModel::CompareModel(QObject* parent) : QAbstractTableModel(parent), m_rows(Comparison::rows({})) {}

void CompareModel::addFood(const ComparedFood& food)
{
    const int column = foodColumn(int(m_foods.size()));
    beginInsertColumns({}, column, column);
    m_foods.append(food);
    endInsertColumns();
    listNutrients();
    valuesChanged();
}

void CompareModel::removeFood(int food)
{
    if (food < 0 || food >= m_foods.size())
        return;
    beginRemoveColumns({}, foodColumn(food), foodColumn(food));
    m_foods.removeAt(food);
    endRemoveColumns();
    listNutrients();
    valuesChanged();
}

void CompareModel::setBasis(ComparisonBasis basis)
{
    if (basis == m_basis)
        return;
    m_basis = basis;
    valuesChanged();
}

void CompareModel::setTargets(const DailyTargets& targets)
{
    m_targets = targets;
    emit comparisonChanged();
}

QList<ComparisonShares> CompareModel::shares(DailyReference reference) const
{
    return Comparison::shares(m_foods, m_basis, m_targets, reference);
}

int CompareModel::foodAt(int column) const
{
    const int food = column - FirstFoodColumn;
    return food >= 0 && food < m_foods.size() ? food : -1;
}

QString CompareModel::foodLabel(const ComparedFood& food)
{
    return ::foodLabel(food.category, food.name, food.source);
}

// A food whose table has the further nutrients brings their rows; the last such food taken away, they go.
void CompareModel::listNutrients()
{
    QList<ComparisonRow> rows = Comparison::rows(m_foods);
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// Every food's values: a value changed can move a row's best to another food.
void CompareModel::valuesChanged()
{
    if (!m_foods.isEmpty())
        emit dataChanged(index(AmountRow, FirstFoodColumn), index(rowCount() - 1, columnCount() - 1));
    emit comparisonChanged();
}

int CompareModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FirstNutrientRow + int(m_rows.size());
}

int CompareModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FirstFoodColumn + int(m_foods.size());
}

QVariant CompareModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const int food = foodAt(index.column());
    if (food >= 0) {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return row == AmountRow ? amountData(food, role) : valueData(row - FirstNutrientRow, food, role);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (row == AmountRow)
        return index.column() == NutrientColumn ? QStringLiteral("份量") : QStringLiteral("g 可食部分");
    const ComparisonRow& nutrientRow = m_rows[row - FirstNutrientRow];
    const Nutrient& nutrient = Nutrients::all()[nutrientRow.nutrient];
    if (index.column() == NutrientColumn)
        return QString::fromUtf8(nutrient.caption);
    return nutrientRow.kilocalories ? QStringLiteral("kcal") : QString::fromUtf8(nutrient.unitSymbol);
}

QVariant CompareModel::amountData(int food, int role) const
{
    const ComparedFood& compared = m_foods[food];
    switch (role) {
    case Qt::DisplayRole:
        return PlateMath::formatNumber(compared.grams, 2);
    case Qt::EditRole:
        return compared.grams;
    case Qt::ToolTipRole:
        return QStringLiteral("%1的份量，克（可食部分）；“按份量”比较时使用").arg(compared.name);
    default:
        return {};
    }
}

QVariant CompareModel::valueData(int row, int food, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole &&
        role != Qt::AccessibleTextRole && role != Qt::FontRole)
        return {};
    const ComparisonRow& nutrientRow = m_rows[row];
    QList<ComparedValue> values;
    for (const ComparedFood& compared : m_foods)
        values.append(Comparison::value(compared, nutrientRow, m_basis));
    const std::optional<ReferenceDirection> direction = Comparison::direction(nutrientRow, m_basis);
    const bool best = Comparison::best(values, direction)[food];
    const ComparedValue& value = values[food];
    // A dish with an ingredient without the value holds at least that much (per 100 kcal, both parts vary).
    const auto nutrients = Nutrients::all();
    const bool atLeast =
        value.hasValue() && m_basis != ComparisonBasis::Per100Kilocalories &&
        nutrientRow.nutrient < nutrients.size() &&
        m_foods[food].values.atLeast.contains(QLatin1String(nutrients[nutrientRow.nutrient].column));
    const QString text = (atLeast ? QStringLiteral("≥ ") : QString()) + value.text();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return best ? QStringLiteral("★ ") + text : text;
    case Qt::FontRole: {
        if (!best)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::ToolTipRole:
        if (!value.hasValue())
            return gapReason(value.gap, m_foods[food].name);
        if (best)
            return direction == ReferenceDirection::Limit ? QStringLiteral("最佳：对比的食物中最少")
                                                          : QStringLiteral("最佳：对比的食物中最多");
        return {};
    case Qt::AccessibleTextRole:
        if (!value.hasValue())
            return QStringLiteral("无数值：") + gapReason(value.gap, m_foods[food].name);
        if (best)
            return text + QStringLiteral("，最佳");
        return {};
    default:
        return {};
    }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A row is headed by its nutrient and unit in words, as the main window's values are named.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < rowCount()) {
        if (section == AmountRow)
            return QStringLiteral("份量（克）");
        const ComparisonRow& row = m_rows[section - FirstNutrientRow];
        const Nutrient& nutrient = Nutrients::all()[row.nutrient];
        return QString::fromUtf8(nutrient.caption) + QStringLiteral("（") +
               (row.kilocalories ? QStringLiteral("千卡") : QString::fromUtf8(nutrient.unitWord)) +
               QStringLiteral("）");
    }
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == NutrientColumn || section == UnitColumn) {
        if (role != Qt::DisplayRole)
            return {};
        return section == NutrientColumn ? QStringLiteral("营养素") : QStringLiteral("单位");
    }
    const int food = foodAt(section);
    if (food < 0)
        return {};
    if (role == Qt::DisplayRole) {
        const QString mark = sourceMark(m_foods[food].source);
        return m_foods[food].name + QLatin1Char('\n') + m_foods[food].category +
               (mark.isEmpty() ? QString() : QStringLiteral("，") + mark);
    }
    if (role == Qt::ToolTipRole)
        return foodLabel(m_foods[food]);
    return {};
}

Qt::ItemFlags CompareModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.row() == AmountRow && foodAt(index.column()) >= 0)
        result |= Qt::ItemIsEditable;
    return result;
}

bool CompareModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        index.row() != AmountRow)
        return false;
    const int food = foodAt(index.column());
    bool isNumber = false;
    const double grams = value.toDouble(&isNumber);
    if (food >= 0 && isNumber && grams > NumberDelegate::maximum) {
        emit amountRefused(
            QStringLiteral("份量 %1 g 太多：最多 %2 g。%3 的份量仍为 %4 g。")
                .arg(PlateMath::formatNumber(grams, 2), PlateMath::formatNumber(NumberDelegate::maximum, 0),
                     foodLabel(m_foods[food]), PlateMath::formatNumber(m_foods[food].grams, 2)));
        return false;
    }
    if (food < 0 || !isNumber || !(grams >= 0 && grams <= NumberDelegate::maximum))
        return false;
    m_foods[food].grams = grams;
    valuesChanged();
    return true;
}

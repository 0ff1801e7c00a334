// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/foods/OwnFoodLabelModel.h"

#include "plate/PlateTotals.h"

#include <cmath>

namespace {

const char* const headers[] = {"营养素", "标签上的数值", "单位", "折合每100克"};

} // namespace

OwnFoodLabelModel::OwnFoodLabelModel(QObject* parent) : QAbstractTableModel(parent)
{
    for (const Nutrient& nutrient : Nutrients::all())
        m_rows.append({std::nullopt, OwnFoodMath::labelUnits(nutrient).value(0)});
}

void OwnFoodLabelModel::setFood(const OwnFood& food)
{
    beginResetModel();
    const auto nutrients = Nutrients::all();
    for (size_t i = 0; i < nutrients.size(); ++i) {
        Row& row = m_rows[qsizetype(i)];
        row = {std::nullopt, OwnFoodMath::labelUnits(nutrients[i]).value(0)};
        for (const LabelValue& value : food.values) {
            if (value.nutrient == QLatin1String(nutrients[i].column))
                row = {value.amount, value.unit};
        }
    }
    m_basis = food.basis;
    m_grams = food.basisGrams;
    m_per100 = OwnFoodMath::values(current());
    endResetModel();
}

void OwnFoodLabelModel::setBasis(LabelBasis basis, std::optional<double> grams)
{
    m_basis = basis;
    m_grams = grams;
    m_per100 = OwnFoodMath::values(current());
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, Per100GramsColumn), index(int(m_rows.size()) - 1, Per100GramsColumn));
}

QList<LabelValue> OwnFoodLabelModel::values() const
{
    QList<LabelValue> values;
    const auto nutrients = Nutrients::all();
    for (size_t i = 0; i < nutrients.size(); ++i) {
        const Row& row = m_rows[qsizetype(i)];
        if (row.amount)
            values.append({QString::fromLatin1(nutrients[i].column), *row.amount, row.unit});
    }
    return values;
}

OwnFood OwnFoodLabelModel::current() const
{
    OwnFood food;
    food.basis = m_basis;
    food.basisGrams = m_grams;
    food.values = values();
    return food;
}

int OwnFoodLabelModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OwnFoodLabelModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OwnFoodLabelModel::data(const QModelIndex& index, int role) const
{
    const auto nutrients = Nutrients::all();
    if (!index.isValid() || size_t(index.row()) >= nutrients.size())
        return {};
    const Nutrient& nutrient = nutrients[size_t(index.row())];
    const Row& row = m_rows[index.row()];
    switch (index.column()) {
    case NutrientColumn:
        return role == Qt::DisplayRole ? QVariant(QString::fromUtf8(nutrient.caption)) : QVariant();
    case AmountColumn:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return row.amount ? PlateMath::formatNumber(*row.amount, 4) : QString();
        if (role == Qt::AccessibleTextRole)
            return row.amount ? PlateMath::formatNumber(*row.amount, 4) : QStringLiteral("未填");
        return {};
    case UnitColumn:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return row.unit;
        if (role == Qt::ToolTipRole)
            return QStringLiteral("可填：") + OwnFoodMath::labelUnits(nutrient).join(QStringLiteral("、"));
        return {};
    case Per100GramsColumn:
        if (role != Qt::DisplayRole)
            return {};
        if (size_t(index.row()) < m_per100.texts.size() && !m_per100.texts[size_t(index.row())].isEmpty())
            return m_per100.texts[size_t(index.row())] + QLatin1Char(' ') +
                   QString::fromUtf8(nutrient.unitSymbol);
        return {};
    default:
        return {};
    }
}

QVariant OwnFoodLabelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(headers[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags OwnFoodLabelModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.column() == AmountColumn || index.column() == UnitColumn ? flags | Qt::ItemIsEditable
                                                                          : flags;
}

bool OwnFoodLabelModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto nutrients = Nutrients::all();
    if (role != Qt::EditRole || !index.isValid() || size_t(index.row()) >= nutrients.size())
        return false;
    const Nutrient& nutrient = nutrients[size_t(index.row())];
    Row& row = m_rows[index.row()];
    const QString text = value.toString().trimmed();
    if (index.column() == AmountColumn) {
        bool isNumber = false;
        const double amount = text.toDouble(&isNumber);
        if (!text.isEmpty() && (!isNumber || !std::isfinite(amount) || amount < 0)) {
            emit rejected(QStringLiteral("%1的数值请填不小于 0 的数字；标签上没有的留空。")
                              .arg(QString::fromUtf8(nutrient.caption)));
            return false;
        }
        row.amount = text.isEmpty() ? std::nullopt : std::optional<double>(amount);
    } else if (index.column() == UnitColumn) {
        if (!OwnFoodMath::toOwnUnit(nutrient, text)) {
            emit rejected(QStringLiteral("%1的单位请填 %2。")
                              .arg(QString::fromUtf8(nutrient.caption),
                                   OwnFoodMath::labelUnits(nutrient).join(QStringLiteral("、"))));
            return false;
        }
        row.unit = text;
    } else {
        return false;
    }
    m_per100 = OwnFoodMath::values(current());
    emit dataChanged(index, index);
    emit dataChanged(this->index(index.row(), Per100GramsColumn),
                     this->index(index.row(), Per100GramsColumn));
    emit labelChanged();
    return true;
}

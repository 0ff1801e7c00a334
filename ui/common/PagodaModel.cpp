// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/PagodaModel.h"

#include "plate/PlateTotals.h"
#include "ui/common/PagodaText.h"

#include <QHeaderView>
#include <QTableView>

namespace {

constexpr const char* headers[] = {"食物类别", "可食部分", "宝塔建议（每天）", "评价"};
constexpr int maxNamedFoods = 12;

QString named(const QStringList& foods)
{
    QString text = foods.mid(0, maxNamedFoods).join(QStringLiteral("、"));
    if (foods.size() > maxNamedFoods)
        text += QStringLiteral(" 等 %1 种").arg(foods.size());
    return text;
}

} // namespace

PagodaModel::PagodaModel(QObject* parent) : QAbstractTableModel(parent) {}

void PagodaModel::show(const PagodaTotals& totals, const QString& notGroupedReason)
{
    beginResetModel();
    m_totals = totals;
    m_notGroupedReason = notGroupedReason;
    endResetModel();
}

int PagodaModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_totals.groups.size()) + (m_totals.notGrouped.isEmpty() ? 0 : 1);
}

int PagodaModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PagodaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(headers[section]);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < rowCount())
        return text(section, GroupColumn);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString PagodaModel::text(int row, int column) const
{
    if (row >= m_totals.groups.size()) {
        switch (column) {
        case GroupColumn:
            return QStringLiteral("未分组");
        case AmountColumn:
            return PlateMath::formatNumber(m_totals.notGroupedGrams, 1) + QStringLiteral(" 克");
        case RangeColumn:
            return QStringLiteral("—");
        default:
            return {};
        }
    }
    const PagodaGroupTotal& total = m_totals.groups[row];
    switch (column) {
    case GroupColumn:
        return total.group->name;
    case AmountColumn:
        return m_totals.recordedDays == 0 ? QStringLiteral("—") : PagodaText::amount(total);
    case RangeColumn:
        return PagodaText::range(*total.group);
    case StatusColumn:
        return m_totals.recordedDays == 0 ? QString() : PagodaText::status(total.status);
    default:
        return {};
    }
}

QString PagodaModel::toolTip(int row) const
{
    if (row >= m_totals.groups.size()) {
        const QString foods = QStringLiteral("不属于宝塔任何一类的食物：") + named(m_totals.notGrouped);
        return m_notGroupedReason.isEmpty() ? foods : m_notGroupedReason + QLatin1Char('\n') + foods;
    }
    const PagodaGroupTotal& total = m_totals.groups[row];
    QStringList lines;
    if (!total.group->parent.isEmpty())
        if (const PagodaGroup* parent = Pagoda::byKey(total.group->parent))
            lines << QStringLiteral("也计入%1").arg(parent->name);
    if (total.isEstimate())
        lines << QStringLiteral("盐由钠估算：钠（毫克）× 2.54 ÷ 1000，不含未计入的调味");
    if (!total.foods.isEmpty())
        lines << QStringLiteral("计入：") + named(total.foods);
    if (total.isLowerBound())
        lines << QStringLiteral("以下食物的数量无法得知，至少为此数：") + named(total.foodsWithoutAmount);
    return lines.join(QLatin1Char('\n'));
}

QVariant PagodaModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
        return toolTip(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == AmountColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QList<QStringList> PagodaModel::rows() const
{
    QList<QStringList> table;
    QStringList header;
    for (const char* text : headers)
        header << QString::fromUtf8(text);
    table << header;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column)
            cells << text(row, column);
        table << cells;
    }
    return table;
}

QTableView* PagodaModel::createView(PagodaModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    for (const auto& [column, width] : {std::pair{GroupColumn, 110}, {AmountColumn, 150}, {RangeColumn, 120}})
        view->setColumnWidth(column, width);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

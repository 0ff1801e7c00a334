// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/plate/PlateTotalsModel.h"

#include "food/Nutrients.h"
#include "ui/common/NumberDelegate.h"
#include "ui/common/ShareBarDelegate.h"
#include "ui/common/UserDataText.h"
#include "userdata/UserTargets.h"

#include <QColor>
#include <QHeaderView>
#include <QTableView>

namespace {

struct ColumnSpec
{
    const char* header;
    int width;
};

// clang-format off
constexpr ColumnSpec columns[] = {
    {"营养素",     110},
    {"合计",       100},
    {"单位",       60},
    {"每日参考",   90},
    {"占参考",     130},
    {"图示",       200},
};
// clang-format on

constexpr int maxNamedFoods = 20;
const QColor PastLimit(0xc6, 0x28, 0x28);

QString namesList(const QStringList& names)
{
    QStringList shown = names.mid(0, maxNamedFoods);
    QString text = shown.join(QStringLiteral("、"));
    if (names.size() > maxNamedFoods)
        text += QStringLiteral(" 等 %1 种").arg(names.size());
    return text;
}

} // namespace

PlateTotalsModel::PlateTotalsModel(UserTargets& targets, QObject* parent)
    : QAbstractTableModel(parent), m_targets(targets)
{
    m_rows = listedRows({});
    connect(&m_targets, &UserTargets::changed, this, &PlateTotalsModel::refresh);
}

int PlateTotalsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PlateTotalsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

int PlateTotalsModel::columnWidth(int column)
{
    return column >= 0 && column < ColumnCount ? columns[column].width : 0;
}

QVariant PlateTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == TotalValueColumn &&
        !m_valueHeader.isEmpty())
        return m_valueHeader;
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(columns[section].header);
    // A row is headed by its nutrient and unit in words, as the main window's values are named.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < rowCount())
        return rowName(rowAt(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString PlateTotalsModel::rowName(const Row& row)
{
    return (row.kilocalories ? QStringLiteral("热能") : QString::fromUtf8(row.nutrient->caption)) +
           QStringLiteral("（") +
           (row.kilocalories ? QStringLiteral("千卡") : QString::fromUtf8(row.nutrient->unitWord)) +
           QStringLiteral("）");
}

PlateTotalsModel::Row PlateTotalsModel::rowAt(int row) const
{
    return m_rows.value(row, m_rows.first());
}

// Energy comes twice: in the details panel's kJ, then in kcal.
QList<PlateTotalsModel::Row>
PlateTotalsModel::listedRows(const QList<std::optional<FoodValues>>& values) const
{
    QList<const FoodValues*> foods;
    for (const std::optional<FoodValues>& food : values)
        foods.append(food ? &*food : nullptr);
    const auto nutrients = Nutrients::all();
    QList<Row> rows;
    for (const size_t index : listedNutrients(foods)) {
        rows.append({&nutrients[index], int(index), false});
        if (QLatin1String(nutrients[index].column) == QLatin1String("RiNeng"))
            rows.append({&nutrients[index], int(index), true});
    }
    return rows;
}

std::optional<double> PlateTotalsModel::daily(const Row& row) const
{
    const std::optional<double> amount =
        m_targets.targets().amount(m_targets.reference(), QString::fromLatin1(row.nutrient->column));
    if (!amount)
        return std::nullopt;
    return row.kilocalories ? PlateMath::kilocalories(*amount) : *amount;
}

Qt::ItemFlags PlateTotalsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // An own target may be set for every nutrient, also one no published reference covers (sugar).
    if (index.column() == ReferenceColumn && m_targets.reference() == DailyReference::Own)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant PlateTotalsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row row = rowAt(index.row());
    const QString column = QString::fromLatin1(row.nutrient->column);
    const NutrientTotal& total = m_totals.nutrients[size_t(row.index)];
    NutrientTotal shown = total;
    if (row.kilocalories)
        shown.value = PlateMath::kilocalories(total.value);
    const std::optional<double> daily = this->daily(row);
    const DailyReference reference = m_targets.reference();
    const bool limit = DailyReferences::direction(reference, column) == ReferenceDirection::Limit;
    const std::optional<double> ceiling = DailyReferences::ceiling(reference, column);
    // Of the stored amounts: energy's share is the same in kJ and in kcal. No value, no share; nothing
    // recorded is no intake known, not an intake of 0.
    std::optional<double> percent;
    if (!total.hasNoValue() && !m_unrecorded)
        percent = PlateMath::share(total.value, m_targets.targets().amount(reference, column));
    // A target with a limit of its own (the DRIs' sodium) is past a limit only beyond that limit.
    const bool pastLimit = limit || (ceiling && total.value > *ceiling);
    const bool right = role == Qt::TextAlignmentRole;
    switch (index.column()) {
    case NutrientColumn:
        if (role == Qt::DisplayRole)
            return row.kilocalories ? QStringLiteral("热能") : QString::fromUtf8(row.nutrient->caption);
        return {};
    case TotalValueColumn:
        if (m_unrecorded && role == Qt::DisplayRole)
            return QStringLiteral("—");
        if (m_unrecorded && (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole))
            return QStringLiteral("没有记录");
        if (m_unrecorded)
            return {};
        if (role == Qt::DisplayRole)
            return shown.text();
        if (role == NumberRole)
            return shown.number();
        if (role == MarkRole)
            return shown.mark();
        if (right)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::AccessibleTextRole && total.hasNoValue())
            return QStringLiteral("无数值");
        if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) && total.hasNoValue())
            return QStringLiteral("餐盘中的食物都没有这项数值：") + namesList(total.foodsWithoutValue);
        if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) && total.isLowerBound())
            return QStringLiteral("以下食物没有这项数值，合计至少为此数：") +
                   namesList(total.foodsWithoutValue);
        return {};
    case TotalUnitColumn:
        if (role == Qt::DisplayRole)
            return row.kilocalories ? QStringLiteral("kcal") : QString::fromUtf8(row.nutrient->unitSymbol);
        return {};
    case ReferenceColumn:
        if (role == Qt::DisplayRole)
            return daily ? (limit ? QStringLiteral("≤ ") : QString()) + PlateMath::formatNumber(*daily, 1)
                         : QStringLiteral("—");
        if (role == NumberRole)
            return daily ? PlateMath::formatNumber(*daily, 1) : QString();
        if (role == MarkRole)
            return daily && limit ? QStringLiteral("≤") : QString();
        if (role == DailyRole && daily)
            return *daily;
        if (right && daily)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) &&
            reference == DailyReference::Own)
            return m_targets.targets().hasOwn(column) ? QStringLiteral("我的目标；输入 0 恢复 NRV 的数值")
                   : daily ? QStringLiteral("NRV 的数值；输入数字设定我的目标")
                           : QStringLiteral("NRV 未设此项；输入数字设定我的目标");
        if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) && daily) {
            // The DRIs' amounts say which edition they are from.
            QString text = ceiling ? QStringLiteral("适宜摄入量（目标）；上限为 %1 %2（PI-NCD）")
                                         .arg(PlateMath::formatNumber(*ceiling, 1),
                                              QString::fromUtf8(row.nutrient->unitSymbol))
                           : limit ? QStringLiteral("上限：不宜超过")
                                   : QStringLiteral("目标：宜达到");
            const QString source = DailyReferences::amountSource(reference, column);
            return source.isEmpty() ? text : text + QStringLiteral("；") + source;
        }
        if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
            return DailyReferences::noAmountReason(reference, column);
        return {};
    case ShareColumn:
        if (role == Qt::DisplayRole)
            return percent ? ShareBarDelegate::shareText(*percent, total.isLowerBound(), pastLimit)
                           : QStringLiteral("—");
        if (role == NumberRole)
            return percent ? PlateMath::formatNumber(*percent, 0) : QString();
        if (role == MarkRole)
            return percent && total.isLowerBound() ? QStringLiteral("≥") : QString();
        if (role == Qt::AccessibleTextRole && daily && total.hasNoValue())
            return QStringLiteral("无数值");
        if (right && percent)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ForegroundRole && percent && pastLimit && *percent > 100)
            return PastLimit;
        if (role == Qt::ToolTipRole && percent)
            return DailyReferences::note(m_targets.reference(), column);
        return {};
    case BarColumn:
        if (!percent)
            return {};
        if (role == ShareBarDelegate::ShareRole)
            return *percent;
        if (role == ShareBarDelegate::LimitRole)
            return pastLimit;
        if (role == Qt::AccessibleTextRole)
            return ShareBarDelegate::shareText(*percent, total.isLowerBound(), pastLimit);
        return {};
    default:
        return {};
    }
}

bool PlateTotalsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != ReferenceColumn || role != DailyRole ||
        m_targets.reference() != DailyReference::Own)
        return false;
    const Row row = rowAt(index.row());
    const double scale = row.kilocalories ? PlateMath::kilocalories(1) : 1;
    if (value.toDouble() / scale > DailyTargets::maxTarget) {
        const QString unit =
            row.kilocalories ? QStringLiteral("kcal") : QString::fromUtf8(row.nutrient->unitSymbol);
        emit changeFailed(
            QStringLiteral("每日目标 %1 %2 太大：最多 %3 %2。%4的目标没有改变。")
                .arg(PlateMath::formatNumber(value.toDouble(), 2), unit,
                     PlateMath::formatNumber(DailyTargets::maxTarget * scale, 0),
                     row.kilocalories ? QStringLiteral("热能") : QString::fromUtf8(row.nutrient->caption)));
        return false;
    }
    const UserDataError error =
        m_targets.setOwn(QString::fromLatin1(row.nutrient->column), value.toDouble() / scale);
    if (!error.ok() && error.kind != UserDataError::Kind::Refused)
        emit changeFailed(UserDataText::changeFailed(QStringLiteral("每日目标"), error));
    return error.ok();
}

void PlateTotalsModel::show(const PlateTotals& totals, const QList<std::optional<FoodValues>>& foods)
{
    m_totals = totals;
    m_unrecorded = foods.isEmpty();
    QList<Row> rows = listedRows(foods);
    if (rows != m_rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    refresh();
}

void PlateTotalsModel::refresh()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

QTableView* PlateTotalsModel::createView(PlateTotalsModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::DoubleClicked);
    view->setItemDelegateForColumn(ReferenceColumn,
                                   new NumberDelegate(QStringLiteral("我的每日目标"), DailyRole, view));
    view->setItemDelegateForColumn(BarColumn, new ShareBarDelegate(view));
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    for (int column = 0; column < ColumnCount; ++column)
        view->setColumnWidth(column, columnWidth(column));
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

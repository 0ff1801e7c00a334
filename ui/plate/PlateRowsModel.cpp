// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/plate/PlateRowsModel.h"

#include "plate/FoodUnits.h"
#include "plate/PlateTotals.h"
#include "ui/common/UserDataText.h"
#include "userdata/MealPlate.h"
#include "userdata/UserUnits.h"

#include <QBrush>
#include <QColor>

namespace {

struct ColumnSpec
{
    const char* header;
    int width;
};

// clang-format off
constexpr ColumnSpec columns[] = {
    {"食品种类",     110},
    {"食品名称",     200},
    {"数量",         80},
    {"单位",         90},
    {"毛重/净重",    90},
    {"可食部分(g)",  100},
};
// clang-format on

const QColor Missing(0xc6, 0x28, 0x28);

QString unitChoice(const QString& name, double grams)
{
    return name + QLatin1Char('=') + PlateMath::formatNumber(grams, 2);
}

QString unitText(const PlateItem& item)
{
    if (item.unit.isEmpty())
        return QStringLiteral("g");
    return QStringLiteral("%1（%2 g）").arg(item.unit, PlateMath::formatNumber(item.unitGrams, 2));
}

const QString servingUnit = QStringLiteral("份");

std::optional<double> servingOf(const std::optional<FoodValues>& food)
{
    return food ? food->servingGrams : std::nullopt;
}

// An own food or a dish is marked as such beside its name.
QString markOf(const PlateItem& item)
{
    const QString mark = sourceMark(item.source);
    return mark.isEmpty() ? QString() : QStringLiteral("〔%1〕").arg(mark);
}

QString unitRefusal(const QString& text, FoodUnits::Refusal refusal)
{
    switch (refusal) {
    case FoodUnits::Refusal::Gram:
        return QStringLiteral(
                   "“%1”不能作单位：g（克）本身就是克，不能另定重量。单位请写成“个=50”（每个多少克），"
                   "或 g。")
            .arg(text);
    case FoodUnits::Refusal::TooHeavy:
        return QStringLiteral("“%1”太重：一个单位最多 %2 g。单位请写成“个=50”（每个多少克），或 g。")
            .arg(text, PlateMath::formatNumber(FoodUnits::maxUnitGrams, 0));
    case FoodUnits::Refusal::Form:
        break;
    }
    return QStringLiteral("单位请写成“个=50”（每个多少克），或 g。");
}

} // namespace

PlateRowsModel::PlateRowsModel(MealPlate& plate, UserUnits& units, QObject* parent)
    : QAbstractTableModel(parent), m_plate(plate), m_units(units), m_rows(int(plate.plate().size())),
      m_shown(plate.plate())
{
    connect(&m_plate, &MealPlate::changed, this, &PlateRowsModel::plateChanged);
}

int PlateRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int PlateRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

int PlateRowsModel::columnWidth(int column)
{
    return column >= 0 && column < ColumnCount ? columns[column].width : 0;
}

QVariant PlateRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(columns[section].header);
    // A row is headed by its food, so that a screen reader names the food with each of its cells.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 &&
        section < m_plate.plate().size())
        return m_plate.plate()[section].name;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PlateRowsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == AmountColumn || index.column() == UnitColumn)
        flags |= Qt::ItemIsEditable;
    if (index.column() == BasisColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant PlateRowsModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= m_plate.plate().size())
        return {};
    const PlateItem& item = m_plate.plate()[row];
    const std::optional<FoodValues>& food = m_plate.values()[row];
    const bool asBought = item.basis == AmountBasis::AsBought;
    switch (index.column()) {
    case CategoryColumn:
        return role == Qt::DisplayRole || role == SheetRole ? QVariant(item.category) : QVariant();
    case NameColumn:
        if (role == Qt::DisplayRole)
            return food ? item.name + markOf(item)
                   : item.source == FoodSource::Table
                       ? item.name + QStringLiteral("（数据库中没有）")
                       : item.name + markOf(item) + QStringLiteral("（已删除）");
        if (role == SheetRole)
            return item.name;
        if (role == Qt::ForegroundRole && !food)
            return QBrush(Missing);
        if (role == Qt::ToolTipRole && !food)
            return item.source == FoodSource::Table
                       ? QStringLiteral("当前数据库中没有这种食物；它的营养素不计入合计，合计只是下限。")
                       : QStringLiteral("这种自建食物或菜谱已删除；它的营养素不计入合计，合计只是下限。");
        return {};
    case AmountColumn:
        if (role == Qt::DisplayRole)
            return PlateMath::formatNumber(item.amount, 2);
        if (role == Qt::EditRole)
            return item.amount;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case UnitColumn:
        if (role == Qt::DisplayRole)
            return unitText(item);
        if (role == UnitChoiceRole)
            return item.unit.isEmpty() ? QStringLiteral("g") : unitChoice(item.unit, item.unitGrams);
        return {};
    case BasisColumn:
        if (role == Qt::DisplayRole)
            return asBought ? QStringLiteral("毛重") : QStringLiteral("净重");
        if (role == Qt::CheckStateRole)
            return asBought ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ToolTipRole)
            return QStringLiteral("勾选：数量是购买时的毛重，按食部折算成可食部分");
        return {};
    case EdibleColumn: {
        const std::optional<double> edible = PlateMath::edibleGrams(item, food);
        if (role == Qt::DisplayRole)
            return edible ? PlateMath::formatNumber(*edible, 1) : QStringLiteral("?");
        if (role == SheetRole)
            return edible ? PlateMath::formatNumber(*edible, 1) : QString();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ToolTipRole) {
            if (food && !edible)
                return QStringLiteral("这种食物没有食部数值，无法由毛重折算");
            if (food && asBought && food->ediblePercent)
                return QStringLiteral("%1 g × 食部 %2%")
                    .arg(PlateMath::formatNumber(item.grams(), 2),
                         PlateMath::formatNumber(*food->ediblePercent, 2));
        }
        return {};
    }
    default:
        return {};
    }
}

bool PlateRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (!index.isValid() || row >= m_plate.plate().size())
        return false;
    const QString what = QStringLiteral("餐盘");
    if (index.column() == AmountColumn && role == Qt::EditRole) {
        bool isNumber = false;
        const double amount = value.toDouble(&isNumber);
        const PlateItem& item = m_plate.plate()[row];
        const double unitGrams = item.unit.isEmpty() ? 1 : item.unitGrams;
        if (isNumber && amount * unitGrams > MealPlate::maxGrams) {
            const QString unit = item.unit.isEmpty() ? QStringLiteral("g") : item.unit;
            const QString most =
                item.unit.isEmpty()
                    ? QString()
                    : QStringLiteral("（%1 %2）")
                          .arg(PlateMath::formatNumber(MealPlate::maxGrams / unitGrams, 2), unit);
            emit changeFailed(QStringLiteral("数量 %1 %2 太多：一行最多 %3 g%4。%5 的数量仍为 %6 %2。")
                                  .arg(PlateMath::formatNumber(amount, 2), unit,
                                       PlateMath::formatNumber(MealPlate::maxGrams, 0), most,
                                       PlateMath::foodLabel(item), PlateMath::formatNumber(item.amount, 2)));
            return false;
        }
        return isNumber && stored(what, m_plate.setAmount(row, amount));
    }
    if (index.column() == UnitColumn && role == UnitChoiceRole)
        return changeUnit(row, value.toString().trimmed());
    if (index.column() == BasisColumn && role == Qt::CheckStateRole)
        return stored(what, m_plate.setBasis(row, Qt::CheckState(value.toInt()) == Qt::Checked
                                                      ? AmountBasis::AsBought
                                                      : AmountBasis::Edible));
    return false;
}

QStringList PlateRowsModel::unitChoices(int row) const
{
    QStringList choices{QStringLiteral("g")};
    if (row < 0 || row >= m_plate.plate().size())
        return choices;
    const PlateItem& item = m_plate.plate()[row];
    if (const std::optional<double> serving = servingOf(m_plate.values()[row]))
        choices << unitChoice(servingUnit, *serving);
    for (const FoodUnit& unit : m_units.unitsOf(item.category, item.name))
        choices << unitChoice(unit.name, unit.grams);
    return choices;
}

bool PlateRowsModel::changeUnit(int row, const QString& text)
{
    const PlateItem item = m_plate.plate()[row];
    std::optional<FoodUnit> unit;
    FoodUnits::Refusal refusal = FoodUnits::Refusal::Form;
    if (text == QLatin1String("g") || text == QStringLiteral("克"))
        unit = FoodUnit{};
    else
        unit = FoodUnits::parse(text, &refusal);
    // An own food's or a dish's serving is one of its units: not remembered, it follows the food.
    const std::optional<double> serving = servingOf(m_plate.values()[row]);
    if (serving && (text == servingUnit || (unit && unit->name == servingUnit)))
        return stored(QStringLiteral("餐盘"), m_plate.setUnit(row, FoodUnit{servingUnit, *serving}));
    if (!unit) {
        // A unit's name alone picks the food's remembered unit of that name.
        for (const FoodUnit& known : m_units.unitsOf(item.category, item.name)) {
            if (known.name == text)
                unit = known;
        }
    }
    if (!unit) {
        emit changeFailed(unitRefusal(text, refusal));
        return false;
    }
    if (!stored(QStringLiteral("餐盘"), m_plate.setUnit(row, *unit)))
        return false;
    return unit->name.isEmpty() ||
           stored(QStringLiteral("单位"), m_units.remember(item.category, item.name, *unit));
}

bool PlateRowsModel::stored(const QString& what, const UserDataError& error)
{
    if (error.ok())
        return true;
    if (error.kind != UserDataError::Kind::Refused)
        emit changeFailed(UserDataText::changeFailed(what, error));
    return false;
}

// Rows are changed in place while their number stays: the view may be committing an edit of one of them.
// Only the rows whose food or amount changed are said to change (a move changes two), so that what
// follows the cells, a screen reader among them, hears exactly which ones read differently now.
void PlateRowsModel::plateChanged()
{
    const Plate& plate = m_plate.plate();
    const int rows = int(plate.size());
    if (rows == m_rows) {
        int first = 0;
        while (first < rows && plate[first] == m_shown[first])
            ++first;
        int last = rows - 1;
        while (last > first && plate[last] == m_shown[last])
            --last;
        // The same foods and amounts: their values in the food table changed, any row may read anew.
        if (first == rows) {
            first = 0;
            last = rows - 1;
        }
        m_shown = plate;
        if (rows > 0)
            emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
        return;
    }
    beginResetModel();
    m_rows = rows;
    m_shown = plate;
    endResetModel();
}

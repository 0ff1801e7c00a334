// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/plate/PlateWindow.h"

#include "food/Nutrients.h"
#include "plate/PlateFile.h"
#include "plate/PlateTotals.h"
#include "plate/UserFile.h"
#include "ui/common/FileErrorText.h"
#include "ui/common/NumberDelegate.h"
#include "ui/common/ReferenceChooser.h"
#include "ui/common/ShareBarDelegate.h"
#include "ui/common/Toolkit.h"
#include "ui/common/UserDataText.h"
#include "ui/plate/PlateReport.h"
#include "userdata/CurrentPlate.h"
#include "userdata/UserTargets.h"
#include "userdata/UserUnits.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The plate's columns, left to right.
enum RowColumn
{
    CategoryColumn,
    NameColumn,
    AmountColumn,
    UnitColumn,
    BasisColumn,
    EdibleColumn,
};

struct ColumnSpec
{
    const char* header;
    int width;
};

// clang-format off
constexpr ColumnSpec rowColumns[] = {
    {"食品种类",     110},
    {"食品名称",     200},
    {"数量",         80},
    {"单位",         90},
    {"毛重/净重",    90},
    {"可食部分(g)",  100},
};

enum TotalColumn
{
    NutrientColumn,
    TotalValueColumn,
    TotalUnitColumn,
    ReferenceColumn,
    ShareColumn,
    BarColumn,
};

constexpr ColumnSpec totalColumns[] = {
    {"营养素",     110},
    {"合计",       100},
    {"单位",       60},
    {"每日参考",   90},
    {"占参考",     130},
    {"图示",       200},
};
// clang-format on

// A daily reference cell's nutrient column and the factor from the stored unit to the one shown.
constexpr int ColumnRole = Qt::UserRole + 1;
constexpr int ScaleRole = Qt::UserRole + 2;

constexpr int maxNamedFoods = 20;

/// The unit column is edited in an editable chooser offering grams and the food's remembered units.
class UnitDelegate : public QStyledItemDelegate
{
public:
    UnitDelegate(const PlateWindow& window, QObject* parent) : QStyledItemDelegate(parent), m_window(window)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        auto* editor = new QComboBox(parent);
        editor->setEditable(true);
        editor->setInsertPolicy(QComboBox::NoInsert);
        editor->addItems(m_window.unitChoices(index.row()));
        editor->setAccessibleName(QStringLiteral("单位，例如 个=50"));
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* chooser = static_cast<QComboBox*>(editor);
        const int current = chooser->findText(index.data(Qt::UserRole).toString());
        chooser->setCurrentIndex(std::max(0, current));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::UserRole);
    }

private:
    const PlateWindow& m_window;
};

QString unitChoice(const QString& name, double grams)
{
    return name + QLatin1Char('=') + PlateMath::formatNumber(grams, 2);
}

QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString namesList(const QStringList& names)
{
    QStringList shown = names.mid(0, maxNamedFoods);
    QString text = shown.join(QStringLiteral("、"));
    if (names.size() > maxNamedFoods)
        text += QStringLiteral(" 等 %1 种").arg(names.size());
    return text;
}

QString unitText(const PlateItem& item)
{
    if (item.unit.isEmpty())
        return QStringLiteral("g");
    return QStringLiteral("%1（%2 g）").arg(item.unit, PlateMath::formatNumber(item.unitGrams, 2));
}

} // namespace

PlateWindow::PlateWindow(CurrentPlate& plate, UserTargets& targets, UserUnits& units, QWidget* parent)
    : QWidget(parent, Qt::Window), m_plate(plate), m_targets(targets), m_units(units)
{
    setObjectName(QStringLiteral("plateWindow"));
    setWindowTitle(QStringLiteral("我的餐盘"));
    setAccessibleName(QStringLiteral("我的餐盘"));
    build();
    m_referenceChooser->showReference(m_targets.reference());
    refresh();
    connect(&m_plate, &CurrentPlate::changed, this, &PlateWindow::refresh);
    connect(&m_targets, &UserTargets::changed, this, [this] {
        m_referenceChooser->showReference(m_targets.reference());
        fillTotals();
    });
}

const Plate& PlateWindow::plate() const
{
    return m_plate.plate();
}

// The tables and their open editor go after this window's members; the editor then commits what was
// typed, which must not reach a window that is being taken apart.
PlateWindow::~PlateWindow()
{
    disconnect(m_rows, nullptr, this, nullptr);
    disconnect(m_totals, nullptr, this, nullptr);
}

void PlateWindow::build()
{
    auto* layout = new QVBoxLayout(this);

    auto* referenceRow = new QHBoxLayout;
    auto* chooserLabel = new QLabel(QStringLiteral("参考标准(&R)："), this);
    chooserLabel->setObjectName(QStringLiteral("referenceChooserLabel"));
    m_referenceChooser = new ReferenceChooser(this);
    m_referenceChooser->setObjectName(QStringLiteral("referenceChooser"));
    m_referenceChooser->setAccessibleName(QStringLiteral("参考标准"));
    chooserLabel->setBuddy(m_referenceChooser);
    referenceRow->addWidget(chooserLabel);
    referenceRow->addWidget(m_referenceChooser);
    referenceRow->addStretch();
    layout->addLayout(referenceRow);

    m_rows = new QTableWidget(0, int(std::size(rowColumns)), this);
    m_rows->setObjectName(QStringLiteral("plateRows"));
    m_rows->setAccessibleName(QStringLiteral("餐盘中的食物"));
    m_rows->setAccessibleDescription(
        QStringLiteral("输入数字修改数量，空格键切换毛重与净重，Delete 删除，Alt+上下箭头移动"));
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->setTabKeyNavigation(false);
    m_rows->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_rows->setItemDelegateForColumn(AmountColumn,
                                     new NumberDelegate(QStringLiteral("数量"), Qt::EditRole, m_rows));
    m_rows->setItemDelegateForColumn(UnitColumn, new UnitDelegate(*this, m_rows));
    m_rows->verticalHeader()->hide();
    for (int column = 0; column < int(std::size(rowColumns)); ++column) {
        m_rows->setHorizontalHeaderItem(column,
                                        new QTableWidgetItem(QString::fromUtf8(rowColumns[column].header)));
        m_rows->setColumnWidth(column, rowColumns[column].width);
    }
    layout->addWidget(m_rows, 2);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* objectName, const char* text, const char* accessibleName) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        button->setObjectName(QLatin1String(objectName));
        button->setAccessibleName(QString::fromUtf8(accessibleName));
        buttons->addWidget(button);
        return button;
    };
    QPushButton* remove = addButton("removeButton", "删除(Delete)", "删除所选食物");
    QPushButton* up = addButton("moveUpButton", "上移(Alt+↑)", "上移所选食物");
    QPushButton* down = addButton("moveDownButton", "下移(Alt+↓)", "下移所选食物");
    QPushButton* compare = addButton("compareButton", "对比(Ctrl+K)", "所选食物加入对比");
    buttons->addStretch();
    QPushButton* open = addButton("openButton", "打开…(Ctrl+O)", "打开餐盘文件");
    QPushButton* save = addButton("saveAsButton", "另存为…(Ctrl+S)", "餐盘另存为文件");
    layout->addLayout(buttons);
    auto* outputs = new QHBoxLayout;
    buttons = outputs;
    buttons->addStretch();
    QPushButton* csv = addButton("exportCsvButton", "导出 CSV…", "餐盘导出为 CSV 表格");
    QPushButton* pdf = addButton("exportPdfButton", "导出 PDF…", "餐盘导出为 PDF");
    QPushButton* print = addButton("printButton", "打印…(Ctrl+P)", "打印餐盘");
    layout->addLayout(outputs);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    layout->addWidget(m_summary);

    m_referenceLabel = new QLabel(this);
    m_referenceLabel->setObjectName(QStringLiteral("referenceName"));
    m_referenceLabel->setWordWrap(true);
    layout->addWidget(m_referenceLabel);

    m_totals = new QTableWidget(0, int(std::size(totalColumns)), this);
    m_totals->setObjectName(QStringLiteral("plateTotals"));
    m_totals->setAccessibleName(QStringLiteral("营养素合计"));
    m_totals->setAccessibleDescription(
        QStringLiteral("选择“我的每日目标”后，可在每日参考一栏输入自己的目标"));
    m_totals->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::DoubleClicked);
    m_totals->setItemDelegateForColumn(
        ReferenceColumn, new NumberDelegate(QStringLiteral("我的每日目标"), Qt::UserRole, m_totals));
    m_totals->setTabKeyNavigation(false);
    m_totals->setItemDelegateForColumn(BarColumn, new ShareBarDelegate(m_totals));
    m_totals->verticalHeader()->hide();
    for (int column = 0; column < int(std::size(totalColumns)); ++column) {
        m_totals->setHorizontalHeaderItem(
            column, new QTableWidgetItem(QString::fromUtf8(totalColumns[column].header)));
        m_totals->setColumnWidth(column, totalColumns[column].width);
    }
    m_totals->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_totals, 3);

    connect(m_referenceChooser, &QComboBox::currentIndexChanged, this, &PlateWindow::chooseReference);
    connect(m_totals, &QTableWidget::itemChanged, this, &PlateWindow::onTotalChanged);
    connect(m_rows, &QTableWidget::itemChanged, this, &PlateWindow::onItemChanged);
    connect(remove, &QPushButton::clicked, this, &PlateWindow::removeCurrentRow);
    connect(up, &QPushButton::clicked, this, [this] { moveCurrentRow(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveCurrentRow(1); });
    connect(compare, &QPushButton::clicked, this, &PlateWindow::compareCurrentRow);
    connect(open, &QPushButton::clicked, this, &PlateWindow::openFile);
    connect(save, &QPushButton::clicked, this, &PlateWindow::saveAs);
    connect(csv, &QPushButton::clicked, this, &PlateWindow::exportCsv);
    connect(pdf, &QPushButton::clicked, this, &PlateWindow::exportPdf);
    connect(print, &QPushButton::clicked, this, &PlateWindow::printPlate);

    const auto rowShortcut = [this](QKeySequence keys, auto slot) {
        auto* shortcut = new QShortcut(keys, m_rows, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    rowShortcut(QKeySequence::Delete, [this] { removeCurrentRow(); });
    rowShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveCurrentRow(-1); });
    rowShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveCurrentRow(1); });
    auto* openShortcut = new QShortcut(QKeySequence::Open, this);
    connect(openShortcut, &QShortcut::activated, this, &PlateWindow::openFile);
    auto* saveShortcut = new QShortcut(QKeySequence::Save, this);
    connect(saveShortcut, &QShortcut::activated, this, &PlateWindow::saveAs);
    auto* printShortcut = new QShortcut(QKeySequence::Print, this);
    connect(printShortcut, &QShortcut::activated, this, &PlateWindow::printPlate);
    auto* compareShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    connect(compareShortcut, &QShortcut::activated, this, &PlateWindow::compareCurrentRow);

    setTabOrder(m_referenceChooser, m_rows);
    setTabOrder(m_rows, remove);
    setTabOrder(remove, up);
    setTabOrder(up, down);
    setTabOrder(down, compare);
    setTabOrder(compare, open);
    setTabOrder(open, save);
    setTabOrder(save, csv);
    setTabOrder(csv, pdf);
    setTabOrder(pdf, print);
    setTabOrder(print, m_totals);
    resize(820, 760);
}

DailyReference PlateWindow::reference() const
{
    return m_referenceChooser->reference();
}

QStringList PlateWindow::unitChoices(int row) const
{
    QStringList choices{QStringLiteral("g")};
    if (row < 0 || row >= plate().size())
        return choices;
    for (const FoodUnit& unit : m_units.unitsOf(plate()[row].category, plate()[row].name))
        choices << unitChoice(unit.name, unit.grams);
    return choices;
}

void PlateWindow::showLastRow()
{
    // The new row's amount is where the user types next.
    m_rows->setCurrentCell(int(plate().size()) - 1, AmountColumn);
    m_rows->setFocus();
}

void PlateWindow::refresh()
{
    fillRows();
    fillTotals();
}

bool PlateWindow::stored(const QString& what, const UserDataError& error)
{
    if (error.ok())
        return true;
    // The cells show what is stored again.
    refresh();
    if (const QString reason = UserDataText::changeFailed(what, error);
        error.kind != UserDataError::Kind::Refused)
        Toolkit::messageBox(reason);
    return false;
}

// Items are updated in place, never replaced: the view may be committing an edit of one of them.
QTableWidgetItem* PlateWindow::rowItem(int row, int column)
{
    QTableWidgetItem* item = m_rows->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (column == AmountColumn || column == UnitColumn)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (column == BasisColumn)
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        if (column == AmountColumn || column == EdibleColumn)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_rows->setItem(row, column, item);
    }
    return item;
}

void PlateWindow::fillRows()
{
    const QSignalBlocker blocker(m_rows);
    const Plate& plate = m_plate.plate();
    m_rows->setRowCount(int(plate.size()));
    for (int row = 0; row < int(plate.size()); ++row) {
        const PlateItem& item = plate[row];
        const std::optional<FoodValues>& food = m_plate.values()[row];
        rowItem(row, CategoryColumn)->setText(item.category);
        QTableWidgetItem* name = rowItem(row, NameColumn);
        name->setText(food ? item.name : item.name + QStringLiteral("（数据库中没有）"));
        name->setForeground(food ? m_rows->palette().text() : QBrush(QColor(0xc6, 0x28, 0x28)));
        name->setToolTip(
            food ? QString()
                 : QStringLiteral("当前数据库中没有这种食物；它的营养素不计入合计，合计只是下限。"));
        rowItem(row, AmountColumn)->setData(Qt::DisplayRole, PlateMath::formatNumber(item.amount, 2));
        rowItem(row, UnitColumn)->setText(unitText(item));
        rowItem(row, UnitColumn)
            ->setData(Qt::UserRole,
                      item.unit.isEmpty() ? QStringLiteral("g") : unitChoice(item.unit, item.unitGrams));
        QTableWidgetItem* basis = rowItem(row, BasisColumn);
        basis->setText(item.basis == AmountBasis::AsBought ? QStringLiteral("毛重") : QStringLiteral("净重"));
        basis->setCheckState(item.basis == AmountBasis::AsBought ? Qt::Checked : Qt::Unchecked);
        basis->setToolTip(QStringLiteral("勾选：数量是购买时的毛重，按食部折算成可食部分"));
        const std::optional<double> edible = PlateMath::edibleGrams(item, food);
        QTableWidgetItem* edibleItem = rowItem(row, EdibleColumn);
        edibleItem->setText(edible ? PlateMath::formatNumber(*edible, 1) : QStringLiteral("?"));
        if (food && !edible)
            edibleItem->setToolTip(QStringLiteral("这种食物没有食部数值，无法由毛重折算"));
        else if (food && item.basis == AmountBasis::AsBought && food->ediblePercent)
            edibleItem->setToolTip(QStringLiteral("%1 g × 食部 %2%")
                                       .arg(PlateMath::formatNumber(item.grams(), 2),
                                            PlateMath::formatNumber(*food->ediblePercent, 2)));
        else
            edibleItem->setToolTip(QString());
    }
}

void PlateWindow::fillTotals()
{
    const QSignalBlocker blocker(m_totals);
    const DailyReference reference = this->reference();
    const bool own = reference == DailyReference::Own;
    const DailyTargets& targets = m_targets.targets();
    m_referenceLabel->setText(QStringLiteral("每日参考：") + DailyReferences::name(reference));
    const PlateTotals totals = PlateMath::totals(m_plate.plate(), m_plate.values());
    m_summary->setText(QStringLiteral("共 %1 种食物，可食部分合计 %2 g")
                           .arg(m_plate.plate().size())
                           .arg(PlateMath::formatNumber(totals.edibleGrams, 1)));

    const auto nutrients = Nutrients::all();
    // Energy comes twice: in the details panel's kJ, then in kcal.
    m_totals->setRowCount(int(nutrients.size()) + 1);
    int row = 0;
    const auto fillRow = [&](const QString& caption, const QString& unit, const NutrientTotal& total,
                             const QString& totalText, const QString& column, double scale) {
        m_totals->setItem(row, NutrientColumn, readOnlyItem(caption));
        auto* value = readOnlyItem(totalText);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (total.isLowerBound())
            value->setToolTip(QStringLiteral("以下食物没有这项数值，合计至少为此数：") +
                              namesList(total.foodsWithoutValue));
        m_totals->setItem(row, TotalValueColumn, value);
        m_totals->setItem(row, TotalUnitColumn, readOnlyItem(unit));
        const std::optional<double> daily = targets.amount(reference, column);
        const bool limit = DailyReferences::direction(column) == ReferenceDirection::Limit;
        auto* bar = readOnlyItem(QString());
        if (const std::optional<double> shareOfDaily = PlateMath::share(total.value, daily)) {
            const double percent = *shareOfDaily;
            const QString prefix = limit ? QStringLiteral("≤ ") : QString();
            auto* dailyItem = readOnlyItem(prefix + PlateMath::formatNumber(*daily * scale, 1));
            dailyItem->setData(Qt::UserRole, *daily * scale);
            dailyItem->setData(ColumnRole, column);
            dailyItem->setData(ScaleRole, scale);
            if (own) {
                dailyItem->setFlags(dailyItem->flags() | Qt::ItemIsEditable);
                dailyItem->setToolTip(targets.hasOwn(column)
                                          ? QStringLiteral("我的目标；输入 0 恢复 NRV 的数值")
                                          : QStringLiteral("NRV 的数值；输入数字设定我的目标"));
            }
            m_totals->setItem(row, ReferenceColumn, dailyItem);
            auto* share = readOnlyItem(ShareBarDelegate::shareText(percent, total.isLowerBound(), limit));
            share->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (limit && percent > 100)
                share->setForeground(QColor(0xc6, 0x28, 0x28));
            m_totals->setItem(row, ShareColumn, share);
            bar->setData(ShareBarDelegate::ShareRole, percent);
            bar->setData(ShareBarDelegate::LimitRole, limit);
            bar->setData(Qt::AccessibleTextRole, share->text());
        } else {
            m_totals->setItem(row, ReferenceColumn, readOnlyItem(QStringLiteral("—")));
            m_totals->setItem(row, ShareColumn, readOnlyItem(QStringLiteral("—")));
        }
        m_totals->setItem(row, BarColumn, bar);
        ++row;
    };
    for (size_t i = 0; i < nutrients.size(); ++i) {
        const Nutrient& nutrient = nutrients[i];
        const NutrientTotal& total = totals.nutrients[i];
        const QString column = QString::fromLatin1(nutrient.column);
        fillRow(QString::fromUtf8(nutrient.caption), QString::fromUtf8(nutrient.unitSymbol), total,
                total.text(), column, 1);
        if (i == 0) {
            NutrientTotal kcal = total;
            kcal.value = PlateMath::kilocalories(total.value);
            fillRow(QStringLiteral("热能"), QStringLiteral("kcal"), total, kcal.text(), column,
                    PlateMath::kilocalories(1));
        }
    }
}

void PlateWindow::onItemChanged(QTableWidgetItem* item)
{
    const int row = item->row();
    if (row < 0 || row >= plate().size())
        return;
    const QString what = QStringLiteral("餐盘");
    if (item->column() == AmountColumn) {
        bool isNumber = false;
        const double amount = item->data(Qt::EditRole).toDouble(&isNumber);
        stored(what, isNumber ? m_plate.setAmount(row, amount) : UserDataError{UserDataError::Kind::Refused});
    } else if (item->column() == UnitColumn) {
        changeUnit(row, item->data(Qt::UserRole).toString().trimmed());
    } else if (item->column() == BasisColumn) {
        stored(what, m_plate.setBasis(row, item->checkState() == Qt::Checked ? AmountBasis::AsBought
                                                                             : AmountBasis::Edible));
    }
}

void PlateWindow::onTotalChanged(QTableWidgetItem* item)
{
    if (item->column() != ReferenceColumn || reference() != DailyReference::Own)
        return;
    const double scale = item->data(ScaleRole).toDouble();
    if (!(scale > 0))
        return;
    const int row = item->row();
    const QString column = item->data(ColumnRole).toString();
    const double value = item->data(Qt::UserRole).toDouble() / scale;
    // The table is refilled after the view has finished committing the edit.
    QMetaObject::invokeMethod(
        this,
        [this, row, column, value] {
            stored(QStringLiteral("每日目标"), m_targets.setOwn(column, value));
            fillTotals();
            m_totals->setCurrentCell(row, ReferenceColumn);
        },
        Qt::QueuedConnection);
}

void PlateWindow::chooseReference()
{
    if (reference() != m_targets.reference())
        stored(QStringLiteral("每日目标"), m_targets.setReference(reference()));
    fillTotals();
}

void PlateWindow::changeUnit(int row, const QString& text)
{
    const PlateItem& item = plate()[row];
    std::optional<FoodUnit> unit;
    if (text == QLatin1String("g") || text == QStringLiteral("克"))
        unit = FoodUnit{};
    else
        unit = FoodUnits::parse(text);
    if (!unit) {
        // A unit's name alone picks the food's remembered unit of that name.
        for (const FoodUnit& known : m_units.unitsOf(item.category, item.name)) {
            if (known.name == text)
                unit = known;
        }
    }
    if (!unit) {
        refresh();
        Toolkit::messageBox(QStringLiteral("单位请写成“个=50”（每个多少克），或 g。"));
        return;
    }
    const QString category = item.category;
    const QString name = item.name;
    if (stored(QStringLiteral("餐盘"), m_plate.setUnit(row, *unit)) && !unit->name.isEmpty())
        stored(QStringLiteral("单位"), m_units.remember(category, name, *unit));
}

void PlateWindow::removeCurrentRow()
{
    const int row = m_rows->currentRow();
    if (row < 0 || row >= plate().size())
        return;
    if (!stored(QStringLiteral("餐盘"), m_plate.remove(row)))
        return;
    if (!plate().isEmpty())
        m_rows->setCurrentCell(std::min(row, int(plate().size()) - 1), std::max(0, m_rows->currentColumn()));
}

void PlateWindow::moveCurrentRow(int delta)
{
    const int row = m_rows->currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= plate().size())
        return;
    const int column = std::max(0, m_rows->currentColumn());
    if (stored(QStringLiteral("餐盘"), m_plate.move(row, target)))
        m_rows->setCurrentCell(target, column);
}

void PlateWindow::compareCurrentRow()
{
    const int row = m_rows->currentRow();
    if (row < 0 || row >= plate().size())
        return;
    const PlateItem& item = plate()[row];
    emit compareRequested(item.category, item.name,
                          PlateMath::edibleGrams(item, m_plate.values().value(row)).value_or(100));
}

void PlateWindow::openFile()
{
    const QString path =
        Toolkit::chooseOpenFile(QStringLiteral("打开餐盘"), QStringLiteral("餐盘文件 (*.json)"));
    if (path.isEmpty())
        return;
    PlateFileError error;
    std::optional<Plate> plate = PlateFile::load(path, &error);
    if (!plate) {
        showFileError(QStringLiteral("无法打开餐盘文件 %1。").arg(path), error);
        return;
    }
    stored(QStringLiteral("餐盘"), m_plate.replace(*plate));
}

void PlateWindow::saveAs()
{
    const QString path = Toolkit::chooseSaveFile(
        QStringLiteral("餐盘另存为"), QStringLiteral("我的餐盘.json"), QStringLiteral("餐盘文件 (*.json)"));
    if (path.isEmpty())
        return;
    PlateFileError error;
    if (!PlateFile::save(plate(), path, &error))
        showFileError(QStringLiteral("无法保存餐盘文件 %1。").arg(path), error);
}

PlateReport PlateWindow::report() const
{
    const auto rowsOf = [](const QTableWidget* table, int columns) {
        TextTable::Rows rows;
        QStringList header;
        for (int column = 0; column < columns; ++column)
            header << table->horizontalHeaderItem(column)->text();
        rows << header;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < columns; ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                cells << (item ? item->text() : QString());
            }
            rows << cells;
        }
        return rows;
    };
    PlateReport report;
    report.title = windowTitle();
    report.reference = m_referenceLabel->text();
    report.summary = m_summary->text();
    report.foods = rowsOf(m_rows, int(std::size(rowColumns)));
    report.totals = rowsOf(m_totals, BarColumn);
    for (int row = 0; row < m_totals->rowCount(); ++row) {
        const QTableWidgetItem* bar = m_totals->item(row, BarColumn);
        const QVariant percent = bar ? bar->data(ShareBarDelegate::ShareRole) : QVariant();
        if (percent.isValid())
            report.shares << PlateReport::Share{percent.toDouble(),
                                                bar->data(ShareBarDelegate::LimitRole).toBool()};
        else
            report.shares << std::nullopt;
    }
    return report;
}

void PlateWindow::exportCsv()
{
    const QString path = Toolkit::chooseSaveFile(
        QStringLiteral("餐盘导出为 CSV"), QStringLiteral("我的餐盘.csv"), QStringLiteral("CSV 表格 (*.csv)"));
    if (path.isEmpty())
        return;
    PlateFileError error;
    if (!UserFile::replace(path, report().toCsv(), &error))
        showFileError(QStringLiteral("无法导出 %1。").arg(path), error);
}

void PlateWindow::exportPdf()
{
    const QString path = Toolkit::chooseSaveFile(
        QStringLiteral("餐盘导出为 PDF"), QStringLiteral("我的餐盘.pdf"), QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    // Made in memory, then written as the user's files are: an old file of that name stays whole
    // until the new one is complete.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool printed = false;
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(windowTitle());
        pdf.setCreator(QStringLiteral("Platewise"));
        printed = report().print(&pdf);
    }
    PlateFileError error{PlateFileError::Kind::CannotWrite, 0, 0, {}, QStringLiteral("无法生成 PDF")};
    if (!printed || !UserFile::replace(path, buffer.data(), &error))
        showFileError(QStringLiteral("无法导出 %1。").arg(path), error);
}

void PlateWindow::printPlate()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("打印预览 - 我的餐盘"));
    preview.resize(760, 960);
    const PlateReport shown = report();
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&shown](QPrinter* target) { shown.print(target); });
    preview.exec();
}

void PlateWindow::showFileError(const QString& text, const PlateFileError& error, const QString& kind)
{
    Toolkit::messageBox(text + QLatin1Char('\n') + FileErrorText::reason(error, kind));
}

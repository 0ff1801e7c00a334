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
#include "ui/plate/PlateRowsModel.h"
#include "ui/plate/PlateTotalsModel.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserTargets.h"

#include <QAccessible>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Rows = PlateRowsModel;
using Totals = PlateTotalsModel;

/// The unit column is edited in an editable chooser offering grams and the food's remembered units.
class UnitDelegate : public QStyledItemDelegate
{
public:
    UnitDelegate(const PlateRowsModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        auto* editor = new QComboBox(parent);
        editor->setEditable(true);
        editor->setInsertPolicy(QComboBox::NoInsert);
        editor->addItems(m_model.unitChoices(index.row()));
        editor->setAccessibleName(QStringLiteral("单位，例如 个=50"));
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* chooser = static_cast<QComboBox*>(editor);
        const int current = chooser->findText(index.data(Rows::UnitChoiceRole).toString());
        chooser->setCurrentIndex(std::max(0, current));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Rows::UnitChoiceRole);
    }

private:
    const PlateRowsModel& m_model;
};

// Qt's table tells the accessibility layer nothing when cells change text, so a screen reader would go
// on naming what a row held before: each changed cell says its name changed.
void announceChangedCells(QTableView* view)
{
    constexpr int maxCells = 4000;
    const auto announce = [view](int firstRow, int lastRow) {
        if (!QAccessible::isActive())
            return;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        if (!table || !table->tableInterface())
            return;
        const int columns = view->model()->columnCount();
        lastRow = std::min(lastRow, firstRow + maxCells / std::max(columns, 1));
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column)) {
                    QAccessibleEvent event(cell, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&event);
                }
            }
        }
    };
    QAbstractItemModel* model = view->model();
    QObject::connect(model, &QAbstractItemModel::dataChanged, view,
                     [announce](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                         announce(topLeft.row(), bottomRight.row());
                     });
    QObject::connect(model, &QAbstractItemModel::modelReset, view,
                     [announce, model] { announce(0, model->rowCount() - 1); });
}

// The texts a table shows, a header row first, for the columns before end.
TextTable::Rows shownRows(const QAbstractItemModel& model, int end)
{
    TextTable::Rows rows;
    QStringList header;
    for (int column = 0; column < end; ++column)
        header << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    rows << header;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < end; ++column)
            cells << model.index(row, column).data().toString();
        rows << cells;
    }
    return rows;
}

} // namespace

PlateWindow::PlateWindow(MealPlate& plate, UserTargets& targets, UserUnits& units, QWidget* parent)
    : QWidget(parent, Qt::Window), m_plate(plate), m_targets(targets),
      m_rowsModel(new PlateRowsModel(plate, units, this)), m_totalsModel(new PlateTotalsModel(targets, this))
{
    setObjectName(QStringLiteral("plateWindow"));
    setWindowTitle(UserDataText::plateWindowTitle(m_plate.database().hasUnstoredChanges()));
    setAccessibleName(UserDataText::plateWindowTitle(false));
    build();
    showTotals();
    connect(&m_plate, &MealPlate::changed, this, &PlateWindow::showTotals);
    connect(&m_targets, &UserTargets::changed, this, &PlateWindow::showLabels);
    connect(m_rowsModel, &PlateRowsModel::changeFailed, this,
            [](const QString& message) { Toolkit::messageBox(message); });
    connect(m_totalsModel, &PlateTotalsModel::changeFailed, this,
            [](const QString& message) { Toolkit::messageBox(message); });
    // The title says so while the last change was refused or changes wait for the database.
    connect(&m_plate.database(), &UserDatabase::unstoredChanged, this,
            [this](bool unstored) { setWindowTitle(UserDataText::plateWindowTitle(unstored)); });
}

const Plate& PlateWindow::plate() const
{
    return m_plate.plate();
}

// The models go first: an editor the tables close as they go then commits what was typed to no model.
PlateWindow::~PlateWindow()
{
    delete m_rowsModel;
    delete m_totalsModel;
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

    m_rows = new QTableView(this);
    m_rows->setModel(m_rowsModel);
    m_rows->setObjectName(QStringLiteral("plateRows"));
    m_rows->setAccessibleName(QStringLiteral("餐盘中的食物"));
    m_rows->setAccessibleDescription(
        QStringLiteral("输入数字修改数量，空格键切换毛重与净重，Delete 删除，Alt+上下箭头移动"));
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->setTabKeyNavigation(false);
    m_rows->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_rows->setItemDelegateForColumn(Rows::AmountColumn,
                                     new NumberDelegate(QStringLiteral("数量"), Qt::EditRole, m_rows));
    m_rows->setItemDelegateForColumn(Rows::UnitColumn, new UnitDelegate(*m_rowsModel, m_rows));
    m_rows->verticalHeader()->hide();
    announceChangedCells(m_rows);
    for (int column = 0; column < Rows::ColumnCount; ++column)
        m_rows->setColumnWidth(column, Rows::columnWidth(column));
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
    QPushButton* dish = addButton("saveAsDishButton", "存为菜谱…", "把餐盘存为菜谱");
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

    m_energyShares = new QLabel(this);
    m_energyShares->setObjectName(QStringLiteral("energyShares"));
    m_energyShares->setWordWrap(true);
    layout->addWidget(m_energyShares);

    m_totals = new QTableView(this);
    m_totals->setModel(m_totalsModel);
    m_totals->setObjectName(QStringLiteral("plateTotals"));
    m_totals->setAccessibleName(QStringLiteral("营养素合计"));
    m_totals->setAccessibleDescription(
        QStringLiteral("选择“我的每日目标”后，可在每日参考一栏输入自己的目标"));
    m_totals->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::DoubleClicked);
    m_totals->setItemDelegateForColumn(
        Totals::ReferenceColumn,
        new NumberDelegate(QStringLiteral("我的每日目标"), Totals::DailyRole, m_totals));
    m_totals->setTabKeyNavigation(false);
    m_totals->setItemDelegateForColumn(Totals::BarColumn, new ShareBarDelegate(m_totals));
    m_totals->verticalHeader()->hide();
    for (int column = 0; column < Totals::ColumnCount; ++column)
        m_totals->setColumnWidth(column, Totals::columnWidth(column));
    m_totals->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_totals, 3);

    connect(m_referenceChooser, &QComboBox::currentIndexChanged, this, &PlateWindow::chooseReference);
    connect(remove, &QPushButton::clicked, this, &PlateWindow::removeCurrentRow);
    connect(up, &QPushButton::clicked, this, [this] { moveCurrentRow(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveCurrentRow(1); });
    connect(compare, &QPushButton::clicked, this, &PlateWindow::compareCurrentRow);
    connect(open, &QPushButton::clicked, this, &PlateWindow::openFile);
    connect(save, &QPushButton::clicked, this, &PlateWindow::saveAs);
    connect(dish, &QPushButton::clicked, this, &PlateWindow::dishRequested);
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
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* close = new QShortcut(keys, this);
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }
    // A number typed on a cell that is not edited goes to the row's amount.
    m_rows->installEventFilter(this);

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
    Toolkit::fitWindow(this, QSize(820, 760));
}

DailyReference PlateWindow::reference() const
{
    return m_referenceChooser->reference();
}

void PlateWindow::showLastRow()
{
    // The new row's amount is where the user types next.
    setCurrentCell(int(plate().size()) - 1, Rows::AmountColumn);
    m_rows->setFocus();
}

int PlateWindow::currentRow() const
{
    return m_rows->currentIndex().isValid() ? m_rows->currentIndex().row() : -1;
}

void PlateWindow::setCurrentCell(int row, int column)
{
    m_rows->setCurrentIndex(m_rowsModel->index(row, column));
}

void PlateWindow::showTotals()
{
    m_totalsModel->show(PlateMath::totals(plate(), m_plate.values()), m_plate.values());
    showLabels();
}

void PlateWindow::showLabels()
{
    const PlateTotals& totals = m_totalsModel->totals();
    m_referenceChooser->showReference(m_targets.reference());
    m_referenceLabel->setText(referenceText(m_targets.reference()));
    m_summary->setText(
        QStringLiteral("共 %1 种食物，可食部分合计 %2 g").arg(plate().size()).arg(totals.edibleGramsText()));
    const QString unknownWeight =
        totals.foodsWithoutEdibleWeight.isEmpty()
            ? QString()
            : QStringLiteral("以下食物的可食部分无法得知，合计至少为此数：") +
                  totals.foodsWithoutEdibleWeight.mid(0, 20).join(QStringLiteral("、"));
    m_summary->setToolTip(unknownWeight);
    m_summary->setAccessibleDescription(unknownWeight);
    const QString shares = PlateMath::energySharesText(totals);
    m_energyShares->setText(shares.isEmpty() ? QStringLiteral("供能比：—（餐盘中没有热能数值）") : shares);
}

QString PlateWindow::referenceText(DailyReference reference)
{
    QString text = QStringLiteral("每日参考：") + DailyReferences::name(reference) +
                   QStringLiteral("。标“≤”的是上限，不宜超过；其余是宜达到的目标");
    for (const Nutrient& nutrient : Nutrients::all()) {
        const QString column = QString::fromLatin1(nutrient.column);
        const std::optional<double> ceiling = DailyReferences::ceiling(reference, column);
        const std::optional<double> amount = DailyReferences::amount(reference, column);
        if (ceiling && amount)
            text += QStringLiteral("；%1的 %2 %4 是适宜摄入量（目标），上限为 %3 %4（PI-NCD）")
                        .arg(QString::fromUtf8(nutrient.caption), PlateMath::formatNumber(*amount, 1),
                             PlateMath::formatNumber(*ceiling, 1), QString::fromUtf8(nutrient.unitSymbol));
    }
    return text + QStringLiteral("。");
}

bool PlateWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_rows || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = m_rows->currentIndex();
    const bool number = key->text().size() == 1 && (key->text()[0].isDigit() || key->text()[0] == u'.');
    if (!number || !current.isValid() || (current.flags() & Qt::ItemIsEditable) ||
        (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)))
        return QWidget::eventFilter(watched, event);
    // The view then opens the amount's editor with the key, as typing on the amount does.
    setCurrentCell(current.row(), Rows::AmountColumn);
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(m_rows, &again);
    return true;
}

bool PlateWindow::stored(const QString& what, const UserDataError& error)
{
    if (error.ok())
        return true;
    // The chooser shows what is stored again.
    showLabels();
    if (const QString reason = UserDataText::changeFailed(what, error);
        error.kind != UserDataError::Kind::Refused)
        Toolkit::messageBox(reason);
    return false;
}

void PlateWindow::chooseReference()
{
    if (reference() != m_targets.reference())
        stored(QStringLiteral("每日目标"), m_targets.setReference(reference()));
}

void PlateWindow::removeCurrentRow()
{
    const int row = currentRow();
    if (row < 0 || row >= plate().size())
        return;
    const int column = std::max(0, m_rows->currentIndex().column());
    if (!stored(QStringLiteral("餐盘"), m_plate.remove(row)))
        return;
    if (!plate().isEmpty())
        setCurrentCell(std::min(row, int(plate().size()) - 1), column);
}

void PlateWindow::moveCurrentRow(int delta)
{
    const int row = currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= plate().size())
        return;
    const int column = std::max(0, m_rows->currentIndex().column());
    if (stored(QStringLiteral("餐盘"), m_plate.move(row, target)))
        setCurrentCell(target, column);
}

void PlateWindow::compareCurrentRow()
{
    const int row = currentRow();
    if (row < 0 || row >= plate().size())
        return;
    const PlateItem& item = plate()[row];
    emit compareRequested(item.food(),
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
    // Replacing cannot be taken back: the user says whether the file's foods replace or join the plate.
    Plate opened = *plate;
    if (!this->plate().isEmpty()) {
        const int choice = Toolkit::askChoice(
            QStringLiteral(
                "餐盘文件 %1 中有 %2 种食物，当前餐盘中有 %3 种。\n"
                "替换：当前餐盘的食物被文件中的取代，无法撤销；加入：文件中的食物加在当前餐盘之后。")
                .arg(path)
                .arg(plate->size())
                .arg(this->plate().size()),
            {QStringLiteral("加入当前餐盘"), QStringLiteral("替换当前餐盘"), QStringLiteral("取消")});
        if (choice == 0)
            opened = this->plate() + *plate;
        else if (choice != 1)
            return;
    }
    stored(QStringLiteral("餐盘"), m_plate.replace(opened));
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
    PlateReport report;
    report.title = UserDataText::plateWindowTitle(false);
    report.reference = m_referenceLabel->text();
    report.referenceShort = QStringLiteral("每日参考：") + DailyReferences::shortName(m_targets.reference());
    report.date = QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    report.dataSource = m_dataSource;
    report.summary = m_summary->text();
    report.foods = shownRows(*m_rowsModel, Rows::ColumnCount);
    report.foodsCsv << report.foods.value(0) + QStringList{QStringLiteral("说明")};
    for (int row = 0; row < m_rowsModel->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Rows::ColumnCount; ++column) {
            const QModelIndex cell = m_rowsModel->index(row, column);
            const QVariant sheet = cell.data(Rows::SheetRole);
            cells << (sheet.isValid() ? sheet.toString() : cell.data().toString());
        }
        const bool missing = !m_plate.values().value(row).has_value();
        cells << (missing                               ? QStringLiteral("数据库中没有")
                  : cells[Rows::EdibleColumn].isEmpty() ? QStringLiteral("可食部分无法得知")
                                                        : QString());
        report.foodsCsv << cells;
    }
    report.foodNumberColumns = {Rows::AmountColumn, Rows::EdibleColumn};
    report.totals = shownRows(*m_totalsModel, Totals::BarColumn);
    report.totalNumberColumns = {Totals::TotalValueColumn, Totals::ReferenceColumn, Totals::ShareColumn};
    report.totalsCsv << QStringList{
        QStringLiteral("营养素"),     QStringLiteral("合计标记"),     QStringLiteral("合计"),
        QStringLiteral("单位"),       QStringLiteral("每日参考标记"), QStringLiteral("每日参考"),
        QStringLiteral("占参考标记"), QStringLiteral("占参考(%)"),    QStringLiteral("说明")};
    if (!m_summary->toolTip().isEmpty())
        report.notes << m_summary->toolTip();
    for (int row = 0; row < m_totalsModel->rowCount(); ++row) {
        const auto at = [&](int column, int role) {
            return m_totalsModel->index(row, column).data(role).toString();
        };
        QString note;
        if (at(Totals::TotalValueColumn, Qt::AccessibleTextRole) == QStringLiteral("无数值"))
            note = QStringLiteral("无数值");
        else if (at(Totals::ShareColumn, Qt::DisplayRole).contains(QStringLiteral("超出上限")))
            note = QStringLiteral("超出上限");
        report.totalsCsv << QStringList{at(Totals::NutrientColumn, Qt::DisplayRole),
                                        at(Totals::TotalValueColumn, Totals::MarkRole),
                                        at(Totals::TotalValueColumn, Totals::NumberRole),
                                        at(Totals::TotalUnitColumn, Qt::DisplayRole),
                                        at(Totals::ReferenceColumn, Totals::MarkRole),
                                        at(Totals::ReferenceColumn, Totals::NumberRole),
                                        at(Totals::ShareColumn, Totals::MarkRole),
                                        at(Totals::ShareColumn, Totals::NumberRole),
                                        note};
        const QString without = at(Totals::TotalValueColumn, Qt::AccessibleDescriptionRole);
        // Energy's kcal row names the same foods as its kJ row.
        if (!without.isEmpty() &&
            m_totalsModel->headerData(row, Qt::Vertical, Qt::DisplayRole) != QStringLiteral("热能（千卡）"))
            report.notes << at(Totals::NutrientColumn, Qt::DisplayRole) + QStringLiteral("：") + without;
        const QModelIndex bar = m_totalsModel->index(row, Totals::BarColumn);
        const QVariant percent = bar.data(ShareBarDelegate::ShareRole);
        if (percent.isValid())
            report.shares << PlateReport::Share{percent.toDouble(),
                                                bar.data(ShareBarDelegate::LimitRole).toBool()};
        else
            report.shares << std::nullopt;
    }
    return report;
}

void PlateWindow::setDataSource(const QString& text)
{
    m_dataSource = text;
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
        PlateReport::setUpPage(pdf);
        pdf.setResolution(300);
        pdf.setTitle(UserDataText::plateWindowTitle(false));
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
    printer.setDocName(UserDataText::plateWindowTitle(false));
    PlateReport::setUpPage(printer);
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

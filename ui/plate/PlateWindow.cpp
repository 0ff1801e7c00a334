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
#include "userdata/CurrentPlate.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserTargets.h"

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

PlateWindow::PlateWindow(CurrentPlate& plate, UserTargets& targets, UserUnits& units, QWidget* parent)
    : QWidget(parent, Qt::Window), m_plate(plate), m_targets(targets),
      m_rowsModel(new PlateRowsModel(plate, units, this)),
      m_totalsModel(new PlateTotalsModel(plate, targets, this))
{
    setObjectName(QStringLiteral("plateWindow"));
    setWindowTitle(UserDataText::plateWindowTitle(m_plate.database().hasUnstoredChanges()));
    setAccessibleName(UserDataText::plateWindowTitle(false));
    build();
    showLabels();
    connect(&m_plate, &CurrentPlate::changed, this, &PlateWindow::showLabels);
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

void PlateWindow::showLabels()
{
    const PlateTotals& totals = m_totalsModel->totals();
    m_referenceChooser->showReference(m_targets.reference());
    m_referenceLabel->setText(QStringLiteral("每日参考：") + DailyReferences::name(m_targets.reference()));
    const QString shares = PlateMath::energySharesText(totals);
    m_energyShares->setText(shares.isEmpty() ? QStringLiteral("供能比：—（餐盘中没有热能数值）") : shares);
    m_summary->setText(QStringLiteral("共 %1 种食物，可食部分合计 %2 g")
                           .arg(plate().size())
                           .arg(PlateMath::formatNumber(totals.edibleGrams, 1)));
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
    PlateReport report;
    report.title = UserDataText::plateWindowTitle(false);
    report.reference = m_referenceLabel->text();
    report.summary = m_summary->text();
    report.foods = shownRows(*m_rowsModel, Rows::ColumnCount);
    report.totals = shownRows(*m_totalsModel, Totals::BarColumn);
    for (int row = 0; row < m_totalsModel->rowCount(); ++row) {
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

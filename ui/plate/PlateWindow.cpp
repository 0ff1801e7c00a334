// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/plate/PlateWindow.h"

#include "food/Nutrients.h"
#include "plate/PlateFile.h"
#include "plate/PlateTotals.h"
#include "plate/UserFile.h"
#include "ui/common/CalendarKeys.h"
#include "ui/common/FileErrorText.h"
#include "ui/common/FoodSearchBox.h"
#include "ui/common/NumberDelegate.h"
#include "ui/common/PagodaModel.h"
#include "ui/common/PagodaText.h"
#include "ui/common/ReferenceChooser.h"
#include "ui/common/ShareBarDelegate.h"
#include "ui/common/Toolkit.h"
#include "ui/common/UserDataText.h"
#include "ui/plate/CopyDialog.h"
#include "ui/plate/PlateReport.h"
#include "ui/plate/PlateRowsModel.h"
#include "ui/plate/PlateTotalsModel.h"
#include "userdata/Diary.h"
#include "userdata/DiaryDay.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserPagoda.h"
#include "userdata/UserTargets.h"

#include <QAccessible>
#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextCharFormat>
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

bool userChoseFocus(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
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

PlateWindow::PlateWindow(DiaryDay& day, Diary& diary, const FoodCatalogue& catalogue, UserTargets& targets,
                         UserUnits& units, const UserPagoda& pagoda, QWidget* parent)
    : QWidget(parent, Qt::Window), m_day(day), m_diary(diary), m_catalogue(catalogue), m_targets(targets),
      m_pagoda(pagoda), m_active(day.currentMeal()), m_totalsModel(new PlateTotalsModel(targets, this)),
      m_pagodaModel(new PagodaModel(this))
{
    setObjectName(QStringLiteral("plateWindow"));
    setWindowTitle(
        UserDataText::plateWindowTitle(m_day.meal(Meal::Breakfast).database().hasUnstoredChanges()));
    setAccessibleName(UserDataText::plateWindowTitle(false));
    for (const Meal meal : Meals::all) {
        MealView& view = m_meals[size_t(meal)];
        view.meal = meal;
        view.model = new PlateRowsModel(m_day.meal(meal), units, this);
        connect(view.model, &PlateRowsModel::changeFailed, this,
                [](const QString& message) { Toolkit::messageBox(message); });
    }
    build();
    showDay();
    connect(&m_day, &DiaryDay::changed, this, &PlateWindow::showTotals);
    connect(&m_day, &DiaryDay::dayChanged, this, &PlateWindow::showDay);
    connect(&m_day, &DiaryDay::currentMealChanged, this, [this] { setActive(m_day.currentMeal()); });
    connect(&m_diary, &Diary::changed, this, &PlateWindow::markRecordedDays);
    connect(&m_targets, &UserTargets::changed, this, &PlateWindow::showLabels);
    connect(m_totalsModel, &PlateTotalsModel::changeFailed, this,
            [](const QString& message) { Toolkit::messageBox(message); });
    // The title says so while the last change was refused or changes wait for the database.
    connect(&m_day.meal(Meal::Breakfast).database(), &UserDatabase::unstoredChanged, this,
            [this](bool unstored) { setWindowTitle(UserDataText::plateWindowTitle(unstored)); });
}

const Plate& PlateWindow::plate() const
{
    return m_day.plate();
}

// The models go first: an editor the tables close as they go then commits what was typed to no model.
PlateWindow::~PlateWindow()
{
    for (MealView& view : m_meals)
        delete view.model;
    delete m_totalsModel;
}

QString PlateWindow::rowsName(Meal meal)
{
    static const char* const names[Meals::count] = {"breakfastRows", "lunchRows", "dinnerRows", "snackRows"};
    return QLatin1String(names[size_t(meal)]);
}

QWidget* PlateWindow::buildMeal(MealView& view)
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    view.label = new QLabel(box);
    view.label->setObjectName(rowsName(view.meal).replace(QStringLiteral("Rows"), QStringLiteral("Label")));
    layout->addWidget(view.label);

    auto* rows = new QTableView(box);
    view.rows = rows;
    rows->setModel(view.model);
    rows->setObjectName(rowsName(view.meal));
    rows->setAccessibleName(Meals::name(view.meal) + QStringLiteral("的食物"));
    rows->setAccessibleDescription(
        QStringLiteral("输入数字修改数量，空格键切换毛重与净重，Delete 删除，Alt+上下箭头移动"));
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setTabKeyNavigation(false);
    rows->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::DoubleClicked);
    rows->setItemDelegateForColumn(Rows::AmountColumn,
                                   new NumberDelegate(QStringLiteral("数量"), Qt::EditRole, rows));
    rows->setItemDelegateForColumn(Rows::UnitColumn, new UnitDelegate(*view.model, rows));
    rows->verticalHeader()->hide();
    rows->verticalHeader()->setDefaultSectionSize(rows->fontMetrics().height() + 6);
    announceChangedCells(rows);
    for (int column = 0; column < Rows::ColumnCount; ++column)
        rows->setColumnWidth(column, Rows::columnWidth(column));
    // Four meals fit a small screen: each shows a row or two at least, and scrolls.
    rows->setMinimumHeight(rows->horizontalHeader()->sizeHint().height() + 2 * rows->fontMetrics().height() +
                           4);
    view.label->setBuddy(rows);
    layout->addWidget(rows, 1);

    const auto rowShortcut = [this, rows](QKeySequence keys, auto slot) {
        auto* shortcut = new QShortcut(keys, rows, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    rowShortcut(QKeySequence::Delete, [this] { removeCurrentRow(); });
    rowShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveCurrentRow(-1); });
    rowShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveCurrentRow(1); });
    // A number typed on a cell that is not edited goes to the row's amount; focus makes the meal current.
    rows->installEventFilter(this);
    return box;
}

void PlateWindow::build()
{
    auto* layout = new QVBoxLayout(this);

    auto* dayRow = new QHBoxLayout;
    const auto addButton = [this](QBoxLayout* row, const char* objectName, const char* text,
                                  const char* accessibleName) {
        return Toolkit::addButton(row, this, objectName, text, accessibleName);
    };
    QPushButton* previous = addButton(dayRow, "previousDayButton", "◀ 前一天", "前一天（Alt+左箭头）");
    auto* dayLabel = new QLabel(QStringLiteral("日期(&D)："), this);
    dayLabel->setObjectName(QStringLiteral("dayLabel"));
    m_dayEdit = new QDateEdit(this);
    m_dayEdit->setObjectName(QStringLiteral("dayEdit"));
    m_dayEdit->setAccessibleName(QStringLiteral("日期"));
    m_dayEdit->setAccessibleDescription(QStringLiteral("F4 或 Alt+下箭头打开日历，有记录的日子以粗体标出"));
    m_dayEdit->setCalendarPopup(true);
    m_dayEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd dddd"));
    m_dayEdit->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    m_dayEdit->calendarWidget()->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    m_dayEdit->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    CalendarKeys::install(m_dayEdit);
    dayLabel->setBuddy(m_dayEdit);
    dayRow->insertWidget(0, dayLabel);
    dayRow->addWidget(m_dayEdit);
    QPushButton* next = addButton(dayRow, "nextDayButton", "后一天 ▶", "后一天（Alt+右箭头）");
    QPushButton* today = addButton(dayRow, "todayButton", "今天(Alt+Home)", "回到今天");
    dayRow->addStretch();
    QPushButton* copyMealButton =
        addButton(dayRow, "copyMealButton", "复制这一餐到…", "复制这一餐到另一天或另一餐");
    QPushButton* copyDayButton =
        addButton(dayRow, "copyDayButton", "复制全天到…", "复制这一天的各餐到另一天");
    layout->addLayout(dayRow);
    auto* referenceRow = new QHBoxLayout;
    auto* chooserLabel = new QLabel(QStringLiteral("参考标准(&R)："), this);
    chooserLabel->setObjectName(QStringLiteral("referenceChooserLabel"));
    m_referenceChooser = new ReferenceChooser(this);
    m_referenceChooser->setObjectName(QStringLiteral("referenceChooser"));
    m_referenceChooser->setAccessibleName(QStringLiteral("参考标准"));
    // The references' long names are cut in the box, not the window widened by them.
    m_referenceChooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_referenceChooser->setMinimumContentsLength(24);
    chooserLabel->setBuddy(m_referenceChooser);
    referenceRow->addWidget(chooserLabel);
    referenceRow->addWidget(m_referenceChooser, 1);
    QPushButton* period =
        addButton(referenceRow, "periodButton", "一段时间…(Ctrl+Shift+D)", "查看一段时间的饮食");
    layout->addLayout(referenceRow);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    auto* side = new QWidget(splitter);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_search = new FoodSearchBox(m_catalogue, side);
    m_search->textEdit()->setAccessibleName(QStringLiteral("查找要加入这一餐的食物"));
    sideLayout->addWidget(m_search, 1);
    auto* mealRow = new QHBoxLayout;
    auto* mealLabel = new QLabel(QStringLiteral("加入到(&A)："), side);
    mealLabel->setObjectName(QStringLiteral("mealChooserLabel"));
    m_mealChooser = new QComboBox(side);
    m_mealChooser->setObjectName(QStringLiteral("mealChooser"));
    m_mealChooser->setAccessibleName(QStringLiteral("食物加入到哪一餐"));
    for (const Meal meal : Meals::all)
        m_mealChooser->addItem(Meals::name(meal));
    mealLabel->setBuddy(m_mealChooser);
    mealRow->addWidget(mealLabel);
    mealRow->addWidget(m_mealChooser, 1);
    sideLayout->addLayout(mealRow);
    splitter->addWidget(side);

    auto* mealsSide = new QWidget(splitter);
    auto* mealsLayout = new QVBoxLayout(mealsSide);
    mealsLayout->setContentsMargins(0, 0, 0, 0);
    for (MealView& view : m_meals)
        mealsLayout->addWidget(buildMeal(view), 1);
    splitter->addWidget(mealsSide);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 700});
    layout->addWidget(splitter, 5);

    auto* buttons = new QHBoxLayout;
    QPushButton* remove = addButton(buttons, "removeButton", "删除(Delete)", "删除所选食物");
    QPushButton* up = addButton(buttons, "moveUpButton", "上移(Alt+↑)", "上移所选食物");
    QPushButton* down = addButton(buttons, "moveDownButton", "下移(Alt+↓)", "下移所选食物");
    QPushButton* moveTo = addButton(buttons, "moveToMealButton", "移到…", "把所选食物移到另一餐");
    auto* moveMenu = new QMenu(moveTo);
    for (const Meal meal : Meals::all) {
        QAction* action = moveMenu->addAction(Meals::name(meal));
        connect(action, &QAction::triggered, this, [this, meal] { moveCurrentRowTo(meal); });
    }
    connect(moveMenu, &QMenu::aboutToShow, this, [this, moveMenu] {
        const auto actions = moveMenu->actions();
        for (const Meal meal : Meals::all)
            actions[int(meal)]->setEnabled(meal != m_active);
    });
    moveTo->setMenu(moveMenu);
    QPushButton* compare = addButton(buttons, "compareButton", "对比(Ctrl+K)", "所选食物加入对比");
    buttons->addStretch();
    QPushButton* open = addButton(buttons, "openButton", "打开…(Ctrl+O)", "打开餐盘文件，加入这一餐");
    QPushButton* save = addButton(buttons, "saveAsButton", "另存为…(Ctrl+S)", "这一餐另存为餐盘文件");
    layout->addLayout(buttons);
    auto* outputs = new QHBoxLayout;
    QPushButton* dish = addButton(outputs, "saveAsDishButton", "存为菜谱…", "把这一餐存为菜谱");
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setAccessibleName(QStringLiteral("状态"));
    m_status->setWordWrap(true);
    outputs->addWidget(m_status, 1);
    QPushButton* csv = addButton(outputs, "exportCsvButton", "导出 CSV…", "这一天导出为 CSV 表格");
    QPushButton* pdf = addButton(outputs, "exportPdfButton", "导出 PDF…", "这一天导出为 PDF");
    QPushButton* print = addButton(outputs, "printButton", "打印…(Ctrl+P)", "打印这一天");
    layout->addLayout(outputs);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    layout->addWidget(m_summary);

    m_referenceLabel = new QLabel(this);
    m_referenceLabel->setObjectName(QStringLiteral("referenceName"));
    m_referenceLabel->setWordWrap(true);
    layout->addWidget(m_referenceLabel);

    auto* scopeRow = new QHBoxLayout;
    auto* scopeLabel = new QLabel(QStringLiteral("合计(&T)："), this);
    scopeLabel->setObjectName(QStringLiteral("totalsScopeLabel"));
    m_totalsScope = new QComboBox(this);
    m_totalsScope->setObjectName(QStringLiteral("totalsScope"));
    m_totalsScope->setAccessibleName(QStringLiteral("合计的范围"));
    m_totalsScope->addItem(QStringLiteral("全天"));
    for (const Meal meal : Meals::all)
        m_totalsScope->addItem(Meals::name(meal));
    scopeLabel->setBuddy(m_totalsScope);
    scopeRow->addWidget(scopeLabel);
    scopeRow->addWidget(m_totalsScope);
    m_energyShares = new QLabel(this);
    m_energyShares->setObjectName(QStringLiteral("energyShares"));
    m_energyShares->setWordWrap(true);
    scopeRow->addWidget(m_energyShares, 1);
    layout->addLayout(scopeRow);

    m_totals = PlateTotalsModel::createView(m_totalsModel, this);
    m_totals->setObjectName(QStringLiteral("plateTotals"));
    m_totals->setAccessibleName(QStringLiteral("营养素合计"));
    m_totals->setAccessibleDescription(
        QStringLiteral("选择“我的每日目标”后，可在每日参考一栏输入自己的目标"));
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("totalsTabs"));
    tabs->setAccessibleName(QStringLiteral("合计与膳食宝塔"));
    tabs->addTab(m_totals, QStringLiteral("营养素(&U)"));
    m_pagodaTable = PagodaModel::createView(m_pagodaModel, this);
    m_pagodaTable->setObjectName(QStringLiteral("pagoda"));
    m_pagodaTable->setAccessibleName(QStringLiteral("膳食宝塔各类食物"));
    m_pagodaTable->setAccessibleDescription(
        QStringLiteral("可食部分按平衡膳食宝塔（2022）的类别合计，与每日建议量比较"));
    tabs->addTab(m_pagodaTable, QStringLiteral("膳食宝塔(&G)"));
    layout->addWidget(tabs, 3);

    connect(m_referenceChooser, &QComboBox::currentIndexChanged, this, &PlateWindow::chooseReference);
    connect(m_dayEdit, &QDateEdit::dateChanged, this, [this](const QDate& day) { m_day.setDay(day); });
    connect(m_dayEdit->calendarWidget(), &QCalendarWidget::currentPageChanged, this,
            &PlateWindow::markRecordedDays);
    connect(previous, &QPushButton::clicked, this, [this] { m_day.setDay(m_day.day().addDays(-1)); });
    connect(next, &QPushButton::clicked, this, [this] { m_day.setDay(m_day.day().addDays(1)); });
    connect(today, &QPushButton::clicked, this, [this] { m_day.setDay(m_day.today()); });
    connect(m_search, &FoodSearchBox::foodChosen, this, &PlateWindow::addFood);
    connect(m_search, &FoodSearchBox::statusChanged, this, &PlateWindow::showStatus);
    connect(m_mealChooser, &QComboBox::activated, this, [this](int index) { m_day.pickMeal(Meal(index)); });
    connect(m_totalsScope, &QComboBox::currentIndexChanged, this, &PlateWindow::showTotals);
    connect(remove, &QPushButton::clicked, this, &PlateWindow::removeCurrentRow);
    connect(up, &QPushButton::clicked, this, [this] { moveCurrentRow(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveCurrentRow(1); });
    connect(compare, &QPushButton::clicked, this, &PlateWindow::compareCurrentRow);
    connect(copyMealButton, &QPushButton::clicked, this, &PlateWindow::copyMeal);
    connect(copyDayButton, &QPushButton::clicked, this, &PlateWindow::copyDay);
    connect(open, &QPushButton::clicked, this, &PlateWindow::openFile);
    connect(save, &QPushButton::clicked, this, &PlateWindow::saveAs);
    connect(dish, &QPushButton::clicked, this, &PlateWindow::dishRequested);
    connect(period, &QPushButton::clicked, this, &PlateWindow::periodRequested);
    connect(csv, &QPushButton::clicked, this, &PlateWindow::exportCsv);
    connect(pdf, &QPushButton::clicked, this, &PlateWindow::exportPdf);
    connect(print, &QPushButton::clicked, this, &PlateWindow::printPlate);

    const auto windowShortcut = [this](QKeySequence keys, auto slot) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    windowShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { m_day.setDay(m_day.day().addDays(-1)); });
    windowShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { m_day.setDay(m_day.day().addDays(1)); });
    windowShortcut(QKeySequence(Qt::ALT | Qt::Key_Home), [this] { m_day.setDay(m_day.today()); });
    windowShortcut(QKeySequence::Open, [this] { openFile(); });
    windowShortcut(QKeySequence::Save, [this] { saveAs(); });
    windowShortcut(QKeySequence::Print, [this] { printPlate(); });
    windowShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), [this] { compareCurrentRow(); });
    windowShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), [this] { emit periodRequested(); });
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        windowShortcut(keys, [this] { close(); });

    QList<QWidget*> order{m_dayEdit,
                          previous,
                          next,
                          today,
                          copyMealButton,
                          copyDayButton,
                          m_referenceChooser,
                          period,
                          m_search->textEdit(),
                          m_search->hitsView(),
                          m_mealChooser};
    for (const MealView& view : m_meals)
        order << view.rows;
    order << QList<QWidget*>{remove, up,  down, moveTo, compare,       open, save,
                             dish,   csv, pdf,  print,  m_totalsScope, tabs};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    Toolkit::fitWindow(this, QSize(980, 760));
}

DailyReference PlateWindow::reference() const
{
    return m_referenceChooser->reference();
}

PlateWindow::MealView& PlateWindow::active()
{
    return m_meals[size_t(m_active)];
}

const PlateWindow::MealView& PlateWindow::active() const
{
    return m_meals[size_t(m_active)];
}

MealPlate& PlateWindow::activePlate() const
{
    return m_day.meal(m_active);
}

void PlateWindow::setActive(Meal meal)
{
    m_active = meal;
    m_mealChooser->setCurrentIndex(int(meal));
    m_search->setAction(QStringLiteral("加入") + Meals::name(meal));
    showMealLabels();
}

void PlateWindow::showLastRow()
{
    setActive(m_day.currentMeal());
    // The new row's amount is where the user types next.
    setCurrentCell(int(activePlate().plate().size()) - 1, Rows::AmountColumn);
    active().rows->setFocus();
}

int PlateWindow::currentRow() const
{
    const QModelIndex current = active().rows->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void PlateWindow::setCurrentCell(int row, int column)
{
    active().rows->setCurrentIndex(active().model->index(row, column));
}

void PlateWindow::showDay()
{
    {
        const QSignalBlocker quiet(m_dayEdit);
        m_dayEdit->setDate(m_day.day());
    }
    setActive(m_day.currentMeal());
    markRecordedDays();
    showTotals();
}

void PlateWindow::markRecordedDays()
{
    QCalendarWidget* calendar = m_dayEdit->calendarWidget();
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat recorded;
    recorded.setFontWeight(QFont::Bold);
    recorded.setFontUnderline(true);
    recorded.setToolTip(QStringLiteral("有记录"));
    // The weeks shown reach into the months before and after.
    for (const QDate& day : m_diary.recordedDays(first.addDays(-7), first.addMonths(1).addDays(13)))
        calendar->setDateTextFormat(day, recorded);
}

void PlateWindow::showTotals()
{
    const int scope = m_totalsScope->currentIndex();
    if (scope <= 0) {
        m_totalsModel->show(PlateMath::totals(m_day.plate(), m_day.values()), m_day.values());
    } else {
        const MealPlate& meal = m_day.meal(Meal(scope - 1));
        m_totalsModel->show(PlateMath::totals(meal.plate(), meal.values()), meal.values());
    }
    m_pagodaModel->show(m_pagoda.day(m_day.record()),
                        m_pagoda.mapError() ? PagodaText::mapFailure(*m_pagoda.mapError()) : QString());
    showMealLabels();
    showLabels();
}

void PlateWindow::showMealLabels()
{
    for (const MealView& view : m_meals) {
        const MealPlate& meal = m_day.meal(view.meal);
        const QString mnemonic = QStringLiteral("(&%1)").arg(int(view.meal) + 1);
        QString text = Meals::name(view.meal) + mnemonic + QStringLiteral("：");
        if (meal.plate().isEmpty()) {
            text += QStringLiteral("没有记录");
        } else {
            const PlateTotals totals = PlateMath::totals(meal.plate(), meal.values());
            text += QStringLiteral("%1 种食物，可食部分 %2 g")
                        .arg(meal.plate().size())
                        .arg(totals.edibleGramsText());
            const NutrientTotal& energy = totals.nutrients[Nutrients::indexOf("RiNeng")];
            if (!energy.hasNoValue())
                text += QStringLiteral("，热能 %1%2 kJ").arg(energy.mark(), energy.number());
        }
        if (view.meal == m_active)
            text += QStringLiteral("　← 食物加入这一餐");
        view.label->setText(text);
    }
}

void PlateWindow::showLabels()
{
    const PlateTotals& totals = m_totalsModel->totals();
    m_referenceChooser->showReference(m_targets.reference());
    m_referenceLabel->setText(referenceText(m_targets.reference()));
    const int scope = m_totalsScope->currentIndex();
    const int foods = scope <= 0 ? int(plate().size()) : int(m_day.meal(Meal(scope - 1)).plate().size());
    const QString what = scope <= 0 ? QStringLiteral("这一天") : Meals::name(Meal(scope - 1));
    if (scope <= 0 && plate().isEmpty())
        m_summary->setText(QStringLiteral("这一天没有记录（不是没有进食）"));
    else
        m_summary->setText(QStringLiteral("%1共 %2 种食物，可食部分合计 %3 g")
                               .arg(scope <= 0 ? QString() : what)
                               .arg(foods)
                               .arg(totals.edibleGramsText()));
    const QString unknownWeight =
        totals.foodsWithoutEdibleWeight.isEmpty()
            ? QString()
            : QStringLiteral("以下食物的可食部分无法得知，合计至少为此数：") +
                  totals.foodsWithoutEdibleWeight.mid(0, 20).join(QStringLiteral("、"));
    m_summary->setToolTip(unknownWeight);
    m_summary->setAccessibleDescription(unknownWeight);
    const QString shares = PlateMath::energySharesText(totals);
    m_energyShares->setText(shares.isEmpty() ? QStringLiteral("供能比：—（没有热能数值）") : shares);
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
    const auto view = std::find_if(m_meals.begin(), m_meals.end(),
                                   [watched](const MealView& meal) { return meal.rows == watched; });
    if (view == m_meals.end())
        return QWidget::eventFilter(watched, event);
    // The meal whose table the user goes to is the one foods go to; a window coming back to the front
    // gives a table the focus without the user choosing its meal.
    if (event->type() == QEvent::FocusIn && view->meal != m_active &&
        userChoseFocus(static_cast<QFocusEvent*>(event)->reason())) {
        m_day.pickMeal(view->meal);
        setActive(view->meal);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    QTableView* rows = view->rows;
    auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = rows->currentIndex();
    const bool number = key->text().size() == 1 && (key->text()[0].isDigit() || key->text()[0] == u'.');
    if (!number || !current.isValid() || (current.flags() & Qt::ItemIsEditable) ||
        (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)))
        return QWidget::eventFilter(watched, event);
    // The view then opens the amount's editor with the key, as typing on the amount does.
    rows->setCurrentIndex(view->model->index(current.row(), Rows::AmountColumn));
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(rows, &again);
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

void PlateWindow::showStatus(const QString& text)
{
    m_status->setText(text);
}

void PlateWindow::chooseReference()
{
    if (reference() != m_targets.reference())
        stored(QStringLiteral("每日目标"), m_targets.setReference(reference()));
}

void PlateWindow::addFood(const FoodKey& food)
{
    const UserDataError error = activePlate().add(food);
    if (!stored(Meals::name(m_active), error)) {
        if (error.kind == UserDataError::Kind::Refused || error.kind == UserDataError::Kind::TooManyFoods)
            showStatus(UserDataText::changeFailed(Meals::name(m_active), error));
        return;
    }
    showStatus(
        QStringLiteral("%1已加入%2，可输入数量；Alt+F 回到查找。").arg(food.name, Meals::name(m_active)));
    setCurrentCell(int(activePlate().plate().size()) - 1, Rows::AmountColumn);
    active().rows->setFocus();
}

void PlateWindow::removeCurrentRow()
{
    const int row = currentRow();
    if (row < 0 || row >= activePlate().plate().size())
        return;
    const int column = std::max(0, active().rows->currentIndex().column());
    if (!stored(QStringLiteral("餐盘"), activePlate().remove(row)))
        return;
    if (!activePlate().plate().isEmpty())
        setCurrentCell(std::min(row, int(activePlate().plate().size()) - 1), column);
}

void PlateWindow::moveCurrentRow(int delta)
{
    const int row = currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= activePlate().plate().size())
        return;
    const int column = std::max(0, active().rows->currentIndex().column());
    if (stored(QStringLiteral("餐盘"), activePlate().move(row, target)))
        setCurrentCell(target, column);
}

void PlateWindow::moveCurrentRowTo(Meal meal)
{
    const int row = currentRow();
    if (row < 0 || row >= activePlate().plate().size() || meal == m_active)
        return;
    const QString name = activePlate().plate()[row].name;
    if (!stored(QStringLiteral("餐盘"), activePlate().moveToMeal(row, meal)))
        return;
    showStatus(QStringLiteral("%1已移到%2。").arg(name, Meals::name(meal)));
    m_day.pickMeal(meal);
    setActive(meal);
    setCurrentCell(int(activePlate().plate().size()) - 1, Rows::NameColumn);
    active().rows->setFocus();
}

void PlateWindow::compareCurrentRow()
{
    const int row = currentRow();
    if (row < 0 || row >= activePlate().plate().size())
        return;
    const PlateItem& item = activePlate().plate()[row];
    emit compareRequested(item.food(),
                          PlateMath::edibleGrams(item, activePlate().values().value(row)).value_or(100));
}

void PlateWindow::copyMeal()
{
    const Meal from = m_active;
    if (activePlate().plate().isEmpty()) {
        showStatus(QStringLiteral("%1没有食物可复制。").arg(Meals::name(from)));
        return;
    }
    const std::optional<CopyTarget> target = CopyDialog::ask(
        this, QStringLiteral("复制%1").arg(Meals::name(from)), m_day.day().addDays(1), from, true);
    if (!target)
        return;
    if (stored(QStringLiteral("餐盘"), m_diary.copyMeal(m_day.day(), from, target->day, target->meal)))
        showStatus(QStringLiteral("%1的%2已复制到 %3 的%4。")
                       .arg(m_day.day().toString(Qt::ISODate), Meals::name(from),
                            target->day.toString(Qt::ISODate), Meals::name(target->meal)));
}

void PlateWindow::copyDay()
{
    if (plate().isEmpty()) {
        showStatus(QStringLiteral("这一天没有食物可复制。"));
        return;
    }
    const std::optional<CopyTarget> target =
        CopyDialog::ask(this, QStringLiteral("复制全天"), m_day.day().addDays(1), std::nullopt, false);
    if (!target)
        return;
    if (target->day == m_day.day()) {
        showStatus(QStringLiteral("不能把一天复制到它自己。"));
        return;
    }
    if (stored(QStringLiteral("餐盘"), m_diary.copyDay(m_day.day(), target->day)))
        showStatus(QStringLiteral("%1 的各餐已复制到 %2。")
                       .arg(m_day.day().toString(Qt::ISODate), target->day.toString(Qt::ISODate)));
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
    // A plate file is a meal. Replacing cannot be taken back: the user says whether the file's foods
    // replace or join the meal's.
    const QString meal = Meals::name(m_active);
    bool replace = false;
    if (!activePlate().plate().isEmpty()) {
        const int choice = Toolkit::askChoice(
            QStringLiteral("餐盘文件 %1 中有 %2 种食物，%3中有 %4 种。\n"
                           "替换：%3的食物被文件中的取代，无法撤销；加入：文件中的食物加在%3的食物之后。")
                .arg(path)
                .arg(plate->size())
                .arg(meal)
                .arg(activePlate().plate().size()),
            {QStringLiteral("加入") + meal, QStringLiteral("替换") + meal, QStringLiteral("取消")});
        if (choice != 0 && choice != 1)
            return;
        replace = choice == 1;
    }
    if (stored(QStringLiteral("餐盘"),
               replace ? activePlate().replace(*plate) : activePlate().append(*plate)))
        showStatus(QStringLiteral("餐盘文件 %1 中的 %2 种食物已%3%4。")
                       .arg(path)
                       .arg(plate->size())
                       .arg(replace ? QStringLiteral("取代") : QStringLiteral("加入"), meal));
}

void PlateWindow::saveAs()
{
    const QString path =
        Toolkit::chooseSaveFile(QStringLiteral("%1另存为").arg(Meals::name(m_active)),
                                QStringLiteral("我的餐盘.json"), QStringLiteral("餐盘文件 (*.json)"));
    if (path.isEmpty())
        return;
    PlateFileError error;
    if (!PlateFile::save(activePlate().plate(), path, &error))
        showFileError(QStringLiteral("无法保存餐盘文件 %1。").arg(path), error);
}

PlateReport PlateWindow::report() const
{
    PlateReport report;
    report.title = UserDataText::plateWindowTitle(false) + QStringLiteral(" ") +
                   m_day.day().toString(QStringLiteral("yyyy-MM-dd"));
    report.reference = m_referenceLabel->text();
    report.referenceShort = QStringLiteral("每日参考：") + DailyReferences::shortName(m_targets.reference());
    report.date = QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    report.dataSource = m_dataSource;
    report.summary = m_summary->text();
    const int scope = m_totalsScope->currentIndex();
    if (scope > 0)
        report.summary += QStringLiteral("（合计为%1）").arg(Meals::name(Meal(scope - 1)));
    bool first = true;
    for (const MealView& view : m_meals) {
        const TextTable::Rows shown = shownRows(*view.model, Rows::ColumnCount);
        if (first) {
            report.foods << QStringList{QStringLiteral("餐次")} + shown.value(0);
            report.foodsCsv << QStringList{QStringLiteral("餐次")} + shown.value(0) +
                                   QStringList{QStringLiteral("说明")};
            first = false;
        }
        const MealPlate& meal = m_day.meal(view.meal);
        for (int row = 0; row < view.model->rowCount(); ++row) {
            report.foods << QStringList{Meals::name(view.meal)} + shown.value(row + 1);
            QStringList cells{Meals::name(view.meal)};
            for (int column = 0; column < Rows::ColumnCount; ++column) {
                const QModelIndex cell = view.model->index(row, column);
                const QVariant sheet = cell.data(Rows::SheetRole);
                cells << (sheet.isValid() ? sheet.toString() : cell.data().toString());
            }
            const bool missing = !meal.values().value(row).has_value();
            cells << (missing                                   ? QStringLiteral("数据库中没有")
                      : cells[1 + Rows::EdibleColumn].isEmpty() ? QStringLiteral("可食部分无法得知")
                                                                : QString());
            report.foodsCsv << cells;
        }
    }
    report.foodNumberColumns = {1 + Rows::AmountColumn, 1 + Rows::EdibleColumn};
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
    const PlateReport shown = report();
    Toolkit::printPreview(this, UserDataText::plateWindowTitle(false),
                          [&shown](QPrinter* target) { shown.print(target); });
}

void PlateWindow::showFileError(const QString& text, const PlateFileError& error, const QString& kind)
{
    Toolkit::messageBox(text + QLatin1Char('\n') + FileErrorText::reason(error, kind));
}

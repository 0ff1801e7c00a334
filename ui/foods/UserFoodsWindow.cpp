// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/foods/UserFoodsWindow.h"

#include "food/FoodCatalogue.h"
#include "plate/FoodsFile.h"
#include "ui/common/FileErrorText.h"
#include "ui/common/Toolkit.h"
#include "ui/common/UserDataText.h"
#include "ui/foods/DishDialog.h"
#include "ui/foods/OwnFoodDialog.h"
#include "ui/foods/UserFoodsModel.h"
#include "userdata/DiaryDay.h"
#include "userdata/FoodLists.h"
#include "userdata/MealPlate.h"
#include "userdata/UserFoods.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct ButtonRow
{
    const char* objectName;
    const char* text;
    const char* accessibleName;
    void (UserFoodsWindow::*action)();
};

// clang-format off
const ButtonRow buttons[] = {
    {"newFoodButton",       "新建食物(&N)…",     "按包装上的营养成分表新建食物", &UserFoodsWindow::newOwnFood},
    {"newDishButton",       "新建菜谱(&R)…",     "新建菜谱",                     &UserFoodsWindow::newDish},
    {"dishFromPlateButton", "由餐盘新建菜谱(&T)…", "把餐盘里的食物存为菜谱",       &UserFoodsWindow::dishFromPlate},
    {"editButton",          "编辑(&E)…",         "编辑所选食物或菜谱",           &UserFoodsWindow::editCurrent},
    {"copyButton",          "复制(&C)…",         "复制所选食物或菜谱",           &UserFoodsWindow::copyCurrent},
    {"deleteButton",        "删除(&D)",          "删除所选食物或菜谱",           &UserFoodsWindow::deleteCurrent},
    {"addToPlateButton",    "加入餐盘(&P)",      "把所选食物或菜谱加入餐盘",     &UserFoodsWindow::addCurrentToPlate},
    {"compareButton",       "加入对比(&M)",      "把所选食物或菜谱加入对比",     &UserFoodsWindow::compareCurrent},
    {"starButton",          "收藏(&B)",          "收藏所选食物或菜谱，或取消收藏", &UserFoodsWindow::starCurrent},
    {"exportButton",        "导出(&X)…",         "把自建食物和菜谱导出为文件",   &UserFoodsWindow::exportFoods},
    {"importButton",        "导入(&I)…",         "从文件导入自建食物和菜谱",     &UserFoodsWindow::importFoods},
};
// clang-format on

} // namespace

UserFoodsWindow::UserFoodsWindow(UserFoods& foods, const FoodCatalogue& catalogue, DiaryDay& day,
                                 FoodLists& lists, QWidget* parent)
    : QWidget(parent, Qt::Window), m_foods(foods), m_catalogue(catalogue), m_day(day), m_lists(lists),
      m_model(new UserFoodsModel(foods, catalogue, this))
{
    setObjectName(QStringLiteral("userFoodsWindow"));
    setWindowTitle(QStringLiteral("我的食物和菜谱"));
    setAccessibleName(windowTitle());
    build();
}

UserFoodsWindow::~UserFoodsWindow()
{
    delete m_ownFoodForm.data();
    delete m_dishForm.data();
}

void UserFoodsWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("自建食物和菜谱(&L)：Enter 编辑，Delete 删除"), this);
    layout->addWidget(title);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("userFoods"));
    m_table->setAccessibleName(QStringLiteral("自建食物和菜谱"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(UserFoodsModel::KindColumn, 50);
    m_table->setColumnWidth(UserFoodsModel::NameColumn, 180);
    m_table->setColumnWidth(UserFoodsModel::EnergyColumn, 140);
    title->setBuddy(m_table);
    layout->addWidget(m_table, 1);
    auto* row = new QHBoxLayout;
    QWidget* previous = m_table;
    for (const ButtonRow& entry : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(entry.text), this);
        button->setObjectName(QLatin1String(entry.objectName));
        button->setAccessibleName(QString::fromUtf8(entry.accessibleName));
        connect(button, &QPushButton::clicked, this, entry.action);
        row->addWidget(button);
        setTabOrder(previous, button);
        previous = button;
    }
    row->addStretch();
    layout->addLayout(row);
    m_status =
        new QLabel(QStringLiteral("烹调中营养素的损失未计入：菜谱的数值按配料合计、按成品重量折算。"), this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    connect(m_table, &QTableView::activated, this, &UserFoodsWindow::editCurrent);
    auto* remove = new QShortcut(QKeySequence::Delete, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &UserFoodsWindow::deleteCurrent);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_table->currentIndex().isValid() && m_model->rowCount() > 0)
            m_table->setCurrentIndex(m_model->index(0, UserFoodsModel::NameColumn));
    });
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(0, UserFoodsModel::NameColumn));
    m_table->setFocus();
    resize(980, 560);
}

OwnFoodDialog* UserFoodsWindow::ownFoodForm() const
{
    return m_ownFoodForm;
}

DishDialog* UserFoodsWindow::dishForm() const
{
    return m_dishForm;
}

std::optional<FoodKey> UserFoodsWindow::currentFood() const
{
    return m_model->foodAt(m_table->currentIndex().row());
}

void UserFoodsWindow::showFood(const FoodKey& food)
{
    const int row = m_model->rowOf(food);
    if (row >= 0)
        m_table->setCurrentIndex(m_model->index(row, UserFoodsModel::NameColumn));
    m_table->setFocus();
}

void UserFoodsWindow::openOwnFood(const OwnFood& food, std::optional<FoodKey> replacing)
{
    delete m_ownFoodForm.data();
    m_ownFoodForm = new OwnFoodDialog(m_foods, food, std::move(replacing), this);
    m_ownFoodForm->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_ownFoodForm, &OwnFoodDialog::saved, this, [this](const FoodKey& key) {
        showFood(key);
        m_status->setText(QStringLiteral("已保存 %1。").arg(foodLabel(key.category, key.name, key.source)));
    });
    m_ownFoodForm->open();
}

void UserFoodsWindow::openDish(const Dish& dish, std::optional<FoodKey> replacing)
{
    delete m_dishForm.data();
    m_dishForm = new DishDialog(m_foods, m_catalogue, dish, std::move(replacing), this);
    m_dishForm->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dishForm, &DishDialog::saved, this, [this](const FoodKey& key) {
        showFood(key);
        m_status->setText(QStringLiteral("已保存 %1。").arg(foodLabel(key.category, key.name, key.source)));
    });
    m_dishForm->open();
}

void UserFoodsWindow::newOwnFood()
{
    openOwnFood(OwnFood{}, std::nullopt);
}

void UserFoodsWindow::newDish()
{
    openDish(Dish{}, std::nullopt);
}

void UserFoodsWindow::dishFromPlate()
{
    if (m_day.current().plate().isEmpty()) {
        m_status->setText(QStringLiteral("餐盘是空的：先把食物加入餐盘。"));
        return;
    }
    if (m_day.current().plate().size() > Dish::maxIngredients) {
        m_status->setText(
            QStringLiteral("餐盘里有 %1 种食物，一个菜谱最多 %2 种配料：请先删去一些再存为菜谱。")
                .arg(m_day.current().plate().size())
                .arg(Dish::maxIngredients));
        return;
    }
    Dish dish;
    dish.ingredients = m_day.current().plate();
    openDish(dish, std::nullopt);
}

void UserFoodsWindow::editCurrent()
{
    const std::optional<FoodKey> food = currentFood();
    if (!food) {
        m_status->setText(QStringLiteral("请先选中一种食物或菜谱。"));
        return;
    }
    // Looked at: it goes first among the recent foods (a failure to note it is no reason to stop).
    m_lists.noteShown(*food);
    if (const OwnFood* own = m_foods.ownFood(*food))
        openOwnFood(*own, *food);
    else if (const Dish* dish = m_foods.dish(*food))
        openDish(*dish, *food);
}

void UserFoodsWindow::starCurrent()
{
    const std::optional<FoodKey> food = currentFood();
    if (!food) {
        m_status->setText(QStringLiteral("请先选中一种食物或菜谱。"));
        return;
    }
    const bool starred = m_lists.isStarred(*food);
    const UserDataError error = m_lists.toggleStar(*food);
    if (!error.ok()) {
        Toolkit::messageBox(UserDataText::changeFailed(QStringLiteral("收藏"), error));
        return;
    }
    const QString label = foodLabel(food->category, food->name, food->source);
    m_status->setText(starred ? QStringLiteral("已取消收藏 %1。").arg(label)
                              : QStringLiteral("已收藏 %1。").arg(label));
}

void UserFoodsWindow::copyCurrent()
{
    const std::optional<FoodKey> food = currentFood();
    if (!food) {
        m_status->setText(QStringLiteral("请先选中一种食物或菜谱。"));
        return;
    }
    if (const OwnFood* own = m_foods.ownFood(*food)) {
        OwnFood copy = *own;
        copy.name = m_foods.copyName(*food);
        openOwnFood(copy, std::nullopt);
    } else if (const Dish* dish = m_foods.dish(*food)) {
        Dish copy = *dish;
        copy.name = m_foods.copyName(*food);
        openDish(copy, std::nullopt);
    }
}

void UserFoodsWindow::deleteCurrent()
{
    const std::optional<FoodKey> food = currentFood();
    if (!food) {
        m_status->setText(QStringLiteral("请先选中一种食物或菜谱。"));
        return;
    }
    const QString label = foodLabel(food->category, food->name, food->source);
    const UserFoods::Uses uses = m_foods.usesOf(*food);
    if (!uses.isEmpty()) {
        QStringList users;
        for (const FoodKey& dish : uses.dishes)
            users << foodLabel(dish.category, dish.name, dish.source);
        if (uses.plateRows > 0)
            users << QStringLiteral("饮食记录（%1 行）").arg(uses.plateRows);
        const QString question =
            QStringLiteral(
                "%1 用在：%2。\n删除后这些地方仍保留它的行，但标为“已删除”，营养素不再计入，合计只是下限。"
                "\n仍要删除吗？")
                .arg(label, users.join(QStringLiteral("、")));
        if (Toolkit::askChoice(question, {QStringLiteral("删除"), QStringLiteral("不删除")}) != 0)
            return;
    }
    const int row = m_table->currentIndex().row();
    const UserDataError error = m_foods.remove(*food);
    if (!error.ok()) {
        Toolkit::messageBox(UserDataText::changeFailed(QStringLiteral("我的食物"), error));
        return;
    }
    m_status->setText(QStringLiteral("已删除 %1。").arg(label));
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(
            m_model->index(std::min(row, m_model->rowCount() - 1), UserFoodsModel::NameColumn));
}

void UserFoodsWindow::addCurrentToPlate()
{
    const std::optional<FoodKey> food = currentFood();
    if (!food) {
        m_status->setText(QStringLiteral("请先选中一种食物或菜谱。"));
        return;
    }
    const UserDataError error = m_day.add(*food);
    if (!error.ok()) {
        Toolkit::messageBox(UserDataText::changeFailed(QStringLiteral("餐盘"), error));
        return;
    }
    m_status->setText(QStringLiteral("已把 %1 加入餐盘（100 克）。")
                          .arg(foodLabel(food->category, food->name, food->source)));
    emit addedToPlate();
}

void UserFoodsWindow::compareCurrent()
{
    const std::optional<FoodKey> food = currentFood();
    if (!food) {
        m_status->setText(QStringLiteral("请先选中一种食物或菜谱。"));
        return;
    }
    emit compareRequested(*food, 100);
}

void UserFoodsWindow::exportFoods()
{
    const FoodsExchange foods = m_foods.exportFoods();
    if (foods.ownFoods.isEmpty() && foods.dishes.isEmpty()) {
        m_status->setText(QStringLiteral("还没有自建食物或菜谱可以导出。"));
        return;
    }
    const QString path =
        Toolkit::chooseSaveFile(QStringLiteral("导出自建食物和菜谱"), QStringLiteral("我的食物和菜谱.json"),
                                QStringLiteral("食物文件 (*.json)"));
    if (path.isEmpty())
        return;
    PlateFileError error;
    if (!FoodsFile::save(foods, path, &error)) {
        Toolkit::messageBox(QStringLiteral("无法导出到 %1。").arg(path) + QLatin1Char('\n') +
                            FileErrorText::reason(error, QStringLiteral("食物")));
        return;
    }
    m_status->setText(QStringLiteral("已把 %1 种自建食物和 %2 个菜谱导出到 %3。")
                          .arg(foods.ownFoods.size())
                          .arg(foods.dishes.size())
                          .arg(path));
}

void UserFoodsWindow::importFoods()
{
    const QString path =
        Toolkit::chooseOpenFile(QStringLiteral("导入自建食物和菜谱"), QStringLiteral("食物文件 (*.json)"));
    if (path.isEmpty())
        return;
    PlateFileError error;
    const std::optional<FoodsExchange> foods = FoodsFile::load(path, &error);
    if (!foods) {
        Toolkit::messageBox(QStringLiteral("无法导入 %1，什么都没有改变。").arg(path) + QLatin1Char('\n') +
                            FileErrorText::reason(error, QStringLiteral("食物")));
        return;
    }
    QStringList same;
    for (const OwnFood& food : foods->ownFoods) {
        if (m_foods.ownFood(food.key()))
            same << foodLabel(food.category, food.name, FoodSource::Own);
    }
    for (const Dish& dish : foods->dishes) {
        if (m_foods.dish(dish.key()))
            same << foodLabel(dish.category, dish.name, FoodSource::Dish);
    }
    bool replace = false;
    if (!same.isEmpty()) {
        const int choice = Toolkit::askChoice(
            QStringLiteral("文件中有 %1 项与已有的同名：%2。\n用文件中的替换它们，还是保留已有的？")
                .arg(same.size())
                .arg(same.mid(0, 10).join(QStringLiteral("、")) +
                     (same.size() > 10 ? QStringLiteral("…") : QString())),
            {QStringLiteral("替换"), QStringLiteral("保留已有的"), QStringLiteral("取消")});
        if (choice != 0 && choice != 1)
            return;
        replace = choice == 0;
    }
    UserFoods::ImportCounts counts;
    const UserDataError stored = m_foods.importFoods(*foods, replace, &counts);
    if (!stored.ok()) {
        Toolkit::messageBox(QStringLiteral("无法导入 %1，什么都没有改变。\n").arg(path) +
                            (stored.kind == UserDataError::Kind::Refused
                                 ? QStringLiteral("文件中有无法保存的食物或菜谱。")
                                 : UserDataText::changeFailed(QStringLiteral("我的食物"), stored)));
        return;
    }
    m_status->setText(QStringLiteral("已导入：新增 %1 项，替换 %2 项，保留已有的 %3 项。")
                          .arg(counts.added)
                          .arg(counts.replaced)
                          .arg(counts.kept));
}

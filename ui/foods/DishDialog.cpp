// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/foods/DishDialog.h"

#include "food/FoodCatalogue.h"
#include "food/Nutrients.h"
#include "ui/common/FoodHitsModel.h"
#include "ui/common/Toolkit.h"
#include "ui/common/UserDataText.h"
#include "ui/foods/DishIngredientsModel.h"
#include "ui/foods/FormFields.h"
#include "userdata/UserFoods.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The values the form sums up; the plate shows every nutrient once the dish is on it.
constexpr const char* shownNutrients[] = {"RiNeng", "DanBZ", "ZhiF", "TangL", "Na"};

} // namespace

DishDialog::DishDialog(UserFoods& foods, const FoodCatalogue& catalogue, const Dish& dish,
                       std::optional<FoodKey> replacing, QWidget* parent)
    : QDialog(parent), m_foods(foods), m_catalogue(catalogue), m_replacing(std::move(replacing)),
      m_model(new DishIngredientsModel(catalogue, this)), m_hitsModel(new FoodHitsModel(this))
{
    setObjectName(QStringLiteral("dishDialog"));
    setWindowTitle(m_replacing ? QStringLiteral("编辑菜谱") : QStringLiteral("新建菜谱"));
    setAccessibleName(windowTitle());
    build(dish);
    m_model->setIngredients(dish.ingredients);
    showValues();
    m_shown = this->dish();
}

void DishDialog::reject()
{
    if (!m_saved && dish() != m_shown &&
        Toolkit::askChoice(QStringLiteral("菜谱的修改还没有保存。放弃这些修改吗？"),
                           {QStringLiteral("放弃修改"), QStringLiteral("继续编辑")}) != 0)
        return;
    QDialog::reject();
}

void DishDialog::build(const Dish& dish)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    using FormFields::named;
    m_name = new QLineEdit(dish.name, this);
    form->addRow(QStringLiteral("名称(&A)："), named(m_name, "dishName", "菜谱名称"));
    QStringList used;
    for (const Dish& known : m_foods.dishes())
        used << known.category;
    m_category = FormFields::categoryBox(this, used, QStringLiteral("我的菜谱"), dish.category,
                                         "dishCategory", "菜谱类别");
    form->addRow(QStringLiteral("类别(&G)："), m_category);
    m_otherNames = new QLineEdit(dish.otherNames.join(QStringLiteral("、")), this);
    m_otherNames->setPlaceholderText(QStringLiteral("用顿号或逗号分开，查找时也能找到"));
    form->addRow(QStringLiteral("俗名(&O)："), named(m_otherNames, "dishOtherNames", "菜谱俗名"));
    m_servings = new QSpinBox(this);
    m_servings->setRange(1, 1000);
    m_servings->setValue(std::max(1, dish.servings));
    form->addRow(QStringLiteral("份数(&N)："), named(m_servings, "servings", "份数"));
    m_finished = new QLineEdit(dish.finishedGrams ? QString::number(*dish.finishedGrams) : QString(), this);
    m_finished->setPlaceholderText(QStringLiteral("做好后称重；空着按配料可食部合计"));
    form->addRow(QStringLiteral("成品重（克，&W）："), named(m_finished, "finishedGrams", "成品重量（克）"));
    m_searchText = new QLineEdit(this);
    m_searchText->setPlaceholderText(QStringLiteral("食物名称、拼音或俗名，回车查找"));
    form->addRow(QStringLiteral("查找配料(&F)："), named(m_searchText, "ingredientSearch", "查找配料"));
    layout->addLayout(form);
    m_hits = new QListView(this);
    m_hits->setModel(m_hitsModel);
    m_hits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    named(m_hits, "ingredientHits", "配料查找结果");
    m_hits->setAccessibleDescription(QStringLiteral("回车把所选食物加为配料，100 克"));
    m_hits->setMaximumHeight(100);
    m_hits->setUniformItemSizes(true);
    layout->addWidget(m_hits);
    auto* tableLabel = new QLabel(
        QStringLiteral("配料(&I)：数量、单位（g、个=50、份）、毛重/净重可直接改；Delete 删除"), this);
    layout->addWidget(tableLabel);
    m_table = new QTableView(this);
    named(m_table, "ingredients", "配料");
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::DoubleClicked);
    m_table->setColumnWidth(DishIngredientsModel::FoodColumn, 220);
    m_table->horizontalHeader()->setStretchLastSection(true);
    tableLabel->setBuddy(m_table);
    layout->addWidget(m_table, 1);
    auto* remove = new QPushButton(QStringLiteral("删除配料(&R)"), this);
    named(remove, "removeIngredientButton", "删除所选配料");
    layout->addWidget(remove, 0, Qt::AlignLeft);
    m_values = new QLabel(this);
    m_values->setObjectName(QStringLiteral("dishValues"));
    m_values->setWordWrap(true);
    m_values->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_values->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(m_values);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("保存(&S)"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveButton"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);
    for (QPushButton* button : {remove, save, cancel})
        button->setAutoDefault(false);

    connect(m_searchText, &QLineEdit::returnPressed, this, &DishDialog::search);
    connect(m_hits, &QListView::activated, this, &DishDialog::addHit);
    connect(remove, &QPushButton::clicked, this, &DishDialog::removeCurrent);
    auto* removeKey = new QShortcut(QKeySequence::Delete, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, &DishDialog::removeCurrent);
    connect(save, &QPushButton::clicked, this, &DishDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_model, &DishIngredientsModel::ingredientsChanged, this, &DishDialog::showValues);
    connect(m_model, &DishIngredientsModel::rejected, this,
            [](const QString& reason) { Toolkit::messageBox(reason); });
    connect(m_servings, &QSpinBox::valueChanged, this, &DishDialog::showValues);
    connect(m_finished, &QLineEdit::textChanged, this, &DishDialog::showValues);
    resize(720, 760);
}

void DishDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

Dish DishDialog::dish() const
{
    Dish dish;
    dish.name = m_name->text();
    dish.category = m_category->currentText();
    dish.otherNames =
        m_otherNames->text().split(QRegularExpression(QStringLiteral("[,，、;；]")), Qt::SkipEmptyParts);
    dish.servings = m_servings->value();
    const QString finished = m_finished->text().trimmed();
    if (!finished.isEmpty()) {
        bool isNumber = false;
        const double grams = finished.toDouble(&isNumber);
        dish.finishedGrams = isNumber && std::isfinite(grams) ? grams : -1;
    }
    dish.ingredients = m_model->ingredients();
    return dish;
}

DishValues DishDialog::values() const
{
    Dish current = dish();
    if (current.finishedGrams && !(*current.finishedGrams > 0))
        current.finishedGrams.reset();
    return DishMath::values(current, m_model->values());
}

void DishDialog::showValues()
{
    const DishValues dish = values();
    const auto nutrients = Nutrients::all();
    QStringList parts;
    for (const char* column : shownNutrients) {
        for (size_t i = 0; i < nutrients.size(); ++i) {
            if (QLatin1String(nutrients[i].column) != QLatin1String(column))
                continue;
            const QString text = dish.per100Grams.texts[i];
            const bool atLeast = dish.per100Grams.atLeast.contains(QLatin1String(column));
            parts << QStringLiteral("%1 %2%3 %4")
                         .arg(QString::fromUtf8(nutrients[i].caption),
                              atLeast ? QStringLiteral("≥ ") : QString(),
                              text.isEmpty() ? QStringLiteral("—") : text,
                              QString::fromUtf8(nutrients[i].unitWord));
        }
    }
    QString text =
        QStringLiteral("每100克成品：") + parts.join(QStringLiteral("，")) + QStringLiteral("。\n");
    text += QStringLiteral("配料可食部共 %1 克，成品按 %2 克计，每份 %3 克。")
                .arg(PlateMath::formatNumber(dish.totals.edibleGrams, 1),
                     PlateMath::formatNumber(dish.finishedGrams, 1),
                     PlateMath::formatNumber(dish.servingGrams, 1));
    if (!dish.missing.isEmpty())
        text += QStringLiteral("有 %1 种配料已没有这种食物，不计入。").arg(dish.missing.size());
    if (!dish.per100Grams.atLeast.isEmpty())
        text += QStringLiteral("“≥”表示有配料缺这项数值，实际至少这么多。");
    text += QStringLiteral("\n烹调中营养素的损失未计入：数值按配料合计折算。");
    if (const QString finished = m_finished->text().trimmed();
        !finished.isEmpty() && !(dish.finishedGrams > 0 && this->dish().finishedGrams))
        text += QStringLiteral("\n成品重请填大于 0 的数字。");
    m_values->setText(text);
    m_values->setAccessibleName(QStringLiteral("菜谱的营养素"));
    m_values->setAccessibleDescription(text);
}

void DishDialog::search()
{
    const QString text = m_searchText->text();
    if (text.trimmed().isEmpty()) {
        m_hitsModel->setHits({});
        return;
    }
    QList<FoodSearchHit> hits = m_catalogue.search(text);
    if (m_replacing)
        hits.removeIf([this](const FoodSearchHit& hit) { return hit.food() == *m_replacing; });
    m_hitsModel->setHits(std::move(hits), QStringLiteral("没有找到“%1”").arg(text));
    if (m_hitsModel->hits().isEmpty())
        return;
    m_hits->setCurrentIndex(m_hitsModel->index(0));
    m_hits->setFocus();
}

void DishDialog::addHit(const QModelIndex& index)
{
    if (!index.isValid() || index.row() >= m_hitsModel->hits().size())
        return;
    if (m_model->ingredients().size() >= Dish::maxIngredients) {
        Toolkit::messageBox(QStringLiteral("一个菜谱最多 %1 种配料。").arg(Dish::maxIngredients));
        return;
    }
    m_model->add(m_hitsModel->hits()[index.row()].food());
    const int row = int(m_model->ingredients().size()) - 1;
    m_table->setCurrentIndex(m_model->index(row, DishIngredientsModel::AmountColumn));
    m_table->setFocus();
}

void DishDialog::removeCurrent()
{
    const int row = m_table->currentIndex().row();
    if (row < 0)
        return;
    m_model->remove(row);
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 0));
}

bool DishDialog::save()
{
    const Dish dish = this->dish();
    QStringList problems;
    if (dish.name.trimmed().isEmpty())
        problems << QStringLiteral("请填写名称。");
    if (dish.category.trimmed().isEmpty())
        problems << QStringLiteral("请填写类别。");
    if (dish.finishedGrams && !(*dish.finishedGrams > 0 && *dish.finishedGrams <= 1e6))
        problems << QStringLiteral("成品重请填 0 到 1000000 克之间的数字，或空着。");
    if (!problems.isEmpty()) {
        Toolkit::messageBox(QStringLiteral("无法保存：\n") + problems.join(QLatin1Char('\n')));
        return false;
    }
    const UserDataError error = m_foods.saveDish(dish, m_replacing);
    if (!error.ok() && error.kind != UserDataError::Kind::Busy) {
        Toolkit::messageBox(error.kind == UserDataError::Kind::Refused
                                ? QStringLiteral("菜谱无法保存：名称、份数或配料的数量不对。")
                                : UserDataText::changeFailed(QStringLiteral("菜谱"), error));
        return false;
    }
    if (error.kind == UserDataError::Kind::Busy)
        Toolkit::messageBox(UserDataText::reason(error));
    m_saved = true;
    emit saved({dish.category.simplified(), dish.name.simplified(), FoodSource::Dish});
    accept();
    return true;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/foods/OwnFoodDialog.h"

#include "food/FoodTableCheck.h"
#include "plate/Pagoda.h"
#include "plate/PlateTotals.h"
#include "ui/common/Toolkit.h"
#include "ui/common/UserDataText.h"
#include "ui/foods/FormFields.h"
#include "ui/foods/OwnFoodLabelModel.h"
#include "userdata/UserFoods.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct BasisChoice
{
    LabelBasis basis;
    const char* name;
    const char* gramsLabel;
};

// clang-format off
constexpr BasisChoice basisChoices[] = {
    {LabelBasis::Per100Grams,       "每100克",  ""},
    {LabelBasis::Per100Millilitres, "每100毫升", "100毫升重（克，&W）："},
    {LabelBasis::PerServing,        "每份",     "每份重（克，&W）："},
};
// clang-format on

QString nutrientName(const QString& column)
{
    for (const Nutrient& nutrient : Nutrients::all()) {
        if (column == QLatin1String(nutrient.column))
            return QString::fromUtf8(nutrient.caption);
    }
    return column;
}

std::optional<double> numberIn(const QLineEdit* edit, bool* bad)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    if (!isNumber)
        *bad = true;
    return isNumber ? std::optional<double>(value) : std::nullopt;
}

/// What a problem of a label says to the user.
QString problemText(const OwnFoodProblem& problem)
{
    using K = OwnFoodProblem::Kind;
    const QString nutrient = nutrientName(problem.nutrient);
    const QString amount = PlateMath::formatNumber(problem.amount, 1);
    switch (problem.kind) {
    case K::EmptyName:
        return QStringLiteral("请填写名称。");
    case K::EmptyCategory:
        return QStringLiteral("请填写类别。");
    case K::NameTooLong:
        return QStringLiteral("名称、类别和俗名最多 %1 个字。").arg(OwnFood::maxNameLength);
    case K::TooManyOtherNames:
        return QStringLiteral("俗名最多 %1 个。").arg(OwnFood::maxOtherNames);
    case K::UnknownNutrient:
        return QStringLiteral("程序不认识营养素 %1。").arg(nutrient);
    case K::UnknownUnit:
        return QStringLiteral("%1的单位不对。").arg(nutrient);
    case K::NotFinite:
        return QStringLiteral("%1的数值不是数字。").arg(nutrient);
    case K::NegativeAmount:
        return QStringLiteral("%1不能是负数（%2）。").arg(nutrient, amount);
    case K::MoreThanTheFood:
        return QStringLiteral("%1折合每100克 %2 克，超过了 %3 克：请核对数值、单位和每份重量。")
            .arg(nutrient, amount)
            .arg(FoodTableCheck::gramsLimit);
    case K::SumMoreThanTheFood:
        return QStringLiteral("水分、蛋白质、脂肪和碳水化合物折合每100克共 %1 克，超过了 %2 克。")
            .arg(amount)
            .arg(FoodTableCheck::gramsLimit);
    case K::PortionOutOfRange:
        return QStringLiteral("可食部应在 0 到 100% 之间。");
    case K::NoServingWeight:
        return QStringLiteral("按每份标注时，请填写每份多少克。");
    case K::BadDensity:
        return QStringLiteral("100毫升的重量应大于 0 克。");
    case K::AssumedDensity:
        return QStringLiteral("没有填写100毫升的重量，按100克计算。");
    case K::EnergyDisagrees:
        return QStringLiteral(
                   "能量折合每100克 %1 千焦，按蛋白质、脂肪、碳水化合物（17/37/17 千焦每克）算应约为 %2 "
                   "千焦：请核对。标签数值有取整，相差不大可以保存。")
            .arg(amount, PlateMath::formatNumber(problem.expected, 0));
    }
    return {};
}

} // namespace

OwnFoodDialog::OwnFoodDialog(UserFoods& foods, const OwnFood& food, std::optional<FoodKey> replacing,
                             QWidget* parent)
    : QDialog(parent), m_foods(foods), m_replacing(std::move(replacing)), m_label(new OwnFoodLabelModel(this))
{
    setObjectName(QStringLiteral("ownFoodDialog"));
    setWindowTitle(m_replacing ? QStringLiteral("编辑自建食物") : QStringLiteral("新建自建食物"));
    setAccessibleName(windowTitle());
    build(food);
    m_label->setFood(food);
    showCheck();
    m_shown = this->food();
}

void OwnFoodDialog::reject()
{
    if (!m_saved && food() != m_shown &&
        Toolkit::askChoice(QStringLiteral("自建食物的修改还没有保存。放弃这些修改吗？"),
                           {QStringLiteral("放弃修改"), QStringLiteral("继续编辑")}) != 0)
        return;
    QDialog::reject();
}

void OwnFoodDialog::build(const OwnFood& food)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    using FormFields::named;
    m_name = new QLineEdit(food.name, this);
    form->addRow(QStringLiteral("名称(&A)："), named(m_name, "foodName", "名称"));
    QStringList used;
    for (const OwnFood& known : m_foods.ownFoods())
        used << known.category;
    m_category = FormFields::categoryBox(this, used, QStringLiteral("我的食物"), food.category,
                                         "foodCategory", "类别");
    form->addRow(QStringLiteral("类别(&G)："), m_category);
    m_otherNames = new QLineEdit(food.otherNames.join(QStringLiteral("、")), this);
    m_otherNames->setPlaceholderText(QStringLiteral("用顿号或逗号分开，查找时也能找到"));
    form->addRow(QStringLiteral("俗名(&O)："), named(m_otherNames, "otherNames", "俗名"));
    m_pagoda = new QComboBox(this);
    m_pagoda->addItem(QStringLiteral("（不指定）"));
    m_pagoda->addItems(Pagoda::foodGroupNames());
    // A group stored under an older name shows as the group; a text no group has is kept as it is.
    if (const PagodaGroup* group = Pagoda::byStoredName(food.pagodaGroup))
        m_pagoda->setCurrentText(group->name);
    else if (!food.pagodaGroup.trimmed().isEmpty()) {
        m_pagoda->addItem(food.pagodaGroup);
        m_pagoda->setCurrentIndex(m_pagoda->count() - 1);
    }
    form->addRow(QStringLiteral("膳食宝塔分组(&T)："), named(m_pagoda, "pagodaGroup", "膳食宝塔分组"));
    m_edible =
        new QLineEdit(food.ediblePercent ? PlateMath::formatNumber(*food.ediblePercent, 2) : QString(), this);
    m_edible->setPlaceholderText(QStringLiteral("可不填；毛重折算用"));
    form->addRow(QStringLiteral("可食部（%，&K）："), named(m_edible, "ediblePercent", "可食部百分比"));
    m_basis = new QComboBox(this);
    for (const BasisChoice& choice : basisChoices)
        m_basis->addItem(QString::fromUtf8(choice.name));
    m_basis->setCurrentIndex(int(food.basis));
    form->addRow(QStringLiteral("标签数值按(&B)："), named(m_basis, "labelBasis", "标签数值按"));
    m_basisGrams =
        new QLineEdit(food.basisGrams ? PlateMath::formatNumber(*food.basisGrams, 2) : QString(), this);
    named(m_basisGrams, "basisGrams", "每份或100毫升的克数");
    m_basisGramsLabel = new QLabel(this);
    m_basisGramsLabel->setBuddy(m_basisGrams);
    form->addRow(m_basisGramsLabel, m_basisGrams);
    layout->addLayout(form);

    auto* tableLabel = new QLabel(QStringLiteral("营养成分表(&L)：按标签填写，标签上没有的留空"), this);
    layout->addWidget(tableLabel);
    m_table = new QTableView(this);
    named(m_table, "labelValues", "营养成分表");
    m_table->setModel(m_label);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::DoubleClicked);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(OwnFoodLabelModel::NutrientColumn, 110);
    m_table->setColumnWidth(OwnFoodLabelModel::AmountColumn, 110);
    tableLabel->setBuddy(m_table);
    layout->addWidget(m_table, 1);
    m_check = new QLabel(this);
    m_check->setObjectName(QStringLiteral("checkText"));
    m_check->setWordWrap(true);
    m_check->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_check->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(m_check);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("保存(&S)"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveButton"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);

    connect(save, &QPushButton::clicked, this, &OwnFoodDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_basis, &QComboBox::currentIndexChanged, this, &OwnFoodDialog::basisChanged);
    connect(m_basisGrams, &QLineEdit::textChanged, this, &OwnFoodDialog::basisChanged);
    connect(m_label, &OwnFoodLabelModel::labelChanged, this, &OwnFoodDialog::showCheck);
    connect(m_label, &OwnFoodLabelModel::rejected, this,
            [](const QString& reason) { Toolkit::messageBox(reason); });
    basisChanged();
    resize(560, 720);
}

void OwnFoodDialog::basisChanged()
{
    const BasisChoice& choice = basisChoices[std::clamp(m_basis->currentIndex(), 0, 2)];
    const bool grams = choice.basis != LabelBasis::Per100Grams;
    m_basisGrams->setEnabled(grams);
    m_basisGramsLabel->setText(grams ? QString::fromUtf8(choice.gramsLabel)
                                     : QStringLiteral("（不需要克数）"));
    const OwnFood current = food();
    m_label->setBasis(current.basis, current.basisGrams);
    showCheck();
}

OwnFood OwnFoodDialog::food() const
{
    OwnFood food;
    food.name = m_name->text();
    food.category = m_category->currentText();
    food.otherNames =
        m_otherNames->text().split(QRegularExpression(QStringLiteral("[,，、;；]")), Qt::SkipEmptyParts);
    food.pagodaGroup = m_pagoda->currentIndex() > 0 ? m_pagoda->currentText() : QString();
    bool bad = false;
    food.ediblePercent = numberIn(m_edible, &bad);
    if (bad)
        food.ediblePercent = -1; // refused by the check, as a portion out of range
    food.basis = basisChoices[std::clamp(m_basis->currentIndex(), 0, 2)].basis;
    if (food.basis != LabelBasis::Per100Grams) {
        bad = false;
        food.basisGrams = numberIn(m_basisGrams, &bad);
        if (bad)
            food.basisGrams = 0;
    }
    food.values = m_label->values();
    return food;
}

void OwnFoodDialog::showCheck()
{
    QStringList lines;
    for (const OwnFoodProblem& problem : OwnFoodMath::check(food())) {
        if (problem.kind != OwnFoodProblem::Kind::EmptyName)
            lines << problemText(problem);
    }
    m_check->setText(lines.join(QLatin1Char('\n')));
    m_check->setAccessibleName(lines.isEmpty() ? QStringLiteral("检查：没有问题")
                                               : QStringLiteral("检查结果"));
    m_check->setAccessibleDescription(lines.join(QLatin1Char(' ')));
}

bool OwnFoodDialog::save()
{
    const OwnFood food = this->food();
    const QList<OwnFoodProblem> problems = OwnFoodMath::check(food);
    QStringList errors, warnings;
    for (const OwnFoodProblem& problem : problems)
        (problem.isError() ? errors : warnings) << problemText(problem);
    if (!errors.isEmpty()) {
        Toolkit::messageBox(QStringLiteral("无法保存：\n") + errors.join(QLatin1Char('\n')));
        return false;
    }
    if (!warnings.isEmpty() &&
        Toolkit::askChoice(warnings.join(QLatin1Char('\n')),
                           {QStringLiteral("仍然保存"), QStringLiteral("返回修改")}) != 0)
        return false;
    const UserDataError error = m_foods.saveOwnFood(food, m_replacing);
    if (!error.ok() && error.kind != UserDataError::Kind::Busy) {
        Toolkit::messageBox(UserDataText::changeFailed(QStringLiteral("自建食物"), error));
        return false;
    }
    if (error.kind == UserDataError::Kind::Busy)
        Toolkit::messageBox(UserDataText::reason(error));
    m_saved = true;
    emit saved({food.category.simplified(), food.name.simplified(), FoodSource::Own});
    accept();
    return true;
}

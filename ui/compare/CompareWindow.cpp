// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/compare/CompareWindow.h"

#include "food/FoodCatalogue.h"
#include "food/Nutrients.h"
#include "plate/PlateTotals.h"
#include "ui/common/ChartExport.h"
#include "ui/common/FoodSearchBox.h"
#include "ui/common/NumberDelegate.h"
#include "ui/common/ReferenceChooser.h"
#include "ui/common/Toolkit.h"
#include "ui/compare/CompareChart.h"
#include "ui/compare/CompareModel.h"
#include "userdata/UserTargets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

struct BasisChoice
{
    ComparisonBasis basis;
    const char* name;
    const char* valuesTitle;
};

namespace {

/// A food's header is its name over its category, each line cut at its end with "…" when the column is
/// too narrow; the whole label is the header's tooltip.
class FoodHeader : public QHeaderView
{
public:
    explicit FoodHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        if (!rect.isValid())
            return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, section);
        option.rect = rect;
        const int room = rect.width() - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this) - 2;
        QStringList lines = option.text.split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = option.fontMetrics.elidedText(line, Qt::ElideRight, std::max(room, 0));
        option.text = lines.join(QLatin1Char('\n'));
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
    }
};

// clang-format off
constexpr BasisChoice basisChoices[] = {
    {ComparisonBasis::Per100Grams,        "每100克",   "每100克可食部分的含量"},
    {ComparisonBasis::PerAmount,          "按份量",    "每种食物所填份量（可食部分）的含量"},
    {ComparisonBasis::Per100Kilocalories, "每100千卡", "每100千卡热能的含量（营养密度）"},
};
// clang-format on

} // namespace

CompareWindow::CompareWindow(const FoodCatalogue& catalogue, const UserTargets& targets, QWidget* parent)
    : QWidget(parent, Qt::Window), m_catalogue(catalogue), m_userTargets(targets),
      m_model(new CompareModel(this))
{
    m_model->setTargets(targets.targets());
    setObjectName(QStringLiteral("compareWindow"));
    setWindowTitle(QStringLiteral("食物对比"));
    setAccessibleName(QStringLiteral("食物对比"));
    build();
    refresh();
    // Own targets set in the plate count here at once; the reference shown stays the one chosen here.
    connect(&m_userTargets, &UserTargets::changed, this, [this] {
        DailyTargets own = m_userTargets.targets();
        own.reference = m_model->targets().reference;
        m_model->setTargets(own);
    });
}

// The table and its open editor go after this window's members; the editor then commits what was
// typed, which must not reach a window that is being taken apart.
CompareWindow::~CompareWindow()
{
    disconnect(m_table, nullptr, this, nullptr);
    disconnect(m_model, nullptr, this, nullptr);
}

void CompareWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    const auto addLabel = [this](QLayout* row, const char* objectName, const char* text, QWidget* buddy) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QLatin1String(objectName));
        label->setBuddy(buddy);
        row->addWidget(label);
        row->addWidget(buddy);
    };

    m_search = new FoodSearchBox(m_catalogue, this);
    m_search->setAction(QStringLiteral("加入对比"));
    m_search->textEdit()->setAccessibleName(QStringLiteral("查找要对比的食物"));
    m_search->hitsView()->setMaximumHeight(88);
    layout->addWidget(m_search);

    auto* choiceRow = new QHBoxLayout;
    m_basisChooser = new QComboBox(this);
    m_basisChooser->setObjectName(QStringLiteral("basisChooser"));
    m_basisChooser->setAccessibleName(QStringLiteral("比较方式"));
    for (const BasisChoice& choice : basisChoices)
        m_basisChooser->addItem(QString::fromUtf8(choice.name));
    m_basisChooser->view()->setAccessibleName(QStringLiteral("比较方式选项"));
    addLabel(choiceRow, "basisLabel", "比较方式(&B)：", m_basisChooser);
    m_referenceChooser = new ReferenceChooser(this);
    m_referenceChooser->setObjectName(QStringLiteral("referenceChooser"));
    m_referenceChooser->setAccessibleName(QStringLiteral("参考标准"));
    addLabel(choiceRow, "referenceLabel", "参考标准(&R)：", m_referenceChooser);
    choiceRow->addStretch();
    auto* remove = new QPushButton(QStringLiteral("移除(Delete)"), this);
    remove->setObjectName(QStringLiteral("removeButton"));
    remove->setAccessibleName(QStringLiteral("移除所选食物"));
    choiceRow->addWidget(remove);
    layout->addLayout(choiceRow);

    m_status = new QLabel(
        QStringLiteral("在上面查找食物，或在主窗口的右键菜单中选“加入对比”（Ctrl+K）；最多对比 4 种。"),
        this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* values = new QWidget(splitter);
    auto* valuesLayout = new QVBoxLayout(values);
    valuesLayout->setContentsMargins(0, 0, 0, 0);
    m_valuesTitle = new QLabel(values);
    m_valuesTitle->setObjectName(QStringLiteral("valuesTitle"));
    m_valuesTitle->setWordWrap(true);
    valuesLayout->addWidget(m_valuesTitle);
    m_table = new QTableView(values);
    m_table->setModel(m_model);
    m_table->setObjectName(QStringLiteral("compareTable"));
    m_table->setAccessibleName(QStringLiteral("营养素对比"));
    m_table->setAccessibleDescription(
        QStringLiteral("每种食物一列；第一行输入份量（克），★ 为该行最佳，Delete 移除所在列的食物"));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setTabKeyNavigation(false);
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::DoubleClicked);
    m_table->setItemDelegateForRow(CompareModel::AmountRow,
                                   new NumberDelegate(QStringLiteral("份量（克）"), Qt::EditRole, m_table));
    m_table->setHorizontalHeader(new FoodHeader(m_table));
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    valuesLayout->addWidget(m_table);

    auto* chartSide = new QWidget(splitter);
    auto* chartLayout = new QVBoxLayout(chartSide);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* chartArea = new QScrollArea(chartSide);
    chartArea->setObjectName(QStringLiteral("chartArea"));
    chartArea->setAccessibleName(QStringLiteral("营养素占每日参考图表"));
    chartArea->setFocusPolicy(Qt::StrongFocus);
    m_chart = new CompareChart(chartArea);
    m_chart->setObjectName(QStringLiteral("chart"));
    m_chart->setAccessibleName(QStringLiteral("营养素占每日参考图表"));
    chartArea->setWidget(m_chart);
    chartLayout->addWidget(chartArea);
    auto* chartButtons = new QHBoxLayout;
    const auto addButton = [&](const char* objectName, const char* text, const char* accessibleName) {
        auto* button = new QPushButton(QString::fromUtf8(text), chartSide);
        button->setObjectName(QLatin1String(objectName));
        button->setAccessibleName(QString::fromUtf8(accessibleName));
        chartButtons->addWidget(button);
        return button;
    };
    chartButtons->addStretch();
    QPushButton* copy = addButton("copyChartButton", "复制图表", "复制图表为图片");
    QPushButton* png = addButton("exportPngButton", "导出 PNG…", "图表导出为 PNG 图片");
    QPushButton* svg = addButton("exportSvgButton", "导出 SVG…", "图表导出为 SVG 图片");
    m_chartButtons = {copy, png, svg};
    chartLayout->addLayout(chartButtons);
    splitter->addWidget(values);
    splitter->addWidget(chartSide);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({560, 480});
    layout->addWidget(splitter, 1);

    connect(m_search, &FoodSearchBox::statusChanged, m_status, &QLabel::setText);
    connect(m_search, &FoodSearchBox::foodChosen, this, [this](const FoodKey& food) { addFood(food); });
    connect(m_basisChooser, &QComboBox::currentIndexChanged, this,
            [this] { m_model->setBasis(chosenBasis().basis); });
    connect(m_referenceChooser, &QComboBox::currentIndexChanged, this, &CompareWindow::refresh);
    connect(m_model, &CompareModel::comparisonChanged, this, &CompareWindow::refresh);
    connect(m_model, &CompareModel::amountRefused, this,
            [](const QString& message) { Toolkit::messageBox(message); });
    connect(remove, &QPushButton::clicked, this, &CompareWindow::removeCurrentFood);
    connect(copy, &QPushButton::clicked, this, &CompareWindow::copyChart);
    connect(png, &QPushButton::clicked, this, [this] { exportChart(false); });
    connect(svg, &QPushButton::clicked, this, [this] { exportChart(true); });
    auto* removeShortcut = new QShortcut(QKeySequence::Delete, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(removeShortcut, &QShortcut::activated, this, &CompareWindow::removeCurrentFood);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* close = new QShortcut(keys, this);
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }

    setTabOrder(m_search->hitsView(), m_basisChooser);
    setTabOrder(m_basisChooser, m_referenceChooser);
    setTabOrder(m_referenceChooser, remove);
    setTabOrder(remove, m_table);
    setTabOrder(m_table, chartArea);
    setTabOrder(chartArea, copy);
    setTabOrder(copy, png);
    setTabOrder(png, svg);
    Toolkit::fitWindow(this, QSize(1200, 760));
}

void CompareWindow::loadTargets()
{
    const DailyTargets targets = m_userTargets.targets();
    m_referenceChooser->showReference(targets.reference);
    m_model->setTargets(targets);
}

const BasisChoice& CompareWindow::chosenBasis() const
{
    return basisChoices[std::clamp(m_basisChooser->currentIndex(), 0, int(std::size(basisChoices)) - 1)];
}

ComparisonBasis CompareWindow::basis() const
{
    return m_model->basis();
}

const QList<ComparedFood>& CompareWindow::foods() const
{
    return m_model->foods();
}

bool CompareWindow::addFood(const FoodKey& key, double grams)
{
    const QList<ComparedFood>& foods = m_model->foods();
    for (int food = 0; food < foods.size(); ++food) {
        if (foods[food].category == key.category && foods[food].name == key.name &&
            foods[food].source == key.source) {
            QString text =
                QStringLiteral("%1 已在对比中，不再加入").arg(CompareModel::foodLabel(foods[food]));
            if (PlateMath::formatNumber(grams, 2) != PlateMath::formatNumber(foods[food].grams, 2))
                text += QStringLiteral("；份量仍为 %1 g，没有改为 %2 g（在表格的份量一行输入可修改）")
                            .arg(PlateMath::formatNumber(foods[food].grams, 2),
                                 PlateMath::formatNumber(grams, 2));
            m_status->setText(text + QStringLiteral("。"));
            m_table->setCurrentIndex(m_model->index(CompareModel::AmountRow, CompareModel::foodColumn(food)));
            return true;
        }
    }
    ComparedFood food;
    food.category = key.category;
    food.name = key.name;
    food.source = key.source;
    food.grams = std::clamp(grams, 0.0, NumberDelegate::maximum);
    if (foods.size() >= Comparison::maxFoods) {
        Toolkit::messageBox(
            QStringLiteral("最多对比 %1 种食物。请先移除一种（选中它的列后按 Delete），再加入 %2。")
                .arg(Comparison::maxFoods)
                .arg(CompareModel::foodLabel(food)));
        return false;
    }
    const std::optional<FoodValues> values = m_catalogue.values(key);
    if (!values) {
        Toolkit::messageBox(QStringLiteral("数据库中没有 %1，无法对比。").arg(CompareModel::foodLabel(food)));
        return false;
    }
    food.values = *values;
    m_model->addFood(food);
    m_status->setText(QStringLiteral("已加入 %1。").arg(CompareModel::foodLabel(food)));
    m_table->setCurrentIndex(
        m_model->index(CompareModel::AmountRow, CompareModel::foodColumn(int(foods.size()) - 1)));
    return true;
}

void CompareWindow::refresh()
{
    QStringList limits;
    for (const Nutrient& nutrient : Nutrients::all())
        if (nutrient.direction == ReferenceDirection::Limit)
            limits << QString::fromUtf8(nutrient.caption);
    m_valuesTitle->setText(QString::fromUtf8(chosenBasis().valuesTitle) +
                           QStringLiteral("；★ 为该行最佳：蛋白质等越多越好，%1越少越好")
                               .arg(limits.join(QStringLiteral("、"))));
    layOutTable();
    fillChart();
    // Nothing to copy or export until a food is compared.
    for (QPushButton* button : m_chartButtons)
        button->setEnabled(!m_model->foods().isEmpty());
    // The title names the reference and, for the DRIs, the edition of its figures.
    m_chart->setAccessibleDescription(
        m_model->foods().isEmpty()
            ? CompareChart::placeholder()
            : m_chart->data().title + QStringLiteral("。每种营养素一组横条，每种食物一条，数值同左侧表格"));
}

void CompareWindow::layOutTable()
{
    m_table->setColumnWidth(CompareModel::NutrientColumn, 90);
    m_table->setColumnWidth(CompareModel::UnitColumn, 80);
    for (int food = 0; food < m_model->foods().size(); ++food)
        m_table->setColumnWidth(CompareModel::foodColumn(food), 120);
    m_table->horizontalHeader()->setMinimumHeight(m_table->fontMetrics().height() * 2 + 8);
}

void CompareWindow::fillChart()
{
    const DailyReference reference = m_referenceChooser->reference();
    const ComparisonBasis basis = m_model->basis();
    CompareChartData chartData;
    chartData.title = QStringLiteral("占每日参考的百分比（%1）：%2")
                          .arg(m_basisChooser->currentText(), DailyReferences::name(reference));
    for (const ComparedFood& food : m_model->foods()) {
        QString label = CompareModel::foodLabel(food);
        if (basis == ComparisonBasis::PerAmount)
            label += QStringLiteral(" %1 g").arg(PlateMath::formatNumber(food.grams, 2));
        chartData.foods << label;
    }
    const auto nutrients = Nutrients::all();
    // What a share needs said (vitamin A's µg RE against the DRIs' µg RAE) goes under the title.
    QStringList notes;
    for (const ComparisonShares& shares : m_model->shares(reference)) {
        chartData.groups.append(
            {QString::fromUtf8(nutrients[shares.nutrient].caption), shares.limit, shares.percents});
        const QString note =
            DailyReferences::note(reference, QString::fromLatin1(nutrients[shares.nutrient].column));
        if (!note.isEmpty() && !notes.contains(note))
            notes << note;
    }
    if (!notes.isEmpty())
        chartData.title += QStringLiteral("。") + notes.join(QStringLiteral("；"));
    m_chart->setData(std::move(chartData));
}

void CompareWindow::removeCurrentFood()
{
    const int food = m_model->foodAt(m_table->currentIndex().column());
    if (food < 0) {
        m_status->setText(QStringLiteral("请先选中要移除的食物所在的列。"));
        return;
    }
    const QString label = CompareModel::foodLabel(m_model->foods()[food]);
    const int row = std::max(0, m_table->currentIndex().row());
    m_model->removeFood(food);
    m_status->setText(QStringLiteral("已移除 %1。").arg(label));
    const int left = int(m_model->foods().size());
    if (left > 0)
        m_table->setCurrentIndex(m_model->index(row, CompareModel::foodColumn(std::min(food, left - 1))));
}

void CompareWindow::copyChart()
{
    ChartExport::copy(m_chart->toImage());
    m_status->setText(QStringLiteral("图表已复制为图片。"));
}

void CompareWindow::exportChart(bool svg)
{
    const QString path =
        ChartExport::save(svg ? ChartExport::Format::Svg : ChartExport::Format::Png,
                          QStringLiteral("食物对比"), svg ? m_chart->toSvg() : m_chart->toPng());
    if (!path.isEmpty())
        m_status->setText(QStringLiteral("图表已导出到 %1。").arg(path));
}

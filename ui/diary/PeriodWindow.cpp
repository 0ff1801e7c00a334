// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/diary/PeriodWindow.h"

#include "food/Nutrients.h"
#include "plate/DailyReferences.h"
#include "plate/PlateTotals.h"
#include "ui/common/CalendarKeys.h"
#include "ui/common/FileErrorText.h"
#include "ui/common/PagodaModel.h"
#include "ui/common/PagodaText.h"
#include "ui/common/ReportPages.h"
#include "ui/common/Toolkit.h"
#include "ui/diary/PeriodChart.h"
#include "ui/diary/PeriodReport.h"
#include "ui/plate/PlateTotalsModel.h"
#include "userdata/Diary.h"
#include "userdata/UserPagoda.h"
#include "userdata/UserTargets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Totals = PlateTotalsModel;

constexpr int customRange = 2;
constexpr int rangeDays[] = {7, 30};
/// The longest period one window works out: ten years of days.
constexpr int maxDays = 3660;

QLocale chinese()
{
    return QLocale(QLocale::Chinese, QLocale::China);
}

QDateEdit* dateEdit(QWidget* parent, const char* objectName, const char* accessibleName)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setAccessibleName(QString::fromUtf8(accessibleName));
    edit->setCalendarPopup(true);
    edit->setLocale(chinese());
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    CalendarKeys::install(edit);
    return edit;
}

} // namespace

PeriodWindow::PeriodWindow(Diary& diary, UserTargets& targets, const UserPagoda& pagoda, QWidget* parent)
    : QWidget(parent, Qt::Window), m_diary(diary), m_targets(targets), m_pagoda(pagoda),
      m_averagesModel(new PlateTotalsModel(targets, this)), m_pagodaModel(new PagodaModel(this))
{
    setObjectName(QStringLiteral("periodWindow"));
    setWindowTitle(QStringLiteral("一段时间的饮食"));
    setAccessibleName(QStringLiteral("一段时间的饮食"));
    m_averagesModel->setValueHeader(QStringLiteral("每日平均"));
    build();
    connect(&m_diary, &Diary::changed, this, &PeriodWindow::refresh);
    connect(&m_targets, &UserTargets::changed, this, &PeriodWindow::refresh);
}

// The tables' models go first, so an editor being closed commits to no model.
PeriodWindow::~PeriodWindow()
{
    delete m_averagesModel;
}

void PeriodWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    auto* rangeRow = new QHBoxLayout;
    const auto addLabelled = [this](QBoxLayout* row, const char* objectName, const char* text,
                                    QWidget* buddy) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QLatin1String(objectName));
        label->setBuddy(buddy);
        row->addWidget(label);
        row->addWidget(buddy);
    };
    m_range = new QComboBox(this);
    m_range->setObjectName(QStringLiteral("periodRange"));
    m_range->setAccessibleName(QStringLiteral("时段"));
    m_range->addItems(
        {QStringLiteral("最近 7 天"), QStringLiteral("最近 30 天"), QStringLiteral("自选时段")});
    addLabelled(rangeRow, "periodRangeLabel", "时段(&P)：", m_range);
    m_from = dateEdit(this, "periodFrom", "从哪一天");
    addLabelled(rangeRow, "periodFromLabel", "从(&F)：", m_from);
    m_to = dateEdit(this, "periodTo", "到哪一天");
    addLabelled(rangeRow, "periodToLabel", "到(&T)：", m_to);
    rangeRow->addStretch();
    layout->addLayout(rangeRow);

    m_periodText = new QLabel(this);
    m_periodText->setObjectName(QStringLiteral("periodDays"));
    m_periodText->setAccessibleName(QStringLiteral("记录的天数"));
    m_periodText->setWordWrap(true);
    layout->addWidget(m_periodText);
    m_referenceLabel = new QLabel(this);
    m_referenceLabel->setObjectName(QStringLiteral("periodReference"));
    m_referenceLabel->setAccessibleName(QStringLiteral("每日参考"));
    m_referenceLabel->setWordWrap(true);
    layout->addWidget(m_referenceLabel);
    m_energyShares = new QLabel(this);
    m_energyShares->setObjectName(QStringLiteral("periodEnergyShares"));
    m_energyShares->setAccessibleName(QStringLiteral("供能比"));
    m_energyShares->setWordWrap(true);
    layout->addWidget(m_energyShares);

    // The averages across the window; below them the pagoda beside the chart.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    m_averages = PlateTotalsModel::createView(m_averagesModel, splitter);
    m_averages->setObjectName(QStringLiteral("periodAverages"));
    m_averages->setAccessibleName(QStringLiteral("每日平均摄入"));
    m_averages->setAccessibleDescription(QStringLiteral("各营养素按有记录的天平均，未记录的天不计入"));
    splitter->addWidget(m_averages);
    auto* bottom = new QWidget(splitter);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    auto* tables = new QWidget(bottom);
    auto* tablesLayout = new QVBoxLayout(tables);
    tablesLayout->setContentsMargins(0, 0, 0, 0);
    auto* pagodaLabel = new QLabel(QStringLiteral("膳食宝塔(&G)：每日平均可食部分，按有记录的天"), tables);
    pagodaLabel->setObjectName(QStringLiteral("periodPagodaLabel"));
    tablesLayout->addWidget(pagodaLabel);
    m_pagodaTable = PagodaModel::createView(m_pagodaModel, tables);
    m_pagodaTable->setObjectName(QStringLiteral("periodPagoda"));
    m_pagodaTable->setAccessibleName(QStringLiteral("膳食宝塔各类食物"));
    pagodaLabel->setBuddy(m_pagodaTable);
    tablesLayout->addWidget(m_pagodaTable, 1);
    bottomLayout->addWidget(tables, 1);

    auto* chartSide = new QWidget(bottom);
    auto* chartLayout = new QVBoxLayout(chartSide);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* chartRow = new QHBoxLayout;
    m_chartNutrient = new QComboBox(chartSide);
    m_chartNutrient->setObjectName(QStringLiteral("chartNutrient"));
    m_chartNutrient->setAccessibleName(QStringLiteral("图表中的营养素"));
    m_chartNutrient->addItem(QStringLiteral("热能（千卡）"), QStringLiteral("kcal"));
    for (const Nutrient& nutrient : Nutrients::all())
        m_chartNutrient->addItem(QString::fromUtf8(nutrient.caption) + QStringLiteral("（") +
                                     QString::fromUtf8(nutrient.unitWord) + QStringLiteral("）"),
                                 QString::fromLatin1(nutrient.column));
    addLabelled(chartRow, "chartNutrientLabel", "图表(&N)：", m_chartNutrient);
    chartRow->addStretch();
    chartLayout->addLayout(chartRow);
    m_chart = new PeriodChart(chartSide);
    m_chart->setObjectName(QStringLiteral("periodChart"));
    chartLayout->addWidget(m_chart);
    auto* chartButtons = new QHBoxLayout;
    const auto addButton = [this](QBoxLayout* row, const char* objectName, const char* text,
                                  const char* accessibleName) {
        return Toolkit::addButton(row, this, objectName, text, accessibleName);
    };
    chartButtons->addStretch();
    QPushButton* copy = addButton(chartButtons, "copyChartButton", "复制图表", "复制图表为图片");
    QPushButton* png = addButton(chartButtons, "exportPngButton", "导出 PNG…", "图表导出为 PNG 图片");
    QPushButton* svg = addButton(chartButtons, "exportSvgButton", "导出 SVG…", "图表导出为 SVG 图片");
    chartLayout->addLayout(chartButtons);
    chartLayout->addStretch();
    bottomLayout->addWidget(chartSide);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter, 1);

    auto* outputs = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("periodStatus"));
    m_status->setAccessibleName(QStringLiteral("状态"));
    outputs->addWidget(m_status, 1);
    QPushButton* csv = addButton(outputs, "exportCsvButton", "导出 CSV…", "这段时间导出为 CSV 表格");
    QPushButton* pdf = addButton(outputs, "exportPdfButton", "导出 PDF…", "这段时间导出为 PDF");
    QPushButton* print = addButton(outputs, "printButton", "打印…(Ctrl+P)", "打印这段时间");
    layout->addLayout(outputs);

    connect(m_range, &QComboBox::activated, this, &PeriodWindow::chooseRange);
    for (QDateEdit* edit : {m_from, m_to}) {
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            m_range->setCurrentIndex(customRange);
            refresh();
        });
    }
    connect(m_chartNutrient, &QComboBox::currentIndexChanged, this, &PeriodWindow::showChart);
    connect(copy, &QPushButton::clicked, m_chart, &PeriodChart::copyImage);
    connect(png, &QPushButton::clicked, m_chart, &PeriodChart::exportPng);
    connect(svg, &QPushButton::clicked, m_chart, &PeriodChart::exportSvg);
    connect(m_chart, &PeriodChart::done, m_status, &QLabel::setText);
    connect(csv, &QPushButton::clicked, this, &PeriodWindow::exportCsv);
    connect(pdf, &QPushButton::clicked, this, &PeriodWindow::exportPdf);
    connect(print, &QPushButton::clicked, this, &PeriodWindow::printPeriod);
    auto* printShortcut = new QShortcut(QKeySequence::Print, this);
    connect(printShortcut, &QShortcut::activated, this, &PeriodWindow::printPeriod);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* close = new QShortcut(keys, this);
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }
    const QList<QWidget*> order{m_range, m_from, m_to, m_averages, m_pagodaTable, m_chartNutrient,
                                m_chart, copy,   png,  svg,        csv,           pdf,
                                print};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    Toolkit::fitWindow(this, QSize(1040, 760));
}

void PeriodWindow::showDaysUpTo(const QDate& last, int days)
{
    {
        const QSignalBlocker quietFrom(m_from);
        const QSignalBlocker quietTo(m_to);
        m_to->setDate(last);
        m_from->setDate(last.addDays(1 - days));
    }
    const auto preset = std::find(std::begin(rangeDays), std::end(rangeDays), days);
    m_range->setCurrentIndex(preset == std::end(rangeDays) ? customRange
                                                           : int(preset - std::begin(rangeDays)));
    refresh();
}

void PeriodWindow::chooseRange(int index)
{
    if (index >= 0 && index < int(std::size(rangeDays)))
        showDaysUpTo(m_to->date(), rangeDays[index]);
}

QDate PeriodWindow::first() const
{
    return std::min(m_from->date(), m_to->date());
}

QDate PeriodWindow::last() const
{
    return std::max(m_from->date(), m_to->date());
}

void PeriodWindow::refresh()
{
    QDate from = first();
    const QDate to = last();
    QString cut;
    if (from.daysTo(to) + 1 > maxDays) {
        from = to.addDays(1 - maxDays);
        cut = QStringLiteral("（时段过长，只计最后 %1 天）").arg(maxDays);
    }
    m_days = m_diary.period(from, to);
    m_summary = PeriodMath::summarize(m_days, from, to);
    QList<std::optional<FoodValues>> foods;
    for (const DayRecord& day : m_days)
        for (const auto& values : day.values)
            foods += values;
    m_averagesModel->show(m_summary.average, foods);

    const int recorded = int(m_summary.recordedDays.size());
    const int unrecorded = m_summary.dayCount - recorded;
    QString text = QStringLiteral("%1 至 %2，共 %3 天，其中 %4 天有记录")
                       .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                       .arg(m_summary.dayCount)
                       .arg(recorded);
    if (recorded == 0)
        text += QStringLiteral("；这段时间没有记录，没有平均值");
    else if (unrecorded > 0)
        text += QStringLiteral("；平均值只计有记录的 %1 天，未记录的 %2 天不计入（不当作没有进食）")
                    .arg(recorded)
                    .arg(unrecorded);
    else
        text += QStringLiteral("；平均值按 %1 天计").arg(recorded);
    m_periodText->setText(text + cut + QStringLiteral("。"));
    m_referenceLabel->setText(QStringLiteral("每日参考：") + DailyReferences::name(m_targets.reference()));
    const QString shares = PlateMath::energySharesText(m_summary.average);
    m_energyShares->setText(shares.isEmpty() ? QStringLiteral("供能比：—（没有热能数值）") : shares);

    m_pagodaModel->show(m_pagoda.period(m_days),
                        m_pagoda.mapError() ? PagodaText::mapFailure(*m_pagoda.mapError()) : QString());
    showChart();
}

void PeriodWindow::showChart()
{
    const QString column = m_chartNutrient->currentData().toString();
    const bool kilocalories = column == QLatin1String("kcal");
    const QString stored = kilocalories ? QStringLiteral("RiNeng") : column;
    PeriodChartData chart;
    chart.first = m_summary.from;
    chart.values = PeriodMath::dailySeries(m_summary, stored);
    const int index = Nutrients::indexOf(stored);
    const Nutrient& nutrient = Nutrients::all()[size_t(index)];
    chart.caption = kilocalories ? QStringLiteral("热能") : QString::fromUtf8(nutrient.caption);
    chart.unit = kilocalories ? QStringLiteral("kcal") : QString::fromUtf8(nutrient.unitSymbol);
    if (kilocalories) {
        for (std::optional<double>& value : chart.values)
            if (value)
                value = PlateMath::kilocalories(*value);
    }
    chart.decimals = kilocalories ? 0 : m_summary.average.nutrients[size_t(index)].decimals;
    const DailyReference reference = m_targets.reference();
    if (std::optional<double> amount = m_targets.targets().amount(reference, stored)) {
        chart.reference = kilocalories ? PlateMath::kilocalories(*amount) : *amount;
        chart.referenceName = DailyReferences::shortName(reference);
        chart.limit = DailyReferences::direction(reference, stored) == ReferenceDirection::Limit;
    }
    m_chart->setData(chart);
}

void PeriodWindow::setDataSource(const QString& text)
{
    m_dataSource = text;
}

PeriodReport PeriodWindow::report() const
{
    PeriodReport report;
    report.first = m_summary.from;
    report.last = m_summary.to;
    report.days = m_days;
    report.reference = m_referenceLabel->text();
    report.averagesNote = m_periodText->text();
    for (int row = 0; row < m_averagesModel->rowCount(); ++row) {
        const auto at = [&](int column) { return m_averagesModel->index(row, column).data().toString(); };
        const QString reference = at(Totals::ReferenceColumn);
        const QString share = at(Totals::ShareColumn);
        report.averages << PeriodReport::Average{at(Totals::NutrientColumn), at(Totals::TotalUnitColumn),
                                                 at(Totals::TotalValueColumn),
                                                 reference == QStringLiteral("—") ? QString() : reference,
                                                 share == QStringLiteral("—") ? QString() : share};
    }
    report.pagodaNote = QStringLiteral("盐由钠估算（钠 × 2.54 ÷ 1000），为估计值；毛重按可食部分计。");
    const QList<QStringList> pagoda = m_pagodaModel->rows();
    for (qsizetype row = 1; row < pagoda.size(); ++row)
        report.pagoda << PeriodReport::PagodaRow{pagoda[row].value(0), pagoda[row].value(1),
                                                 pagoda[row].value(2), pagoda[row].value(3)};
    report.charts << m_chart->data();
    report.date = QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    report.referenceShort = QStringLiteral("每日参考：") + DailyReferences::shortName(m_targets.reference());
    report.dataSource = m_dataSource;
    return report;
}

void PeriodWindow::exportCsv()
{
    const PeriodReport shown = report();
    const QString path = Toolkit::chooseSaveFile(QStringLiteral("这段时间导出为 CSV"),
                                                 QStringLiteral("饮食记录 %1.csv").arg(shown.period()),
                                                 QStringLiteral("CSV 表格 (*.csv)"));
    if (path.isEmpty())
        return;
    PlateFileError error;
    if (shown.writeCsv(path, &error))
        m_status->setText(QStringLiteral("已导出到 %1。").arg(path));
    else
        Toolkit::messageBox(QStringLiteral("无法导出 %1。\n").arg(path) +
                            FileErrorText::reason(error, QStringLiteral("CSV 表格")));
}

void PeriodWindow::exportPdf()
{
    const PeriodReport shown = report();
    const QString path = Toolkit::chooseSaveFile(QStringLiteral("这段时间导出为 PDF"),
                                                 QStringLiteral("饮食记录 %1.pdf").arg(shown.period()),
                                                 QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    PlateFileError error;
    if (shown.writePdf(path, windowTitle(), &error))
        m_status->setText(QStringLiteral("已导出到 %1。").arg(path));
    else
        Toolkit::messageBox(QStringLiteral("无法导出 %1。\n").arg(path) +
                            FileErrorText::reason(error, QStringLiteral("PDF")));
}

void PeriodWindow::printPeriod()
{
    const PeriodReport shown = report();
    Toolkit::printPreview(this, windowTitle(), [&shown](QPrinter* target) { shown.print(target); });
}

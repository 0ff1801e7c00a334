// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/diary/PeriodReport.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

/// The period's CSV file read back cell for cell, and its PDF read back as text.
class PeriodReportTest : public QObject
{
    Q_OBJECT

private slots:
    void theCsvListsEveryFoodThenTheAverages();
    void thePdfHoldsTheDaysTheAveragesThePagodaAndTheChart();
    void aLongPeriodHasItsHeadAndNumberOnEveryPage();
    void aPeriodWithoutRecordsSaysSo();
    void aHeadingStaysWithItsTable();
};

namespace {

PlateItem item(const QString& category, const QString& name, double amount,
               AmountBasis basis = AmountBasis::Edible)
{
    PlateItem item;
    item.category = category;
    item.name = name;
    item.amount = amount;
    item.basis = basis;
    return item;
}

FoodValues edible(std::optional<double> percent)
{
    FoodValues values;
    values.ediblePercent = percent;
    return values;
}

void add(DayRecord& day, Meal meal, const PlateItem& item, const std::optional<FoodValues>& values)
{
    day.meals[size_t(meal)].append(item);
    day.values[size_t(meal)].append(values);
}

/// 2027-01-04 and 01-05: two days of hand-made meals, a food as bought, one counted in a unit, one
/// without an edible portion, one the database lacks, one whose name holds a comma.
PeriodReport twoDays()
{
    PeriodReport report;
    report.first = QDate(2027, 1, 4);
    report.last = QDate(2027, 1, 5);
    DayRecord monday;
    monday.day = report.first;
    add(monday, Meal::Breakfast, item(QStringLiteral("谷物类"), QStringLiteral("大米"), 50), edible(100));
    PlateItem egg = item(QStringLiteral("蛋类"), QStringLiteral("鸡蛋"), 1, AmountBasis::AsBought);
    egg.unit = QStringLiteral("个");
    egg.unitGrams = 50;
    // 50 g as bought at 88 % edible: 44 g.
    add(monday, Meal::Breakfast, egg, edible(88));
    add(monday, Meal::Lunch, item(QStringLiteral("肉类"), QStringLiteral("鸡肉"), 150), edible(66));
    DayRecord tuesday;
    tuesday.day = QDate(2027, 1, 5);
    add(tuesday, Meal::Dinner, item(QStringLiteral("乳类"), QStringLiteral("牛奶,全脂"), 250.5), edible(100));
    add(tuesday, Meal::Dinner,
        item(QStringLiteral("鱼类"), QStringLiteral("鲈鱼"), 200, AmountBasis::AsBought),
        edible(std::nullopt));
    add(tuesday, Meal::Snack, item(QStringLiteral("水果类"), QStringLiteral("苹果"), 120), std::nullopt);
    // A day outside the period, and an empty day in it, are left out.
    DayRecord later;
    later.day = QDate(2027, 1, 6);
    add(later, Meal::Lunch, item(QStringLiteral("谷物类"), QStringLiteral("小米"), 80), edible(100));
    DayRecord nothing;
    nothing.day = QDate(2027, 1, 4);
    report.days = {tuesday, later, monday};
    report.reference = QStringLiteral("每日参考：营养素参考值 NRV（GB 28050-2011）");
    report.averagesNote = QStringLiteral("平均值按有记录的 2 天计算。");
    report.averages = {
        {QStringLiteral("热能"), QStringLiteral("kcal"), QStringLiteral("1850"), QStringLiteral("2000"),
         QStringLiteral("93%")},
        {QStringLiteral("蛋白质"), QStringLiteral("g"), QStringLiteral("≥ 45.5"), QStringLiteral("60"),
         QStringLiteral("≥ 76%")},
        {QStringLiteral("钠"), QStringLiteral("mg"), QStringLiteral("2300"), QStringLiteral("≤ 2000"),
         QStringLiteral("115% 超出上限")},
        {QStringLiteral("钙"), QStringLiteral("mg"), QStringLiteral("3.5"), QStringLiteral("800"),
         QStringLiteral("<1%")},
        {QStringLiteral("维生素C"), QStringLiteral("mg"), QStringLiteral("—"), QStringLiteral("100"),
         QString()},
        {QStringLiteral("胆固醇"), QStringLiteral("mg"), QStringLiteral("210"), QString(), QString()},
    };
    report.pagoda = {
        {QStringLiteral("谷类"), QStringLiteral("25"), QStringLiteral("200～300"), QStringLiteral("偏低")},
        {QStringLiteral("动物性食物"), QStringLiteral("119"), QStringLiteral("120～200"),
         QStringLiteral("偏低")},
        {QStringLiteral("奶及奶制品"), QStringLiteral("125.3"), QStringLiteral("300～500"),
         QStringLiteral("偏低")},
        {QStringLiteral("盐（由钠估算）"), QStringLiteral("5.8"), QStringLiteral("<5"),
         QStringLiteral("偏高")},
    };
    report.pagodaNote = QStringLiteral("盐由钠估算：钠（毫克）× 2.54 ÷ 1000。");
    PeriodChartData chart;
    chart.first = report.first;
    chart.values = {1700, 2000};
    chart.caption = QStringLiteral("热能");
    chart.unit = QStringLiteral("kcal");
    chart.reference = 2000;
    report.charts = {chart};
    report.date = QStringLiteral("打印日期：2027-01-07");
    report.referenceShort = QStringLiteral("每日参考：NRV");
    report.dataSource = QStringLiteral("数据来源：示例食物数据库");
    return report;
}

QStringList pdfPages(const PeriodReport& report, QString* failure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("膳食记录.pdf"));
    PlateFileError error;
    if (!report.writePdf(path, QStringLiteral("膳食记录"), &error)) {
        *failure = QStringLiteral("not written: ") + error.detail;
        return {};
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        *failure = QStringLiteral("pdftotext (poppler-utils) is needed: scripts/setup.sh installs it");
        return {};
    }
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

void PeriodReportTest::theCsvListsEveryFoodThenTheAverages()
{
    const PeriodReport report = twoDays();
    QCOMPARE(report.dayCount(), 2);
    QCOMPARE(report.recordedDays(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("膳食记录.csv"));
    PlateFileError error;
    QVERIFY(report.writeCsv(path, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QString expected =
        QStringLiteral("膳食记录 2027-01-04 至 2027-01-05（2 天，有记录 2 天）\r\n"
                       "每日参考：营养素参考值 NRV（GB 28050-2011）\r\n"
                       "平均值按有记录的 2 天计算。\r\n"
                       "\r\n"
                       "日期,餐次,食物,数量,单位,毛重/净重,可食部（克）,说明\r\n"
                       "2027-01-04,早餐,大米（谷物类）,50,g,净重,50,\r\n"
                       "2027-01-04,早餐,鸡蛋（蛋类）,1,个（50 g）,毛重,44,\r\n"
                       "2027-01-04,午餐,鸡肉（肉类）,150,g,净重,150,\r\n"
                       "2027-01-05,晚餐,\"牛奶,全脂（乳类）\",250.5,g,净重,250.5,\r\n"
                       "2027-01-05,晚餐,鲈鱼（鱼类）,200,g,毛重,,可食部分无法得知\r\n"
                       "2027-01-05,加餐,苹果（水果类）,120,g,净重,,数据库中没有\r\n"
                       "\r\n"
                       "营养素,平均标记,平均,单位,每日参考标记,每日参考,占参考标记,占参考(%),说明\r\n"
                       "热能,,1850,kcal,,2000,,93,\r\n"
                       "蛋白质,≥,45.5,g,,60,≥,76,\r\n"
                       "钠,,2300,mg,≤,2000,,115,超出上限\r\n"
                       "钙,,3.5,mg,,800,<,1,\r\n"
                       "维生素C,,,mg,,100,,,无数值\r\n"
                       "胆固醇,,210,mg,,,,,\r\n");
    QCOMPARE(QString::fromUtf8(csv.mid(3)), expected);

    // A folder that cannot be written: false, the reason given, nothing left.
    const QString nowhere = QStringLiteral("/proc/platewise/膳食记录.csv");
    QVERIFY(!report.writeCsv(nowhere, &error));
    QVERIFY(error.kind != PlateFileError::Kind::None);
    QVERIFY(!QFile::exists(nowhere));
    error = {};
    QVERIFY(
        !report.writePdf(QStringLiteral("/proc/platewise/膳食记录.pdf"), QStringLiteral("膳食记录"), &error));
    QVERIFY(error.kind != PlateFileError::Kind::None);
}

void PeriodReportTest::thePdfHoldsTheDaysTheAveragesThePagodaAndTheChart()
{
    QString failure;
    const QStringList pages = pdfPages(twoDays(), &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString text = pages.join(QLatin1Char('\n'));
    for (const char* expected : {"膳食记录",
                                 "2027-01-04 星期一",
                                 "2027-01-05 星期二",
                                 "早餐",
                                 "午餐",
                                 "晚餐",
                                 "加餐",
                                 "大米（谷物类）",
                                 "鸡蛋（蛋类）",
                                 "个（50 g）",
                                 "毛重",
                                 "44",
                                 "牛奶,全脂（乳类）",
                                 "250.5",
                                 "苹果（水果类）（数据库中没有）",
                                 "平均每日摄入",
                                 "营养素参考值 NRV（GB 28050-2011）",
                                 "平均值按有记录的 2 天计算。",
                                 "热能",
                                 "1850",
                                 "93%",
                                 "≥ 45.5",
                                 "115% 超出上限",
                                 "平衡膳食宝塔",
                                 "谷类",
                                 "200～300",
                                 "偏低",
                                 "盐（由钠估算）",
                                 "偏高",
                                 "盐由钠估算",
                                 "热能（kcal）每日摄入",
                                 "每日参考 2000 kcal"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)),
                 qPrintable(QString::fromUtf8(expected) + '\n' + text));
    // The meals in their order, the day's foods under their day.
    QVERIFY(text.indexOf(QStringLiteral("大米")) < text.indexOf(QStringLiteral("鸡肉")));
    QVERIFY(text.indexOf(QStringLiteral("2027-01-05 星期二")) > text.indexOf(QStringLiteral("鸡肉")));
    QVERIFY(text.indexOf(QStringLiteral("2027-01-05 星期二")) < text.indexOf(QStringLiteral("鲈鱼")));
    // The day after the period is not in it.
    QVERIFY(!text.contains(QStringLiteral("小米")));
    QVERIFY(!text.contains(QStringLiteral("2027-01-06")));
    for (const QString& page : pages) {
        QVERIFY2(page.contains(QStringLiteral("膳食记录 2027-01-04 至 2027-01-05（2 天，有记录 2 天）")),
                 qPrintable(page.left(300)));
        QVERIFY(page.contains(QStringLiteral("打印日期：2027-01-07")));
        QVERIFY(page.contains(QStringLiteral("数据来源：示例食物数据库")));
    }
}

void PeriodReportTest::aLongPeriodHasItsHeadAndNumberOnEveryPage()
{
    // 30 days, every other one recorded with 12 foods: the tables go on over pages.
    PeriodReport report = twoDays();
    report.last = QDate(2027, 2, 2);
    report.days.clear();
    for (int offset = 0; offset < 30; offset += 2) {
        DayRecord day;
        day.day = report.first.addDays(offset);
        for (int food = 0; food < 12; ++food)
            add(day, Meals::all[food % Meals::count],
                item(QStringLiteral("谷物类"), QStringLiteral("米%1").arg(food), 10 + food), edible(100));
        report.days << day;
    }
    QCOMPARE(report.dayCount(), 30);
    QCOMPARE(report.recordedDays(), 15);
    QString failure;
    const QStringList pages = pdfPages(report, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    for (int page = 0; page < pages.size(); ++page) {
        const QString& text = pages[page];
        QVERIFY2(text.contains(QStringLiteral("膳食记录 2027-01-04 至 2027-02-02（30 天，有记录 15 天）")),
                 qPrintable(text.left(300)));
        // pdftotext lays the footer's blanks out as it sees fit.
        QVERIFY2(QString(text).remove(QLatin1Char(' ')).contains(QStringLiteral("第%1页").arg(page + 1)),
                 qPrintable(text.right(300)));
    }
    const QString all = pages.join(QLatin1Char('\n'));
    // An unrecorded day says so on its line.
    QVERIFY(all.contains(QRegularExpression(QStringLiteral("2027-01-05 星期二\\s+未记录\n"))));
    QVERIFY(!all.contains(QRegularExpression(QStringLiteral("2027-01-04 星期一\\s+未记录"))));
    QVERIFY(all.contains(QStringLiteral("2027-02-01 星期一")));
    // The last day's last food.
    QVERIFY(all.contains(QStringLiteral("米11（谷物类）")));
}

void PeriodReportTest::aPeriodWithoutRecordsSaysSo()
{
    // Three days, the one day recorded outside them.
    PeriodReport report = twoDays();
    report.first = QDate(2027, 1, 7);
    report.last = QDate(2027, 1, 9);
    report.averages.clear();
    report.pagoda.clear();
    report.charts.clear();
    QCOMPARE(report.dayCount(), 3);
    QCOMPARE(report.recordedDays(), 0);
    QCOMPARE(QString::fromUtf8(report.toCsv().mid(3)).section(QStringLiteral("\r\n"), 4),
             QStringLiteral("日期,餐次,食物,数量,单位,毛重/净重,可食部（克）,说明\r\n"
                            "\r\n"
                            "营养素,平均标记,平均,单位,每日参考标记,每日参考,占参考标记,占参考(%),说明\r\n"));
    QString failure;
    QString text = pdfPages(report, &failure).join(QLatin1Char('\n'));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(text.contains(QStringLiteral("膳食记录 2027-01-07 至 2027-01-09（3 天，有记录 0 天）")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("这段时间没有记录。")));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("2027-01-09 星期六\\s+未记录"))));

    // No days at all: the report still writes, saying so.
    report.first = QDate();
    report.last = QDate();
    QVERIFY(QString::fromUtf8(report.toCsv()).contains(QStringLiteral("膳食记录\r\n")));
    text = pdfPages(report, &failure).join(QLatin1Char('\n'));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(text.contains(QStringLiteral("这段时间没有记录。")));
}

void PeriodReportTest::aHeadingStaysWithItsTable()
{
    // One day of more and more foods moves the averages' heading down the first page and past its foot:
    // wherever it falls, the table's header follows it on the same page.
    for (int foods = 20; foods <= 60; ++foods) {
        PeriodReport report = twoDays();
        report.days.clear();
        DayRecord day;
        day.day = report.first;
        for (int food = 0; food < foods; ++food)
            add(day, Meal::Lunch, item(QStringLiteral("谷物类"), QStringLiteral("米%1").arg(food), 10),
                edible(100));
        report.days << day;
        QString failure;
        const QStringList pages = pdfPages(report, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        for (const QString& page : pages) {
            const qsizetype heading = page.indexOf(QStringLiteral("平均每日摄入"));
            if (heading >= 0)
                QVERIFY2(page.indexOf(QStringLiteral("营养素"), heading) > heading,
                         qPrintable(QStringLiteral("%1 foods: %2").arg(foods).arg(page.right(400))));
        }
    }
}

QTEST_MAIN(PeriodReportTest)
#include "PeriodReportTest.moc"

// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/PeriodMath.h"

#include "tests/userdata/DiaryFixture.h"

#include <QTest>

using Series = QList<std::optional<double>>;
Q_DECLARE_METATYPE(std::optional<Meal>)
Q_DECLARE_METATYPE(QList<DayRecord>)
Q_DECLARE_METATYPE(Series)

/// The totals of a day and its meals, and the averages and daily series of a period, worked out by hand
/// from DiaryFixture's week.
class PeriodMathTest : public QObject
{
    Q_OBJECT

private slots:
    void dayAndMealTotals_data();
    void dayAndMealTotals();
    void periodAverages_data();
    void periodAverages();
    void dailySeries_data();
    void dailySeries();
};

namespace {

const size_t energy = size_t(Nutrients::indexOf(QStringLiteral("RiNeng")));
const size_t protein = size_t(Nutrients::indexOf(QStringLiteral("DanBZ")));

DayRecord dayOf(const QDate& date)
{
    for (const DayRecord& day : DiaryFixture::weekRecords()) {
        if (day.day == date)
            return day;
    }
    return DayRecord{date, {}, {}};
}

// A series as one line, a gap as "-": what the test compares and prints.
QString text(const Series& series)
{
    QStringList days;
    for (const std::optional<double>& value : series)
        days.append(value ? QString::number(*value) : QStringLiteral("-"));
    return days.join(QLatin1String(", "));
}

} // namespace

void PeriodMathTest::dayAndMealTotals_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<std::optional<Meal>>("meal"); // empty: the whole day
    QTest::addColumn<QString>("energy");
    QTest::addColumn<QString>("protein");
    QTest::addColumn<QString>("edibleGrams");

    // 鸡蛋 100 g as bought is 88 g edible: 528 kJ, 11 g protein; 米饭 200 g: 1000 kJ, 5 g.
    QTest::newRow("a breakfast of an egg as bought")
        << QDate(2027, 1, 4) << std::optional(Meal::Breakfast) << "528"
        << "11"
        << "88";
    QTest::newRow("a day of two meals") << QDate(2027, 1, 4) << std::optional<Meal>() << "1528"
                                        << "16"
                                        << "288";
    // 苹果 has no protein value: its meal has none, its day only a lower bound (米饭 100 g: 2.5 g).
    QTest::newRow("a meal without the value") << QDate(2027, 1, 7) << std::optional(Meal::Dinner) << "200"
                                              << "—"
                                              << "100";
    QTest::newRow("a day with a food without the value")
        << QDate(2027, 1, 7) << std::optional<Meal>() << "700"
        << "≥ 2.5"
        << "200";
    // 2 个 of 50 g as bought: 88 g edible.
    QTest::newRow("a lunch with a unit as bought")
        << QDate(2027, 1, 10) << std::optional(Meal::Lunch) << "1028"
        << "13.5"
        << "188";
}

void PeriodMathTest::dayAndMealTotals()
{
    QFETCH(QDate, day);
    QFETCH(std::optional<Meal>, meal);
    QFETCH(QString, energy);
    QFETCH(QString, protein);
    QFETCH(QString, edibleGrams);
    const DayRecord record = dayOf(day);
    const PlateTotals totals = meal ? PeriodMath::mealTotals(record, *meal) : PeriodMath::dayTotals(record);
    QCOMPARE(totals.nutrients[::energy].text(), energy);
    QCOMPARE(totals.nutrients[::protein].text(), protein);
    QCOMPARE(totals.edibleGramsText(), edibleGrams);
}

void PeriodMathTest::periodAverages_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("dayCount");
    QTest::addColumn<QList<QDate>>("recorded");
    QTest::addColumn<double>("energy");
    QTest::addColumn<QString>("energyText");
    QTest::addColumn<double>("protein");
    QTest::addColumn<QString>("proteinText");
    QTest::addColumn<QString>("edibleGrams");

    const QList<QDate> week{QDate(2027, 1, 4), QDate(2027, 1, 5), QDate(2027, 1, 7), QDate(2027, 1, 8),
                            QDate(2027, 1, 10)};
    // Day totals: 1528, 750, 700, 300, 1028 kJ (4306 / 5); 16, 3.75, ≥ 2.5, 6.25, 13.5 g protein (42 / 5);
    // 288, 150, 200, 50, 188 g edible (876 / 5).
    QTest::newRow("a week, two days unrecorded")
        << QDate(2027, 1, 4) << QDate(2027, 1, 10) << 7 << week << 861.2 << "861" << 8.4 << "≥ 8.4"
        << "175.2";
    QTest::newRow("a month around the week: the averages of its five recorded days")
        << QDate(2026, 12, 20) << QDate(2027, 1, 19) << 31 << week << 861.2 << "861" << 8.4 << "≥ 8.4"
        << "175.2";
    // 750 and 700 kJ; 3.75 and ≥ 2.5 g; 150 and 200 g.
    QTest::newRow("days outside the period left out")
        << QDate(2027, 1, 5) << QDate(2027, 1, 7) << 3 << QList<QDate>{QDate(2027, 1, 5), QDate(2027, 1, 7)}
        << 725.0 << "725" << 3.125 << "≥ 3.1"
        << "175";
    QTest::newRow("no recorded day: no value, not 0")
        << QDate(2027, 1, 9) << QDate(2027, 1, 9) << 1 << QList<QDate>{} << 0.0 << "—" << 0.0 << "—"
        << "0";
}

void PeriodMathTest::periodAverages()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, dayCount);
    QFETCH(QList<QDate>, recorded);
    QFETCH(double, energy);
    QFETCH(QString, energyText);
    QFETCH(double, protein);
    QFETCH(QString, proteinText);
    QFETCH(QString, edibleGrams);
    const PeriodSummary summary = PeriodMath::summarize(DiaryFixture::weekRecords(), from, to);
    QCOMPARE(summary.from, from);
    QCOMPARE(summary.to, to);
    QCOMPARE(summary.dayCount, dayCount);
    QCOMPARE(summary.recordedDays, recorded);
    QCOMPARE(summary.average.nutrients[::energy].value, energy);
    QCOMPARE(summary.average.nutrients[::energy].text(), energyText);
    QCOMPARE(summary.average.nutrients[::protein].value, protein);
    QCOMPARE(summary.average.nutrients[::protein].text(), proteinText);
    QCOMPARE(summary.average.nutrients[::protein].isLowerBound(),
             proteinText.startsWith(QStringLiteral("≥")));
    QCOMPARE(summary.average.edibleGramsText(), edibleGrams);
    // Every other nutrient: the fixture's foods hold none of it.
    QCOMPARE(summary.average.nutrients[size_t(Nutrients::indexOf(QStringLiteral("Tie")))].text(),
             QStringLiteral("—"));
}

void PeriodMathTest::dailySeries_data()
{
    QTest::addColumn<QList<DayRecord>>("recorded");
    QTest::addColumn<QString>("column");
    QTest::addColumn<Series>("expected");

    const QList<DayRecord> week = DiaryFixture::weekRecords();
    QTest::newRow("energy, gaps on the two days unrecorded")
        << week << "RiNeng" << Series{1528.0, 750.0, std::nullopt, 700.0, 300.0, std::nullopt, 1028.0};
    QTest::newRow("protein, a lower bound drawn as it is")
        << week << "DanBZ" << Series{16.0, 3.75, std::nullopt, 2.5, 6.25, std::nullopt, 13.5};
    QTest::newRow("a nutrient no program knows: every day a gap")
        << week << "NoSuchColumn" << Series(7, std::nullopt);
    QTest::newRow("no day recorded") << QList<DayRecord>{} << "RiNeng" << Series(7, std::nullopt);
    DayRecord apple{QDate(2027, 1, 6), {}, {}};
    apple.meals[size_t(Meal::Snack)] = {DiaryFixture::row("水果类", "苹果", 150)};
    apple.values[size_t(Meal::Snack)] = {DiaryFixture::Catalogue().values(apple.meals[3][0].food())};
    QTest::newRow("a day of foods without the value is a gap too")
        << QList<DayRecord>{apple} << "DanBZ"
        << Series{std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt, std::nullopt};
    QTest::newRow("the same day's energy")
        << QList<DayRecord>{apple} << "RiNeng"
        << Series{std::nullopt, std::nullopt, 300.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
}

void PeriodMathTest::dailySeries()
{
    QFETCH(QList<DayRecord>, recorded);
    QFETCH(QString, column);
    QFETCH(Series, expected);
    QCOMPARE(text(PeriodMath::dailySeries(recorded, QDate(2027, 1, 4), QDate(2027, 1, 10), column)),
             text(expected));
}

QTEST_GUILESS_MAIN(PeriodMathTest)
#include "PeriodMathTest.moc"

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/Comparison.h"

#include "food/Nutrients.h"

#include <QTest>

Q_DECLARE_METATYPE(ComparisonBasis)
Q_DECLARE_METATYPE(ComparedValue::Gap)
Q_DECLARE_METATYPE(QList<ComparedValue>)
Q_DECLARE_METATYPE(std::optional<ReferenceDirection>)

/// The comparison's values per basis, its best values and its shares, without a window or a database.
class ComparisonTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreEveryNutrientWithEnergyTwice();
    void values_data();
    void values();
    void directions_data();
    void directions();
    void best_data();
    void best();
    void sharesOfTheChosenReference();
};

namespace {

size_t nutrientIndex(const char* column)
{
    const auto nutrients = Nutrients::all();
    for (size_t i = 0; i < nutrients.size(); ++i) {
        if (QLatin1String(nutrients[i].column) == QLatin1String(column))
            return i;
    }
    return nutrients.size();
}

ComparedFood food(const char* name, std::initializer_list<std::pair<const char*, const char*>> values,
                  double grams = 100)
{
    ComparedFood result;
    result.category = QStringLiteral("测试类");
    result.name = QString::fromUtf8(name);
    result.grams = grams;
    for (const auto& [column, text] : values)
        result.values.texts[nutrientIndex(column)] = QString::fromUtf8(text);
    return result;
}

// Four foods as a food table might hold them: 黄油 has no energy value, 矿泉水 0 kJ; none has fibre.
ComparedFood rice(double grams = 100)
{
    return food("米饭",
                {{"RiNeng", "485"}, {"DanBZ", "2.6"}, {"ZhiF", "0.3"}, {"Na", "2.5"}, {"XuiF", "70.9"}},
                grams);
}
ComparedFood egg(double grams = 100)
{
    return food("鸡蛋", {{"RiNeng", "602"}, {"DanBZ", "13.1"}, {"ZhiF", "8.6"}, {"Na", "131.5"}}, grams);
}
ComparedFood butter()
{
    return food("黄油", {{"DanBZ", "1.4"}, {"ZhiF", "98"}});
}
ComparedFood water()
{
    return food("矿泉水", {{"RiNeng", "0"}, {"Na", "3"}});
}

ComparisonRow row(const char* column, bool kilocalories = false)
{
    return {nutrientIndex(column), kilocalories};
}

ComparedValue number(double value, int decimals)
{
    return {value, decimals, ComparedValue::Gap::None};
}

ComparedValue blank()
{
    return {0, 0, ComparedValue::Gap::NoValue};
}

} // namespace

void ComparisonTest::rowsAreEveryNutrientWithEnergyTwice()
{
    const auto columns = [](const QList<ComparisonRow>& rows) {
        QStringList listed;
        for (const ComparisonRow& row : rows)
            listed << Comparison::column(row) + (row.kilocalories ? QStringLiteral(" kcal") : QString());
        return listed;
    };
    // A table with every nutrient: the label's seven first, energy twice, then the rest in order.
    const QStringList every = columns(Comparison::rows({rice()}));
    QCOMPARE(every.size(), 36);
    QCOMPARE(every.mid(0, 10), QStringList({"RiNeng", "RiNeng kcal", "DanBZ", "ZhiF", "BaoHZF", "TangL",
                                            "ZongT", "Na", "WeiE", "XuiF"}));
    QCOMPARE(every.last(), QStringLiteral("WeiK1"));
    // Tables made before the further nutrients: the main window's 24 as before, the label's first.
    ComparedFood older = egg();
    older.values.missingColumns.set();
    const QStringList main = columns(Comparison::rows({older}));
    QCOMPARE(main, QStringList({"RiNeng", "RiNeng kcal", "DanBZ", "ZhiF",  "TangL",   "Na",    "WeiE",
                                "XuiF",   "DanGC",       "Jia",   "Gai",   "QiangWS", "Mei",   "HuLBS",
                                "Tie",    "VA",          "Meng",  "ShiHC", "Xing",    "WeiB1", "Tong",
                                "WeiB2",  "Ling",        "WeiPP", "Xi"}));
    QCOMPARE(columns(Comparison::rows({})), main);
    // One food with them is enough for their rows.
    QCOMPARE(columns(Comparison::rows({older, rice()})), every);
}

void ComparisonTest::values_data()
{
    QTest::addColumn<ComparedFood>("food");
    QTest::addColumn<ComparisonRow>("row");
    QTest::addColumn<ComparisonBasis>("basis");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ComparedValue::Gap>("gap");

    using B = ComparisonBasis;
    using G = ComparedValue::Gap;
    QTest::newRow("per 100 g: the stored value")
        << rice() << row("DanBZ") << B::Per100Grams << "2.6" << G::None;
    // 485 / 4.184 = 115.92, at the stored value's 0 decimals.
    QTest::newRow("per 100 g: energy in kcal")
        << rice() << row("RiNeng", true) << B::Per100Grams << "116" << G::None;
    // 2.6 x 150 / 100 = 3.9.
    QTest::newRow("per amount: 150 g") << rice(150) << row("DanBZ") << B::PerAmount << "3.9" << G::None;
    // 602 x 0.55 / 4.184 = 79.13.
    QTest::newRow("per amount: 55 g, energy in kcal")
        << egg(55) << row("RiNeng", true) << B::PerAmount << "79" << G::None;
    QTest::newRow("per amount is not per 100 g")
        << egg(55) << row("DanBZ") << B::Per100Grams << "13.1" << G::None;
    // 2.6 x 100 / (485 / 4.184) = 2.243; 13.1 x 418.4 / 602 = 9.105; 131.5 x 418.4 / 602 = 91.39.
    QTest::newRow("per 100 kcal: rice's protein")
        << rice() << row("DanBZ") << B::Per100Kilocalories << "2.2" << G::None;
    QTest::newRow("per 100 kcal: egg's protein")
        << egg() << row("DanBZ") << B::Per100Kilocalories << "9.1" << G::None;
    QTest::newRow("per 100 kcal: egg's sodium")
        << egg() << row("Na") << B::Per100Kilocalories << "91.4" << G::None;
    QTest::newRow("per 100 kcal: the amount does not count")
        << egg(55) << row("Na") << B::Per100Kilocalories << "91.4" << G::None;
    QTest::newRow("per 100 kcal: energy in kJ is 418.4")
        << egg() << row("RiNeng") << B::Per100Kilocalories << "418" << G::None;
    QTest::newRow("per 100 kcal: energy in kcal is 100")
        << egg() << row("RiNeng", true) << B::Per100Kilocalories << "100" << G::None;
    QTest::newRow("a blank is no value, not 0")
        << egg() << row("XuiF") << B::Per100Grams << "—" << G::NoValue;
    QTest::newRow("a blank per amount") << egg(55) << row("QiangWS") << B::PerAmount << "—" << G::NoValue;
    QTest::newRow("without energy: per 100 g shown")
        << butter() << row("DanBZ") << B::Per100Grams << "1.4" << G::None;
    QTest::newRow("without energy: nothing per 100 kcal")
        << butter() << row("DanBZ") << B::Per100Kilocalories << "—" << G::NoEnergy;
    QTest::newRow("zero energy: nothing per 100 kcal")
        << water() << row("Na") << B::Per100Kilocalories << "—" << G::ZeroEnergy;
    QTest::newRow("zero energy: per 100 g shown") << water() << row("Na") << B::Per100Grams << "3" << G::None;
}

void ComparisonTest::values()
{
    QFETCH(ComparedFood, food);
    QFETCH(ComparisonRow, row);
    QFETCH(ComparisonBasis, basis);
    QFETCH(QString, text);
    QFETCH(ComparedValue::Gap, gap);
    const ComparedValue value = Comparison::value(food, row, basis);
    QCOMPARE(value.text(), text);
    QCOMPARE(value.gap, gap);
}

void ComparisonTest::directions_data()
{
    QTest::addColumn<ComparisonRow>("row");
    QTest::addColumn<ComparisonBasis>("basis");
    QTest::addColumn<std::optional<ReferenceDirection>>("direction");
    const std::optional<ReferenceDirection> target = ReferenceDirection::Target;
    const std::optional<ReferenceDirection> limit = ReferenceDirection::Limit;
    const std::optional<ReferenceDirection> none;
    QTest::newRow("protein is a target") << row("DanBZ") << ComparisonBasis::Per100Grams << target;
    QTest::newRow("fat is a limit") << row("ZhiF") << ComparisonBasis::PerAmount << limit;
    QTest::newRow("cholesterol is a limit") << row("DanGC") << ComparisonBasis::Per100Grams << limit;
    QTest::newRow("sodium is a limit") << row("Na") << ComparisonBasis::Per100Kilocalories << limit;
    QTest::newRow("water has no reference") << row("XuiF") << ComparisonBasis::Per100Grams << none;
    QTest::newRow("carotene has no reference") << row("HuLBS") << ComparisonBasis::Per100Grams << none;
    QTest::newRow("energy per 100 g is a target")
        << row("RiNeng", true) << ComparisonBasis::Per100Grams << target;
    QTest::newRow("energy per 100 kcal is the basis")
        << row("RiNeng") << ComparisonBasis::Per100Kilocalories << none;
}

void ComparisonTest::directions()
{
    QFETCH(ComparisonRow, row);
    QFETCH(ComparisonBasis, basis);
    QFETCH(std::optional<ReferenceDirection>, direction);
    QCOMPARE(Comparison::direction(row, basis), direction);
}

void ComparisonTest::best_data()
{
    QTest::addColumn<QList<ComparedValue>>("values");
    QTest::addColumn<std::optional<ReferenceDirection>>("direction");
    QTest::addColumn<QList<bool>>("best");
    const std::optional<ReferenceDirection> target = ReferenceDirection::Target;
    const std::optional<ReferenceDirection> limit = ReferenceDirection::Limit;
    QTest::newRow("a target: the most")
        << QList{number(2.6, 1), number(13.1, 1)} << target << QList{false, true};
    QTest::newRow("a limit: the least")
        << QList{number(0.3, 1), number(8.6, 1)} << limit << QList{true, false};
    QTest::newRow("a tie: every tied food")
        << QList{number(13.1, 1), number(2.6, 1), number(13.1, 1)} << target << QList{true, false, true};
    QTest::newRow("a tie as shown: 2.243 and 2.2 at one decimal")
        << QList{number(2.243, 1), number(2.2, 1), number(1.5, 1)} << target << QList{true, true, false};
    QTest::newRow("a blank is never the least")
        << QList{blank(), number(0.3, 1), number(8.6, 1)} << limit << QList{false, true, false};
    QTest::newRow("0 is a value: the least")
        << QList{number(0, 0), number(0.3, 1)} << limit << QList{true, false};
    QTest::newRow("one value: no mark") << QList{blank(), number(5, 0)} << target << QList{false, false};
    QTest::newRow("no value: no mark") << QList{blank(), blank()} << limit << QList{false, false};
    QTest::newRow("no direction: no mark")
        << QList{number(1, 0), number(2, 0)} << std::optional<ReferenceDirection>() << QList{false, false};
}

void ComparisonTest::best()
{
    QFETCH(QList<ComparedValue>, values);
    QFETCH(std::optional<ReferenceDirection>, direction);
    QFETCH(QList<bool>, best);
    QCOMPARE(Comparison::best(values, direction), best);
}

void ComparisonTest::sharesOfTheChosenReference()
{
    DailyTargets targets;
    const QList<ComparedFood> foods{rice(), butter()};
    const QList<ComparisonShares> nrv =
        Comparison::shares(foods, ComparisonBasis::Per100Grams, targets, DailyReference::Nrv);
    // NRV sets no amount for water, carotene, retinol, trans fat, the fatty acids and sugar: 28 of the 35
    // nutrients, energy once.
    QCOMPARE(nrv.size(), 28);
    QCOMPARE(nrv[0].nutrient, nutrientIndex("RiNeng"));
    // 485 / 8400 = 5.77 %; 黄油 has no energy.
    QCOMPARE(nrv[0].percents.size(), 2);
    QVERIFY(qAbs(*nrv[0].percents[0] - 5.7738) < 1e-3);
    QVERIFY(!nrv[0].percents[1]);
    const auto sharesOf = [](const QList<ComparisonShares>& shares, const char* column) {
        for (const ComparisonShares& entry : shares) {
            if (entry.nutrient == nutrientIndex(column))
                return entry;
        }
        return ComparisonShares{};
    };
    // Protein 2.6 / 60 = 4.33 %, 1.4 / 60 = 2.33 %; fat 0.3 / 60 = 0.5 %, a limit.
    const ComparisonShares protein = sharesOf(nrv, "DanBZ");
    QVERIFY(qAbs(*protein.percents[0] - 4.3333) < 1e-3);
    QVERIFY(qAbs(*protein.percents[1] - 2.3333) < 1e-3);
    QVERIFY(!protein.limit);
    const ComparisonShares fat = sharesOf(nrv, "ZhiF");
    QVERIFY(fat.limit);
    QVERIFY(qAbs(*fat.percents[0] - 0.5) < 1e-9);
    QVERIFY(qAbs(*fat.percents[1] - 163.3333) < 1e-3);
    // The adult man's DRIs set nothing for fat, carbohydrate and cholesterol.
    QCOMPARE(Comparison::shares(foods, ComparisonBasis::Per100Grams, targets, DailyReference::AdultMan18To29)
                 .size(),
             18);
    // Own targets: protein 80 g; 150 g of rice per amount, 3.9 / 80 = 4.875 %.
    targets.setOwn(QStringLiteral("DanBZ"), 80);
    const QList<ComparisonShares> own =
        Comparison::shares({rice(150)}, ComparisonBasis::PerAmount, targets, DailyReference::Own);
    QVERIFY(qAbs(*sharesOf(own, "DanBZ").percents[0] - 4.875) < 1e-9);
}

QTEST_GUILESS_MAIN(ComparisonTest)
#include "ComparisonTest.moc"

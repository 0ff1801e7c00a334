// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/Nutrients.h"

#include "plate/DailyReferences.h"

#include <QTest>

/// The nutrient catalogue: the main window's nutrients as they were, the further ones after them, the
/// label's order.
class NutrientsTest : public QObject
{
    Q_OBJECT

private slots:
    void theMainWindowKeepsItsNutrientsAndCaptions();
    void theFurtherNutrientsFollowWithTheirUnits();
    void theLabelsCoreNutrientsComeFirst();
    void aColumnIsFoundInEitherSpelling_data();
    void aColumnIsFoundInEitherSpelling();
    void theRankingChooserKnowsOnlyTheMainWindowsNames();
    void limitsAreLimits();
};

namespace {

QStringList columnsOf(std::span<const Nutrient> nutrients)
{
    QStringList columns;
    for (const Nutrient& nutrient : nutrients)
        columns << QString::fromLatin1(nutrient.column);
    return columns;
}

} // namespace

void NutrientsTest::theMainWindowKeepsItsNutrientsAndCaptions()
{
    QCOMPARE(columnsOf(Nutrients::mainWindow()),
             QStringList({"RiNeng", "WeiE", "XuiF",    "DanGC", "DanBZ", "Jia",  "ZhiF",  "Na",
                          "TangL",  "Gai",  "QiangWS", "Mei",   "HuLBS", "Tie",  "VA",    "Meng",
                          "ShiHC",  "Xing", "WeiB1",   "Tong",  "WeiB2", "Ling", "WeiPP", "Xi"}));
    QStringList captions;
    for (const Nutrient& nutrient : Nutrients::mainWindow())
        captions << QString::fromUtf8(nutrient.caption) + QLatin1Char('/') + QString::fromUtf8(nutrient.unit);
    QCOMPARE(captions.join(u' '),
             QStringLiteral("热能/Kj 维生素E/mg 水份/g 胆固醇/mg 蛋白质/g 钾/mg 脂肪/g 钠/mg 糖类/g 钙/mg "
                            "纤维素/g 镁/mg 胡萝卜素/ug 铁/mg VA当量/ug 锰/mg 视黄醇当量/ug 锌/mg "
                            "维生素B1/mg 铜/mg 维生素B2/mg 磷/mg 维生素PP/mg 硒/mg"));
    for (const Nutrient& nutrient : Nutrients::mainWindow())
        QVERIFY(nutrient.mainWindow);
}

void NutrientsTest::theFurtherNutrientsFollowWithTheirUnits()
{
    QStringList further;
    for (const Nutrient& nutrient : Nutrients::all().subspan(Nutrients::mainWindow().size())) {
        QVERIFY(!nutrient.mainWindow);
        further << QString::fromLatin1(nutrient.column) + QLatin1Char(' ') +
                       QString::fromUtf8(nutrient.unitSymbol);
    }
    QCOMPARE(further, QStringList({"BaoHZF g", "FanSZF mg", "DanBBH mg", "DuoBBH mg", "ZongT g", "WeiC mg",
                                   "WeiB6 mg", "WeiB12 µg", "YeS µg", "WeiD µg", "WeiK1 µg"}));
}

void NutrientsTest::theLabelsCoreNutrientsComeFirst()
{
    QStringList ordered;
    for (const size_t index : Nutrients::labelOrder())
        ordered << QString::fromLatin1(Nutrients::all()[index].column);
    QCOMPARE(ordered.mid(0, 9),
             QStringList({"RiNeng", "DanBZ", "ZhiF", "BaoHZF", "TangL", "ZongT", "Na", "WeiE", "XuiF"}));
    QCOMPARE(ordered.last(), QStringLiteral("WeiK1"));
    QStringList sorted = ordered;
    sorted.sort();
    QStringList every = columnsOf(Nutrients::all());
    every.sort();
    QCOMPARE(sorted, every);
}

void NutrientsTest::aColumnIsFoundInEitherSpelling_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("index");
    QTest::newRow("the details spelling of water") << "XuiF" << 2;
    QTest::newRow("the ranking spelling of water") << "ShuiF" << 2;
    QTest::newRow("fibre as the ranking spells it, in other case") << "weiss" << 10;
    QTest::newRow("vitamin C") << "WeiC" << 29;
    QTest::newRow("no nutrient") << "Name" << -1;
}

void NutrientsTest::aColumnIsFoundInEitherSpelling()
{
    QFETCH(QString, column);
    QFETCH(int, index);
    QCOMPARE(Nutrients::indexOf(column), index);
}

void NutrientsTest::theRankingChooserKnowsOnlyTheMainWindowsNames()
{
    QVERIFY(Nutrients::byRankingName(QStringLiteral("钙")));
    QVERIFY(!Nutrients::byRankingName(QStringLiteral("维生素C")));
    QVERIFY(!Nutrients::byRankingName(QStringLiteral("饱和脂肪")));
}

void NutrientsTest::limitsAreLimits()
{
    for (const char* column : {"ZhiF", "BaoHZF", "FanSZF", "ZongT", "DanGC", "Na"})
        QCOMPARE(DailyReferences::direction(QLatin1String(column)), ReferenceDirection::Limit);
    for (const char* column : {"DanBZ", "WeiC", "YeS", "QiangWS", "WeiSS"})
        QCOMPARE(DailyReferences::direction(QLatin1String(column)), ReferenceDirection::Target);
}

QTEST_GUILESS_MAIN(NutrientsTest)
#include "NutrientsTest.moc"

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/Nutrients.h"
#include "plate/DailyReferences.h"
#include "plate/DailyTargets.h"
#include "plate/FoodHistory.h"
#include "plate/FoodUnits.h"
#include "plate/PlateFile.h"
#include "plate/PlateTotals.h"
#include "plate/UserFile.h"
#include "tests/plate/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using Expected = QMap<QString, QString>;
Q_DECLARE_METATYPE(Plate)
Q_DECLARE_METATYPE(PlateFileError::Kind)

/// The plate's sums, references and file, without a window or a database.
class PlateTest : public QObject
{
    Q_OBJECT

private slots:
    void totals_data();
    void totals();
    void aBlankValueMakesALowerBound();
    void aMissingFoodMakesEveryTotalALowerBound();
    void asBoughtWithoutAnEdiblePortionIsALowerBound();
    void kilocalories();
    void references_data();
    void references();
    void limits();
    void theLabelOf2025_data();
    void theLabelOf2025();
    void energyShares_data();
    void energyShares();
    void roundTrip();
    void damagedFiles_data();
    void damagedFiles();
    void tenThousandFoodsLoad();
    void saveIsAtomicAndLoadReadsItBack();
    void aSaveThatFailsLeavesTheOldFileWhole();
    void unitsAreRead_data();
    void unitsAreRead();
    void unitRefusalsSayWhy_data();
    void unitRefusalsSayWhy();
    void roundingIsDecimal_data();
    void roundingIsDecimal();
    void aHalfInATotalRoundsUp();
    void sodiumIsAnAdequateIntakeInTheDris();
    void unitsAreRemembered();
    void targetsAreKept();
    void damagedTargets_data();
    void damagedTargets();
    void historyKeepsFiftyRecentFoods();
    void damagedHistory_data();
    void damagedHistory();
};

namespace {

int column(const char* name)
{
    const auto nutrients = Nutrients::all();
    for (size_t i = 0; i < nutrients.size(); ++i) {
        if (QLatin1String(nutrients[i].column) == QLatin1String(name))
            return int(i);
    }
    return -1;
}

FoodValues food(std::optional<double> ediblePercent,
                std::initializer_list<std::pair<const char*, const char*>> values)
{
    FoodValues result;
    result.ediblePercent = ediblePercent;
    for (const auto& [name, text] : values)
        result.texts[size_t(column(name))] = QString::fromUtf8(text);
    return result;
}

// Three foods as a database would give them; 带鱼 has no carbohydrate value.
std::optional<FoodValues> lookUp(const PlateItem& item)
{
    if (item.name == QStringLiteral("米饭"))
        return food(100,
                    {{"RiNeng", "485"}, {"DanBZ", "2.6"}, {"ZhiF", "0.3"}, {"Na", "2.5"}, {"TangL", "25.9"}});
    if (item.name == QStringLiteral("鸡蛋"))
        return food(88, {{"RiNeng", "602"},
                         {"DanBZ", "13.1"},
                         {"ZhiF", "8.6"},
                         {"DanGC", "648"},
                         {"Na", "131.5"},
                         {"TangL", "2.8"}});
    if (item.name == QStringLiteral("带鱼"))
        return food(
            76, {{"RiNeng", "531"}, {"DanBZ", "17.7"}, {"ZhiF", "4.9"}, {"DanGC", "76"}, {"Na", "150.1"}});
    if (item.name == QStringLiteral("野菜"))
        return food(std::nullopt, {{"RiNeng", "100"}, {"DanBZ", "2"}});
    return std::nullopt;
}

QList<std::optional<FoodValues>> lookUpAll(const Plate& plate)
{
    QList<std::optional<FoodValues>> foods;
    for (const PlateItem& item : plate)
        foods << lookUp(item);
    return foods;
}

PlateItem item(const char* category, const char* name, double amount, AmountBasis basis = AmountBasis::Edible)
{
    PlateItem result;
    result.category = QString::fromUtf8(category);
    result.name = QString::fromUtf8(name);
    result.amount = amount;
    result.basis = basis;
    return result;
}

PlateItem inUnits(PlateItem item, const char* unit, double unitGrams)
{
    item.unit = QString::fromUtf8(unit);
    item.unitGrams = unitGrams;
    return item;
}

constexpr auto AsBought = AmountBasis::AsBought;

} // namespace

Q_DECLARE_METATYPE(FoodUnits::Refusal)

void PlateTest::totals_data()
{
    QTest::addColumn<Plate>("plate");
    QTest::addColumn<QString>("edibleGrams");
    QTest::addColumn<Expected>("expected");

    QTest::newRow("100 g edible reads as the details panel")
        << Plate{item("谷物类", "米饭", 100)} << QStringLiteral("100")
        << Expected{{"RiNeng", "485"}, {"DanBZ", "2.6"}, {"ZhiF", "0.3"}, {"Na", "2.5"}};
    // 485 x 1.2 = 582; 2.6 x 1.2 = 3.12 shown with the stored value's one decimal.
    QTest::newRow("120 g edible") << Plate{item("谷物类", "米饭", 120)} << QStringLiteral("120")
                                  << Expected{{"RiNeng", "582"}, {"DanBZ", "3.1"}, {"Na", "3"}};
    // 120 g as bought at 88 % edible = 105.6 g: 602 x 1.056 = 635.712; 13.1 x 1.056 = 13.8336;
    // 648 x 1.056 = 684.288; 131.5 x 1.056 = 138.864.
    QTest::newRow("120 g eggs as bought, 88 % edible")
        << Plate{item("蛋类", "鸡蛋", 120, AsBought)} << QStringLiteral("105.6")
        << Expected{{"RiNeng", "636"}, {"DanBZ", "13.8"}, {"DanGC", "684"}, {"Na", "138.9"}};
    // 200 g rice + 60 g egg: 970 + 361.2; 5.2 + 7.86; 0.6 + 5.16; 5 + 78.9; 51.8 + 1.68.
    QTest::newRow("two foods add up")
        << Plate{item("谷物类", "米饭", 200), item("蛋类", "鸡蛋", 60)} << QStringLiteral("260")
        << Expected{
               {"RiNeng", "1331"}, {"DanBZ", "13.1"}, {"ZhiF", "5.8"}, {"Na", "83.9"}, {"TangL", "53.5"}};
    // 2 个 of 50 g as bought = 100 g, 88 g edible: 602 x 0.88 = 529.76; 13.1 x 0.88 = 11.528;
    // 648 x 0.88 = 570.24, shown without decimals as the stored 648 has none.
    QTest::newRow("two eggs of 50 g as bought")
        << Plate{inUnits(item("蛋类", "鸡蛋", 2, AsBought), "个", 50)} << QStringLiteral("88")
        << Expected{{"RiNeng", "530"}, {"DanBZ", "11.5"}, {"DanGC", "570"}};
    QTest::newRow("an empty plate") << Plate{} << QStringLiteral("0")
                                    << Expected{{"RiNeng", "0"}, {"DanBZ", "0"}};
    // 0.3 x 0.5 = 0.15: one decimal shows 0.1 or 0.2 by the binary value; 0.5 g of rice gives 0.0015.
    QTest::newRow("a crumb rounds to zero") << Plate{item("谷物类", "米饭", 0.5)} << QStringLiteral("0.5")
                                            << Expected{{"ZhiF", "0"}, {"RiNeng", "2"}};
}

void PlateTest::totals()
{
    QFETCH(Plate, plate);
    QFETCH(QString, edibleGrams);
    QFETCH(Expected, expected);
    const PlateTotals totals = PlateMath::totals(plate, lookUpAll(plate));
    QCOMPARE(PlateMath::formatNumber(totals.edibleGrams, 2), edibleGrams);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const NutrientTotal& total = totals.nutrients[size_t(column(qPrintable(it.key())))];
        QVERIFY2(total.text() == it.value(), qPrintable(it.key() + QStringLiteral(": ") + total.text() +
                                                        QStringLiteral(" not ") + it.value()));
    }
}

void PlateTest::aBlankValueMakesALowerBound()
{
    // 100 g rice and 100 g hairtail as bought (76 g edible): the fish has no carbohydrate value.
    const Plate plate{item("谷物类", "米饭", 100), item("鱼类", "带鱼", 100, AsBought)};
    const PlateTotals totals = PlateMath::totals(plate, lookUpAll(plate));
    const NutrientTotal& carbohydrate = totals.nutrients[size_t(column("TangL"))];
    QVERIFY(carbohydrate.isLowerBound());
    QCOMPARE(carbohydrate.text(), QStringLiteral("≥ 25.9"));
    QCOMPARE(carbohydrate.foodsWithoutValue, QStringList{QStringLiteral("带鱼（鱼类）")});
    // Both have energy: 485 + 531 x 0.76 = 888.56.
    const NutrientTotal& energy = totals.nutrients[size_t(column("RiNeng"))];
    QVERIFY(!energy.isLowerBound());
    QCOMPARE(energy.text(), QStringLiteral("889"));
    // Neither has selenium: there is no total, not a total of at least 0.
    QVERIFY(totals.nutrients[size_t(column("Xi"))].hasNoValue());
    QCOMPARE(totals.nutrients[size_t(column("Xi"))].text(), QStringLiteral("—"));
    QCOMPARE(totals.nutrients[size_t(column("Xi"))].number(), QString());
}

void PlateTest::aMissingFoodMakesEveryTotalALowerBound()
{
    const Plate plate{item("谷物类", "米饭", 100), item("谷物类", "黑米", 100)};
    const PlateTotals totals = PlateMath::totals(plate, lookUpAll(plate));
    for (const NutrientTotal& total : totals.nutrients)
        QCOMPARE(total.foodsWithoutValue.contains(QStringLiteral("黑米（谷物类）")), true);
    QCOMPARE(totals.nutrients[size_t(column("RiNeng"))].text(), QStringLiteral("≥ 485"));
    QCOMPARE(PlateMath::formatNumber(totals.edibleGrams, 1), QStringLiteral("100"));
}

void PlateTest::asBoughtWithoutAnEdiblePortionIsALowerBound()
{
    const Plate asBought{item("蔬菜类", "野菜", 200, AsBought)};
    QCOMPARE(PlateMath::totals(asBought, lookUpAll(asBought)).nutrients[size_t(column("DanBZ"))].text(),
             QStringLiteral("—"));
    // Its edible weight is not known either: the plate's edible grams are a lower bound.
    const Plate withRice{item("谷物类", "米饭", 150), item("蔬菜类", "野菜", 200, AsBought)};
    const PlateTotals both = PlateMath::totals(withRice, lookUpAll(withRice));
    QCOMPARE(both.edibleGramsText(), QStringLiteral("≥ 150"));
    QCOMPARE(both.foodsWithoutEdibleWeight, QStringList{QStringLiteral("野菜（蔬菜类）")});
    const Plate edible{item("蔬菜类", "野菜", 200)};
    QCOMPARE(PlateMath::totals(edible, lookUpAll(edible)).nutrients[size_t(column("DanBZ"))].text(),
             QStringLiteral("4"));
}

void PlateTest::kilocalories()
{
    QCOMPARE(PlateMath::formatNumber(PlateMath::kilocalories(4184), 0), QStringLiteral("1000"));
    // 888.56 kJ / 4.184 = 212.37 kcal.
    QCOMPARE(PlateMath::formatNumber(PlateMath::kilocalories(888.56), 1), QStringLiteral("212.4"));
}

void PlateTest::references_data()
{
    QTest::addColumn<DailyReference>("reference");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("share");

    QTest::newRow("NRV protein 30 of 60 g") << DailyReference::Nrv << "DanBZ" << 30.0 << "50";
    QTest::newRow("NRV energy 2100 of 8400 kJ") << DailyReference::Nrv << "RiNeng" << 2100.0 << "25";
    QTest::newRow("NRV fibre as the ranking spells it") << DailyReference::Nrv << "WeiSS" << 5.0 << "20";
    QTest::newRow("NRV selenium 25 of 50 µg") << DailyReference::Nrv << "Xi" << 25.0 << "50";
    QTest::newRow("NRV has no water") << DailyReference::Nrv << "XuiF" << 300.0 << "";
    QTest::newRow("man iron 6 of 12 mg") << DailyReference::AdultMan18To29 << "Tie" << 6.0 << "50";
    QTest::newRow("woman iron 6 of 20 mg") << DailyReference::AdultWoman18To29 << "Tie" << 6.0 << "30";
    QTest::newRow("woman energy 3765 of 7530 kJ")
        << DailyReference::AdultWoman18To29 << "RiNeng" << 3765.0 << "50";
    QTest::newRow("man zinc 25 of 12.5 mg") << DailyReference::AdultMan18To29 << "Xing" << 25.0 << "200";
    QTest::newRow("DRIs set no fat") << DailyReference::AdultMan18To29 << "ZhiF" << 30.0 << "";
    QTest::newRow("DRIs sodium 3000 of 1500 mg")
        << DailyReference::AdultWoman18To29 << "Na" << 3000.0 << "200";
    QTest::newRow("own protein 20 of 80 g") << DailyReference::Own << "DanBZ" << 20.0 << "25";
    QTest::newRow("own fibre set as WeiSS, read as QiangWS")
        << DailyReference::Own << "QiangWS" << 15.0 << "50";
    QTest::newRow("own iron not set: the NRV's 15 mg") << DailyReference::Own << "Tie" << 6.0 << "40";
    QTest::newRow("own water: no reference") << DailyReference::Own << "XuiF" << 300.0 << "";
}

void PlateTest::references()
{
    QFETCH(DailyReference, reference);
    QFETCH(QString, column);
    QFETCH(double, total);
    QFETCH(QString, share);
    DailyTargets targets;
    targets.setOwn(QStringLiteral("DanBZ"), 80);
    targets.setOwn(QStringLiteral("WeiSS"), 30);
    const std::optional<double> daily = targets.amount(reference, column);
    QCOMPARE(daily ? PlateMath::formatNumber(total / *daily * 100, 0) : QString(), share);
}

void PlateTest::limits()
{
    for (const char* limit : {"ZhiF", "DanGC", "Na"})
        QCOMPARE(DailyReferences::direction(QLatin1String(limit)), ReferenceDirection::Limit);
    for (const char* target : {"RiNeng", "DanBZ", "Gai", "QiangWS", "Xi"})
        QCOMPARE(DailyReferences::direction(QLatin1String(target)), ReferenceDirection::Target);
    QVERIFY(DailyReferences::name(DailyReference::Nrv).contains(QStringLiteral("GB 28050-2011")));
    QVERIFY(DailyReferences::name(DailyReference::AdultWoman18To29).contains(QStringLiteral("2013")));
    QVERIFY(DailyReferences::name(DailyReference::AdultWoman18To29).contains(QStringLiteral("女")));
}

void PlateTest::theLabelOf2025_data()
{
    QTest::addColumn<DailyReference>("reference");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("share"); // empty: none
    QTest::addColumn<QString>("reason");

    // 50 g of dried oysters and 100 g of peanuts; the peanuts have no cholesterol value.
    QTest::newRow("2025 zinc 12.6 + 2.5 of 11 mg") << DailyReference::Nrv2025 << "Xing"
                                                   << "15.1"
                                                   << "137"
                                                   << "";
    QTest::newRow("2011 zinc of 15 mg") << DailyReference::Nrv << "Xing"
                                        << "15.1"
                                        << "101"
                                        << "";
    QTest::newRow("2025 copper 0.6 + 0.8 of 0.8 mg") << DailyReference::Nrv2025 << "Tong"
                                                     << "1.4"
                                                     << "175"
                                                     << "";
    QTest::newRow("2011 copper of 1.5 mg") << DailyReference::Nrv << "Tong"
                                           << "1.4"
                                           << "93"
                                           << "";
    QTest::newRow("2025 selenium 15 + 5 of 60 µg") << DailyReference::Nrv2025 << "Xi"
                                                   << "20"
                                                   << "33"
                                                   << "";
    QTest::newRow("2011 selenium of 50 µg") << DailyReference::Nrv << "Xi"
                                            << "20"
                                            << "40"
                                            << "";
    QTest::newRow("2025 saturated fat 2 + 8 of 20 g") << DailyReference::Nrv2025 << "BaoHZF"
                                                      << "10"
                                                      << "50"
                                                      << "";
    QTest::newRow("2025 sugar 5 + 4 without a share") << DailyReference::Nrv2025 << "ZongT"
                                                      << "9"
                                                      << ""
                                                      << "GB 28050 不设糖的 NRV：标签上糖的 NRV% 留空";
    QTest::newRow("2025 cholesterol without a share")
        << DailyReference::Nrv2025 << "DanGC"
        << "≥ 150"
        << ""
        << "GB 28050-2025 取消了胆固醇的 NRV（2011 版为 ≤ 300 mg）";
    QTest::newRow("2011 cholesterol of 300 mg") << DailyReference::Nrv << "DanGC"
                                                << "≥ 150"
                                                << "50"
                                                << "";
    QTest::newRow("2025 vitamin D 5 of 10 µg") << DailyReference::Nrv2025 << "WeiD"
                                               << "5"
                                               << "50"
                                               << "";
    QTest::newRow("2011 vitamin D of 5 µg") << DailyReference::Nrv << "WeiD"
                                            << "5"
                                            << "100"
                                            << "";
}

void PlateTest::theLabelOf2025()
{
    QFETCH(DailyReference, reference);
    QFETCH(QString, key);
    QFETCH(QString, total);
    QFETCH(QString, share);
    QFETCH(QString, reason);
    const Plate plate{item("鱼贝类", "牡蛎干", 50), item("坚果及种子类", "花生", 100)};
    const QList<std::optional<FoodValues>> foods{
        food(100, {{"Xing", "25.2"},
                   {"Tong", "1.2"},
                   {"Xi", "30"},
                   {"BaoHZF", "4"},
                   {"ZongT", "10"},
                   {"DanGC", "300"},
                   {"WeiD", "10"}}),
        food(
            100,
            {{"Xing", "2.5"}, {"Tong", "0.8"}, {"Xi", "5"}, {"BaoHZF", "8"}, {"ZongT", "4"}, {"WeiD", "0"}})};
    const NutrientTotal sum = PlateMath::totals(plate, foods).nutrients[size_t(column(qPrintable(key)))];
    QCOMPARE(sum.text(), total);
    const std::optional<double> percent =
        PlateMath::share(sum.value, DailyReferences::amount(reference, key));
    QCOMPARE(percent ? PlateMath::formatNumber(*percent, 0) : QString(), share);
    QCOMPARE(DailyReferences::noAmountReason(reference, key), reason);
}

void PlateTest::energyShares_data()
{
    QTest::addColumn<Plate>("plate");
    QTest::addColumn<QString>("text");
    // 786 kJ: fat 4.6 g x 37 = 170.2 kJ, 21.65 %; carbohydrate 27.3 g x 17 = 464.1 kJ, 59.05 %; protein
    // 9.15 g x 17 = 155.55 kJ, 19.79 %.
    QTest::newRow("rice and an egg, within both ranges")
        << Plate{item("谷物类", "米饭", 100), item("蛋类", "鸡蛋", 50)}
        << "供能比（按 17、37、17 kJ/g，建议范围为 DRIs 2013）：脂肪 22%（建议 20～30%，在范围内）；"
           "糖类 59%（建议 50～65%，在范围内）；蛋白质 20%";
    // 531 kJ: fat 4.9 g x 37 = 181.3 kJ, 34.14 %; no carbohydrate value; protein 300.9 kJ, 56.67 %.
    QTest::newRow("hairtail: fat above, carbohydrate unknown")
        << Plate{item("鱼贝类", "带鱼", 100)}
        << "供能比（按 17、37、17 kJ/g，建议范围为 DRIs 2013）：脂肪 34%（建议 20～30%，偏高）；"
           "糖类 ≥ 0%（建议 50～65%）；蛋白质 57%";
    QTest::newRow("an empty plate says nothing") << Plate{} << "";
}

void PlateTest::energyShares()
{
    QFETCH(Plate, plate);
    QFETCH(QString, text);
    QCOMPARE(PlateMath::energySharesText(PlateMath::totals(plate, lookUpAll(plate))), text);
}

void PlateTest::sodiumIsAnAdequateIntakeInTheDris()
{
    // The NRV's 2000 mg is a limit; the DRIs' 1500 mg an adequate intake, with the PI-NCD of 2000 mg.
    const QString sodium = QStringLiteral("Na");
    QCOMPARE(DailyReferences::direction(DailyReference::Nrv, sodium), ReferenceDirection::Limit);
    QCOMPARE(DailyReferences::ceiling(DailyReference::Nrv, sodium), std::optional<double>());
    for (const DailyReference dri : {DailyReference::AdultMan18To29, DailyReference::AdultWoman18To29}) {
        QCOMPARE(DailyReferences::amount(dri, sodium), std::optional<double>(1500));
        QCOMPARE(DailyReferences::direction(dri, sodium), ReferenceDirection::Target);
        QCOMPARE(DailyReferences::ceiling(dri, sodium), std::optional<double>(2000));
    }
    // Fat and cholesterol stay limits; less sodium is still better when foods are compared.
    QCOMPARE(DailyReferences::direction(DailyReference::Nrv, QStringLiteral("ZhiF")),
             ReferenceDirection::Limit);
    QCOMPARE(DailyReferences::direction(sodium), ReferenceDirection::Limit);
    QCOMPARE(DailyReferences::ceiling(DailyReference::AdultMan18To29, QStringLiteral("DanBZ")),
             std::optional<double>());
}

void PlateTest::roundTrip()
{
    const Plate plate{item("谷物类", "米饭", 150), inUnits(item("蛋类", "鸡蛋", 2, AsBought), "个", 50),
                      item("鱼类", "带\"鱼\" [特]", 12.5, AsBought)};
    PlateFileError error;
    const std::optional<Plate> read = PlateFile::fromJson(PlateFile::toJson(plate), &error);
    QVERIFY(read);
    QCOMPARE(*read, plate);
    QCOMPARE(error.kind, PlateFileError::Kind::None);
    const QByteArray json = PlateFile::toJson(plate);
    QVERIFY(json.contains("\"format\": \"platewise-plate\""));
    QVERIFY(json.contains("\"version\": 1"));
    QVERIFY(json.contains("\"basis\": \"as-bought\""));
    QVERIFY(json.contains("\"unit\": \"个\""));
}

void PlateTest::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PlateFileError::Kind>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("food");
    QTest::addColumn<QString>("field");

    using K = PlateFileError::Kind;
    const QByteArray head = "{\n  \"format\": \"platewise-plate\",\n  \"version\": 1,\n  \"foods\": [\n";
    const QByteArray rice =
        "{\"category\": \"谷物类\", \"name\": \"米饭\", \"amount\": 100, \"basis\": \"edible\"}";
    QTest::newRow("empty file") << QByteArray() << K::NotJson << 1 << 0 << QString();
    QTest::newRow("cut off in a food")
        << head + "    {\"category\": \"谷物类\", \"na" << K::NotJson << 5 << 0 << QString();
    QTest::newRow("cut off after a food") << head + "    " + rice + ",\n"
                                          << K::NotJson << 6 << 0 << QString();
    QTest::newRow("GBK bytes on line 5")
        << head + "    {\"category\": \"\xB9\xC8\"}]}" << K::NotUtf8 << 5 << 0 << QString();
    QTest::newRow("a list, not an object") << QByteArray("[1, 2]") << K::NotAPlate << 0 << 0 << QString();
    QTest::newRow("another program's JSON")
        << QByteArray("{\"foods\": []}") << K::NotAPlate << 0 << 0 << QString();
    QTest::newRow("written by a newer version")
        << QByteArray("{\"format\": \"platewise-plate\", \"version\": 2, \"foods\": []}") << K::NewerVersion
        << 0 << 0 << QString();
    QTest::newRow("version as text")
        << QByteArray("{\"format\": \"platewise-plate\", \"version\": \"1\", \"foods\": []}") << K::BadField
        << 0 << 0 << QStringLiteral("version");
    QTest::newRow("foods not a list")
        << QByteArray("{\"format\": \"platewise-plate\", \"version\": 1, \"foods\": {}}") << K::BadField << 0
        << 0 << QStringLiteral("foods");
    QTest::newRow("a food that is a number")
        << head + "    " + rice + ", 7]}" << K::BadField << 0 << 2 << QStringLiteral("foods");
    QTest::newRow("amount as text")
        << head +
               "{\"category\": \"谷物类\", \"name\": \"米饭\", \"amount\": \"100\", \"basis\": \"edible\"}]}"
        << K::BadField << 0 << 1 << QStringLiteral("amount");
    QTest::newRow("negative amount")
        << head + "{\"category\": \"谷物类\", \"name\": \"米饭\", \"amount\": -5, \"basis\": \"edible\"}]}"
        << K::BadField << 0 << 1 << QStringLiteral("amount");
    QTest::newRow("a tonne of rice")
        << head + "{\"category\": \"谷物类\", \"name\": \"米饭\", \"amount\": 1e9, \"basis\": \"edible\"}]}"
        << K::BadField << 0 << 1 << QStringLiteral("amount");
    QTest::newRow("unknown basis in the second food")
        << head + rice +
               ",{\"category\": \"谷物类\", \"name\": \"米饭\", \"amount\": 1, \"basis\": \"raw\"}]}"
        << K::BadField << 0 << 2 << QStringLiteral("basis");
    QTest::newRow("no name") << head + "{\"category\": \"谷物类\", \"amount\": 1, \"basis\": \"edible\"}]}"
                             << K::BadField << 0 << 1 << QStringLiteral("name");
    QTest::newRow("a unit without its grams")
        << head + "{\"category\": \"蛋类\", \"name\": \"鸡蛋\", \"amount\": 2, \"unit\": \"个\", \"basis\": "
                  "\"edible\"}]}"
        << K::BadField << 0 << 1 << QStringLiteral("unitGrams");
    QByteArray many = head;
    for (int i = 0; i < PlateFile::maxFoods; ++i)
        many += rice + ",";
    many += rice + "]}";
    QTest::newRow("10,001 foods") << many << K::TooManyFoods << 0 << 0 << QString();
}

void PlateTest::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PlateFileError::Kind, kind);
    QFETCH(int, line);
    QFETCH(int, food);
    QFETCH(QString, field);
    PlateFileError error;
    QVERIFY(!PlateFile::fromJson(bytes, &error));
    QCOMPARE(error.kind, kind);
    QCOMPARE(error.line, line);
    QCOMPARE(error.food, food);
    QCOMPARE(error.field, field);

    // A file holding these bytes leaves the plate read before it as it was.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plate.json"));
    const Plate before{item("谷物类", "米饭", 150)};
    QVERIFY(PlateFile::save(before, path, &error));
    Plate current = *PlateFile::load(path, &error);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    if (std::optional<Plate> read = PlateFile::load(path, &error))
        current = *read;
    QCOMPARE(current, before);
    QCOMPARE(error.kind, kind);
}

void PlateTest::tenThousandFoodsLoad()
{
    Plate plate;
    for (int i = 0; i < PlateFile::maxFoods; ++i)
        plate << item("谷物类", "米饭", i % 500);
    PlateFileError error;
    const std::optional<Plate> read = PlateFile::fromJson(PlateFile::toJson(plate), &error);
    QVERIFY(read);
    QCOMPARE(read->size(), 10000);
    QCOMPARE(read->last().amount, 499.0);
}

void PlateTest::saveIsAtomicAndLoadReadsItBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/plate.json"));
    const Plate plate{item("谷物类", "米饭", 150)};
    PlateFileError error;
    QVERIFY(PlateFile::save(plate, path, &error));
    QCOMPARE(*PlateFile::load(path, &error), plate);
    QVERIFY(!PlateFile::load(dir.filePath(QStringLiteral("none.json")), &error));
    QCOMPARE(error.kind, PlateFileError::Kind::CannotOpen);
    QVERIFY(!PlateFile::load(dir.path(), &error));
    QCOMPARE(error.kind, PlateFileError::Kind::NotRegular);
    QCOMPARE(error.detail, QStringLiteral("folder"));
    // A folder where the file should be cannot be replaced: the error says so and nothing is lost.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("blocked.json")));
    QVERIFY(!PlateFile::save(plate, dir.filePath(QStringLiteral("blocked.json")), &error));
    QCOMPARE(error.kind, PlateFileError::Kind::NotRegular);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("blocked.json"))).isDir());
}

// The disk fills while the new plate is written: the file keeps the old plate, and nothing else is left in
// its folder.
void PlateTest::aSaveThatFailsLeavesTheOldFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plate.json"));
    const Plate old{item("谷物类", "米饭", 150)};
    PlateFileError error;
    QVERIFY(PlateFile::save(old, path, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = file.readAll();
    file.close();
    QVERIFY(oldBytes.size() > 64);

    const Plate next{item("谷物类", "米饭", 200), inUnits(item("蛋类", "鸡蛋", 2, AsBought), "个", 50),
                     item("鱼类", "带鱼", 120, AsBought)};
    // Nothing but the save runs under the limit: a log written to a file then would be cut short too.
    bool limited = false;
    bool saved = true;
    {
        const FileSizeLimit full(64);
        limited = full.isSet();
        saved = PlateFile::save(next, path, &error);
    }
    QVERIFY(limited);
    QVERIFY(!saved);
    QCOMPARE(error.kind, PlateFileError::Kind::CannotWrite);
    QVERIFY(!error.detail.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), oldBytes);
    file.close();
    QCOMPARE(*PlateFile::load(path, &error), old);
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("plate.json")});

    // With room again, the same save goes through.
    QVERIFY(PlateFile::save(next, path, &error));
    QCOMPARE(*PlateFile::load(path, &error), next);
}

void PlateTest::unitsAreRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("grams");
    QTest::newRow("个=50") << QStringLiteral("个=50") << QStringLiteral("个") << 50.0;
    QTest::newRow("blanks and g") << QStringLiteral(" 碗 = 200 g ") << QStringLiteral("碗") << 200.0;
    QTest::newRow("full-width equals") << QStringLiteral("片＝2.5") << QStringLiteral("片") << 2.5;
    QTest::newRow("no weight") << QStringLiteral("个") << QString() << 0.0;
    QTest::newRow("zero grams") << QStringLiteral("个=0") << QString() << 0.0;
    QTest::newRow("negative") << QStringLiteral("个=-5") << QString() << 0.0;
    QTest::newRow("grams are not a unit") << QStringLiteral("g=2") << QString() << 0.0;
    QTest::newRow("克 is the gram") << QStringLiteral("克=50") << QString() << 0.0;
    QTest::newRow("G is the gram too") << QStringLiteral("G=50") << QString() << 0.0;
    QTest::newRow("no name") << QStringLiteral("=50") << QString() << 0.0;
    QTest::newRow("100,000 g is the heaviest")
        << QStringLiteral("车=100000") << QStringLiteral("车") << 100000.0;
    QTest::newRow("heavier is refused") << QStringLiteral("车=100001") << QString() << 0.0;
}

void PlateTest::unitRefusalsSayWhy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FoodUnits::Refusal>("refusal");
    QTest::newRow("g=50") << QStringLiteral("g=50") << FoodUnits::Refusal::Gram;
    QTest::newRow("克=50") << QStringLiteral("克=50") << FoodUnits::Refusal::Gram;
    QTest::newRow("车=100001") << QStringLiteral("车=100001") << FoodUnits::Refusal::TooHeavy;
    QTest::newRow("个=0") << QStringLiteral("个=0") << FoodUnits::Refusal::Form;
    QTest::newRow("个") << QStringLiteral("个") << FoodUnits::Refusal::Form;
}

void PlateTest::unitRefusalsSayWhy()
{
    QFETCH(QString, text);
    QFETCH(FoodUnits::Refusal, refusal);
    FoodUnits::Refusal why = FoodUnits::Refusal::Form;
    if (refusal == FoodUnits::Refusal::Form)
        why = FoodUnits::Refusal::Gram;
    QVERIFY(!FoodUnits::parse(text, &why));
    QCOMPARE(why, refusal);
}

void PlateTest::roundingIsDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::newRow("3.09 x 1.5 = 4.635") << 3.09 * 1.5 << 2 << QStringLiteral("4.64");
    QTest::newRow("1.005 to two") << 1.005 << 2 << QStringLiteral("1.01");
    QTest::newRow("2.5 to none") << 2.5 << 0 << QStringLiteral("3");
    QTest::newRow("0.125 to two") << 0.125 << 2 << QStringLiteral("0.13");
    QTest::newRow("below the half") << 4.6349 << 2 << QStringLiteral("4.63");
    QTest::newRow("a negative half") << -2.5 << 0 << QStringLiteral("-3");
    QTest::newRow("trailing zeros dropped") << 1.5 << 4 << QStringLiteral("1.5");
    QTest::newRow("a crumb to zero") << 0.00004 << 4 << QStringLiteral("0");
}

void PlateTest::roundingIsDecimal()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QCOMPARE(PlateMath::formatNumber(value, decimals), shown);
}

void PlateTest::aHalfInATotalRoundsUp()
{
    // 150 g of a food with 3.09 g of protein in 100 g: 4.635 g, shown with the stored two decimals.
    const Plate plate{item("谷物类", "半米", 150)};
    const QList<std::optional<FoodValues>> foods{food(100, {{"DanBZ", "3.09"}})};
    QCOMPARE(PlateMath::totals(plate, foods).nutrients[size_t(column("DanBZ"))].text(),
             QStringLiteral("4.64"));
}

void PlateTest::unitsAreRead()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(double, grams);
    const std::optional<FoodUnit> unit = FoodUnits::parse(text);
    QCOMPARE(unit ? unit->name : QString(), name);
    QCOMPARE(unit ? unit->grams : 0.0, grams);
}

void PlateTest::unitsAreRemembered()
{
    FoodUnits units;
    units.remember(QStringLiteral("蛋类"), QStringLiteral("鸡蛋"), {QStringLiteral("个"), 50});
    units.remember(QStringLiteral("蛋类"), QStringLiteral("鸡蛋"), {QStringLiteral("盒"), 600});
    units.remember(QStringLiteral("蛋类"), QStringLiteral("鸡蛋"), {QStringLiteral("个"), 55});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/units.json"));
    PlateFileError error;
    QVERIFY(FoodUnits::load(path, &error)); // no file yet: no units
    QVERIFY(UserFile::write(path, units.toJson(), &error));
    const std::optional<FoodUnits> read = FoodUnits::load(path, &error);
    QVERIFY(read);
    QCOMPARE(read->unitsOf(QStringLiteral("蛋类"), QStringLiteral("鸡蛋")),
             (QList<FoodUnit>{{QStringLiteral("个"), 55}, {QStringLiteral("盒"), 600}}));
    QCOMPARE(read->unitsOf(QStringLiteral("蛋类"), QStringLiteral("鸭蛋")), QList<FoodUnit>());
    QVERIFY(!FoodUnits::fromJson(
        "{\"format\": \"platewise-units\", \"version\": 1, \"units\": "
        "[{\"category\": \"蛋类\", \"name\": \"鸡蛋\", \"unit\": \"个\", \"grams\": \"50\"}]}",
        &error));
    QCOMPARE(error.kind, PlateFileError::Kind::BadField);
    QCOMPARE(error.food, 1);
    QCOMPARE(error.field, QStringLiteral("grams"));
    QVERIFY(!FoodUnits::fromJson("{\"format\": \"platewise-units\", \"version\": 9, \"units\": []}", &error));
    QCOMPARE(error.kind, PlateFileError::Kind::NewerVersion);
    QVERIFY(!FoodUnits::fromJson("{\"format\": \"platewise-un", &error));
    QCOMPARE(error.kind, PlateFileError::Kind::NotJson);
}

void PlateTest::targetsAreKept()
{
    DailyTargets targets;
    targets.reference = DailyReference::Own;
    targets.setOwn(QStringLiteral("DanBZ"), 75.5);
    targets.setOwn(QStringLiteral("Na"), 1200);
    targets.setOwn(QStringLiteral("Na"), 0);      // back to the NRV's
    targets.setOwn(QStringLiteral("XuiF"), 2000); // no reference has water: the user's own is kept
    targets.setOwn(QStringLiteral("ZongT"), 25);  // nor sugar
    targets.setOwn(QStringLiteral("Tang"), 25);   // no nutrient: not kept
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/targets.json"));
    PlateFileError error;
    const std::optional<DailyTargets> none = DailyTargets::load(path, &error);
    QVERIFY(none);
    QCOMPARE(none->reference, DailyReference::Nrv);
    QVERIFY(UserFile::write(path, targets.toJson(), &error));
    const std::optional<DailyTargets> read = DailyTargets::load(path, &error);
    QVERIFY(read);
    QCOMPARE(read->reference, DailyReference::Own);
    QCOMPARE(read->amount(DailyReference::Own, QStringLiteral("DanBZ")), std::optional<double>(75.5));
    QCOMPARE(read->amount(DailyReference::Own, QStringLiteral("Na")), std::optional<double>(2000));
    QVERIFY(!read->hasOwn(QStringLiteral("Na")));
    QCOMPARE(read->amount(DailyReference::Own, QStringLiteral("ShuiF")), std::optional<double>(2000));
    QCOMPARE(read->amount(DailyReference::Own, QStringLiteral("ZongT")), std::optional<double>(25));
    QCOMPARE(read->own().keys(), QStringList({"DanBZ", "XuiF", "ZongT"}));
    QCOMPARE(read->amount(DailyReference::AdultMan18To29, QStringLiteral("DanBZ")),
             std::optional<double>(65));
}

void PlateTest::damagedTargets_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<PlateFileError::Kind>("kind");
    QTest::addColumn<QString>("field");
    const QByteArray head = "{\"format\": \"platewise-targets\", \"version\": 1, ";
    QTest::newRow("unknown reference") << head + "\"reference\": \"usda\", \"targets\": {}}"
                                       << PlateFileError::Kind::BadField << "reference";
    QTest::newRow("negative target") << head + "\"reference\": \"own\", \"targets\": {\"DanBZ\": -5}}"
                                     << PlateFileError::Kind::BadField << "DanBZ";
    QTest::newRow("target as text") << head + "\"reference\": \"own\", \"targets\": {\"Tie\": \"15\"}}"
                                    << PlateFileError::Kind::BadField << "Tie";
    QTest::newRow("unknown nutrient") << head + "\"reference\": \"own\", \"targets\": {\"Vc\": 100}}"
                                      << PlateFileError::Kind::BadField << "Vc";
    QTest::newRow("targets not an object")
        << head + "\"reference\": \"nrv\", \"targets\": [1]}" << PlateFileError::Kind::BadField << "targets";
    QTest::newRow("a plate file") << QByteArray(
                                         "{\"format\": \"platewise-plate\", \"version\": 1, \"foods\": []}")
                                  << PlateFileError::Kind::NotAPlate << "";
    QTest::newRow("newer version")
        << QByteArray("{\"format\": \"platewise-targets\", \"version\": 2, \"reference\": \"nrv\"}")
        << PlateFileError::Kind::NewerVersion << "";
    QTest::newRow("not UTF-8") << head + "\"reference\": \"\xff\xfe\", \"targets\": {}}"
                               << PlateFileError::Kind::NotUtf8 << "";
}

void PlateTest::damagedTargets()
{
    QFETCH(QByteArray, json);
    QFETCH(PlateFileError::Kind, kind);
    QFETCH(QString, field);
    PlateFileError error;
    QVERIFY(!DailyTargets::fromJson(json, &error));
    QCOMPARE(error.kind, kind);
    QCOMPARE(error.field, field);
}

void PlateTest::historyKeepsFiftyRecentFoods()
{
    FoodHistory history;
    for (int i = 1; i <= 60; ++i)
        history.noteShown({QStringLiteral("谷物类"), QStringLiteral("米%1").arg(i)});
    history.noteShown({QStringLiteral("谷物类"), QStringLiteral("米30")});
    QVERIFY(history.toggleStar({QStringLiteral("蛋类"), QStringLiteral("鸡蛋")}));
    const std::optional<FoodHistory> read = FoodHistory::fromJson(history.toJson(), nullptr);
    QVERIFY(read);
    // The last shown first, each once, the oldest (米1 to 米10) dropped beyond 50.
    QCOMPARE(read->recent().size(), 50);
    QCOMPARE(read->recent().at(0).name, QStringLiteral("米30"));
    QCOMPARE(read->recent().at(1).name, QStringLiteral("米60"));
    QCOMPARE(read->recent().last().name, QStringLiteral("米11"));
    QCOMPARE(read->starred(), (QList<FoodKey>{{QStringLiteral("蛋类"), QStringLiteral("鸡蛋")}}));
    QVERIFY(read->isStarred({QStringLiteral("蛋类"), QStringLiteral("鸡蛋")}));
}

void PlateTest::damagedHistory_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<PlateFileError::Kind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("entry");
    const QByteArray head = "{\"format\": \"platewise-history\", \"version\": 1, ";
    QTest::newRow("a name that is a number")
        << head + "\"recent\": [{\"category\": \"蛋类\", \"name\": 5}], \"starred\": []}"
        << PlateFileError::Kind::BadField << "recent" << 1;
    QTest::newRow("an empty category in the second star")
        << head + "\"recent\": [], \"starred\": [{\"category\": \"蛋类\", \"name\": \"鸡蛋\"}, "
                  "{\"category\": \"\", \"name\": \"鸭蛋\"}]}"
        << PlateFileError::Kind::BadField << "starred" << 2;
    QTest::newRow("no starred list") << head + "\"recent\": []}" << PlateFileError::Kind::BadField
                                     << "starred" << 0;
    QTest::newRow("cut short") << head + "\"recent\": [{\"category\"" << PlateFileError::Kind::NotJson << ""
                               << 0;
    QTest::newRow("a targets file")
        << QByteArray(
               "{\"format\": \"platewise-targets\", \"version\": 1, \"reference\": \"nrv\", \"targets\": {}}")
        << PlateFileError::Kind::NotAPlate << "" << 0;
}

void PlateTest::damagedHistory()
{
    QFETCH(QByteArray, json);
    QFETCH(PlateFileError::Kind, kind);
    QFETCH(QString, field);
    QFETCH(int, entry);
    PlateFileError error;
    QVERIFY(!FoodHistory::fromJson(json, &error));
    QCOMPARE(error.kind, kind);
    QCOMPARE(error.field, field);
    QCOMPARE(error.food, entry);
}

QTEST_GUILESS_MAIN(PlateTest)
#include "PlateTest.moc"

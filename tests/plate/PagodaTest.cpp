// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/Pagoda.h"

#include "food/Nutrients.h"
#include "plate/PagodaGroups.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(PagodaStatus)
Q_DECLARE_METATYPE(PagodaMapError::Kind)
Q_DECLARE_METATYPE(std::optional<double>)

/// The groups of the balanced diet pagoda, the sample's mapping to them and a day's grams in each.
class PagodaTest : public QObject
{
    Q_OBJECT

private slots:
    void builtInGroups_data();
    void builtInGroups();
    void ownFoodChoices();
    void storedNames_data();
    void storedNames();
    void sampleMapping_data();
    void sampleMapping();
    void aDay_data();
    void aDay();
    void aDaysSaltAndFoodsNotGrouped();
    void statusBoundaries_data();
    void statusBoundaries();
    void mappingFiles_data();
    void mappingFiles();
    void aMissingMappingFileGroupsNothing();
    void dishes_data();
    void dishes();
    void aPeriodAveragesRecordedDays();
};

namespace {

size_t column(const char* name)
{
    const int index = Nutrients::indexOf(QLatin1String(name));
    if (index < 0)
        qFatal("no nutrient %s", name);
    return size_t(index);
}

// A food's edible portion and sodium per 100 g; an empty sodium is one the table does not hold.
FoodValues values(std::optional<double> ediblePercent, const char* sodium)
{
    FoodValues result;
    result.ediblePercent = ediblePercent;
    result.texts[column("Na")] = QString::fromLatin1(sodium);
    return result;
}

PlateItem row(const char* category, const char* name, double grams, AmountBasis basis = AmountBasis::Edible,
              FoodSource source = FoodSource::Table)
{
    PlateItem item;
    item.category = QString::fromUtf8(category);
    item.name = QString::fromUtf8(name);
    item.amount = grams;
    item.basis = basis;
    item.source = source;
    return item;
}

struct Eaten
{
    Meal meal;
    PlateItem item;
    std::optional<FoodValues> values;
};

DayRecord dayOf(const QDate& date, const QList<Eaten>& foods)
{
    DayRecord day;
    day.day = date;
    for (const Eaten& food : foods) {
        day.meals[size_t(food.meal)].append(food.item);
        day.values[size_t(food.meal)].append(food.values);
    }
    return day;
}

// The user's foods as the caller knows them.
class Foods : public PagodaFoods
{
public:
    QHash<FoodKey, QString> ownGroups;
    QHash<FoodKey, Dish> dishes;
    QHash<FoodKey, FoodValues> known;

    std::optional<QString> ownFoodGroup(const FoodKey& food) const override
    {
        if (!ownGroups.contains(food))
            return std::nullopt;
        return ownGroups.value(food);
    }
    const Dish* dish(const FoodKey& food) const override
    {
        const auto found = dishes.constFind(food);
        return found == dishes.constEnd() ? nullptr : &*found;
    }
    std::optional<FoodValues> values(const FoodKey& food) const override
    {
        if (!known.contains(food))
            return std::nullopt;
        return known.value(food);
    }
};

const PagodaMap& sampleMap()
{
    // The file the build copies beside the program.
    static const PagodaMap::Loaded loaded =
        PagodaMap::load(QCoreApplication::applicationDirPath() + QLatin1Char('/') + PagodaMap::fileName());
    if (loaded.error)
        qFatal("the sample's pagoda groups did not load: %s line %d", qPrintable(loaded.error->path),
               loaded.error->line);
    return loaded.map;
}

// A day of the sample's foods, sodium values made up to be easy to add:
//   早餐 传统豆腐 100 g (Na 10), 柳橙汁(100%) 250 g (Na 2), 黄豆 20 g (Na 5)
//   午餐 白饭 200 g (Na 2), 糙稉米平均值 60 g (Na 5), chicken breast 150 g as bought, 60 % edible = 90 g
//        (Na 60), 菠菜 300 g (no sodium value)
//   晚餐 salmon 50 g (Na 50), 鸡蛋平均值 60 g as bought, 85 % edible = 51 g (Na 140), 大豆油 20 g (Na 0),
//        柠檬汁平均值 30 g (Na 10), 全脂鲜乳平均值 250 g (Na 40)
//   加餐 北蕉平均值 200 g as bought, 70 % edible = 140 g (Na 1), 麻辣烫 of a category the mapping does not
//        name, 300 g (Na 400), an own chili oil stored as 油 5 g (Na 0), own biscuits without a group 30 g
//        (Na 500)
// Sodium: 10 + 5 + 1 + 4 + 3 + 54 + 25 + 71.4 + 0 + 3 + 100 + 1.4 + 1200 + 0 + 150 = 1627.8 mg, salt
// 1627.8 x 2.54 / 1000 = 4.134612 g, a lower bound (菠菜 has no value).
DayRecord handMadeDay()
{
    const AmountBasis bought = AmountBasis::AsBought;
    return dayOf(QDate(2027, 1, 2),
                 {
                     {Meal::Breakfast, row("加工调理食品及其他类", "传统豆腐", 100), values(100, "10")},
                     {Meal::Breakfast, row("饮料类", "柳橙汁(100%)", 250), values(100, "2")},
                     {Meal::Breakfast, row("豆类", "黄豆", 20), values(100, "5")},
                     {Meal::Lunch, row("谷物类", "白饭", 200), values(100, "2")},
                     {Meal::Lunch, row("谷物类", "糙稉米平均值", 60), values(100, "5")},
                     {Meal::Lunch, row("肉类", "带骨去皮对切胸(肉鸡)", 150, bought), values(60, "60")},
                     {Meal::Lunch, row("蔬菜类", "菠菜", 300), values(100, "")},
                     {Meal::Dinner, row("鱼贝类", "大西洋鲑鱼切片(中段)", 50), values(100, "50")},
                     {Meal::Dinner, row("蛋类", "鸡蛋平均值", 60, bought), values(85, "140")},
                     {Meal::Dinner, row("油脂类", "大豆油", 20), values(100, "0")},
                     {Meal::Dinner, row("水果类", "柠檬汁平均值", 30), values(100, "10")},
                     {Meal::Dinner, row("乳品类", "全脂鲜乳平均值", 250), values(100, "40")},
                     {Meal::Snack, row("水果类", "北蕉平均值", 200, bought), values(70, "1")},
                     {Meal::Snack, row("外卖类", "麻辣烫", 300), values(100, "400")},
                     {Meal::Snack, row("调料", "辣椒油", 5, AmountBasis::Edible, FoodSource::Own),
                      values(std::nullopt, "0")},
                     {Meal::Snack, row("零食", "饼干", 30, AmountBasis::Edible, FoodSource::Own),
                      values(std::nullopt, "500")},
                 });
}

Foods handMadeFoods()
{
    Foods foods;
    foods.ownGroups.insert({QStringLiteral("调料"), QStringLiteral("辣椒油"), FoodSource::Own},
                           QStringLiteral("油"));
    foods.ownGroups.insert({QStringLiteral("零食"), QStringLiteral("饼干"), FoodSource::Own}, QString());
    return foods;
}

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

} // namespace

void PagodaTest::builtInGroups_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<double>>("low");
    QTest::addColumn<std::optional<double>>("high");
    QTest::addColumn<QString>("parent");
    const std::optional<double> none;
    QTest::newRow("grains") << "grains"
                            << "谷类" << std::optional(200.0) << std::optional(300.0) << "";
    QTest::newRow("whole grains within grains")
        << "whole_grains_beans"
        << "全谷物和杂豆" << std::optional(50.0) << std::optional(150.0) << "grains";
    QTest::newRow("tubers") << "tubers"
                            << "薯类" << std::optional(50.0) << std::optional(100.0) << "";
    QTest::newRow("vegetables") << "vegetables"
                                << "蔬菜类" << std::optional(300.0) << std::optional(500.0) << "";
    QTest::newRow("fruit") << "fruit"
                           << "水果类" << std::optional(200.0) << std::optional(350.0) << "";
    QTest::newRow("meat") << "meat_poultry"
                          << "畜禽肉" << std::optional(40.0) << std::optional(75.0) << "";
    QTest::newRow("aquatic") << "aquatic"
                             << "水产品" << std::optional(40.0) << std::optional(75.0) << "";
    QTest::newRow("eggs") << "eggs"
                          << "蛋类" << std::optional(40.0) << std::optional(50.0) << "";
    QTest::newRow("animal foods together")
        << "animal_total"
        << "动物性食物合计" << std::optional(120.0) << std::optional(200.0) << "";
    QTest::newRow("dairy") << "dairy"
                           << "奶及奶制品" << std::optional(300.0) << std::optional(500.0) << "";
    QTest::newRow("soybeans and nuts") << "soy_nuts"
                                       << "大豆及坚果类" << std::optional(25.0) << std::optional(35.0) << "";
    QTest::newRow("oil") << "oil"
                         << "烹调油" << std::optional(25.0) << std::optional(30.0) << "";
    QTest::newRow("salt: no low bound") << "salt"
                                        << "盐" << none << std::optional(5.0) << "";
    QTest::newRow("mixed: no range") << "mixed"
                                     << "混合食品" << none << none << "";
    QTest::newRow("other: no range") << "other"
                                     << "其他" << none << none << "";
}

void PagodaTest::builtInGroups()
{
    QFETCH(QString, key);
    const PagodaGroup* group = Pagoda::byKey(key);
    QVERIFY(group);
    QTEST(group->name, "name");
    QTEST(group->low, "low");
    QTEST(group->high, "high");
    QTEST(group->parent, "parent");
    QCOMPARE(group->hasRange(), group->low || group->high);
}

void PagodaTest::ownFoodChoices()
{
    const QStringList expected{
        QStringLiteral("谷类"),         QStringLiteral("全谷物和杂豆"), QStringLiteral("薯类"),
        QStringLiteral("蔬菜类"),       QStringLiteral("水果类"),       QStringLiteral("畜禽肉"),
        QStringLiteral("水产品"),       QStringLiteral("蛋类"),         QStringLiteral("奶及奶制品"),
        QStringLiteral("大豆及坚果类"), QStringLiteral("烹调油"),       QStringLiteral("盐"),
        QStringLiteral("混合食品"),     QStringLiteral("其他"),
    };
    QCOMPARE(Pagoda::foodGroupNames(), expected);
    QCOMPARE(PagodaGroups::all(), expected);
    QCOMPARE(Pagoda::groups().size(), 15); // and 动物性食物合计, which no food is in
}

void PagodaTest::storedNames_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("key");
    QTest::newRow("油, as the form named it before") << "油"
                                                     << "oil";
    QTest::newRow("烹调油") << "烹调油"
                            << "oil";
    QTest::newRow("谷类") << "谷类"
                          << "grains";
    QTest::newRow("大豆及坚果类") << "大豆及坚果类"
                                  << "soy_nuts";
    QTest::newRow("盐 with blanks") << " 盐 "
                                    << "salt";
    QTest::newRow("其他") << "其他"
                          << "other";
    QTest::newRow("a key") << "eggs"
                           << "eggs";
    QTest::newRow("a sum holds no food") << "动物性食物合计"
                                         << "";
    QTest::newRow("unknown") << "甜点"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void PagodaTest::storedNames()
{
    QFETCH(QString, stored);
    QFETCH(QString, key);
    const PagodaGroup* group = Pagoda::byStoredName(stored);
    QCOMPARE(group ? group->key : QString(), key);
}

void PagodaTest::sampleMapping_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("food");
    QTest::addColumn<QString>("key");
    QTest::newRow("rice") << "谷物类"
                          << "白饭"
                          << "grains";
    QTest::newRow("brown rice") << "谷物类"
                                << "糙稉米平均值"
                                << "whole_grains_beans";
    QTest::newRow("oats") << "谷物类"
                          << "燕麦片"
                          << "whole_grains_beans";
    QTest::newRow("red beans") << "豆类"
                               << "红豆"
                               << "whole_grains_beans";
    QTest::newRow("soybeans") << "豆类"
                              << "黄豆"
                              << "soy_nuts";
    QTest::newRow("black soybeans") << "豆类"
                                    << "青仁黑豆"
                                    << "soy_nuts";
    QTest::newRow("green soybeans") << "豆类"
                                    << "毛豆仁"
                                    << "vegetables";
    QTest::newRow("tofu") << "加工调理食品及其他类"
                          << "传统豆腐"
                          << "soy_nuts";
    QTest::newRow("soy milk") << "加工调理食品及其他类"
                              << "豆浆"
                              << "soy_nuts";
    QTest::newRow("egg tofu") << "加工调理食品及其他类"
                              << "鸡蛋豆腐"
                              << "eggs";
    QTest::newRow("dumplings") << "加工调理食品及其他类"
                               << "冷冻猪肉水饺"
                               << "mixed";
    QTest::newRow("noodles") << "加工调理食品及其他类"
                             << "干面条"
                             << "grains";
    QTest::newRow("sausage") << "加工调理食品及其他类"
                             << "香肠"
                             << "meat_poultry";
    QTest::newRow("fish balls") << "加工调理食品及其他类"
                                << "冷冻旗鱼丸"
                                << "aquatic";
    QTest::newRow("beer") << "加工调理食品及其他类"
                          << "啤酒"
                          << "other";
    QTest::newRow("sweet potato") << "淀粉类"
                                  << "红肉甘藷"
                                  << "tubers";
    QTest::newRow("lotus root") << "淀粉类"
                                << "莲藕"
                                << "vegetables";
    QTest::newRow("fruit juice of the fruit table") << "水果类"
                                                    << "柠檬汁平均值"
                                                    << "other";
    QTest::newRow("100% juice") << "饮料类"
                                << "柳橙汁(100%)"
                                << "other";
    QTest::newRow("banana") << "水果类"
                            << "北蕉平均值"
                            << "fruit";
    QTest::newRow("peanuts") << "坚果及种子类"
                             << "去膜花生仁(生)"
                             << "soy_nuts";
    QTest::newRow("butter, with a comma") << "油脂类"
                                          << "奶油(固态,不加盐)"
                                          << "oil";
    QTest::newRow("sesame oil of the condiments") << "调味料及香辛料类"
                                                  << "香油"
                                                  << "oil";
    QTest::newRow("salt") << "调味料及香辛料类"
                          << "低钠盐"
                          << "salt";
    QTest::newRow("soy sauce") << "调味料及香辛料类"
                               << "酱油"
                               << "other";
    QTest::newRow("seaweed") << "藻类"
                             << "紫菜"
                             << "vegetables";
    QTest::newRow("cheese") << "乳品类"
                            << "切片干酪"
                            << "dairy";
    QTest::newRow("toast") << "糕饼点心类"
                           << "土司"
                           << "grains";
    QTest::newRow("chocolate") << "糕饼点心类"
                               << "牛奶巧克力"
                               << "other";
    QTest::newRow("bone broth") << "肉类"
                                << "猪大骨汤"
                                << "other";
    QTest::newRow("sugar") << "糖类"
                           << "冰糖"
                           << "other";
    QTest::newRow("a category of another database") << "外卖类"
                                                    << "麻辣烫"
                                                    << "";
    QTest::newRow("a food the sample lacks, in a mapped category") << "蛋类"
                                                                   << "鸵鸟蛋"
                                                                   << "eggs";
}

void PagodaTest::sampleMapping()
{
    QFETCH(QString, category);
    QFETCH(QString, food);
    const PagodaGroup* group = sampleMap().groupOf(category, food);
    QTEST(group ? group->key : QString(), "key");
}

void PagodaTest::aDay_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("grams");
    QTest::addColumn<PagodaStatus>("status");
    QTest::addColumn<QStringList>("foods");
    QTest::newRow("grains: rice and brown rice")
        << "grains" << 260.0 << PagodaStatus::Within
        << QStringList{QStringLiteral("白饭（谷物类）"), QStringLiteral("糙稉米平均值（谷物类）")};
    QTest::newRow("whole grains") << "whole_grains_beans" << 60.0 << PagodaStatus::Within
                                  << QStringList{QStringLiteral("糙稉米平均值（谷物类）")};
    QTest::newRow("tubers: none") << "tubers" << 0.0 << PagodaStatus::Below << QStringList();
    QTest::newRow("vegetables: exactly the low bound")
        << "vegetables" << 300.0 << PagodaStatus::Within << QStringList{QStringLiteral("菠菜（蔬菜类）")};
    QTest::newRow("fruit: the banana's edible part, not the juice")
        << "fruit" << 140.0 << PagodaStatus::Below << QStringList{QStringLiteral("北蕉平均值（水果类）")};
    QTest::newRow("meat: 60 % of 150 g") << "meat_poultry" << 90.0 << PagodaStatus::Above
                                         << QStringList{QStringLiteral("带骨去皮对切胸(肉鸡)（肉类）")};
    QTest::newRow("aquatic") << "aquatic" << 50.0 << PagodaStatus::Within
                             << QStringList{QStringLiteral("大西洋鲑鱼切片(中段)（鱼贝类）")};
    QTest::newRow("eggs: 85 % of 60 g")
        << "eggs" << 51.0 << PagodaStatus::Above << QStringList{QStringLiteral("鸡蛋平均值（蛋类）")};
    QTest::newRow("animal foods: 90 + 50 + 51")
        << "animal_total" << 191.0 << PagodaStatus::Within
        << QStringList{QStringLiteral("带骨去皮对切胸(肉鸡)（肉类）"),
                       QStringLiteral("大西洋鲑鱼切片(中段)（鱼贝类）"),
                       QStringLiteral("鸡蛋平均值（蛋类）")};
    QTest::newRow("dairy") << "dairy" << 250.0 << PagodaStatus::Below
                           << QStringList{QStringLiteral("全脂鲜乳平均值（乳品类）")};
    QTest::newRow("soybeans and nuts: tofu and soybeans")
        << "soy_nuts" << 120.0 << PagodaStatus::Above
        << QStringList{QStringLiteral("传统豆腐（加工调理食品及其他类）"), QStringLiteral("黄豆（豆类）")};
    QTest::newRow("oil: soybean oil and the own chili oil stored as 油")
        << "oil" << 25.0 << PagodaStatus::Within
        << QStringList{QStringLiteral("大豆油（油脂类）"), QStringLiteral("辣椒油（调料，自建）")};
    QTest::newRow("other: the juices")
        << "other" << 280.0 << PagodaStatus::NoRange
        << QStringList{QStringLiteral("柳橙汁(100%)（饮料类）"), QStringLiteral("柠檬汁平均值（水果类）")};
    QTest::newRow("mixed: none") << "mixed" << 0.0 << PagodaStatus::NoRange << QStringList();
}

void PagodaTest::aDay()
{
    QFETCH(QString, key);
    QFETCH(double, grams);
    const Foods foods = handMadeFoods();
    const PagodaTotals totals = PagodaMath::day(handMadeDay(), sampleMap(), foods);
    QCOMPARE(totals.recordedDays, 1);
    const PagodaGroupTotal* total = totals.total(key);
    QVERIFY(total);
    QVERIFY2(near(total->grams, grams), qPrintable(QString::number(total->grams, 'g', 12)));
    QTEST(total->status, "status");
    QTEST(total->foods, "foods");
    QVERIFY(!total->isLowerBound());
    QVERIFY(!total->isEstimate());
}

void PagodaTest::aDaysSaltAndFoodsNotGrouped()
{
    const Foods foods = handMadeFoods();
    const PagodaTotals totals = PagodaMath::day(handMadeDay(), sampleMap(), foods);
    const PagodaGroupTotal* salt = totals.total(u"salt");
    QVERIFY(salt);
    QVERIFY2(near(salt->grams, 4.134612), qPrintable(QString::number(salt->grams, 'g', 12)));
    QCOMPARE(salt->status, PagodaStatus::Within);
    QVERIFY(salt->isEstimate());
    QVERIFY(salt->isLowerBound());
    QCOMPARE(salt->foodsWithoutAmount, QStringList{QStringLiteral("菠菜（蔬菜类）")});
    QCOMPARE(totals.notGrouped,
             (QStringList{QStringLiteral("麻辣烫（外卖类）"), QStringLiteral("饼干（零食，自建）")}));
    QVERIFY(near(totals.notGroupedGrams, 330));
    QCOMPARE(totals.groups.size(), Pagoda::groups().size());
}

void PagodaTest::statusBoundaries_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("grams");
    QTest::addColumn<PagodaStatus>("status");
    QTest::newRow("grains just under 200") << "grains" << 199.99 << PagodaStatus::Below;
    QTest::newRow("grains at 200") << "grains" << 200.0 << PagodaStatus::Within;
    QTest::newRow("grains at 300") << "grains" << 300.0 << PagodaStatus::Within;
    QTest::newRow("grains just over 300") << "grains" << 300.01 << PagodaStatus::Above;
    QTest::newRow("eggs at 40") << "eggs" << 40.0 << PagodaStatus::Within;
    QTest::newRow("eggs at 50") << "eggs" << 50.0 << PagodaStatus::Within;
    QTest::newRow("eggs at 50.5") << "eggs" << 50.5 << PagodaStatus::Above;
    QTest::newRow("salt at 0: no low bound") << "salt" << 0.0 << PagodaStatus::Within;
    QTest::newRow("salt at 5") << "salt" << 5.0 << PagodaStatus::Within;
    QTest::newRow("salt over 5") << "salt" << 5.001 << PagodaStatus::Above;
    QTest::newRow("other: no range") << "other" << 1000.0 << PagodaStatus::NoRange;
}

void PagodaTest::statusBoundaries()
{
    QFETCH(QString, key);
    QFETCH(double, grams);
    const PagodaGroup* group = Pagoda::byKey(key);
    QVERIFY(group);
    QTEST(PagodaMath::status(*group, grams), "status");
}

void PagodaTest::mappingFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<PagodaMapError::Kind>("kind");
    QTest::addColumn<int>("line");
    const QByteArray header = "category,food,group\n";
    const auto bad = PagodaMapError::Kind::BadLine;
    QTest::newRow("sound, with comments, CRLF and a quoted comma")
        << QByteArray(
               "# groups\r\ncategory,food,group\r\n油脂类,,oil\r\n乳品类,\"奶油(固态,不加盐)\",dairy\r\n")
        << false << bad << 0;
    QTest::newRow("sound, with a byte order mark")
        << QByteArray("\xef\xbb\xbf"
                      "category,food,group\n油脂类,,oil\n乳品类,\"奶油(固态,不加盐)\",dairy\n")
        << false << bad << 0;
    QTest::newRow("empty") << QByteArray() << true << bad << 1;
    QTest::newRow("another header") << QByteArray("类别,食物,分组\n油脂类,,oil\n") << true << bad << 1;
    QTest::newRow("an unknown group") << header + "油脂类,,oil\n乳品类,,milk\n" << true << bad << 3;
    QTest::newRow("a sum holds no food") << header + "肉类,,animal_total\n" << true << bad << 2;
    QTest::newRow("two cells") << header + "油脂类,oil\n" << true << bad << 2;
    QTest::newRow("four cells") << header + "油脂类,,oil,x\n" << true << bad << 2;
    QTest::newRow("no category") << header + ",大豆油,oil\n" << true << bad << 2;
    QTest::newRow("a category twice") << header + "油脂类,,oil\n油脂类,,other\n" << true << bad << 3;
    QTest::newRow("a food twice") << header + "油脂类,,oil\n乳品类,奶油,oil\n乳品类,奶油,dairy\n"
                                  << true << bad << 4;
    QTest::newRow("a quote left open") << header + "油脂类,\"奶油,oil\n" << true << bad << 2;
    QTest::newRow("text after a quote") << header + "油脂类,\"奶油\"x,oil\n" << true << bad << 2;
    QTest::newRow("not UTF-8") << header + "\xd3\xcd\xd6\xac\xc0\xe0,,oil\n"
                               << true << PagodaMapError::Kind::Unreadable << 0;
}

void PagodaTest::mappingFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    const QString path = dir.filePath(PagodaMap::fileName());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const PagodaMap::Loaded loaded = PagodaMap::load(path);
    QCOMPARE(loaded.error.has_value(), damaged);
    const PagodaGroup* oil = loaded.map.groupOf(QStringLiteral("油脂类"), QStringLiteral("大豆油"));
    if (!damaged) {
        QCOMPARE(oil ? oil->key : QString(), QStringLiteral("oil"));
        const PagodaGroup* butter =
            loaded.map.groupOf(QStringLiteral("乳品类"), QStringLiteral("奶油(固态,不加盐)"));
        QCOMPARE(butter ? butter->key : QString(), QStringLiteral("dairy"));
        return;
    }
    // Nothing of a damaged file is used: every food is not grouped.
    QVERIFY(!oil);
    QVERIFY(loaded.map.isEmpty());
    QTEST(loaded.error->kind, "kind");
    QTEST(loaded.error->line, "line");
    QCOMPARE(loaded.error->path, path);
}

void PagodaTest::aMissingMappingFileGroupsNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(PagodaMap::fileName());
    const PagodaMap::Loaded loaded = PagodaMap::load(path);
    QVERIFY(loaded.error);
    QCOMPARE(loaded.error->kind, PagodaMapError::Kind::Missing);
    QCOMPARE(loaded.error->path, path);

    // A day against it: its table foods are listed as not grouped, an own food keeps its group.
    const Foods foods = handMadeFoods();
    const PagodaTotals totals =
        PagodaMath::day(dayOf(QDate(2027, 1, 2),
                              {{Meal::Lunch, row("谷物类", "白饭", 200), values(100, "2")},
                               {Meal::Lunch, row("调料", "辣椒油", 5, AmountBasis::Edible, FoodSource::Own),
                                values(std::nullopt, "0")}}),
                        loaded.map, foods);
    QCOMPARE(totals.notGrouped, QStringList{QStringLiteral("白饭（谷物类）")});
    QVERIFY(near(totals.notGroupedGrams, 200));
    QVERIFY(near(totals.total(u"grains")->grams, 0));
    QVERIFY(near(totals.total(u"oil")->grams, 5));
    QVERIFY(near(totals.total(u"salt")->grams, 4 * 2.54 / 1000));
}

void PagodaTest::dishes_data()
{
    // 番茄炒蛋: 红番茄 200 g, 鸡蛋平均值 120 g as bought (85 % edible: 102 g), 大豆油 18 g, 320 g in all.
    // 盖饭: 白饭 150 g and 150 g of 番茄炒蛋.
    QTest::addColumn<QString>("dish");
    QTest::addColumn<double>("eaten");
    QTest::addColumn<std::optional<double>>("finished");
    QTest::addColumn<double>("vegetables");
    QTest::addColumn<double>("eggs");
    QTest::addColumn<double>("oil");
    QTest::addColumn<double>("grains");
    QTest::addColumn<QStringList>("notGrouped");
    QTest::addColumn<QStringList>("eggsWithoutAmount");
    const std::optional<double> unweighed;
    QTest::newRow("half the dish") << "番茄炒蛋" << 160.0 << unweighed << 100.0 << 51.0 << 9.0 << 0.0
                                   << QStringList() << QStringList();
    QTest::newRow("half a dish weighed 250 g after cooking: half of each raw ingredient")
        << "番茄炒蛋" << 125.0 << std::optional(250.0) << 100.0 << 51.0 << 9.0 << 0.0 << QStringList()
        << QStringList();
    QTest::newRow("a dish in a dish: 200 g of 300 g, 100 g of it the inner dish's 320 g")
        << "盖饭" << 200.0 << unweighed << 62.5 << 31.875 << 5.625 << 100.0 << QStringList() << QStringList();
    QTest::newRow("an ingredient of a category not mapped")
        << "麻辣拌" << 100.0 << unweighed << 50.0 << 0.0 << 0.0 << 0.0
        << QStringList{QStringLiteral("麻辣酱（外卖类）")} << QStringList();
    QTest::newRow("a dish inside itself through another is not followed")
        << "循环甲" << 200.0 << unweighed << 100.0 << 50.0 << 0.0 << 0.0
        << QStringList{QStringLiteral("循环甲（家常菜，菜谱）")} << QStringList();
    QTest::newRow("sixteen dishes of 500 dishes each, a tomato at the bottom")
        << "层0" << 100.0 << unweighed << 100.0 << 0.0 << 0.0 << 0.0 << QStringList() << QStringList();
    QTest::newRow("an egg as bought the table lacks: its group's grams are a lower bound")
        << "缺蛋炒菜" << 100.0 << unweighed << 100.0 << 0.0 << 0.0 << 0.0 << QStringList()
        << QStringList{QStringLiteral("鸭蛋（蛋类）")};
}

void PagodaTest::dishes()
{
    QFETCH(QString, dish);
    QFETCH(double, eaten);
    QFETCH(std::optional<double>, finished);
    QFETCH(double, vegetables);
    QFETCH(double, eggs);
    QFETCH(double, oil);
    QFETCH(double, grains);

    Foods foods;
    const auto table = [](const char* category, const char* name) {
        return FoodKey{QString::fromUtf8(category), QString::fromUtf8(name), FoodSource::Table};
    };
    foods.known.insert(table("蔬菜类", "红番茄"), values(100, "5"));
    foods.known.insert(table("蛋类", "鸡蛋平均值"), values(85, "140"));
    foods.known.insert(table("油脂类", "大豆油"), values(100, "0"));
    foods.known.insert(table("谷物类", "白饭"), values(100, "2"));
    foods.known.insert(table("外卖类", "麻辣酱"), values(100, "2000"));
    const auto addDish = [&](const char* name, const Plate& ingredients, std::optional<double> weighed) {
        Dish made;
        made.category = QStringLiteral("家常菜");
        made.name = QString::fromUtf8(name);
        made.ingredients = ingredients;
        made.finishedGrams = weighed;
        foods.dishes.insert(made.key(), made);
        foods.known.insert(made.key(), FoodValues());
    };
    addDish("番茄炒蛋",
            {row("蔬菜类", "红番茄", 200), row("蛋类", "鸡蛋平均值", 120, AmountBasis::AsBought),
             row("油脂类", "大豆油", 18)},
            dish == QStringLiteral("番茄炒蛋") ? finished : std::nullopt);
    addDish(
        "盖饭",
        {row("谷物类", "白饭", 150), row("家常菜", "番茄炒蛋", 150, AmountBasis::Edible, FoodSource::Dish)},
        std::nullopt);
    addDish("麻辣拌", {row("蔬菜类", "红番茄", 100), row("外卖类", "麻辣酱", 100)}, std::nullopt);
    addDish(
        "循环甲",
        {row("蔬菜类", "红番茄", 100), row("家常菜", "循环乙", 100, AmountBasis::Edible, FoodSource::Dish)},
        std::nullopt);
    addDish(
        "循环乙",
        {row("家常菜", "循环甲", 100, AmountBasis::Edible, FoodSource::Dish), row("蛋类", "鸡蛋平均值", 100)},
        std::nullopt);
    // Each level 500 grams of the next: followed row by row, 500 to the 15th power of paths.
    for (int level = 0; level < Dish::maxLevels - 1; ++level) {
        const QByteArray inner = "层" + QByteArray::number(level + 1);
        addDish(("层" + QByteArray::number(level)).constData(),
                Plate(Dish::maxIngredients,
                      row("家常菜", inner.constData(), 1, AmountBasis::Edible, FoodSource::Dish)),
                std::nullopt);
    }
    addDish(("层" + QByteArray::number(Dish::maxLevels - 1)).constData(), {row("蔬菜类", "红番茄", 1)},
            std::nullopt);
    addDish("缺蛋炒菜", {row("蔬菜类", "红番茄", 100), row("蛋类", "鸭蛋", 60, AmountBasis::AsBought)},
            std::nullopt);

    const PagodaTotals totals = PagodaMath::day(
        dayOf(QDate(2027, 1, 2),
              {{Meal::Dinner,
                row("家常菜", dish.toUtf8().constData(), eaten, AmountBasis::Edible, FoodSource::Dish),
                FoodValues()}}),
        sampleMap(), foods);
    QVERIFY2(near(totals.total(u"vegetables")->grams, vegetables),
             qPrintable(QString::number(totals.total(u"vegetables")->grams)));
    QVERIFY2(near(totals.total(u"eggs")->grams, eggs),
             qPrintable(QString::number(totals.total(u"eggs")->grams)));
    QVERIFY2(near(totals.total(u"oil")->grams, oil),
             qPrintable(QString::number(totals.total(u"oil")->grams)));
    QVERIFY2(near(totals.total(u"grains")->grams, grains),
             qPrintable(QString::number(totals.total(u"grains")->grams)));
    QTEST(totals.notGrouped, "notGrouped");
    QTEST(totals.total(u"eggs")->foodsWithoutAmount, "eggsWithoutAmount");
    QCOMPARE(totals.total(u"eggs")->isLowerBound(), !totals.total(u"eggs")->foodsWithoutAmount.isEmpty());
}

void PagodaTest::aPeriodAveragesRecordedDays()
{
    // 1 Jan: 白饭 300 g (Na 100 per 100 g: 300 mg); 2 Jan: nothing; 3 Jan: 白饭 100 g without a sodium value.
    const QList<DayRecord> days{
        dayOf(QDate(2027, 1, 1), {{Meal::Lunch, row("谷物类", "白饭", 300), values(100, "100")}}),
        dayOf(QDate(2027, 1, 2), {}),
        dayOf(QDate(2027, 1, 3), {{Meal::Dinner, row("谷物类", "白饭", 100), values(100, "")}}),
    };
    const Foods foods;
    const PagodaTotals totals = PagodaMath::period(days, sampleMap(), foods);
    QCOMPARE(totals.recordedDays, 2);
    QVERIFY(near(totals.total(u"grains")->grams, 200));
    QCOMPARE(totals.total(u"grains")->status, PagodaStatus::Within);
    // 300 mg over two recorded days: 150 mg a day, 0.381 g of salt, at least.
    QVERIFY(near(totals.total(u"salt")->grams, 0.381));
    QVERIFY(totals.total(u"salt")->isLowerBound());

    const PagodaTotals empty = PagodaMath::day(days[1], sampleMap(), foods);
    QCOMPARE(empty.recordedDays, 0);
    QVERIFY(near(empty.total(u"grains")->grams, 0));
    QVERIFY(empty.notGrouped.isEmpty());
}

QTEST_GUILESS_MAIN(PagodaTest)
#include "PagodaTest.moc"

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plate/Dish.h"

#include "food/Nutrients.h"
#include "plate/FoodsFile.h"
#include "plate/OwnFood.h"
#include "plate/PlateFile.h"

#include <QMap>
#include <QTest>

using Expected = QMap<QString, QString>;
using Problems = QList<OwnFoodProblem::Kind>;
Q_DECLARE_METATYPE(OwnFood)
Q_DECLARE_METATYPE(OwnFoodProblem::Kind)
Q_DECLARE_METATYPE(DishMath::DishGraph)
Q_DECLARE_METATYPE(PlateFileError::Kind)

/// Own foods from their labels and dishes from their ingredients, without a database or a window.
class DishTest : public QObject
{
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
    void checks_data();
    void checks();
    void aDishOfFourIngredients();
    void aMissingIngredient();
    void anIngredientWithoutAValueMakesALowerBoundOnThePlate();
    void cycles_data();
    void cycles();
    void plateRowsKeepTheirSource();
    void aFoodsFileRoundTrip();
    void damagedFoodsFiles_data();
    void damagedFoodsFiles();
};

namespace {

size_t column(const char* name)
{
    const auto nutrients = Nutrients::all();
    for (size_t i = 0; i < nutrients.size(); ++i) {
        if (QLatin1String(nutrients[i].column) == QLatin1String(name))
            return i;
    }
    qFatal("no nutrient %s", name);
}

FoodValues food(std::optional<double> ediblePercent,
                std::initializer_list<std::pair<const char*, const char*>> values)
{
    FoodValues result;
    result.ediblePercent = ediblePercent;
    for (const auto& [name, text] : values)
        result.texts[column(name)] = QString::fromUtf8(text);
    return result;
}

OwnFood label(LabelBasis basis, std::optional<double> grams,
              std::initializer_list<std::tuple<const char*, double, const char*>> rows)
{
    OwnFood food;
    food.category = QStringLiteral("零食");
    food.name = QStringLiteral("饼干");
    food.basis = basis;
    food.basisGrams = grams;
    for (const auto& [nutrient, amount, unit] : rows)
        food.values.append({QString::fromLatin1(nutrient), amount, QString::fromUtf8(unit)});
    return food;
}

PlateItem row(const char* name, double amount, FoodSource source = FoodSource::Table)
{
    PlateItem item;
    item.category = QStringLiteral("测试");
    item.name = QString::fromUtf8(name);
    item.amount = amount;
    item.source = source;
    return item;
}

Expected textsOf(const FoodValues& values, std::initializer_list<const char*> columns)
{
    Expected texts;
    for (const char* name : columns)
        texts.insert(QString::fromLatin1(name), values.texts[column(name)]);
    return texts;
}

// The own food of the dish below: a blended oil, its label per 100 g.
OwnFood oil()
{
    OwnFood food = label(
        LabelBasis::Per100Grams, std::nullopt,
        {{"RiNeng", 3700, "kJ"}, {"DanBZ", 0, "g"}, {"ZhiF", 99.9, "g"}, {"TangL", 0, "g"}, {"Na", 0, "mg"}});
    food.name = QStringLiteral("调和油");
    return food;
}

} // namespace

void DishTest::labels_data()
{
    QTest::addColumn<OwnFood>("food");
    QTest::addColumn<Expected>("expected");

    // Printed per 100 g: read as printed; 钠 printed in g is 1000 times as many mg.
    QTest::newRow("per 100 g, sodium in g")
        << label(LabelBasis::Per100Grams, std::nullopt,
                 {{"RiNeng", 1800, "kJ"}, {"DanBZ", 7, "g"}, {"Na", 0.4, "g"}})
        << Expected{{"RiNeng", "1800"}, {"DanBZ", "7"}, {"Na", "400"}, {"ZhiF", ""}};
    // A serving of 30 g: 540 x 100 / 30 = 1800; 2.1 -> 7; 6.0 -> 20; 18.9 -> 63; 120 mg -> 400 mg.
    QTest::newRow("per serving of 30 g")
        << label(LabelBasis::PerServing, 30,
                 {{"RiNeng", 540, "kJ"},
                  {"DanBZ", 2.1, "g"},
                  {"ZhiF", 6.0, "g"},
                  {"TangL", 18.9, "g"},
                  {"Na", 120, "mg"}})
        << Expected{{"RiNeng", "1800"}, {"DanBZ", "7"}, {"ZhiF", "20"}, {"TangL", "63"}, {"Na", "400"}};
    // 129 kcal x 4.184 = 539.736 kJ in 30 g: 1799.12 kJ in 100 g, four digits shown.
    QTest::newRow("per serving, energy in kcal")
        << label(LabelBasis::PerServing, 30, {{"RiNeng", 129, "kcal"}}) << Expected{{"RiNeng", "1799"}};
    // Milk, 103 g in 100 ml: 272 / 1.03 = 264.078; 3.2 / 1.03 = 3.10680; 3.8 / 1.03 = 3.68932;
    // 4.8 / 1.03 = 4.66019; 60 / 1.03 = 58.2524; 120 / 1.03 = 116.505.
    QTest::newRow("per 100 ml of 103 g")
        << label(LabelBasis::Per100Millilitres, 103,
                 {{"RiNeng", 272, "kJ"},
                  {"DanBZ", 3.2, "g"},
                  {"ZhiF", 3.8, "g"},
                  {"TangL", 4.8, "g"},
                  {"Na", 60, "mg"},
                  {"Gai", 120, "mg"}})
        << Expected{{"RiNeng", "264.1"}, {"DanBZ", "3.107"}, {"ZhiF", "3.689"},
                    {"TangL", "4.66"},   {"Na", "58.25"},    {"Gai", "116.5"}};
    QTest::newRow("per 100 ml, its weight unknown: 100 g")
        << label(LabelBasis::Per100Millilitres, std::nullopt, {{"RiNeng", 272, "kJ"}, {"DanBZ", 3.2, "g"}})
        << Expected{{"RiNeng", "272"}, {"DanBZ", "3.2"}};
    // Selenium is held in µg; 0.01 mg is 10 µg. Vitamin B1 printed in µg: 150 µg = 0.15 mg.
    QTest::newRow("micrograms both ways")
        << label(LabelBasis::Per100Grams, std::nullopt, {{"Xi", 0.01, "mg"}, {"WeiB1", 150, "ug"}})
        << Expected{{"Xi", "10"}, {"WeiB1", "0.15"}};
    QTest::newRow("per serving without its weight: nothing known")
        << label(LabelBasis::PerServing, std::nullopt, {{"RiNeng", 540, "kJ"}}) << Expected{{"RiNeng", ""}};
}

void DishTest::labels()
{
    QFETCH(OwnFood, food);
    QFETCH(Expected, expected);
    const FoodValues values = OwnFoodMath::values(food);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(values.texts[column(it.key().toLatin1().constData())], it.value());
}

void DishTest::checks_data()
{
    using K = OwnFoodProblem::Kind;
    QTest::addColumn<OwnFood>("food");
    QTest::addColumn<Problems>("expected");
    QTest::addColumn<bool>("canStore");

    QTest::newRow("a label that agrees") << oil() << Problems{} << true;
    QTest::newRow("a negative amount") << label(LabelBasis::Per100Grams, std::nullopt, {{"DanBZ", -1, "g"}})
                                       << Problems{K::NegativeAmount} << false;
    QTest::newRow("110 g of fat in 100 g")
        << label(LabelBasis::Per100Grams, std::nullopt, {{"ZhiF", 110, "g"}}) << Problems{K::MoreThanTheFood}
        << false;
    // 12 g in a serving of 10 g is 120 g in 100 g.
    QTest::newRow("more protein than the serving weighs")
        << label(LabelBasis::PerServing, 10, {{"DanBZ", 12, "g"}}) << Problems{K::MoreThanTheFood} << false;
    QTest::newRow("fibre past the limit")
        << label(LabelBasis::Per100Grams, std::nullopt, {{"QiangWS", 106, "g"}})
        << Problems{K::MoreThanTheFood} << false;
    // 60 + 30 + 20 = 110 g.
    QTest::newRow("water, protein and carbohydrate together")
        << label(LabelBasis::Per100Grams, std::nullopt,
                 {{"XuiF", 60, "g"}, {"DanBZ", 30, "g"}, {"TangL", 20, "g"}})
        << Problems{K::SumMoreThanTheFood} << false;
    // 17 + 37 + 17 = 71 kJ expected; 2000 kJ is far off, but labels round and are kept.
    QTest::newRow("energy off its parts: a warning")
        << label(LabelBasis::Per100Grams, std::nullopt,
                 {{"RiNeng", 2000, "kJ"}, {"DanBZ", 1, "g"}, {"ZhiF", 1, "g"}, {"TangL", 1, "g"}})
        << Problems{K::EnergyDisagrees} << true;
    // 17 x 7 + 37 x 20 + 17 x 63 = 1930 kJ; 1800 is within 15 % and 20 kJ of it.
    QTest::newRow("energy rounded on the label: no warning")
        << label(LabelBasis::PerServing, 30,
                 {{"RiNeng", 540, "kJ"}, {"DanBZ", 2.1, "g"}, {"ZhiF", 6.0, "g"}, {"TangL", 18.9, "g"}})
        << Problems{} << true;
    QTest::newRow("per serving without its weight")
        << label(LabelBasis::PerServing, std::nullopt, {{"RiNeng", 540, "kJ"}})
        << Problems{K::NoServingWeight} << false;
    QTest::newRow("per 100 ml without its weight: a warning")
        << label(LabelBasis::Per100Millilitres, std::nullopt, {{"RiNeng", 272, "kJ"}})
        << Problems{K::AssumedDensity} << true;
    QTest::newRow("energy in mg") << label(LabelBasis::Per100Grams, std::nullopt, {{"RiNeng", 5, "mg"}})
                                  << Problems{K::UnknownUnit} << false;
    QTest::newRow("a nutrient the program does not know")
        << label(LabelBasis::Per100Grams, std::nullopt, {{"Kafei", 5, "mg"}}) << Problems{K::UnknownNutrient}
        << false;
    OwnFood nameless = oil();
    nameless.name = QStringLiteral("  ");
    QTest::newRow("no name") << nameless << Problems{K::EmptyName} << false;
    OwnFood peeled = oil();
    peeled.ediblePercent = 120;
    QTest::newRow("an edible portion of 120 %") << peeled << Problems{K::PortionOutOfRange} << false;
}

void DishTest::checks()
{
    QFETCH(OwnFood, food);
    QFETCH(Problems, expected);
    QFETCH(bool, canStore);
    const QList<OwnFoodProblem> problems = OwnFoodMath::check(food);
    Problems kinds;
    for (const OwnFoodProblem& problem : problems)
        kinds << problem.kind;
    QCOMPARE(kinds, expected);
    QCOMPARE(OwnFoodMath::canStore(problems), canStore);
}

void DishTest::aDishOfFourIngredients()
{
    // Tomatoes as bought (97 % edible: 291 g), two eggs of 50 g, the own oil, sugar without protein or fat.
    Dish dish;
    dish.category = QStringLiteral("家常菜");
    dish.name = QStringLiteral("番茄炒蛋");
    PlateItem tomatoes = row("番茄", 300);
    tomatoes.basis = AmountBasis::AsBought;
    PlateItem eggs = row("鸡蛋", 2);
    eggs.unit = QStringLiteral("个");
    eggs.unitGrams = 50;
    dish.ingredients = {tomatoes, eggs, row("调和油", 10, FoodSource::Own), row("白糖", 5)};
    dish.finishedGrams = 350;
    dish.servings = 2;
    const QList<std::optional<FoodValues>> values{
        food(97, {{"RiNeng", "79"}, {"DanBZ", "0.9"}, {"ZhiF", "0.2"}, {"TangL", "4.0"}, {"Na", "5.0"}}),
        food(88, {{"RiNeng", "602"}, {"DanBZ", "13.3"}, {"ZhiF", "8.8"}, {"TangL", "2.8"}, {"Na", "131.5"}}),
        OwnFoodMath::values(oil()),
        food(100, {{"RiNeng", "1670"}, {"TangL", "99.9"}, {"Na", "2.0"}}),
    };
    const DishValues result = DishMath::values(dish, values);
    // Edible: 291 + 100 + 10 + 5 = 406 g, of which 350 g are left cooked; a serving is 175 g.
    QCOMPARE(result.totals.edibleGrams, 406.0);
    QCOMPARE(result.finishedGrams, 350.0);
    QCOMPARE(result.servingGrams, 175.0);
    QVERIFY(result.missing.isEmpty());
    // Energy: 79 x 2.91 + 602 + 3700 x 0.1 + 1670 x 0.05 = 1285.39 kJ; / 350 x 100 = 367.254.
    // Protein: 0.9 x 2.91 + 13.3 + 0 = 15.919 g, sugar's unknown; / 3.5 = 4.548, at least.
    // Fat: 0.582 + 8.8 + 9.99 = 19.372 g; / 3.5 = 5.535, at least.
    // Carbohydrate: 11.64 + 2.8 + 0 + 4.995 = 19.435 g; / 3.5 = 5.553.
    // Sodium: 14.55 + 131.5 + 0 + 0.1 = 146.15 mg; / 3.5 = 41.757.
    QCOMPARE(textsOf(result.per100Grams, {"RiNeng", "DanBZ", "ZhiF", "TangL", "Na", "Gai"}),
             (Expected{{"RiNeng", "367.3"},
                       {"DanBZ", "4.55"},
                       {"ZhiF", "5.53"},
                       {"TangL", "5.55"},
                       {"Na", "41.76"},
                       {"Gai", ""}}));
    QCOMPARE(result.per100Grams.atLeast, (QStringList{QStringLiteral("DanBZ"), QStringLiteral("ZhiF")}));
    QCOMPARE(result.per100Grams.ediblePercent, std::optional<double>(100));

    // Without a weighed finished dish, the edible 406 g: 1285.39 / 4.06 = 316.6 kJ.
    dish.finishedGrams.reset();
    const DishValues raw = DishMath::values(dish, values);
    QCOMPARE(raw.finishedGrams, 406.0);
    QCOMPARE(raw.servingGrams, 203.0);
    QCOMPARE(raw.per100Grams.texts[column("RiNeng")], QStringLiteral("316.6"));
}

void DishTest::aMissingIngredient()
{
    Dish dish;
    dish.category = QStringLiteral("家常菜");
    dish.name = QStringLiteral("火腿炒饭");
    dish.ingredients = {row("米饭", 200), row("火腿", 50)};
    const DishValues result =
        DishMath::values(dish, {food(100, {{"RiNeng", "486"}, {"DanBZ", "2.6"}}), std::nullopt});
    QCOMPARE(result.missing, QList<int>{1});
    // The missing ham weighs nothing known: 200 g, 972 kJ, at least.
    QCOMPARE(result.finishedGrams, 200.0);
    QCOMPARE(textsOf(result.per100Grams, {"RiNeng", "DanBZ", "ZhiF"}),
             (Expected{{"RiNeng", "486"}, {"DanBZ", "2.6"}, {"ZhiF", ""}}));
    QCOMPARE(result.per100Grams.atLeast, (QStringList{QStringLiteral("RiNeng"), QStringLiteral("DanBZ")}));
}

void DishTest::anIngredientWithoutAValueMakesALowerBoundOnThePlate()
{
    // A dish's protein of at least 4.55 g in 100 g: 200 g of it give at least 9.1 g.
    FoodValues dish = food(100, {{"DanBZ", "4.55"}, {"RiNeng", "367.3"}});
    dish.atLeast = {QStringLiteral("DanBZ")};
    const PlateTotals totals = PlateMath::totals({row("番茄炒蛋", 200, FoodSource::Dish)}, {dish});
    QCOMPARE(totals.nutrients[column("DanBZ")].text(), QStringLiteral("≥ 9.1"));
    QCOMPARE(totals.nutrients[column("RiNeng")].text(), QStringLiteral("734.6"));
}

void DishTest::cycles_data()
{
    QTest::addColumn<DishMath::DishGraph>("graph");
    QTest::addColumn<int>("fault");
    const auto dish = [](const char* name) {
        return FoodKey{QStringLiteral("菜"), QString::fromUtf8(name), FoodSource::Dish};
    };

    QTest::newRow("a dish in a dish")
        << DishMath::DishGraph{{dish("盖浇饭"), {dish("番茄炒蛋")}}} << int(DishMath::GraphFault::None);
    QTest::newRow("itself") << DishMath::DishGraph{{dish("汤"), {dish("汤")}}}
                            << int(DishMath::GraphFault::Cycle);
    QTest::newRow("itself through two others") << DishMath::DishGraph{{dish("甲"), {dish("乙")}},
                                                                      {dish("乙"), {dish("丙")}},
                                                                      {dish("丙"), {dish("甲")}}}
                                               << int(DishMath::GraphFault::Cycle);
    QTest::newRow("one dish twice, no cycle")
        << DishMath::DishGraph{{dish("甲"), {dish("乙"), dish("丙")}}, {dish("乙"), {dish("丙")}}}
        << int(DishMath::GraphFault::None);
    DishMath::DishGraph chain;
    for (int level = 0; level < 16; ++level)
        chain[dish(QByteArray::number(level).constData())] = {
            dish(QByteArray::number(level + 1).constData())};
    QTest::newRow("seventeen dishes one inside another") << chain << int(DishMath::GraphFault::TooDeep);
    chain.remove(dish("15"));
    QTest::newRow("sixteen dishes one inside another") << chain << int(DishMath::GraphFault::None);
}

void DishTest::cycles()
{
    QFETCH(DishMath::DishGraph, graph);
    QFETCH(int, fault);
    QCOMPARE(int(DishMath::check(graph)), fault);
}

void DishTest::plateRowsKeepTheirSource()
{
    const Plate plate{row("米饭", 150), row("调和油", 10, FoodSource::Own),
                      row("番茄炒蛋", 200, FoodSource::Dish)};
    const QByteArray bytes = PlateFile::toJson(plate);
    QVERIFY(bytes.contains("\"source\": \"own\""));
    QVERIFY(bytes.contains("\"source\": \"dish\""));
    PlateFileError error;
    QCOMPARE(PlateFile::fromJson(bytes, &error), std::optional<Plate>(plate));
    QByteArray unknown = bytes;
    unknown.replace("\"own\"", "\"recipe\"");
    QVERIFY(!PlateFile::fromJson(unknown, &error));
    QCOMPARE(error.kind, PlateFileError::Kind::BadField);
    QCOMPARE(error.food, 2);
    QCOMPARE(error.field, QStringLiteral("source"));
}

namespace {

FoodsExchange planOfADietitian()
{
    OwnFood milk = label(LabelBasis::Per100Millilitres, 103, {{"RiNeng", 272, "kJ"}, {"Gai", 120, "mg"}});
    milk.category = QStringLiteral("饮品");
    milk.name = QStringLiteral("低脂奶");
    milk.otherNames = {QStringLiteral("脱脂奶")};
    milk.pagodaGroup = QStringLiteral("奶及奶制品");
    milk.ediblePercent = 100;
    Dish porridge;
    porridge.category = QStringLiteral("早餐");
    porridge.name = QStringLiteral("奶粥");
    PlateItem rice = row("大米", 1);
    rice.unit = QStringLiteral("杯");
    rice.unitGrams = 180;
    rice.basis = AmountBasis::AsBought;
    porridge.ingredients = {rice, row("低脂奶", 250, FoodSource::Own)};
    porridge.ingredients[1].category = milk.category;
    porridge.finishedGrams = 800;
    porridge.servings = 4;
    Dish breakfast;
    breakfast.category = QStringLiteral("早餐");
    breakfast.name = QStringLiteral("早餐套餐");
    breakfast.otherNames = {QStringLiteral("套餐一")};
    breakfast.ingredients = {row("奶粥", 200, FoodSource::Dish), row("鸡蛋", 50)};
    breakfast.ingredients[0].category = porridge.category;
    return {{milk}, {porridge, breakfast}};
}

} // namespace

void DishTest::aFoodsFileRoundTrip()
{
    const FoodsExchange plan = planOfADietitian();
    const QByteArray bytes = FoodsFile::toJson(plan);
    QVERIFY(bytes.contains("\"format\": \"platewise-foods\""));
    QVERIFY(bytes.contains("\"basis\": \"per-100ml\""));
    PlateFileError error;
    const std::optional<FoodsExchange> read = FoodsFile::fromJson(bytes, &error);
    QVERIFY2(read, qPrintable(error.field));
    QCOMPARE(*read, plan);
}

void DishTest::damagedFoodsFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PlateFileError::Kind>("kind");
    QTest::addColumn<QString>("field");
    using K = PlateFileError::Kind;
    const QByteArray good = FoodsFile::toJson(planOfADietitian());
    const auto changed = [&good](const char* from, const char* to) {
        QByteArray bytes = good;
        bytes.replace(from, to);
        return bytes;
    };

    QTest::newRow("a plate file") << PlateFile::toJson({row("米饭", 100)}) << K::NotAPlate << QString();
    QTest::newRow("a newer version") << changed("\"version\": 1", "\"version\": 2") << K::NewerVersion
                                     << QString();
    QTest::newRow("cut off") << good.left(good.size() / 2) << K::NotJson << QString();
    QTest::newRow("not UTF-8") << changed("低脂奶", "\xff\xfe") << K::NotUtf8 << QString();
    QTest::newRow("a negative amount") << changed("\"amount\": 272", "\"amount\": -272") << K::BadField
                                       << QStringLiteral("ownFoods[1].values[1].amount");
    QTest::newRow("calcium in kcal") << changed("\"unit\": \"mg\"", "\"unit\": \"kcal\"") << K::BadField
                                     << QStringLiteral("ownFoods[1].values[2]");
    QTest::newRow("an unknown basis")
        << changed("per-100ml", "per-cup") << K::BadField << QStringLiteral("ownFoods[1].basis");
    QTest::newRow("an edible portion of 120 %") << changed("\"ediblePercent\": 100", "\"ediblePercent\": 120")
                                                << K::BadField << QStringLiteral("ownFoods[1].ediblePercent");
    QTest::newRow("no servings") << changed("\"servings\": 4", "\"servings\": 0") << K::BadField
                                 << QStringLiteral("dishes[1].servings");
    QTest::newRow("half a serving") << changed("\"servings\": 4", "\"servings\": 2.5") << K::BadField
                                    << QStringLiteral("dishes[1].servings");
    QTest::newRow("an ingredient's amount as text")
        << changed("\"amount\": 250", "\"amount\": \"250\"") << K::BadField
        << QStringLiteral("dishes[1].ingredients[2].amount");
    QTest::newRow("an ingredient of an unknown source")
        << changed("\"source\": \"own\"", "\"source\": \"shop\"") << K::BadField
        << QStringLiteral("dishes[1].ingredients[2].source");
    QTest::newRow("an empty name") << changed("\"name\": \"奶粥\"", "\"name\": \" \"") << K::BadField
                                   << QStringLiteral("dishes[1].name");
    // 奶粥 holding 早餐套餐, which holds 奶粥.
    FoodsExchange cycle = planOfADietitian();
    cycle.dishes[0].ingredients[1] = row("早餐套餐", 100, FoodSource::Dish);
    cycle.dishes[0].ingredients[1].category = QStringLiteral("早餐");
    QTest::newRow("a dish holding itself through another")
        << FoodsFile::toJson(cycle) << K::BadField << QStringLiteral("dishes");
    QTest::newRow("dishes not a list")
        << QByteArray(R"({"format": "platewise-foods", "version": 1, "dishes": {}})") << K::BadField
        << QStringLiteral("dishes");
    QTest::newRow("larger than 16 MiB") << QByteArray(16 * 1024 * 1024 + 1, ' ') << K::TooLarge << QString();
}

void DishTest::damagedFoodsFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PlateFileError::Kind, kind);
    QFETCH(QString, field);
    PlateFileError error;
    QVERIFY(!FoodsFile::fromJson(bytes, &error));
    QCOMPARE(error.kind, kind);
    if (!field.isEmpty())
        QCOMPARE(error.field, field);
}

QTEST_APPLESS_MAIN(DishTest)
#include "DishTest.moc"

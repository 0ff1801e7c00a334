// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lookup/UserFoodCatalogue.h"

#include "food/Nutrients.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserFoods.h"
#include "userdata/UserPagodaFoods.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

/// The catalogue the windows beside the main window ask: table foods, own foods and dishes alike, and the
/// search that finds them all.
class UserFoodCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aDishInADish();
    void anOwnFoodReadsAsPer100Grams();
    void aMissingIngredientMakesTheDishALowerBound();
    void aStoredDishInThePagodaGroups();
    void search_data();
    void search();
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

/// The food table: a few foods and a search that finds them by the text within their name.
class TableFoods : public FoodCatalogue
{
public:
    std::optional<FoodValues> values(const FoodKey& key) const override
    {
        if (key.name == QStringLiteral("米饭"))
            return food(100, {{"RiNeng", "486"}, {"DanBZ", "2.6"}});
        if (key.name == QStringLiteral("番茄"))
            return food(97, {{"RiNeng", "79"}, {"DanBZ", "0.9"}});
        if (key.name == QStringLiteral("鸡蛋"))
            return food(88, {{"RiNeng", "602"}, {"DanBZ", "13.3"}});
        if (key.name == QStringLiteral("白糖"))
            return food(100, {{"RiNeng", "1670"}});
        return std::nullopt;
    }
    QList<FoodSearchHit> search(const QString& text) const override
    {
        QList<FoodSearchHit> hits;
        for (const char* name : {"米饭", "番茄", "鸡蛋", "白糖", "饼干"}) {
            if (QString::fromUtf8(name).contains(text))
                hits.append({QStringLiteral("表"), QString::fromUtf8(name), {}});
        }
        // As the food table's search does when nothing is found as written: foods that read alike.
        if (hits.isEmpty() && (text == QStringLiteral("香焦") || text == QStringLiteral("调和油")))
            hits.append({QStringLiteral("表"), QStringLiteral("北蕉"), {}, FoodSource::Table, {}, true});
        return hits;
    }
};

PlateItem row(const char* name, double amount, FoodSource source = FoodSource::Table)
{
    PlateItem item;
    item.category = source == FoodSource::Table ? QStringLiteral("表") : QStringLiteral("我的");
    item.name = QString::fromUtf8(name);
    item.amount = amount;
    item.source = source;
    return item;
}

OwnFood oil()
{
    OwnFood food;
    food.category = QStringLiteral("我的");
    food.name = QStringLiteral("调和油");
    food.basis = LabelBasis::PerServing;
    food.basisGrams = 10;
    food.values = {{QStringLiteral("RiNeng"), 370, QStringLiteral("kJ")},
                   {QStringLiteral("DanBZ"), 0, QStringLiteral("g")}};
    return food;
}

Dish tomatoAndEggs()
{
    Dish dish;
    dish.category = QStringLiteral("我的");
    dish.name = QStringLiteral("番茄炒蛋");
    dish.otherNames = {QStringLiteral("西红柿炒鸡蛋")};
    PlateItem tomatoes = row("番茄", 300);
    tomatoes.basis = AmountBasis::AsBought;
    PlateItem eggs = row("鸡蛋", 2);
    eggs.unit = QStringLiteral("个");
    eggs.unitGrams = 50;
    dish.ingredients = {tomatoes, eggs, row("调和油", 10, FoodSource::Own), row("白糖", 5)};
    dish.finishedGrams = 350;
    dish.servings = 2;
    return dish;
}

struct Catalogue
{
    explicit Catalogue(const QString& path) : database(path), foods(database), catalogue(table, foods, {}) {}
    UserDatabase database;
    UserFoods foods;
    TableFoods table;
    UserFoodCatalogue catalogue;
};

} // namespace

void UserFoodCatalogueTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void UserFoodCatalogueTest::aDishInADish()
{
    QTemporaryDir dir;
    Catalogue c(dir.filePath(QStringLiteral("user.db")));
    QCOMPARE(c.foods.saveOwnFood(oil()), UserDataError{});
    QCOMPARE(c.foods.saveDish(tomatoAndEggs()), UserDataError{});
    Dish rice;
    rice.category = QStringLiteral("我的");
    rice.name = QStringLiteral("番茄炒蛋盖饭");
    rice.ingredients = {row("番茄炒蛋", 200, FoodSource::Dish), row("米饭", 150)};
    QCOMPARE(c.foods.saveDish(rice), UserDataError{});

    // 番茄炒蛋: 79 x 2.91 + 602 + 370 + 1670 x 0.05 = 1285.39 kJ in 350 g: 367.3 kJ in 100 g; protein
    // 2.619 + 13.3 + 0 = 15.919 g, the sugar's unknown: at least 4.55 g.
    const std::optional<FoodValues> inner = c.catalogue.values(tomatoAndEggs().key());
    QVERIFY(inner);
    QCOMPARE(inner->texts[column("RiNeng")], QStringLiteral("367.3"));
    QCOMPARE(inner->texts[column("DanBZ")], QStringLiteral("4.55"));
    // The rice dish, 350 g of ingredients: 367.3 x 2 + 486 x 1.5 = 1463.6 kJ, 418.17 in 100 g; protein at
    // least 4.55 x 2 + 2.6 x 1.5 = 13 g, 3.714 in 100 g.
    const std::optional<FoodValues> outer = c.catalogue.values(rice.key());
    QVERIFY(outer);
    QCOMPARE(outer->texts[column("RiNeng")], QStringLiteral("418.17"));
    QCOMPARE(outer->texts[column("DanBZ")], QStringLiteral("3.714"));
    QCOMPARE(outer->atLeast, QStringList{QStringLiteral("DanBZ")});
    const std::optional<DishValues> dish = c.catalogue.dishValues(rice.key());
    QVERIFY(dish);
    QCOMPARE(dish->finishedGrams, 350.0);
    QCOMPARE(dish->servingGrams, 350.0);

    // The inner dish weighed at 400 g: 321.3 kJ in 100 g; the outer follows at once.
    QSignalSpy changed(&c.catalogue, &UserFoodCatalogue::changed);
    Dish heavier = tomatoAndEggs();
    heavier.finishedGrams = 400;
    QCOMPARE(c.foods.saveDish(heavier, heavier.key()), UserDataError{});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(c.catalogue.values(heavier.key())->texts[column("RiNeng")], QStringLiteral("321.3"));
    // 321.3 x 2 + 729 = 1371.6 kJ in 350 g.
    QCOMPARE(c.catalogue.values(rice.key())->texts[column("RiNeng")], QStringLiteral("391.89"));
}

void UserFoodCatalogueTest::anOwnFoodReadsAsPer100Grams()
{
    QTemporaryDir dir;
    Catalogue c(dir.filePath(QStringLiteral("user.db")));
    QCOMPARE(c.foods.saveOwnFood(oil()), UserDataError{});
    const std::optional<FoodValues> values = c.catalogue.values(oil().key());
    QVERIFY(values);
    QCOMPARE(values->texts[column("RiNeng")], QStringLiteral("3700"));
    QCOMPARE(values->texts[column("DanBZ")], QStringLiteral("0"));
    QCOMPARE(values->texts[column("ZhiF")], QString());
    // A table food of the same name is another food.
    QVERIFY(!c.catalogue.values({oil().category, oil().name}));
}

void UserFoodCatalogueTest::aMissingIngredientMakesTheDishALowerBound()
{
    QTemporaryDir dir;
    Catalogue c(dir.filePath(QStringLiteral("user.db")));
    QCOMPARE(c.foods.saveOwnFood(oil()), UserDataError{});
    QCOMPARE(c.foods.saveDish(tomatoAndEggs()), UserDataError{});
    QCOMPARE(c.foods.remove(oil().key()), UserDataError{});
    const std::optional<DishValues> dish = c.catalogue.dishValues(tomatoAndEggs().key());
    QVERIFY(dish);
    QCOMPARE(dish->missing, QList<int>{2});
    // Without the oil: 915.39 kJ in 350 g, at least.
    QCOMPARE(dish->per100Grams.texts[column("RiNeng")], QStringLiteral("261.5"));
    QVERIFY(dish->per100Grams.atLeast.contains(QStringLiteral("RiNeng")));
}

void UserFoodCatalogueTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("by name, own foods and dishes first")
        << QStringLiteral("番茄") << QStringList{"菜谱 番茄炒蛋", "表 番茄"};
    QTest::newRow("by pinyin") << QStringLiteral("tiaohe") << QStringList{"自建 调和油"};
    QTest::newRow("by initials") << QStringLiteral("thy") << QStringList{"自建 调和油"};
    QTest::newRow("by other name") << QStringLiteral("西红柿")
                                   << QStringList{"菜谱 番茄炒蛋（西红柿炒鸡蛋）"};
    QTest::newRow("by variant") << QStringLiteral("調和") << QStringList{"自建 调和油"};
    QTest::newRow("the whole name first") << QStringLiteral("蛋") << QStringList{"菜谱 番茄炒蛋", "表 鸡蛋"};
    QTest::newRow("nothing") << QStringLiteral("咖啡") << QStringList{};
    QTest::newRow("the table's foods that read alike, when nothing is found")
        << QStringLiteral("香焦") << QStringList{"表 北蕉（按读音相近）"};
    QTest::newRow("never beside an own food the text finds")
        << QStringLiteral("调和油") << QStringList{"自建 调和油"};
}

void UserFoodCatalogueTest::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    Catalogue c(dir.filePath(QStringLiteral("user.db")));
    QCOMPARE(c.foods.saveOwnFood(oil()), UserDataError{});
    QCOMPARE(c.foods.saveDish(tomatoAndEggs()), UserDataError{});
    QStringList found;
    for (const FoodSearchHit& hit : c.catalogue.search(text)) {
        QString line = (hit.source == FoodSource::Table ? hit.category : sourceMark(hit.source)) +
                       QLatin1Char(' ') + hit.name;
        if (!hit.otherName.isEmpty())
            line += QStringLiteral("（%1）").arg(hit.otherName);
        if (hit.soundsLike)
            line += QStringLiteral("（按读音相近）");
        found << line;
    }
    QCOMPARE(found, expected);
}

void UserFoodCatalogueTest::aStoredDishInThePagodaGroups()
{
    QTemporaryDir dir;
    Catalogue c(dir.filePath(QStringLiteral("user.db")));
    OwnFood stored = oil();
    stored.pagodaGroup = QStringLiteral("油"); // as the own food form stored it before the pagoda's names
    QCOMPARE(c.foods.saveOwnFood(stored), UserDataError{});
    QCOMPARE(c.foods.saveDish(tomatoAndEggs()), UserDataError{});
    std::optional<PagodaMapError> error;
    const PagodaMap map =
        PagodaMap::parse(u"category,food,group\n表,,vegetables\n表,鸡蛋,eggs\n表,白糖,other\n", &error);
    QVERIFY(!error);

    // 175 g of the 350 g the dish weighs cooked: half of 291 g of tomatoes (300 g as bought, 97 %), of
    // 100 g of eggs, of 10 g of the oil and of 5 g of sugar.
    DayRecord day;
    day.day = QDate(2027, 1, 2);
    day.meals[size_t(Meal::Lunch)] = {row("番茄炒蛋", 175, FoodSource::Dish)};
    day.values[size_t(Meal::Lunch)] = {c.catalogue.values(tomatoAndEggs().key())};
    const UserPagodaFoods foods(c.foods, c.catalogue);
    const PagodaTotals totals = PagodaMath::day(day, map, foods);
    QCOMPARE(totals.total(u"vegetables")->grams, 145.5);
    QCOMPARE(totals.total(u"eggs")->grams, 50.0);
    QCOMPARE(totals.total(u"oil")->grams, 5.0);
    QCOMPARE(totals.total(u"oil")->foods, QStringList{QStringLiteral("调和油（我的，自建）")});
    QCOMPARE(totals.total(u"other")->grams, 2.5);
    QVERIFY(totals.notGrouped.isEmpty());
}

QTEST_GUILESS_MAIN(UserFoodCatalogueTest)
#include "UserFoodCatalogueTest.moc"

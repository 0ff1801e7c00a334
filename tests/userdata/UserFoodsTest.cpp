// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/UserFoods.h"

#include "tests/userdata/UserDataFixture.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(OwnFood)
Q_DECLARE_METATYPE(Dish)

/// The own foods and dishes as the user database keeps them: stored and read back, edited, renamed with
/// what names them, deleted with what uses them left marked, refused when they cannot be right, on a
/// database of the first version, and with two copies of the program.
class UserFoodsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void anOwnFoodIsKeptAsPrinted();
    void aDishIsKept();
    void aRenameCarriesWhatNamesTheFood();
    void aDeletedFoodLeavesWhatUsesIt();
    void refusals_data();
    void refusals();
    void cyclesAreRefused();
    void twoCopiesOnOneDatabase();
    void limitsAreCountedWhereStored();
    void aFirstVersionDatabaseIsBroughtUpToDate();
    void aFileIsImportedInOneChange();
};

namespace {

OwnFood biscuit()
{
    OwnFood food;
    food.category = QStringLiteral("零食");
    food.name = QStringLiteral("全麦饼干");
    food.otherNames = {QStringLiteral("苏打饼"), QStringLiteral("饼干")};
    food.pagodaGroup = QStringLiteral("谷类");
    food.ediblePercent = 100;
    food.basis = LabelBasis::PerServing;
    food.basisGrams = 30;
    food.values = {{QStringLiteral("RiNeng"), 129, QStringLiteral("kcal")},
                   {QStringLiteral("DanBZ"), 2.1, QStringLiteral("g")},
                   {QStringLiteral("Na"), 0.12, QStringLiteral("g")}};
    return food;
}

PlateItem ingredient(const char* category, const char* name, double amount, FoodSource source)
{
    PlateItem row = item(category, name, amount);
    row.source = source;
    return row;
}

Dish porridge()
{
    Dish dish;
    dish.category = QStringLiteral("早餐");
    dish.name = QStringLiteral("饼干粥");
    dish.otherNames = {QStringLiteral("甜粥")};
    PlateItem rice = item("谷物类", "大米", 1, "杯", 180, AmountBasis::AsBought);
    dish.ingredients = {rice, ingredient("零食", "全麦饼干", 30, FoodSource::Own)};
    dish.finishedGrams = 900;
    dish.servings = 3;
    return dish;
}

FoodKey ownKey(const char* category, const char* name)
{
    return {QString::fromUtf8(category), QString::fromUtf8(name), FoodSource::Own};
}

FoodKey dishKey(const char* category, const char* name)
{
    return {QString::fromUtf8(category), QString::fromUtf8(name), FoodSource::Dish};
}

Dish dishOf(const char* name, QList<FoodKey> inner)
{
    Dish dish;
    dish.category = QStringLiteral("菜");
    dish.name = QString::fromUtf8(name);
    for (const FoodKey& key : inner)
        dish.ingredients.append(
            ingredient(key.category.toUtf8().constData(), key.name.toUtf8().constData(), 100, key.source));
    return dish;
}

struct Both
{
    explicit Both(const QString& path) : owners(path), foods(owners.database) {}
    Owners owners;
    UserFoods foods;
};

} // namespace

void UserFoodsTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void UserFoodsTest::anOwnFoodIsKeptAsPrinted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        Both copy(path);
        QSignalSpy changed(&copy.foods, &UserFoods::changed);
        QCOMPARE(copy.foods.saveOwnFood(biscuit()), UserDataError{});
        QCOMPARE(changed.count(), 1);
    }
    Both again(path);
    QCOMPARE(again.foods.ownFoods().size(), 1);
    QCOMPARE(again.foods.ownFoods().constFirst(), biscuit());
    const OwnFood* found = again.foods.ownFood(ownKey("零食", "全麦饼干"));
    QVERIFY(found);
    QCOMPARE(found->values.size(), 3);
    // A row a value, by the nutrient's column, in the label's unit; an unknown value has no row.
    RawConnection raw(path);
    QCOMPARE(raw.value(QStringLiteral("SELECT group_concat(nutrient || '=' || amount || unit, ';') FROM "
                                      "(SELECT * FROM own_food_value ORDER BY nutrient)"))
                 .toString(),
             QStringLiteral("DanBZ=2.1g;Na=0.12g;RiNeng=129.0kcal"));
    // Editing keeps one food and its new values.
    OwnFood edited = biscuit();
    edited.values.removeLast();
    edited.basisGrams = 25;
    QCOMPARE(again.foods.saveOwnFood(edited, edited.key()), UserDataError{});
    QCOMPARE(again.foods.ownFoods(), QList<OwnFood>{edited});
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM own_food_value")).toInt(), 2);
}

void UserFoodsTest::aDishIsKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        Both copy(path);
        QCOMPARE(copy.foods.saveOwnFood(biscuit()), UserDataError{});
        QCOMPARE(copy.foods.saveDish(porridge()), UserDataError{});
        Dish unweighed = dishOf("白粥", {});
        unweighed.ingredients = {item("谷物类", "大米", 50)};
        QCOMPARE(copy.foods.saveDish(unweighed), UserDataError{});
    }
    Both again(path);
    QCOMPARE(again.foods.dishes().size(), 2);
    QCOMPARE(*again.foods.dish(dishKey("早餐", "饼干粥")), porridge());
    const Dish* plain = again.foods.dish(dishKey("菜", "白粥"));
    QVERIFY(plain);
    QVERIFY(!plain->finishedGrams);
    QCOMPARE(plain->servings, 1);
    QCOMPARE(again.foods.usesOf(ownKey("零食", "全麦饼干")).dishes,
             QList<FoodKey>{dishKey("早餐", "饼干粥")});
    QCOMPARE(again.foods.copyName(dishKey("早餐", "饼干粥")), QStringLiteral("饼干粥 副本"));
    Dish copy = porridge();
    copy.name = again.foods.copyName(copy.key());
    QCOMPARE(again.foods.saveDish(copy), UserDataError{});
    QCOMPARE(again.foods.copyName(dishKey("早餐", "饼干粥")), QStringLiteral("饼干粥 副本2"));
}

void UserFoodsTest::aRenameCarriesWhatNamesTheFood()
{
    QTemporaryDir dir;
    Both copy(dir.filePath(QStringLiteral("user.db")));
    QCOMPARE(copy.foods.saveOwnFood(biscuit()), UserDataError{});
    QCOMPARE(copy.foods.saveDish(porridge()), UserDataError{});
    QCOMPARE(copy.owners.plate.add(ownKey("零食", "全麦饼干")), UserDataError{});
    QCOMPARE(copy.owners.lists.toggleStar(ownKey("零食", "全麦饼干")), UserDataError{});
    QCOMPARE(copy.owners.units.remember(QStringLiteral("零食"), QStringLiteral("全麦饼干"),
                                        {QStringLiteral("片"), 8}),
             UserDataError{});
    // A table food of the same name is another food: it keeps its name.
    QCOMPARE(copy.owners.plate.add(food("零食", "全麦饼干")), UserDataError{});

    OwnFood renamed = biscuit();
    renamed.name = QStringLiteral("高纤饼干");
    QCOMPARE(copy.foods.saveOwnFood(renamed, biscuit().key()), UserDataError{});
    QCOMPARE(copy.foods.ownFoods().size(), 1);
    QCOMPARE(copy.foods.ownFoods().constFirst().name, QStringLiteral("高纤饼干"));
    QCOMPARE(copy.foods.dish(porridge().key())->ingredients[1].name, QStringLiteral("高纤饼干"));
    QCOMPARE(copy.owners.plate.plate()[0].food(), ownKey("零食", "高纤饼干"));
    QCOMPARE(copy.owners.plate.plate()[1].food(), food("零食", "全麦饼干"));
    QCOMPARE(copy.owners.lists.starred(), QList<FoodKey>{ownKey("零食", "高纤饼干")});
    QCOMPARE(copy.owners.units.unitsOf(QStringLiteral("零食"), QStringLiteral("高纤饼干")),
             QList<FoodUnit>{(FoodUnit{QStringLiteral("片"), 8})});
}

void UserFoodsTest::aDeletedFoodLeavesWhatUsesIt()
{
    QTemporaryDir dir;
    Both copy(dir.filePath(QStringLiteral("user.db")));
    QCOMPARE(copy.foods.saveOwnFood(biscuit()), UserDataError{});
    QCOMPARE(copy.foods.saveDish(porridge()), UserDataError{});
    QCOMPARE(copy.owners.plate.add(ownKey("零食", "全麦饼干")), UserDataError{});
    QCOMPARE(copy.owners.lists.noteShown(ownKey("零食", "全麦饼干")), UserDataError{});
    const UserFoods::Uses uses = copy.foods.usesOf(ownKey("零食", "全麦饼干"));
    QCOMPARE(uses.dishes, QList<FoodKey>{porridge().key()});
    QCOMPARE(uses.plateRows, 1);

    QCOMPARE(copy.foods.remove(ownKey("零食", "全麦饼干")), UserDataError{});
    QVERIFY(copy.foods.ownFoods().isEmpty());
    // The dish and the plate keep their rows, which now name a food that is not there.
    QCOMPARE(copy.foods.dish(porridge().key())->ingredients, porridge().ingredients);
    QCOMPARE(copy.owners.plate.plate().size(), 1);
    QVERIFY(copy.owners.lists.recent().isEmpty());
    // Made again, it is found again.
    QCOMPARE(copy.foods.saveOwnFood(biscuit()), UserDataError{});
    QVERIFY(copy.foods.ownFood(ownKey("零食", "全麦饼干")));
}

void UserFoodsTest::refusals_data()
{
    QTest::addColumn<OwnFood>("food");
    QTest::addColumn<Dish>("dish");
    QTest::addColumn<int>("kind");
    using Kind = UserDataError::Kind;

    OwnFood negative = biscuit();
    negative.values[1].amount = -2;
    QTest::newRow("a negative amount") << negative << Dish() << int(Kind::Refused);
    OwnFood heavy = biscuit();
    heavy.values[1].amount = 40; // 40 g in a serving of 30 g
    QTest::newRow("more protein than the serving") << heavy << Dish() << int(Kind::Refused);
    OwnFood nameless = biscuit();
    nameless.name = QStringLiteral(" ");
    QTest::newRow("a food without a name") << nameless << Dish() << int(Kind::Refused);
    QTest::newRow("a food of a taken name") << biscuit() << Dish() << int(Kind::NameTaken);
    Dish none = porridge();
    none.servings = 0;
    QTest::newRow("no servings") << OwnFood() << none << int(Kind::Refused);
    Dish weightless = porridge();
    weightless.finishedGrams = 0;
    QTest::newRow("a finished weight of 0") << OwnFood() << weightless << int(Kind::Refused);
    Dish negativeAmount = porridge();
    negativeAmount.ingredients[0].amount = -1;
    QTest::newRow("a negative ingredient") << OwnFood() << negativeAmount << int(Kind::Refused);
    Dish crowded = porridge();
    crowded.ingredients = Plate(501, item("谷物类", "大米", 1));
    QTest::newRow("501 ingredients") << OwnFood() << crowded << int(Kind::Refused);
}

void UserFoodsTest::refusals()
{
    QFETCH(OwnFood, food);
    QFETCH(Dish, dish);
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    Both copy(path);
    QCOMPARE(copy.foods.saveOwnFood(biscuit()), UserDataError{});
    QCOMPARE(copy.foods.saveDish(porridge()), UserDataError{});
    const QList<OwnFood> foods = copy.foods.ownFoods();
    const QList<Dish> dishes = copy.foods.dishes();
    const UserDataError error =
        dish.name.isEmpty() ? copy.foods.saveOwnFood(food) : copy.foods.saveDish(dish);
    QCOMPARE(int(error.kind), kind);
    QCOMPARE(copy.foods.ownFoods(), foods);
    QCOMPARE(copy.foods.dishes(), dishes);
    Both again(path);
    QCOMPARE(again.foods.ownFoods(), foods);
    QCOMPARE(again.foods.dishes(), dishes);
}

void UserFoodsTest::cyclesAreRefused()
{
    QTemporaryDir dir;
    Both copy(dir.filePath(QStringLiteral("user.db")));
    QCOMPARE(copy.foods.saveDish(dishOf("甲", {})), UserDataError{});
    QCOMPARE(copy.foods.saveDish(dishOf("乙", {dishKey("菜", "甲")})), UserDataError{});
    QCOMPARE(copy.foods.saveDish(dishOf("丙", {dishKey("菜", "乙")})), UserDataError{});
    // 甲 holding 丙 would hold itself through 乙 and 丙; holding itself, directly.
    QCOMPARE(copy.foods.saveDish(dishOf("甲", {dishKey("菜", "丙")}), dishKey("菜", "甲")).kind,
             UserDataError::Kind::DishCycle);
    QCOMPARE(copy.foods.saveDish(dishOf("甲", {dishKey("菜", "甲")}), dishKey("菜", "甲")).kind,
             UserDataError::Kind::DishCycle);
    // Renamed to 丁, 甲 is still inside 乙: 丁 holding 丙 is the same cycle.
    QCOMPARE(copy.foods.saveDish(dishOf("丁", {dishKey("菜", "丙")}), dishKey("菜", "甲")).kind,
             UserDataError::Kind::DishCycle);
    QVERIFY(copy.foods.dish(dishKey("菜", "甲"))->ingredients.isEmpty());
    // A dish twice in another is no cycle.
    QCOMPARE(copy.foods.saveDish(dishOf("戊", {dishKey("菜", "乙"), dishKey("菜", "丙")})), UserDataError{});
}

void UserFoodsTest::twoCopiesOnOneDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    Both first(path);
    Both second(path);
    QSignalSpy secondSaw(&second.foods, &UserFoods::changed);
    QCOMPARE(first.foods.saveOwnFood(biscuit()), UserDataError{});
    // The second has not looked yet: the name is taken where it is stored.
    QCOMPARE(second.foods.saveOwnFood(biscuit()).kind, UserDataError::Kind::NameTaken);
    QCOMPARE(secondSaw.count(), 1);
    QCOMPARE(second.foods.ownFoods(), QList<OwnFood>{biscuit()});
    // The first puts 甲 inside 乙; the second, not having looked, would put 乙 inside 甲.
    QCOMPARE(first.foods.saveDish(dishOf("甲", {})), UserDataError{});
    QCOMPARE(first.foods.saveDish(dishOf("乙", {dishKey("菜", "甲")})), UserDataError{});
    QCOMPARE(second.foods.saveDish(dishOf("甲", {dishKey("菜", "乙")}), dishKey("菜", "甲")).kind,
             UserDataError::Kind::DishCycle);
    second.owners.database.checkForChanges();
    QCOMPARE(second.foods.dishes(), first.foods.dishes());
}

void UserFoodsTest::limitsAreCountedWhereStored()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    Both copy(path);
    {
        // Another copy of the program filled the list.
        RawConnection other(path);
        QVERIFY2(
            other.exec({"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                        "INSERT INTO own_food (category, name) SELECT '零食', 'f' || i FROM n",
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                        "INSERT INTO dish (category, name) SELECT '菜', 'd' || i FROM n"}),
            qPrintable(other.lastError()));
    }
    QCOMPARE(copy.foods.saveOwnFood(biscuit()),
             (UserDataError{UserDataError::Kind::TooManyUserFoods, 0, QStringLiteral("10000")}));
    QCOMPARE(copy.foods.saveDish(porridge()),
             (UserDataError{UserDataError::Kind::TooManyUserFoods, 0, QStringLiteral("10000")}));
    // An edit of one kept is no new food.
    OwnFood first;
    first.category = QStringLiteral("零食");
    first.name = QStringLiteral("f1");
    first.values = {{QStringLiteral("DanBZ"), 3, QStringLiteral("g")}};
    QCOMPARE(copy.foods.saveOwnFood(first, first.key()), UserDataError{});
    RawConnection raw(path);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM own_food")).toInt(), 10000);
}

void UserFoodsTest::aFirstVersionDatabaseIsBroughtUpToDate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        // The first version's tables, with one row on the plate.
        RawConnection old(path);
        QVERIFY2(
            old.exec(
                {"PRAGMA application_id = 1347179607", "PRAGMA user_version = 1",
                 "CREATE TABLE setting (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
                 "CREATE TABLE plate_item (id INTEGER PRIMARY KEY, position INTEGER NOT NULL, source "
                 "INTEGER NOT NULL DEFAULT 0, category TEXT NOT NULL, name TEXT NOT NULL, amount REAL "
                 "NOT NULL, unit TEXT NOT NULL DEFAULT '', unit_grams REAL NOT NULL DEFAULT 1, "
                 "as_bought INTEGER NOT NULL DEFAULT 0)",
                 "CREATE TABLE food_unit (source INTEGER NOT NULL DEFAULT 0, category TEXT NOT NULL, "
                 "name TEXT NOT NULL, unit TEXT NOT NULL, grams REAL NOT NULL, position INTEGER NOT "
                 "NULL, PRIMARY KEY (source, category, name, unit))",
                 "CREATE TABLE own_target (nutrient TEXT PRIMARY KEY, amount REAL NOT NULL)",
                 "CREATE TABLE recent_food (source INTEGER NOT NULL DEFAULT 0, category TEXT NOT NULL, "
                 "name TEXT NOT NULL, shown INTEGER NOT NULL, PRIMARY KEY (source, category, name))",
                 "CREATE TABLE starred_food (source INTEGER NOT NULL DEFAULT 0, category TEXT NOT NULL, "
                 "name TEXT NOT NULL, starred INTEGER NOT NULL, PRIMARY KEY (source, category, name))",
                 "INSERT INTO plate_item (position, category, name, amount) VALUES (1, '谷物类', '米饭', "
                 "150)"}),
            qPrintable(old.lastError()));
    }
    Both copy(path);
    QVERIFY(!copy.owners.database.setAside());
    QCOMPARE(copy.owners.plate.plate(), Plate{item("谷物类", "米饭", 150)});
    QCOMPARE(copy.foods.saveOwnFood(biscuit()), UserDataError{});
    RawConnection raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), 3);
}

void UserFoodsTest::aFileIsImportedInOneChange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    Both copy(path);
    Dish mine = porridge();
    mine.servings = 1;
    QCOMPARE(copy.foods.saveDish(mine), UserDataError{});
    const FoodsExchange file{{biscuit()}, {porridge(), dishOf("甲", {porridge().key()})}};

    // The user's own 饼干粥 stays; the rest comes in.
    UserFoods::ImportCounts counts;
    QCOMPARE(copy.foods.importFoods(file, false, &counts), UserDataError{});
    QCOMPARE(counts.added, 2);
    QCOMPARE(counts.kept, 1);
    QCOMPARE(copy.foods.dish(porridge().key())->servings, 1);
    QCOMPARE(copy.foods.ownFoods(), QList<OwnFood>{biscuit()});
    // Again, replacing: the file's 饼干粥 takes the place of the user's.
    QCOMPARE(copy.foods.importFoods(file, true, &counts), UserDataError{});
    QCOMPARE(counts.replaced, 3);
    QCOMPARE(copy.foods.dish(porridge().key())->servings, 3);

    // A file whose 饼干粥 would hold 甲, which holds it: refused whole, nothing stored.
    OwnFood another = biscuit();
    another.name = QStringLiteral("燕麦饼干");
    Dish cyclic = porridge();
    cyclic.ingredients.append(ingredient("菜", "甲", 10, FoodSource::Dish));
    const QList<OwnFood> foods = copy.foods.ownFoods();
    const QList<Dish> dishes = copy.foods.dishes();
    QCOMPARE(copy.foods.importFoods({{another}, {cyclic}}, true).kind, UserDataError::Kind::DishCycle);
    QCOMPARE(copy.foods.ownFoods(), foods);
    QCOMPARE(copy.foods.dishes(), dishes);
    Both again(path);
    QCOMPARE(again.foods.ownFoods(), foods);
    QCOMPARE(again.foods.dishes(), dishes);
}

QTEST_GUILESS_MAIN(UserFoodsTest)
#include "UserFoodsTest.moc"

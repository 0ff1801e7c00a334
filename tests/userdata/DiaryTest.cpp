// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/Diary.h"

#include "plate/PeriodMath.h"
#include "plate/PlateFile.h"
#include "tests/userdata/DiaryFixture.h"
#include "tests/userdata/UserDataFixture.h"
#include "userdata/LegacyImport.h"
#include "userdata/MealItems.h"
#include "userdata/UserFoods.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

using MealChange = std::function<UserDataError(MealPlate&)>;
using DiaryChange = std::function<UserDataError(Diary&)>;
Q_DECLARE_METATYPE(MealChange)
Q_DECLARE_METATYPE(DiaryChange)
Q_DECLARE_METATYPE(Meal)
Q_DECLARE_METATYPE(UserDataError::Kind)

/// The diary in the user database: the plate of the earlier version moved into a meal, each meal's
/// changes kept to its day and meal, moving and copying between meals and days, the recorded days, two
/// copies of the program on one meal, a period's values, and the old plate file imported into a meal.
class DiaryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void thePlateBecomesTodaysMeal_data();
    void thePlateBecomesTodaysMeal();
    void aMealsChangesStayInIt_data();
    void aMealsChangesStayInIt();
    void aFoodMovedToAnotherMeal();
    void refusedMoves_data();
    void refusedMoves();
    void anotherDayShown();
    void copies_data();
    void copies();
    void copiesRefusedWhenAMealWouldBeFull_data();
    void copiesRefusedWhenAMealWouldBeFull();
    void recordedDays();
    void twoCopiesAddToOneMeal();
    void aWeekWithTwoDaysUnrecorded();
    void oneLookupForTheDiaryAndItsMeals();
    void theOldPlateFileGoesToTodaysMeal_data();
    void theOldPlateFileGoesToTodaysMeal();
    void aRenamedFoodIsRenamedInEveryMeal();
};

namespace {

const QDate monday(2027, 1, 4);
const QDate tuesday(2027, 1, 5);

// A meal as one line: "鸡蛋 100, 米饭 150"; a row as bought ends with "毛重".
QString mealText(const Plate& plate)
{
    QStringList rows;
    for (const PlateItem& row : plate)
        rows.append(QStringLiteral("%1 %2%3%4")
                        .arg(row.name)
                        .arg(row.amount)
                        .arg(row.unit)
                        .arg(row.basis == AmountBasis::AsBought ? QStringLiteral(" 毛重") : QString()));
    return rows.join(QLatin1String(", "));
}

// A day as one line: "早餐: 鸡蛋 100; 午餐: 米饭 150", its empty meals left out.
QString dayText(const DayRecord& day)
{
    QStringList meals;
    for (Meal meal : Meals::all) {
        if (!day.meal(meal).isEmpty())
            meals.append(Meals::name(meal) + QStringLiteral(": ") + mealText(day.meal(meal)));
    }
    return meals.join(QLatin1String("; "));
}

bool store(UserDatabase& database, const QDate& day, Meal meal, const Plate& plate)
{
    return database.write([&](QSqlQuery& query) { return MealPlate::storeAppend(query, day, meal, plate); })
        .ok();
}

// The second version's tables, as it made them, with a plate of three rows.
bool makeSecondVersion(const QString& path)
{
    RawConnection old(path);
    const bool made = old.exec(
        {"PRAGMA application_id = 1347179607", "PRAGMA user_version = 2",
         "CREATE TABLE setting (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
         "CREATE TABLE plate_item (id INTEGER PRIMARY KEY, position INTEGER NOT NULL, source INTEGER NOT "
         "NULL "
         "DEFAULT 0, category TEXT NOT NULL, name TEXT NOT NULL, amount REAL NOT NULL CHECK (amount >= 0), "
         "unit "
         "TEXT NOT NULL DEFAULT '', unit_grams REAL NOT NULL DEFAULT 1 CHECK (unit_grams > 0), as_bought "
         "INTEGER NOT NULL DEFAULT 0 CHECK (as_bought IN (0, 1)))",
         "CREATE INDEX plate_item_position ON plate_item (position)",
         "CREATE TABLE food_unit (source INTEGER NOT NULL DEFAULT 0, category TEXT NOT NULL, name TEXT NOT "
         "NULL, unit TEXT NOT NULL, grams REAL NOT NULL CHECK (grams > 0), position INTEGER NOT NULL, "
         "PRIMARY "
         "KEY (source, category, name, unit))",
         "CREATE TABLE own_target (nutrient TEXT PRIMARY KEY, amount REAL NOT NULL CHECK (amount > 0))",
         "CREATE TABLE recent_food (source INTEGER NOT NULL DEFAULT 0, category TEXT NOT NULL, name TEXT NOT "
         "NULL, shown INTEGER NOT NULL, PRIMARY KEY (source, category, name))",
         "CREATE TABLE starred_food (source INTEGER NOT NULL DEFAULT 0, category TEXT NOT NULL, name TEXT "
         "NOT "
         "NULL, starred INTEGER NOT NULL, PRIMARY KEY (source, category, name))",
         "CREATE TABLE own_food (id INTEGER PRIMARY KEY, category TEXT NOT NULL, name TEXT NOT NULL, "
         "other_names TEXT NOT NULL DEFAULT '', pagoda TEXT NOT NULL DEFAULT '', edible_percent REAL, basis "
         "INTEGER NOT NULL DEFAULT 0, basis_grams REAL, UNIQUE (category, name))",
         "CREATE TABLE own_food_value (food INTEGER NOT NULL REFERENCES own_food (id) ON DELETE CASCADE, "
         "nutrient TEXT NOT NULL, amount REAL NOT NULL, unit TEXT NOT NULL, PRIMARY KEY (food, nutrient))",
         "CREATE TABLE dish (id INTEGER PRIMARY KEY, category TEXT NOT NULL, name TEXT NOT NULL, other_names "
         "TEXT NOT NULL DEFAULT '', finished_grams REAL, servings INTEGER NOT NULL DEFAULT 1, UNIQUE "
         "(category, name))",
         "CREATE TABLE dish_ingredient (dish INTEGER NOT NULL REFERENCES dish (id) ON DELETE CASCADE, "
         "position INTEGER NOT NULL, source INTEGER NOT NULL DEFAULT 0, category TEXT NOT NULL, name TEXT "
         "NOT "
         "NULL, amount REAL NOT NULL, unit TEXT NOT NULL DEFAULT '', unit_grams REAL NOT NULL DEFAULT 1, "
         "as_bought INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (dish, position))",
         // Stored out of their ids' order: the user moved 牛奶 last.
         "INSERT INTO plate_item (id, position, category, name, amount) VALUES (1, 3, '乳类', '牛奶', 250)",
         "INSERT INTO plate_item (id, position, category, name, amount) VALUES (2, 1, '谷物类', '米饭', 150)",
         "INSERT INTO plate_item (id, position, category, name, amount, unit, unit_grams, as_bought) VALUES "
         "(3, 2, '蛋类', '鸡蛋', 2, '个', 50, 1)"});
    if (!made)
        qWarning("%s", qPrintable(old.lastError()));
    return made;
}

// Breakfast and lunch of Monday and lunch of Tuesday, as the tests of one meal begin.
void storeThreeMeals(UserDatabase& database)
{
    QVERIFY(store(database, monday, Meal::Breakfast, {item("蛋类", "鸡蛋", 100)}));
    QVERIFY(store(database, monday, Meal::Lunch, {item("谷物类", "米饭", 100), item("水果类", "苹果", 100)}));
    QVERIFY(store(database, tuesday, Meal::Lunch, {item("乳类", "牛奶", 250)}));
}

} // namespace

void DiaryTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void DiaryTest::thePlateBecomesTodaysMeal_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<Meal>("meal");
    QTest::newRow("08:00 is breakfast") << QTime(8, 0) << Meal::Breakfast;
    QTest::newRow("05:00, breakfast's first minute") << QTime(5, 0) << Meal::Breakfast;
    QTest::newRow("04:59 is still the night's snack") << QTime(4, 59) << Meal::Snack;
    QTest::newRow("12:30 is lunch") << QTime(12, 30) << Meal::Lunch;
    QTest::newRow("15:30 is a snack") << QTime(15, 30) << Meal::Snack;
    QTest::newRow("17:00 is dinner") << QTime(17, 0) << Meal::Dinner;
    QTest::newRow("21:00 is a snack") << QTime(21, 0) << Meal::Snack;
}

void DiaryTest::thePlateBecomesTodaysMeal()
{
    QFETCH(QTime, now);
    QFETCH(Meal, meal);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    QVERIFY(makeSecondVersion(path));
    const QDate day(2027, 1, 2);
    {
        UserDatabase database(path, [&] { return QDateTime(day, now); });
        QVERIFY(!database.setAside());
        QCOMPARE(database.writeFailure(), UserDataError{});
        const DayRecord record = Diary(database, nullptr).day(day);
        QCOMPARE(mealText(record.meal(meal)), QStringLiteral("米饭 150, 鸡蛋 2个 毛重, 牛奶 250"));
        QCOMPARE(dayText(record), Meals::name(meal) + QStringLiteral(": 米饭 150, 鸡蛋 2个 毛重, 牛奶 250"));
        // The plate of now shows it.
        QCOMPARE(mealText(MealPlate(database).plate()), QStringLiteral("米饭 150, 鸡蛋 2个 毛重, 牛奶 250"));
        QCOMPARE(MealPlate(database).meal(), meal);
        QCOMPARE(Diary(database, nullptr).recordedDays(QDate(2026, 1, 1), QDate(2028, 1, 1)),
                 QList<QDate>{day});
    }
    RawConnection raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), 3);
    QCOMPARE(
        raw.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'plate_item'")).toInt(), 0);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM meal_item")).toInt(), 3);
    // Opened again another day, nothing moves again.
    UserDatabase later(path, [] { return QDateTime(QDate(2027, 3, 1), QTime(19, 0)); });
    QVERIFY(!later.setAside());
    QCOMPARE(Diary(later, nullptr).recordedDays(QDate(2026, 1, 1), QDate(2028, 1, 1)), QList<QDate>{day});
}

void DiaryTest::aMealsChangesStayInIt_data()
{
    QTest::addColumn<MealChange>("change");
    QTest::addColumn<QString>("lunch"); // Monday's, after the change; it held 米饭 100, 苹果 100

    QTest::newRow("a food added") << MealChange([](MealPlate& p) { return p.add(food("蛋类", "鸡蛋")); })
                                  << "米饭 100, 苹果 100, 鸡蛋 100";
    QTest::newRow("an amount") << MealChange([](MealPlate& p) { return p.setAmount(1, 150); })
                               << "米饭 100, 苹果 150";
    QTest::newRow("a unit") << MealChange([](MealPlate& p) {
        return p.setUnit(1, {QStringLiteral("个"), 200});
    }) << "米饭 100, 苹果 0.5个";
    QTest::newRow("as bought") << MealChange([](MealPlate& p) {
        return p.setBasis(0, AmountBasis::AsBought);
    }) << "米饭 100 毛重, 苹果 100";
    QTest::newRow("a food removed") << MealChange([](MealPlate& p) { return p.remove(0); }) << "苹果 100";
    QTest::newRow("a food moved") << MealChange([](MealPlate& p) { return p.move(1, 0); })
                                  << "苹果 100, 米饭 100";
    QTest::newRow("a plate in its place")
        << MealChange([](MealPlate& p) { return p.replace({item("豆类", "豆腐", 80)}); }) << "豆腐 80";
    QTest::newRow("a plate file opened: after its foods") << MealChange([](MealPlate& p) {
        return p.append({item("豆类", "豆腐", 80), item("乳类", "牛奶", 250)});
    }) << "米饭 100, 苹果 100, 豆腐 80, 牛奶 250";
    QTest::newRow("an empty plate file opened")
        << MealChange([](MealPlate& p) { return p.append({}); }) << "米饭 100, 苹果 100";
}

void DiaryTest::aMealsChangesStayInIt()
{
    QFETCH(MealChange, change);
    QFETCH(QString, lunch);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        UserDatabase database(path, noonOf(monday));
        storeThreeMeals(database);
        MealPlate plate(database, nullptr, monday, Meal::Lunch);
        QCOMPARE(plate.day(), monday);
        QCOMPARE(plate.meal(), Meal::Lunch);
        QCOMPARE(mealText(plate.plate()), QStringLiteral("米饭 100, 苹果 100"));
        // Breakfast shown beside it hears of the change and keeps its foods.
        MealPlate breakfast(database, nullptr, monday, Meal::Breakfast);
        QSignalSpy changed(&plate, &MealPlate::changed);
        QCOMPARE(change(plate), UserDataError{});
        QCOMPARE(mealText(plate.plate()), lunch);
        QCOMPARE(plate.values().size(), plate.plate().size());
        QCOMPARE(changed.count(), lunch == QStringLiteral("米饭 100, 苹果 100") ? 0 : 1);
        QCOMPARE(mealText(breakfast.plate()), QStringLiteral("鸡蛋 100"));
    }
    UserDatabase again(path, noonOf(monday));
    const Diary diary(again, nullptr);
    QCOMPARE(mealText(diary.day(monday).meal(Meal::Lunch)), lunch);
    QCOMPARE(mealText(diary.day(monday).meal(Meal::Breakfast)), QStringLiteral("鸡蛋 100"));
    QCOMPARE(dayText(diary.day(tuesday)), QStringLiteral("午餐: 牛奶 250"));
}

void DiaryTest::aFoodMovedToAnotherMeal()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    UserDatabase database(path, noonOf(monday));
    storeThreeMeals(database);
    QVERIFY(store(database, monday, Meal::Dinner, {item("豆类", "豆腐", 80)}));
    MealPlate lunch(database, nullptr, monday, Meal::Lunch);
    MealPlate dinner(database, nullptr, monday, Meal::Dinner);
    Diary diary(database, nullptr);
    QSignalSpy lunchChanged(&lunch, &MealPlate::changed);
    QSignalSpy dinnerChanged(&dinner, &MealPlate::changed);
    QSignalSpy diaryChanged(&diary, &Diary::changed);

    QCOMPARE(lunch.moveToMeal(0, Meal::Dinner), UserDataError{});
    QCOMPARE(mealText(lunch.plate()), QStringLiteral("苹果 100"));
    // The dinner shown beside it takes the food at its end.
    QCOMPARE(mealText(dinner.plate()), QStringLiteral("豆腐 80, 米饭 100"));
    QCOMPARE(lunchChanged.count(), 1);
    QCOMPARE(dinnerChanged.count(), 1);
    QVERIFY(diaryChanged.count() >= 1);
    // A food added to the dinner later goes after it.
    QCOMPARE(dinner.add(food("蛋类", "鸡蛋")), UserDataError{});
    QCOMPARE(dayText(diary.day(monday)),
             QStringLiteral("早餐: 鸡蛋 100; 午餐: 苹果 100; 晚餐: 豆腐 80, 米饭 100, 鸡蛋 100"));
    QCOMPARE(dayText(diary.day(tuesday)), QStringLiteral("午餐: 牛奶 250"));
}

void DiaryTest::refusedMoves_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Meal>("to");
    QTest::addColumn<int>("dinnerFoods"); // stored in Monday's dinner first
    QTest::addColumn<UserDataError::Kind>("kind");
    using Kind = UserDataError::Kind;
    QTest::newRow("to the meal it is in") << 0 << Meal::Lunch << 0 << Kind::Refused;
    QTest::newRow("a row that is not there") << 2 << Meal::Dinner << 0 << Kind::Refused;
    QTest::newRow("a row before the first") << -1 << Meal::Dinner << 0 << Kind::Refused;
    QTest::newRow("to a meal of 10,000 foods") << 0 << Meal::Dinner << 10000 << Kind::TooManyFoods;
}

void DiaryTest::refusedMoves()
{
    QFETCH(int, row);
    QFETCH(Meal, to);
    QFETCH(int, dinnerFoods);
    QFETCH(UserDataError::Kind, kind);
    QTemporaryDir dir;
    UserDatabase database(dir.filePath(QStringLiteral("user.db")), noonOf(monday));
    storeThreeMeals(database);
    QVERIFY(store(database, monday, Meal::Dinner, Plate(dinnerFoods, item("豆类", "豆腐", 1))));
    MealPlate lunch(database, nullptr, monday, Meal::Lunch);
    QSignalSpy changed(&lunch, &MealPlate::changed);
    QCOMPARE(lunch.moveToMeal(row, to).kind, kind);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(mealText(Diary(database, nullptr).day(monday).meal(Meal::Lunch)),
             QStringLiteral("米饭 100, 苹果 100"));
    QCOMPARE(Diary(database, nullptr).day(monday).meal(Meal::Dinner).size(), dinnerFoods);
}

void DiaryTest::anotherDayShown()
{
    QTemporaryDir dir;
    UserDatabase database(dir.filePath(QStringLiteral("user.db")), noonOf(monday));
    storeThreeMeals(database);
    MealPlate plate(database, nullptr, monday, Meal::Lunch);
    QSignalSpy changed(&plate, &MealPlate::changed);
    plate.setDay(tuesday);
    QCOMPARE(plate.day(), tuesday);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(mealText(plate.plate()), QStringLiteral("牛奶 250"));
    // A food added goes to the day shown.
    QCOMPARE(plate.add(food("蛋类", "鸡蛋")), UserDataError{});
    plate.setDay(QDate(2027, 1, 6));
    QCOMPARE(changed.count(), 3);
    QVERIFY(plate.plate().isEmpty());
    // A day that is no date holds nothing and takes nothing.
    plate.setDay(QDate());
    QVERIFY(plate.plate().isEmpty());
    QCOMPARE(plate.add(food("蛋类", "鸡蛋")).kind, UserDataError::Kind::Refused);
    QCOMPARE(Diary(database, nullptr).copyDay(monday, QDate()).kind, UserDataError::Kind::Refused);
    plate.setMeal(Meal::Breakfast);
    plate.setDay(monday);
    QCOMPARE(mealText(plate.plate()), QStringLiteral("鸡蛋 100"));
    const Diary diary(database, nullptr);
    QCOMPARE(dayText(diary.day(tuesday)), QStringLiteral("午餐: 牛奶 250, 鸡蛋 100"));
    QCOMPARE(dayText(diary.day(monday)), QStringLiteral("早餐: 鸡蛋 100; 午餐: 米饭 100, 苹果 100"));
}

void DiaryTest::copies_data()
{
    QTest::addColumn<DiaryChange>("copy");
    QTest::addColumn<QString>("monday");
    QTest::addColumn<QString>("tuesday");
    QTest::addColumn<bool>("copied");

    // Before: Monday 早餐 鸡蛋 100, 午餐 米饭 100, 苹果 100; Tuesday 午餐 牛奶 250.
    QTest::newRow("a meal onto a meal with foods: after them")
        << DiaryChange([](Diary& d) { return d.copyMeal(monday, Meal::Lunch, tuesday, Meal::Lunch); })
        << "早餐: 鸡蛋 100; 午餐: 米饭 100, 苹果 100"
        << "午餐: 牛奶 250, 米饭 100, 苹果 100" << true;
    QTest::newRow("a meal to another meal of another day")
        << DiaryChange([](Diary& d) { return d.copyMeal(monday, Meal::Breakfast, tuesday, Meal::Snack); })
        << "早餐: 鸡蛋 100; 午餐: 米饭 100, 苹果 100"
        << "午餐: 牛奶 250; 加餐: 鸡蛋 100" << true;
    QTest::newRow("a meal to another meal of its day")
        << DiaryChange([](Diary& d) { return d.copyMeal(monday, Meal::Breakfast, monday, Meal::Lunch); })
        << "早餐: 鸡蛋 100; 午餐: 米饭 100, 苹果 100, 鸡蛋 100"
        << "午餐: 牛奶 250" << true;
    QTest::newRow("a meal onto itself: its foods twice")
        << DiaryChange([](Diary& d) { return d.copyMeal(tuesday, Meal::Lunch, tuesday, Meal::Lunch); })
        << "早餐: 鸡蛋 100; 午餐: 米饭 100, 苹果 100"
        << "午餐: 牛奶 250, 牛奶 250" << true;
    QTest::newRow("a day onto a day with foods: each meal after the same meal")
        << DiaryChange([](Diary& d) { return d.copyDay(monday, tuesday); })
        << "早餐: 鸡蛋 100; 午餐: 米饭 100, 苹果 100"
        << "早餐: 鸡蛋 100; 午餐: 牛奶 250, 米饭 100, 苹果 100" << true;
    QTest::newRow("a day onto an empty day")
        << DiaryChange([](Diary& d) { return d.copyDay(tuesday, monday.addDays(-7)); })
        << "早餐: 鸡蛋 100; 午餐: 米饭 100, 苹果 100"
        << "午餐: 牛奶 250" << true;
    QTest::newRow("an empty meal: nothing")
        << DiaryChange([](Diary& d) { return d.copyMeal(monday, Meal::Dinner, tuesday, Meal::Lunch); })
        << "早餐: 鸡蛋 100; 午餐: 米饭 100, 苹果 100"
        << "午餐: 牛奶 250" << false;
    QTest::newRow("an empty day: nothing")
        << DiaryChange([](Diary& d) { return d.copyDay(QDate(2027, 1, 6), monday); })
        << "早餐: 鸡蛋 100; 午餐: 米饭 100, 苹果 100"
        << "午餐: 牛奶 250" << false;
}

void DiaryTest::copies()
{
    QFETCH(DiaryChange, copy);
    QFETCH(QString, monday);
    QFETCH(QString, tuesday);
    QFETCH(bool, copied);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    {
        UserDatabase database(path, noonOf(::monday));
        storeThreeMeals(database);
        Diary diary(database, nullptr);
        MealPlate tuesdayLunch(database, nullptr, ::tuesday, Meal::Lunch);
        QSignalSpy changed(&diary, &Diary::changed);
        QCOMPARE(copy(diary), UserDataError{});
        QCOMPARE(changed.count(), copied ? 1 : 0);
        QCOMPARE(dayText(diary.day(::monday)), monday);
        QCOMPARE(dayText(diary.day(::tuesday)), tuesday);
        // The meal shown reads what was copied into it.
        QCOMPARE(mealText(tuesdayLunch.plate()), mealText(diary.day(::tuesday).meal(Meal::Lunch)));
    }
    UserDatabase again(path, noonOf(::monday));
    const Diary diary(again, nullptr);
    QCOMPARE(dayText(diary.day(::monday)), monday);
    QCOMPARE(dayText(diary.day(::tuesday)), tuesday);
    // Copied onto the week before: that day holds Tuesday's lunch.
    QCOMPARE(diary.recordedDays(QDate(2026, 12, 1), QDate(2027, 1, 3)),
             QTest::currentDataTag() == QByteArray("a day onto an empty day")
                 ? QList<QDate>{QDate(2026, 12, 28)}
                 : QList<QDate>{});
}

void DiaryTest::copiesRefusedWhenAMealWouldBeFull_data()
{
    QTest::addColumn<DiaryChange>("copy");
    QTest::addColumn<int>("fill"); // foods stored in Tuesday's dinner first
    QTest::addColumn<UserDataError::Kind>("kind");
    QTest::addColumn<int>("dinner"); // Tuesday's, after the copy
    QTest::addColumn<QString>("lunch");
    QTest::addColumn<int>("breakfast");
    using Kind = UserDataError::Kind;
    // Monday: 早餐 one food, 午餐 two, 晚餐 three.
    const DiaryChange lunch = [](Diary& d) { return d.copyMeal(monday, Meal::Lunch, tuesday, Meal::Dinner); };
    const DiaryChange day = [](Diary& d) { return d.copyDay(monday, tuesday); };
    QTest::newRow("a meal onto 9,998: just fits") << lunch << 9998 << Kind::None << 10000 << "牛奶 250" << 0;
    QTest::newRow("a meal onto 9,999") << lunch << 9999 << Kind::TooManyFoods << 9999 << "牛奶 250" << 0;
    QTest::newRow("a day whose dinner would be one too many: none of it")
        << day << 9998 << Kind::TooManyFoods << 9998 << "牛奶 250" << 0;
    QTest::newRow("a day onto a dinner of 9,997")
        << day << 9997 << Kind::None << 10000 << "牛奶 250, 米饭 100, 苹果 100" << 1;
}

void DiaryTest::copiesRefusedWhenAMealWouldBeFull()
{
    QFETCH(DiaryChange, copy);
    QFETCH(int, fill);
    QFETCH(UserDataError::Kind, kind);
    QFETCH(int, dinner);
    QFETCH(QString, lunch);
    QFETCH(int, breakfast);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    UserDatabase database(path, noonOf(monday));
    storeThreeMeals(database);
    QVERIFY(store(database, monday, Meal::Dinner,
                  {item("豆类", "豆腐", 80), item("蛋类", "鸡蛋", 50), item("乳类", "牛奶", 100)}));
    Diary diary(database, nullptr);
    {
        // Filled by another copy of the program, which this one has not heard of.
        UserDatabase other(path, noonOf(monday));
        QVERIFY(store(other, tuesday, Meal::Dinner, Plate(fill, item("谷物类", "米饭", 1))));
    }
    QCOMPARE(copy(diary).kind, kind);
    const DayRecord after = diary.day(tuesday);
    QCOMPARE(after.meal(Meal::Dinner).size(), dinner);
    QCOMPARE(mealText(after.meal(Meal::Lunch)), lunch);
    QCOMPARE(after.meal(Meal::Breakfast).size(), breakfast);
    // A refusal is no failure to store: nothing is left waiting or marked unstored.
    QVERIFY(!database.hasUnstoredChanges());
}

void DiaryTest::recordedDays()
{
    QTemporaryDir dir;
    UserDatabase database(dir.filePath(QStringLiteral("user.db")), noonOf(monday));
    storeThreeMeals(database);
    QVERIFY(store(database, QDate(2027, 1, 10), Meal::Snack, {item("水果类", "苹果", 100)}));
    QVERIFY(store(database, QDate(2026, 12, 31), Meal::Dinner, {item("水果类", "苹果", 100)}));
    Diary diary(database, nullptr);
    QCOMPARE(diary.recordedDays(QDate(2027, 1, 1), QDate(2027, 1, 31)),
             (QList<QDate>{monday, tuesday, QDate(2027, 1, 10)}));
    // Both ends are in the range.
    QCOMPARE(diary.recordedDays(QDate(2026, 12, 31), monday), (QList<QDate>{QDate(2026, 12, 31), monday}));
    QCOMPARE(diary.recordedDays(QDate(2027, 1, 6), QDate(2027, 1, 9)), QList<QDate>{});
    // A day whose only food is removed is a day without a record.
    MealPlate tuesdayLunch(database, nullptr, tuesday, Meal::Lunch);
    QSignalSpy changed(&diary, &Diary::changed);
    QCOMPARE(tuesdayLunch.remove(0), UserDataError{});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(diary.recordedDays(QDate(2027, 1, 1), QDate(2027, 1, 31)),
             (QList<QDate>{monday, QDate(2027, 1, 10)}));
    QVERIFY(!diary.day(tuesday).isRecorded());
    QCOMPARE(diary.period(QDate(2027, 1, 1), QDate(2027, 1, 31)).size(), 2);
}

void DiaryTest::twoCopiesAddToOneMeal()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    UserDatabase firstDatabase(path, noonOf(monday));
    UserDatabase secondDatabase(path, noonOf(monday));
    MealPlate first(firstDatabase, nullptr, monday, Meal::Lunch);
    MealPlate second(secondDatabase, nullptr, monday, Meal::Lunch);
    Diary secondDiary(secondDatabase, nullptr);
    QSignalSpy secondSaw(&secondDiary, &Diary::changed);

    // Interleaved, neither having looked at the other's.
    QCOMPARE(first.add(food("谷物类", "米饭")), UserDataError{});
    QCOMPARE(second.add(food("蛋类", "鸡蛋")), UserDataError{});
    QCOMPARE(first.add(food("水果类", "苹果")), UserDataError{});
    QCOMPARE(second.add(food("乳类", "牛奶")), UserDataError{});
    const QString all = QStringLiteral("米饭 100, 鸡蛋 100, 苹果 100, 牛奶 100");
    firstDatabase.checkForChanges();
    secondDatabase.checkForChanges();
    QCOMPARE(mealText(first.plate()), all);
    QCOMPARE(mealText(second.plate()), all);
    QVERIFY(secondSaw.count() >= 1);
    UserDatabase third(path, noonOf(monday));
    QCOMPARE(mealText(Diary(third, nullptr).day(monday).meal(Meal::Lunch)), all);
}

void DiaryTest::aWeekWithTwoDaysUnrecorded()
{
    QTemporaryDir dir;
    UserDatabase database(dir.filePath(QStringLiteral("user.db")), noonOf(monday));
    for (const DiaryFixture::Entry& entry : DiaryFixture::week())
        QVERIFY(store(database, entry.day, entry.meal, {entry.item}));
    const DiaryFixture::Catalogue catalogue;
    Diary diary(database, &catalogue);
    const QDate from(2027, 1, 4);
    const QDate to(2027, 1, 10);
    const QList<DayRecord> week = diary.period(from, to);
    QCOMPARE(week.size(), 5);
    QCOMPARE(dayText(week[4]), QStringLiteral("午餐: 米饭 100, 鸡蛋 2个 毛重"));
    // Each food's values as the catalogue holds them, row for row.
    QCOMPARE(week[4].values[size_t(Meal::Lunch)].size(), 2);
    QCOMPARE(week[4].values[size_t(Meal::Lunch)][1]->ediblePercent, std::optional(88.0));

    const size_t energy = size_t(Nutrients::indexOf(QStringLiteral("RiNeng")));
    const size_t protein = size_t(Nutrients::indexOf(QStringLiteral("DanBZ")));
    // Day totals 1528, 750, 700, 300, 1028 kJ; 16, 3.75, ≥ 2.5 (苹果 has no value), 6.25, 13.5 g protein.
    const PeriodSummary summary = PeriodMath::summarize(week, from, to);
    QCOMPARE(summary.dayCount, 7);
    QCOMPARE(summary.recordedDays.size(), 5);
    QCOMPARE(summary.average.nutrients[energy].value, 861.2);
    QCOMPARE(summary.average.nutrients[energy].text(), QStringLiteral("861"));
    QCOMPARE(summary.average.nutrients[protein].text(), QStringLiteral("≥ 8.4"));
    const QList<std::optional<double>> series =
        PeriodMath::dailySeries(week, from, to, QStringLiteral("RiNeng"));
    QCOMPARE(series.size(), 7);
    QCOMPARE(series[2], std::nullopt);
    QCOMPARE(series[5], std::nullopt);
    QCOMPARE(series[6], std::optional(1028.0));
    // One day of it, as the day view reads it.
    QCOMPARE(PeriodMath::dayTotals(diary.day(QDate(2027, 1, 7))).nutrients[protein].text(),
             QStringLiteral("≥ 2.5"));
    QVERIFY(!diary.day(QDate(2027, 1, 6)).isRecorded());
}

void DiaryTest::oneLookupForTheDiaryAndItsMeals()
{
    // The fixture's catalogue, counting the foods it is asked for.
    class Counting : public DiaryFixture::Catalogue
    {
    public:
        std::optional<FoodValues> values(const FoodKey& food) const override
        {
            asked.append(food.name);
            return DiaryFixture::Catalogue::values(food);
        }
        mutable QStringList asked;
    };
    QTemporaryDir dir;
    UserDatabase database(dir.filePath(QStringLiteral("user.db")), noonOf(monday));
    for (const DiaryFixture::Entry& entry : DiaryFixture::week())
        QVERIFY(store(database, entry.day, entry.meal, {entry.item}));
    const Counting catalogue;
    FoodValueLookup lookup(&catalogue);
    Diary diary(database, lookup);
    MealPlate lunch(database, lookup, QDate(2027, 1, 10), Meal::Lunch);
    QCOMPARE(catalogue.asked, (QStringList{QStringLiteral("米饭"), QStringLiteral("鸡蛋")}));
    // The week asks only for the food the lunch did not hold; another meal asks for nothing.
    QCOMPARE(diary.period(QDate(2027, 1, 4), QDate(2027, 1, 10)).size(), 5);
    MealPlate breakfast(database, lookup, QDate(2027, 1, 4), Meal::Breakfast);
    QCOMPARE(catalogue.asked,
             (QStringList{QStringLiteral("米饭"), QStringLiteral("鸡蛋"), QStringLiteral("苹果")}));
    QCOMPARE(breakfast.values().value(0)->ediblePercent, std::optional(88.0));

    // The food table closed: every one sharing the lookup shows the foods missing, and says so once.
    QSignalSpy lunchChanged(&lunch, &MealPlate::changed);
    QSignalSpy breakfastChanged(&breakfast, &MealPlate::changed);
    QSignalSpy diaryChanged(&diary, &Diary::changed);
    lunch.setCatalogue(nullptr);
    QCOMPARE(lunchChanged.count(), 1);
    QCOMPARE(breakfastChanged.count(), 1);
    QCOMPARE(diaryChanged.count(), 1);
    QCOMPARE(breakfast.values().size(), 1);
    QVERIFY(!breakfast.values()[0]);
    QVERIFY(!diary.day(QDate(2027, 1, 7)).values[size_t(Meal::Dinner)].value(0));
    // Opened again, each food is asked for anew.
    catalogue.asked.clear();
    diary.setCatalogue(&catalogue);
    QCOMPARE(breakfastChanged.count(), 2);
    QCOMPARE(lunch.values().value(1)->ediblePercent, std::optional(88.0));
    QCOMPARE(catalogue.asked, (QStringList{QStringLiteral("米饭"), QStringLiteral("鸡蛋")}));
}

void DiaryTest::theOldPlateFileGoesToTodaysMeal_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<Meal>("meal");
    QTest::newRow("at 07:30, breakfast") << QTime(7, 30) << Meal::Breakfast;
    QTest::newRow("at 19:00, dinner") << QTime(19, 0) << Meal::Dinner;
    QTest::newRow("at 23:30, a snack") << QTime(23, 30) << Meal::Snack;
}

void DiaryTest::theOldPlateFileGoesToTodaysMeal()
{
    QFETCH(QTime, now);
    QFETCH(Meal, meal);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plate.json"));
    QVERIFY(writeBytes(file, R"({"format": "platewise-plate", "version": 1, "foods": [
        { "category": "谷物类", "name": "米饭", "amount": 150, "unit": "g", "basis": "edible" },
        { "category": "蛋类", "name": "鸡蛋", "amount": 2, "unit": "个", "unitGrams": 50, "basis": "as-bought" }]})"));
    const QDate day(2027, 1, 2);
    UserDatabase database(dir.filePath(QStringLiteral("user.db")), [&] { return QDateTime(day, now); });
    // A food already in that meal stays first.
    QVERIFY(store(database, day, meal, {item("乳类", "牛奶", 250)}));
    const LegacyImportResult result = LegacyImport::run(database, {file, {}, {}, {}});
    QCOMPARE(result.failure, UserDataError{});
    QCOMPARE(result.imported, QStringList{file});
    QCOMPARE(dayText(Diary(database, nullptr).day(day)),
             Meals::name(meal) + QStringLiteral(": 牛奶 250, 米饭 150, 鸡蛋 2个 毛重"));
}

void DiaryTest::aRenamedFoodIsRenamedInEveryMeal()
{
    QTemporaryDir dir;
    UserDatabase database(dir.filePath(QStringLiteral("user.db")), noonOf(monday));
    OwnFood biscuit;
    biscuit.category = QStringLiteral("零食");
    biscuit.name = QStringLiteral("饼干");
    biscuit.values = {{QStringLiteral("RiNeng"), 480, QStringLiteral("kcal")}};
    UserFoods foods(database);
    QCOMPARE(foods.saveOwnFood(biscuit), UserDataError{});
    PlateItem row = item("零食", "饼干", 30);
    row.source = FoodSource::Own;
    QVERIFY(store(database, monday, Meal::Snack, {row}));
    QVERIFY(store(database, tuesday, Meal::Breakfast, {item("谷物类", "米饭", 100), row}));
    MealPlate snack(database, nullptr, monday, Meal::Snack);
    QCOMPARE(foods.usesOf(biscuit.key()).plateRows, 2);

    OwnFood renamed = biscuit;
    renamed.name = QStringLiteral("全麦饼干");
    QCOMPARE(foods.saveOwnFood(renamed, biscuit.key()), UserDataError{});
    QCOMPARE(mealText(snack.plate()), QStringLiteral("全麦饼干 30"));
    QCOMPARE(snack.plate()[0].source, FoodSource::Own);
    QCOMPARE(dayText(Diary(database, nullptr).day(tuesday)), QStringLiteral("早餐: 米饭 100, 全麦饼干 30"));
    QCOMPARE(foods.usesOf(renamed.key()).plateRows, 2);
    // Deleted, its rows stay, shown missing.
    QCOMPARE(foods.remove(renamed.key()), UserDataError{});
    QCOMPARE(dayText(Diary(database, nullptr).day(tuesday)), QStringLiteral("早餐: 米饭 100, 全麦饼干 30"));
}

QTEST_GUILESS_MAIN(DiaryTest)
#include "DiaryTest.moc"

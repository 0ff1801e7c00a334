// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the user does in the main window, end to end on the real widgets (offscreen): each measured
// action runs until the window has handled its events and painted.
//   platewise-bench-gui --folder=DIR [Google Benchmark options]
// DIR holds mcm.mdb, platewise.ini and the skin, like the program folder.
#include "app/Application.h"
#include "app/ProgramFiles.h"
#include "bench/BenchSupport.h"
#include "lookup/DatabaseCatalogue.h"
#include "lookup/LookupHandlers.h"
#include "lookup/SharedState.h"
#include "lookup/UserFoodCatalogue.h"
#include "sql/Database.h"
#include "sql/Statements.h"
#include "ui/common/Toolkit.h"
#include "ui/compare/CompareChart.h"
#include "ui/compare/CompareWindow.h"
#include "ui/diary/PeriodChart.h"
#include "ui/diary/PeriodWindow.h"
#include "ui/foods/DishDialog.h"
#include "ui/foods/UserFoodsWindow.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReportList.h"
#include "ui/main/SkinEngine.h"
#include "ui/plate/PlateWindow.h"
#include "userdata/Diary.h"
#include "userdata/DiaryDay.h"
#include "userdata/FoodLists.h"
#include "userdata/FoodValueLookup.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserFoods.h"
#include "userdata/UserPagoda.h"
#include "userdata/UserTargets.h"
#include "userdata/UserUnits.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

struct Window
{
    SharedState state;
    MainWindow window;
    Database* database = nullptr;
    DataExport* dataExport = nullptr;
    LookupHandlers* handlers = nullptr;
    int messages = 0;

    template <class T>
    T* control(ControlName name)
    {
        return window.control<T>(name);
    }
};

Window* ui = nullptr;

/// Lets the window lay out and paint what the handler changed.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void clickRow(ListBox* list, int row)
{
    list->scrollToRow(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}

/// Forgets the list's selection without telling the handlers, so the next click is a new pick.
void unselect(ListBox* list)
{
    const QSignalBlocker blocker(list);
    list->setCurrentRow(-1);
}

void search(benchmark::State& state, const QString& text)
{
    auto* edit = ui->control<QLineEdit>(MainControl::编辑框1);
    auto* button = ui->control<QPushButton>(MainControl::按钮1);
    auto* foods = ui->control<ListBox>(MainControl::列表框2);
    auto* name = ui->control<QLabel>(MainControl::标签4);
    edit->setText(text);
    for (auto _ : state) {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    if (foods->count() > 0 &&
        name->text() != QStringLiteral("食品名称:  ") + foods->text(foods->currentRow()))
        state.SkipWithError("the best hit's details are not shown");
    state.counters["hits"] = foods->count();
}

void pickCategory(benchmark::State& state)
{
    auto* categories = ui->control<ListBox>(MainControl::列表框1);
    auto* foods = ui->control<ListBox>(MainControl::列表框2);
    const QString largest = BenchSupport::largestCategory(*ui->database);
    const int row = int(categories->texts().indexOf(largest));
    for (auto _ : state) {
        state.PauseTiming();
        unselect(categories);
        state.ResumeTiming();
        clickRow(categories, row);
        settle();
    }
    state.counters["foods"] = foods->count();
}

void pickFood(benchmark::State& state)
{
    auto* categories = ui->control<ListBox>(MainControl::列表框1);
    auto* foods = ui->control<ListBox>(MainControl::列表框2);
    auto* name = ui->control<QLabel>(MainControl::标签4);
    const QString largest = BenchSupport::largestCategory(*ui->database);
    clickRow(categories, int(categories->texts().indexOf(largest)));
    settle();
    const int row = foods->count() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        unselect(foods);
        state.ResumeTiming();
        clickRow(foods, row);
        settle();
    }
    if (name->text() != QStringLiteral("食品名称:  ") + foods->text(row))
        state.SkipWithError("the picked food's details are not shown");
}

void pickNutrient(benchmark::State& state)
{
    auto* nutrients = ui->control<QComboBox>(MainControl::组合框1);
    auto* categories = ui->control<QComboBox>(MainControl::组合框2);
    auto* ranking = ui->control<ReportList>(MainControl::超级列表框1);
    {
        const QSignalBlocker blocker(categories);
        categories->setCurrentIndex(categories->findText(BenchSupport::largestCategory(*ui->database)));
    }
    int index = 0;
    for (auto _ : state) {
        // What the combo box does when the user picks an entry from its pop-up.
        index = 1 - index;
        nutrients->setCurrentIndex(index);
        emit nutrients->activated(index);
        settle();
    }
    state.counters["rows"] = ranking->rowCount();
}

constexpr int plateFoods = 200;

/// The user's things in a user database of a folder.
struct UserThings
{
    explicit UserThings(const QTemporaryDir& folder)
        : database(folder.filePath(QStringLiteral("userdata.db"))),
          catalogue(*ui->database, SearchSettings()), values(&catalogue), day(database, values),
          diary(database, values), plate(day.current()), targets(database), units(database), foods(database),
          pagodaMap(PagodaMap::load(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                    PagodaMap::fileName())),
          pagoda(pagodaMap, foods, catalogue)
    {}
    UserDatabase database;
    DatabaseCatalogue catalogue;
    FoodValueLookup values;
    DiaryDay day;
    Diary diary;
    MealPlate& plate;
    UserTargets targets;
    UserUnits units;
    UserFoods foods;
    PagodaMap::Loaded pagodaMap;
    UserPagoda pagoda;
};

/// A plate of 200 foods taken in turn from every category, stored as the current plate.
void plateOf200Foods(UserThings& things)
{
    const QStringList categories = BenchSupport::categories(*ui->database);
    QList<QStringList> foods;
    for (const QString& category : categories) {
        RecordSet records = ui->database->query(Statements::categoryFoods(category));
        QStringList names;
        for (records.moveFirst(); !records.isPastEnd() && names.size() < plateFoods; records.moveNext())
            names << records.field(QStringLiteral("Name")).toText();
        foods << names;
    }
    Plate plate;
    for (int i = 0; plate.size() < plateFoods && i < plateFoods * categories.size(); ++i) {
        const QStringList& names = foods[i % categories.size()];
        const int index = i / int(categories.size());
        if (index < names.size()) {
            PlateItem item;
            item.category = categories[i % categories.size()];
            item.name = names[index];
            plate << item;
        }
    }
    things.plate.replace(plate);
}

/// Opening the plate window with a plate of 200 foods: reading the plate, looking its foods up,
/// filling both tables and painting.
void openPlate(benchmark::State& state)
{
    QTemporaryDir folder;
    UserThings things(folder);
    plateOf200Foods(things);
    int rows = 0;
    for (auto _ : state) {
        auto plate = std::make_unique<PlateWindow>(things.day, things.diary, things.catalogue, things.targets,
                                                   things.units, things.pagoda, &ui->window);
        plate->show();
        settle();
        state.PauseTiming();
        rows = plate->findChild<QTableView*>(PlateWindow::rowsName(things.day.currentMeal()))
                   ->model()
                   ->rowCount();
        plate.reset();
        settle();
        state.ResumeTiming();
    }
    if (rows != plateFoods)
        state.SkipWithError("the plate did not open with its 200 foods");
    state.counters["foods"] = rows;
}

/// An amount typed into a plate of 200 foods: the totals recomputed, the plate saved, the window painted.
void editPlate(benchmark::State& state)
{
    QTemporaryDir folder;
    UserThings things(folder);
    plateOf200Foods(things);
    PlateWindow plate(things.day, things.diary, things.catalogue, things.targets, things.units, things.pagoda,
                      &ui->window);
    plate.show();
    if (!QTest::qWaitForWindowExposed(&plate))
        state.SkipWithError("the plate window was not shown");
    settle();
    QAbstractItemModel* rows =
        plate.findChild<QTableView*>(PlateWindow::rowsName(things.day.currentMeal()))->model();
    const QModelIndex amount = rows->index(plateFoods / 2, 2);
    double grams = 100;
    for (auto _ : state) {
        grams = grams == 100 ? 150 : 100;
        rows->setData(amount, grams, Qt::EditRole);
        settle();
    }
    if (plate.plate().value(plateFoods / 2).amount != grams)
        state.SkipWithError("the edit did not reach the plate");
    state.counters["foods"] = rows->rowCount();
}

constexpr int diaryDays = 1825;
constexpr int foodsPerMeal = 5;

/// A user database of five years of diary up to today: 1,825 days of 20 foods, five in each meal, the
/// foods taken in turn from the first 50 of every category (every fifth counted in 个, every third as
/// bought), stored in one change by the diary's own store. Made once; the benchmarks only read it.
const QString& fiveYearsDiary()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("userdata.db"));
        QList<FoodKey> foods;
        for (const QString& category : BenchSupport::categories(*ui->database)) {
            RecordSet records = ui->database->query(Statements::categoryFoods(category));
            int taken = 0;
            for (records.moveFirst(); !records.isPastEnd() && taken < 50; records.moveNext(), ++taken)
                foods << FoodKey{category, records.field(QStringLiteral("Name")).toText()};
        }
        UserDatabase database(file);
        const QDate first = database.now().date().addDays(1 - diaryDays);
        const UserDataError stored = database.write([&](QSqlQuery& query) {
            int i = 0;
            for (int day = 0; day < diaryDays; ++day) {
                for (const Meal meal : Meals::all) {
                    Plate plate;
                    for (int k = 0; k < foodsPerMeal; ++k, ++i) {
                        PlateItem item;
                        const FoodKey& food = foods[i * 7 % foods.size()];
                        item.category = food.category;
                        item.name = food.name;
                        item.amount = 50 + i % 250;
                        if (i % 5 == 0) {
                            item.unit = QStringLiteral("个");
                            item.amount = 1 + i % 3;
                            item.unitGrams = 50;
                        }
                        if (i % 3 == 0)
                            item.basis = AmountBasis::AsBought;
                        plate << item;
                    }
                    if (!MealPlate::storeAppend(query, first.addDays(day), meal, plate))
                        return false;
                }
            }
            return true;
        });
        return foods.isEmpty() || !stored.ok() ? QString() : file;
    }();
    return path;
}

/// The user's things over the five years of diary.
struct DiaryThings
{
    DiaryThings()
    {
        ok = !fiveYearsDiary().isEmpty() &&
             QFile::copy(fiveYearsDiary(), folder.filePath(QStringLiteral("userdata.db")));
        if (ok)
            things.emplace(folder);
    }
    QTemporaryDir folder;
    std::optional<UserThings> things;
    bool ok = false;
};

/// The previous-day button of the day window with five years of diary: the day's four meals read, their
/// foods looked up, both tables and the totals filled and painted. At the diary's first day the window
/// goes back to today, not measured.
void switchDay(benchmark::State& state)
{
    DiaryThings diary;
    if (!diary.ok) {
        state.SkipWithError("the five years of diary were not stored");
        return;
    }
    UserThings& things = *diary.things;
    PlateWindow plate(things.day, things.diary, things.catalogue, things.targets, things.units, things.pagoda,
                      &ui->window);
    plate.show();
    if (!QTest::qWaitForWindowExposed(&plate))
        state.SkipWithError("the day window was not shown");
    settle();
    auto* previous = plate.findChild<QPushButton*>(QStringLiteral("previousDayButton"));
    const QDate first = things.day.today().addDays(1 - diaryDays);
    qsizetype foods = 0;
    for (auto _ : state) {
        if (things.day.day() == first) {
            state.PauseTiming();
            things.day.setDay(things.day.today());
            settle();
            state.ResumeTiming();
        }
        QTest::mouseClick(previous, Qt::LeftButton);
        settle();
        foods = plate.plate().size();
    }
    if (foods != foodsPerMeal * Meals::count)
        state.SkipWithError("the day did not show its 20 foods");
    state.counters["foods"] = double(foods);
}

/// The period window showing the days up to today with its chart of energy: the days read, their foods
/// looked up, the averages, the pagoda's groups and the chart worked out and painted. Each time the
/// period ends on another day (today and yesterday in turn), so every day is read again.
void showPeriod(benchmark::State& state, int days)
{
    DiaryThings diary;
    if (!diary.ok) {
        state.SkipWithError("the five years of diary were not stored");
        return;
    }
    UserThings& things = *diary.things;
    PeriodWindow period(things.diary, things.targets, things.pagoda, &ui->window);
    period.show();
    if (!QTest::qWaitForWindowExposed(&period))
        state.SkipWithError("the period window was not shown");
    settle();
    const QDate today = things.day.today();
    QDate last = today;
    for (auto _ : state) {
        last = last == today ? today.addDays(-1) : today;
        period.showDaysUpTo(last, days);
        settle();
    }
    if (period.summary().recordedDays.size() != days)
        state.SkipWithError("the period did not show its recorded days");
    state.counters["days"] = double(period.summary().recordedDays.size());
}

/// Opening the day window on today with five years of diary: today's meals read and looked up, the
/// window built, filled and painted.
void openDay(benchmark::State& state)
{
    DiaryThings diary;
    if (!diary.ok) {
        state.SkipWithError("the five years of diary were not stored");
        return;
    }
    UserThings& things = *diary.things;
    qsizetype foods = 0;
    for (auto _ : state) {
        auto plate = std::make_unique<PlateWindow>(things.day, things.diary, things.catalogue, things.targets,
                                                   things.units, things.pagoda, &ui->window);
        plate->show();
        settle();
        state.PauseTiming();
        foods = plate->plate().size();
        plate.reset();
        settle();
        state.ResumeTiming();
    }
    if (foods != foodsPerMeal * Meals::count)
        state.SkipWithError("the day did not open with its 20 foods");
    state.counters["foods"] = double(foods);
}

/// Drawing a period's chart of so many days, every seventh day without a record, into an image of the
/// chart's size: what a repaint, a copy or a PNG export draws.
void drawPeriodChart(benchmark::State& state, int days)
{
    PeriodChartData data;
    data.first = QDate(2027, 1, 1);
    data.caption = QStringLiteral("热能");
    data.unit = QStringLiteral("kcal");
    data.reference = 2000;
    for (int day = 0; day < days; ++day)
        data.values << (day % 7 == 3 ? std::optional<double>()
                                     : std::optional<double>(1600 + day * 37 % 900));
    QImage image(PeriodChart::chartSize, QImage::Format_RGB32);
    // The first drawing of these texts rasterises their glyphs, once per run; not measured.
    {
        QPainter painter(&image);
        PeriodChart::render(painter, data);
    }
    for (auto _ : state) {
        QPainter painter(&image);
        PeriodChart::render(painter, data);
    }
    state.counters["days"] = days;
}

/// Drawing the compare chart of four foods, the first of each of the first four categories, into an
/// image of the chart's size in the window: what a repaint, a copy or a PNG export draws.
void drawCompareChart(benchmark::State& state)
{
    QTemporaryDir folder;
    UserThings things(folder);
    CompareWindow compare(things.catalogue, things.targets, &ui->window);
    compare.show();
    for (const QString& category : BenchSupport::categories(*ui->database).mid(0, 4)) {
        RecordSet records = ui->database->query(Statements::categoryFoods(category));
        records.moveFirst();
        if (!records.isPastEnd())
            compare.addFood(category, records.field(QStringLiteral("Name")).toText());
    }
    settle();
    const CompareChart* chart = compare.chart();
    QImage image(chart->size(), QImage::Format_RGB32);
    // The program's first drawing of these texts rasterises their glyphs, once per run; not measured.
    {
        QPainter painter(&image);
        chart->render(painter);
    }
    for (auto _ : state) {
        QPainter painter(&image);
        chart->render(painter);
    }
    if (chart->data().foods.size() != 4)
        state.SkipWithError("the comparison does not hold four foods");
    state.counters["bars"] = double(chart->data().groups.size() * chart->data().foods.size());
}

constexpr int ownFoods = 1000;
constexpr int dishes = 500;

/// The user's things with 1,000 own foods and 500 dishes: 300 of five table foods and two own foods,
/// 150 of two of those and three table foods, 50 of two of those and two table foods (three levels).
struct UserFoodThings
{
    explicit UserFoodThings(const QTemporaryDir& folder)
        : database(folder.filePath(QStringLiteral("userdata.db"))), table(*ui->database, SearchSettings()),
          foods(database), catalogue(table, foods, SearchSettings()), values(&catalogue),
          day(database, values), targets(database), lists(database)
    {
        FoodsExchange made;
        QList<FoodKey> tableFoods;
        for (const QString& category : BenchSupport::categories(*ui->database)) {
            RecordSet records = ui->database->query(Statements::categoryFoods(category));
            int taken = 0;
            for (records.moveFirst(); !records.isPastEnd() && taken < 20; records.moveNext(), ++taken)
                tableFoods << FoodKey{category, records.field(QStringLiteral("Name")).toText()};
        }
        const auto row = [](const FoodKey& food, double grams) {
            PlateItem item;
            item.category = food.category;
            item.name = food.name;
            item.source = food.source;
            item.amount = grams;
            return item;
        };
        for (int i = 0; i < ownFoods; ++i) {
            OwnFood food;
            food.category = QStringLiteral("零食%1").arg(i % 10);
            food.name = QStringLiteral("饼干鱼片%1").arg(i);
            food.otherNames = {QStringLiteral("小吃%1").arg(i)};
            food.basis = LabelBasis::PerServing;
            food.basisGrams = 30;
            food.values = {{QStringLiteral("RiNeng"), 500, QStringLiteral("kJ")},
                           {QStringLiteral("DanBZ"), 2, QStringLiteral("g")},
                           {QStringLiteral("ZhiF"), 6, QStringLiteral("g")},
                           {QStringLiteral("TangL"), 18, QStringLiteral("g")},
                           {QStringLiteral("Na"), 120, QStringLiteral("mg")}};
            made.ownFoods << food;
        }
        const auto dish = [&](int i, int level, QList<PlateItem> ingredients) {
            Dish one;
            one.category = QStringLiteral("菜谱%1").arg(level);
            one.name = QStringLiteral("家常鱼%1").arg(i);
            one.ingredients = std::move(ingredients);
            one.finishedGrams = 300.0 * level;
            one.servings = 2;
            return one;
        };
        for (int i = 0; i < 300; ++i) {
            QList<PlateItem> ingredients;
            for (int k = 0; k < 5 && !tableFoods.isEmpty(); ++k)
                ingredients << row(tableFoods[(i * 5 + k) % tableFoods.size()], 50);
            ingredients << row(made.ownFoods[(i * 2) % ownFoods].key(), 10)
                        << row(made.ownFoods[(i * 2 + 1) % ownFoods].key(), 10);
            made.dishes << dish(i, 1, ingredients);
        }
        for (int i = 300; i < 450; ++i) {
            QList<PlateItem> ingredients{row(made.dishes[(i - 300) * 2].key(), 100),
                                         row(made.dishes[(i - 300) * 2 + 1].key(), 100)};
            for (int k = 0; k < 3 && !tableFoods.isEmpty(); ++k)
                ingredients << row(tableFoods[(i * 3 + k) % tableFoods.size()], 30);
            made.dishes << dish(i, 2, ingredients);
        }
        for (int i = 450; i < dishes; ++i) {
            QList<PlateItem> ingredients{row(made.dishes[300 + (i - 450) * 2].key(), 150),
                                         row(made.dishes[300 + (i - 450) * 2 + 1].key(), 150)};
            for (int k = 0; k < 2 && !tableFoods.isEmpty(); ++k)
                ingredients << row(tableFoods[(i * 2 + k) % tableFoods.size()], 40);
            made.dishes << dish(i, 3, ingredients);
        }
        stored = foods.importFoods(made, false).ok() && foods.ownFoods().size() == ownFoods &&
                 foods.dishes().size() == dishes;
    }
    UserDatabase database;
    DatabaseCatalogue table;
    UserFoods foods;
    UserFoodCatalogue catalogue;
    FoodValueLookup values;
    DiaryDay day;
    UserTargets targets;
    FoodLists lists;
    bool stored = false;
};

/// A search in the compare window's box, over the table and 1,500 own foods and dishes: the hits listed.
void searchUserFoods(benchmark::State& state, const QString& text)
{
    QTemporaryDir folder;
    UserFoodThings things(folder);
    if (!things.stored)
        state.SkipWithError("the own foods and dishes were not stored");
    CompareWindow compare(things.catalogue, things.targets, &ui->window);
    compare.show();
    settle();
    auto* box = compare.findChild<QLineEdit*>(QStringLiteral("searchText"));
    auto* hits = compare.findChild<QListView*>(QStringLiteral("searchHits"));
    box->setText(text);
    for (auto _ : state) {
        // Each search sees the own foods as just changed: the names are gathered again.
        things.catalogue.forget();
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    }
    state.counters["hits"] = hits->model()->rowCount();
}

/// The same search without own foods or dishes: the compare window's box over the table alone.
void searchTableFoods(benchmark::State& state, const QString& text)
{
    QTemporaryDir folder;
    UserThings things(folder);
    CompareWindow compare(things.catalogue, things.targets, &ui->window);
    compare.show();
    settle();
    auto* box = compare.findChild<QLineEdit*>(QStringLiteral("searchText"));
    auto* hits = compare.findChild<QListView*>(QStringLiteral("searchHits"));
    box->setText(text);
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    }
    state.counters["hits"] = hits->model()->rowCount();
}

/// The own foods' and dishes' part of a search alone: their names gathered and compared, no table, no list.
void matchUserFoods(benchmark::State& state, const QString& text)
{
    QTemporaryDir folder;
    UserFoodThings things(folder);
    qsizetype found = 0;
    for (auto _ : state) {
        things.catalogue.forget();
        found = things.catalogue.search(text).size();
    }
    state.counters["hits"] = double(found);
}

/// Opening the window of 1,000 own foods and 500 dishes, each row's energy per 100 g worked out.
void openUserFoods(benchmark::State& state)
{
    QTemporaryDir folder;
    UserFoodThings things(folder);
    if (!things.stored)
        state.SkipWithError("the own foods and dishes were not stored");
    int rows = 0;
    for (auto _ : state) {
        things.catalogue.forget();
        auto window = std::make_unique<UserFoodsWindow>(things.foods, things.catalogue, things.day,
                                                        things.lists, &ui->window);
        window->show();
        settle();
        state.PauseTiming();
        rows = window->findChild<QTableView*>(QStringLiteral("userFoods"))->model()->rowCount();
        window.reset();
        settle();
        state.ResumeTiming();
    }
    state.counters["foods"] = rows;
}

/// An amount typed in a dish three levels deep: its values per 100 g and per serving worked out and shown.
void editDish(benchmark::State& state)
{
    QTemporaryDir folder;
    UserFoodThings things(folder);
    if (!things.stored)
        state.SkipWithError("the own foods and dishes were not stored");
    const Dish deepest = things.foods.dishes().constLast();
    DishDialog form(things.foods, things.catalogue, deepest, deepest.key(), &ui->window);
    form.show();
    settle();
    QAbstractItemModel* rows = form.findChild<QTableView*>(QStringLiteral("ingredients"))->model();
    const QModelIndex amount = rows->index(0, 1);
    double grams = 150;
    for (auto _ : state) {
        // Nothing is remembered between edits: every dish inside is worked out again.
        things.catalogue.forget();
        grams = grams == 150 ? 160 : 150;
        rows->setData(amount, QString::number(grams), Qt::EditRole);
        settle();
    }
    if (form.dish().ingredients.value(0).amount != grams)
        state.SkipWithError("the edit did not reach the dish");
    state.counters["foods"] = double(deepest.ingredients.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString folder = BenchSupport::takeOption(argc, argv, "folder");
    QApplication application(argc, argv);
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: %s --folder=DIR [benchmark options]\n", argv[0]);
        return 2;
    }
    preparePlatewise(application);
    Window window;
    Toolkit::setMessageBoxHandler([&window](const QString&, const QString&) { ++window.messages; });
    Database database;
    SkinEngine skin;
    LookupHandlers handlers(window.window, window.state, database, skin, ProgramFiles::inFolder(folder));
    window.database = &database;
    window.dataExport = &handlers.dataExport();
    window.handlers = &handlers;
    window.window.finishCreation();
    window.window.show();
    if (!QTest::qWaitForWindowExposed(&window.window) || !database.isOpen()) {
        std::fprintf(stderr, "the window did not open the database in %s\n", qPrintable(folder));
        return 1;
    }
    ui = &window;

    const auto add = [](const char* name, auto&& function) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add("gui/search/common", [](benchmark::State& state) { search(state, BenchSupport::CommonText); });
    add("gui/search/rare", [](benchmark::State& state) { search(state, BenchSupport::RareText); });
    add("gui/search/none", [](benchmark::State& state) { search(state, BenchSupport::NoHitText); });
    add("gui/search/pinyin", [](benchmark::State& state) { search(state, BenchSupport::PinyinText); });
    // A generic word of the thesaurus, and a slip of a pinyin keyboard that only the second pass finds.
    add("gui/search/thesaurus", [](benchmark::State& state) { search(state, QStringLiteral("猪肉")); });
    add("gui/search/sounds-alike", [](benchmark::State& state) { search(state, QStringLiteral("香焦")); });
    add("gui/category", pickCategory);
    add("gui/food", pickFood);
    add("gui/ranking", pickNutrient);
    // The same with the ranking per 100 kcal: every food's value and energy read and sorted.
    add("gui/ranking/density", [](benchmark::State& state) {
        ui->handlers->setRankingPerEnergy(true);
        pickNutrient(state);
        ui->handlers->setRankingPerEnergy(false);
    });
    add("gui/plate/open", openPlate);
    add("gui/plate/edit", editPlate);
    add("gui/compare/chart", drawCompareChart);
    add("gui/period/chart/30", [](benchmark::State& state) { drawPeriodChart(state, 30); });
    add("gui/period/chart/365", [](benchmark::State& state) { drawPeriodChart(state, 365); });
    add("gui/diary/day", switchDay);
    add("gui/diary/period/30", [](benchmark::State& state) { showPeriod(state, 30); });
    add("gui/diary/period/365", [](benchmark::State& state) { showPeriod(state, 365); });
    add("gui/diary/open", openDay);
    add("gui/foods/search/common",
        [](benchmark::State& state) { searchUserFoods(state, BenchSupport::CommonText); });
    add("gui/foods/search/pinyin",
        [](benchmark::State& state) { searchUserFoods(state, BenchSupport::PinyinText); });
    add("gui/compare/search/common",
        [](benchmark::State& state) { searchTableFoods(state, BenchSupport::CommonText); });
    add("gui/compare/search/pinyin",
        [](benchmark::State& state) { searchTableFoods(state, BenchSupport::PinyinText); });
    add("gui/foods/catalogue/common",
        [](benchmark::State& state) { matchUserFoods(state, BenchSupport::CommonText); });
    add("gui/foods/open", openUserFoods);
    add("gui/foods/dish-edit", editDish);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

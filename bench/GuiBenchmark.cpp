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
#include "sql/Database.h"
#include "sql/Statements.h"
#include "ui/common/Toolkit.h"
#include "ui/compare/CompareChart.h"
#include "ui/compare/CompareWindow.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReportList.h"
#include "ui/main/SkinEngine.h"
#include "ui/plate/PlateWindow.h"
#include "userdata/CurrentPlate.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserTargets.h"
#include "userdata/UserUnits.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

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
          catalogue(*ui->database, SearchSettings()), plate(database, &catalogue), targets(database),
          units(database)
    {}
    UserDatabase database;
    DatabaseCatalogue catalogue;
    CurrentPlate plate;
    UserTargets targets;
    UserUnits units;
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
        auto plate = std::make_unique<PlateWindow>(things.plate, things.targets, things.units, &ui->window);
        plate->show();
        settle();
        state.PauseTiming();
        rows = plate->findChild<QTableView*>(QStringLiteral("plateRows"))->model()->rowCount();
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
    PlateWindow plate(things.plate, things.targets, things.units, &ui->window);
    plate.show();
    if (!QTest::qWaitForWindowExposed(&plate))
        state.SkipWithError("the plate window was not shown");
    settle();
    QAbstractItemModel* rows = plate.findChild<QTableView*>(QStringLiteral("plateRows"))->model();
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

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

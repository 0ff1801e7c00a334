// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user database holding five years of a user's data, against one holding nothing: opening it with
// every owner, as the program starts, one plate edit until it is stored and the plate has said so, and
// the diary: one day's four meals with their values and totals, a 30-day and a 365-day period with its
// averages and the daily series of energy.
//   platewise-bench-userdata [--folder=DIR] [Google Benchmark options]
// The databases are made in a temporary folder (DIR, given by bench/run-all.sh to every benchmark, is
// not used). Five years: 1,825 days of 20 foods in the diary (meal_item, 36,500 rows, five foods in each
// meal), 200 units, 50 recent foods (the most the program keeps), 1,000 starred foods (the most it keeps)
// and today's lunch of 20 foods. The foods' values come from a catalogue in memory of the 1,000 foods
// the diary names: what is measured is the diary's reading, its value lookup and its arithmetic.
#include "bench/BenchSupport.h"
#include "food/FoodCatalogue.h"
#include "plate/PeriodMath.h"
#include "userdata/Diary.h"
#include "userdata/FoodLists.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserTargets.h"
#include "userdata/UserUnits.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The day after the five years, at noon: the plate is its lunch.
const QDate today(2025, 12, 31);

struct Owners
{
    explicit Owners(const QString& path)
        : database(path, [] { return QDateTime(today, QTime(12, 0)); }), plate(database, nullptr),
          targets(database), units(database), lists(database)
    {}
    UserDatabase database;
    MealPlate plate;
    UserTargets targets;
    UserUnits units;
    FoodLists lists;
};

QString emptyPath;
QString oneFoodPath;
QString fiveYearsPath;

// The statements on the database at path, in one transaction, over a connection of its own.
bool runStatements(const QString& path, const QStringList& statements)
{
    bool ok = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        database.setDatabaseName(path);
        ok = database.open();
        QSqlQuery query(database);
        for (qsizetype i = 0; ok && i < statements.size(); ++i) {
            ok = query.exec(statements[i]);
            if (!ok)
                std::fprintf(stderr, "%s: %s\n", qPrintable(statements[i]),
                             qPrintable(query.lastError().text()));
        }
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

bool makeDatabases(const QTemporaryDir& dir)
{
    emptyPath = dir.filePath(QStringLiteral("empty/user.db"));
    oneFoodPath = dir.filePath(QStringLiteral("one-food/user.db"));
    fiveYearsPath = dir.filePath(QStringLiteral("five-years/user.db"));
    {
        // The schema as the program makes it.
        const Owners empty(emptyPath);
        Owners oneFood(oneFoodPath);
        if (!oneFood.plate.add({QStringLiteral("谷物类"), QStringLiteral("米饭")}).ok())
            return false;
        Owners owners(fiveYearsPath);
        for (int i = 0; i < 20; ++i) {
            if (!owners.plate.add({QStringLiteral("谷物类"), QStringLiteral("食物 %1").arg(i)}).ok())
                return false;
        }
        if (!owners.database.writeFailure().ok() || !empty.database.writeFailure().ok())
            return false;
    }
    // clang-format off
    return runStatements(fiveYearsPath, {
        QStringLiteral("BEGIN"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 36499)"
                       " INSERT INTO meal_item (day, meal, position, category, name, amount, unit, unit_grams,"
                       " as_bought)"
                       " SELECT date('2021-01-01', '+' || (i / 20) || ' days'), i % 20 / 5, i % 5 + 1, '谷物类',"
                       " '食物 ' || (i * 7 % 1000), 50 + i % 250, CASE WHEN i % 5 = 0 THEN '个' ELSE '' END,"
                       " CASE WHEN i % 5 = 0 THEN 50 ELSE 1 END, i % 3 = 0 FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                       " INSERT INTO food_unit (category, name, unit, grams, position)"
                       " SELECT '谷物类', '食物 ' || (i / 2), CASE WHEN i % 2 THEN '个' ELSE '碗' END, 20 + i, i FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
                       " INSERT INTO recent_food (category, name, shown) SELECT '谷物类', '食物 ' || i, i FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
                       " INSERT INTO starred_food (category, name, starred) SELECT '谷物类', '食物 ' || i, i FROM n"),
        QStringLiteral("INSERT INTO own_target (nutrient, amount) VALUES ('DanBZ', 80), ('RiNeng', 8368)"),
        QStringLiteral("COMMIT"),
        QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"),
    });
    // clang-format on
}

// The program's start: the database opened with every owner reading its things.
void open(benchmark::State& state, const QString& path)
{
    std::unique_ptr<Owners> owners;
    for (auto _ : state) {
        owners = std::make_unique<Owners>(path);
        benchmark::DoNotOptimize(owners->lists.starred().size());
        state.PauseTiming();
        if (!owners->database.writeFailure().ok() || owners->database.setAside()) {
            state.SkipWithError("the database could not be used");
            break;
        }
        owners.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

// What the check of the whole file costs, which runs in a thread of its own beside the program.
void integrityCheck(benchmark::State& state, const QString& path)
{
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        database.setDatabaseName(path);
        database.open();
        for (auto _ : state) {
            QSqlQuery query(database);
            if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next() ||
                query.value(0).toString() != QLatin1String("ok")) {
                state.SkipWithError("integrity_check failed");
                break;
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

// One amount typed on the plate: stored in its transaction and the plate's changed() emitted.
void plateEdit(benchmark::State& state, const QString& path)
{
    Owners owners(path);
    int said = 0;
    QObject::connect(&owners.plate, &MealPlate::changed, [&] { ++said; });
    double amount = owners.plate.plate().value(0).amount;
    for (auto _ : state) {
        amount = amount == 150 ? 100 : 150;
        const int before = said;
        const UserDataError error = owners.plate.setAmount(0, amount);
        if (!error.ok() || said != before + 1) {
            state.SkipWithError(error.ok() ? "changed() was not emitted" : qPrintable(error.detail));
            break;
        }
    }
    state.counters["rows"] = double(owners.plate.plate().size());
}

// The 1,000 foods the diary names (食物 0 to 食物 999), each with every nutrient's value.
class BenchCatalogue : public FoodCatalogue
{
public:
    BenchCatalogue()
    {
        for (int i = 0; i < 1000; ++i) {
            FoodValues values;
            values.ediblePercent = 60 + i % 40;
            for (size_t n = 0; n < values.texts.size(); ++n)
                values.texts[n] = QString::number(1 + (i * 31 + int(n) * 7) % 500) + QStringLiteral(".25");
            m_foods.insert({QStringLiteral("谷物类"), QStringLiteral("食物 %1").arg(i)}, values);
        }
    }
    std::optional<FoodValues> values(const FoodKey& food) const override
    {
        const auto found = m_foods.constFind(food);
        return found == m_foods.cend() ? std::nullopt : std::optional(*found);
    }
    QList<FoodSearchHit> search(const QString&) const override { return {}; }

private:
    QHash<FoodKey, FoodValues> m_foods;
};

// Another day shown: its four meals read with their values, and the totals of each meal and of the day.
void diaryDay(benchmark::State& state)
{
    Owners owners(fiveYearsPath);
    const BenchCatalogue catalogue;
    const Diary diary(owners.database, &catalogue);
    QDate day = today.addDays(-1);
    qsizetype foods = 0;
    for (auto _ : state) {
        // Each time another day, as the user moves back through the years.
        day = day.addDays(-1);
        if (day < QDate(2021, 1, 1))
            day = today.addDays(-1);
        const DayRecord record = diary.day(day);
        for (Meal meal : Meals::all)
            benchmark::DoNotOptimize(PeriodMath::mealTotals(record, meal).edibleGrams);
        benchmark::DoNotOptimize(PeriodMath::dayTotals(record).edibleGrams);
        foods = 0;
        for (const Plate& plate : record.meals)
            foods += plate.size();
    }
    if (foods != 20)
        state.SkipWithError("a day did not hold its 20 foods");
}

// The same as the window's meals read it: each of four meals shown moved to another day.
void mealsSwitchDay(benchmark::State& state)
{
    Owners owners(fiveYearsPath);
    const BenchCatalogue catalogue;
    std::vector<std::unique_ptr<MealPlate>> meals;
    for (Meal meal : Meals::all)
        meals.push_back(std::make_unique<MealPlate>(owners.database, &catalogue, today, meal));
    QDate day = today.addDays(-1);
    for (auto _ : state) {
        day = day.addDays(-1);
        if (day < QDate(2021, 1, 1))
            day = today.addDays(-1);
        for (const auto& meal : meals) {
            meal->setDay(day);
            benchmark::DoNotOptimize(PlateMath::totals(meal->plate(), meal->values()).edibleGrams);
        }
    }
    if (meals.back()->plate().size() != 5)
        state.SkipWithError("a meal did not hold its 5 foods");
}

// A period of the last days: read with the values, averaged, and the daily series of energy for the chart;
// or only read.
void diaryPeriod(benchmark::State& state, int days, bool averaged = true)
{
    Owners owners(fiveYearsPath);
    const BenchCatalogue catalogue;
    const Diary diary(owners.database, &catalogue);
    const QDate to = today.addDays(-1);
    const QDate from = to.addDays(-(days - 1));
    int recorded = 0;
    for (auto _ : state) {
        const QList<DayRecord> period = diary.period(from, to);
        recorded = int(period.size());
        if (!averaged)
            continue;
        const PeriodSummary summary = PeriodMath::summarize(period, from, to);
        benchmark::DoNotOptimize(PeriodMath::dailySeries(summary, QStringLiteral("RiNeng")).size());
        recorded = int(summary.recordedDays.size());
    }
    if (recorded != days)
        state.SkipWithError("the period did not hold a record of every day");
    state.counters["days"] = recorded;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BenchSupport::takeOption(argc, argv, "folder");
    QTemporaryDir dir;
    if (!dir.isValid() || !makeDatabases(dir)) {
        std::fputs("cannot make the user databases\n", stderr);
        return 1;
    }

    const auto add = [](const char* name, auto&& function) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add("userdata/open/empty", [](benchmark::State& state) { open(state, emptyPath); });
    add("userdata/open/five-years", [](benchmark::State& state) { open(state, fiveYearsPath); });
    add("userdata/integrity-check/empty", [](benchmark::State& state) { integrityCheck(state, emptyPath); });
    add("userdata/integrity-check/five-years",
        [](benchmark::State& state) { integrityCheck(state, fiveYearsPath); });
    // A plate of one food, and nothing else stored.
    add("userdata/plate/edit/one-food", [](benchmark::State& state) { plateEdit(state, oneFoodPath); });
    add("userdata/plate/edit/five-years", [](benchmark::State& state) { plateEdit(state, fiveYearsPath); });
    add("userdata/diary/day/five-years", &diaryDay);
    add("userdata/diary/switch-day/five-years", &mealsSwitchDay);
    add("userdata/diary/period-30/five-years", [](benchmark::State& state) { diaryPeriod(state, 30); });
    add("userdata/diary/period-365/five-years", [](benchmark::State& state) { diaryPeriod(state, 365); });
    add("userdata/diary/period-365-read/five-years",
        [](benchmark::State& state) { diaryPeriod(state, 365, false); });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

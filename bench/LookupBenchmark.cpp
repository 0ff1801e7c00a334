// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statements the program runs, on one database, by our engine and by SQLite on an in-memory copy of
// the same tables; the name search with pinyin and variants; and opening the database, whole and in its
// parts, with the search forms of every text that opening computes.
//   platewise-bench-lookup --folder=DIR [Google Benchmark options]
// DIR holds mcm.mdb and platewise.ini.
#include "bench/BenchSupport.h"
#include "food/Schema.h"
#include "jet/format/DatabaseHeader.h"
#include "jet/format/ReadOnlyFile.h"
#include "jet/load/LoaderProcess.h"
#include "jet/load/TableStream.h"
#include "search/NameForms.h"
#include "search/OtherNames.h"
#include "search/Thesaurus.h"
#include "search/ThesaurusText.h"
#include "sql/NameSearch.h"
#include "sql/Statements.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// Times the program's own engine against SQLite on the same data, and the stages of opening a
// database one by one. main fills a single Fixture first: the open database, its SQLite copy, the
// loading helper's output and the packed names. The benchmark functions then reach it through the
// global pointer, so preparation stays out of their timings. Engine and SQLite functions come in
// pairs that read the same columns as text, which keeps their times and counters comparable.
struct SqliteCloser
{
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
// SQLite refuses to close a connection that still has prepared statements, so a SqliteStatement
// must be destroyed before the SqliteHandle it was prepared on.
struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Quotes an identifier for SQLite and doubles quotes inside it, so a"b becomes "a""b". Table and
// column names come from the database and need not be valid as bare identifiers.
QString sqlName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// Prints the message and ends the process when the SQL does not compile, so callers use the result
// without checking it. The statement belongs to the caller and must not outlive db.
SqliteStatement prepare(sqlite3* db, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s in %s\n", sqlite3_errmsg(db), utf8.constData());
        std::abort();
    }
    return SqliteStatement(statement);
}

// Chooses the declared type, and with it the affinity, of a copied column. It has to agree with
// what bindValue() binds: Currency and Date are bound as doubles and so get REAL. A column whose
// values are all null arrives as Null and becomes BLOB, which converts nothing.
const char* sqlType(Value::Type type)
{
    switch (type) {
    case Value::Type::Text:
        return "TEXT";
    case Value::Type::Single:
    case Value::Type::Double:
    case Value::Type::Currency:
    case Value::Type::Date:
        return "REAL";
    case Value::Type::Integer:
    case Value::Type::Boolean:
        return "INTEGER";
    default:
        return "BLOB";
    }
}

// Binds one value in the SQLite type that sqlType() declares for it. The index counts from 1, as
// SQLite's parameters do, not from 0 like the column lists here.
void bindValue(sqlite3_stmt* statement, int index, const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null:
        sqlite3_bind_null(statement, index);
        break;
    case Value::Type::Text: {
        const QByteArray utf8 = value.toText().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; utf8 is gone at the end of this case,
        // before the statement is stepped.
        sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Type::Integer:
    case Value::Type::Boolean:
        // The number passes through a double, which is exact for whole numbers up to 2^53.
        sqlite3_bind_int64(statement, index, qint64(value.toDouble()));
        break;
    case Value::Type::Bytes:
        sqlite3_bind_blob(statement, index, value.bytes().constData(), int(value.bytes().size()),
                          SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    }
}

/// An in-memory SQLite database holding every table of the open database, value for value.
SqliteHandle sqliteCopy(Database& database)
{
    sqlite3* raw = nullptr;
    sqlite3_open(":memory:", &raw);
    SqliteHandle db(raw);
    // One transaction around all tables; otherwise every INSERT would be a transaction of its own
    // and the copy much slower.
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    QStringList tables = BenchSupport::categories(database);
    // categories() names the food tables only, so the table PaiX is added by hand.
    tables.prepend(Schema::PaiX);
    for (const QString& table : tables) {
        RecordSet records = database.query(Statements::categoryFoods(table));
        const QStringList columns = records.columnNames();
        // Column types from the first value that is not null.
        QList<Value::Type> types(columns.size(), Value::Type::Null);
        for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
            for (int c = 0; c < columns.size(); ++c) {
                // The first value that is not null settles the type and later ones are not looked
                // at: Null, Null, Double gives Double, hence a REAL column.
                if (types[c] == Value::Type::Null)
                    types[c] = records.field(columns[c]).type();
            }
        }
        QStringList definitions;
        QStringList marks;
        for (int c = 0; c < columns.size(); ++c) {
            // Definitions and question marks grow together, one each per column, so two columns
            // end as "(?,?)" and the INSERT always matches the table.
            definitions.append(sqlName(columns[c]) + QLatin1Char(' ') + QLatin1String(sqlType(types[c])));
            marks.append(QStringLiteral("?"));
        }
        sqlite3_exec(
            raw, QStringLiteral("CREATE TABLE %1 (%2)").arg(sqlName(table), definitions.join(u',')).toUtf8(),
            nullptr, nullptr, nullptr);
        // Prepared after CREATE TABLE because SQLite looks up the table while compiling. One
        // statement serves all rows of the table and is finalized at the end of this pass, ahead
        // of COMMIT and of closing the connection.
        const SqliteStatement insert =
            prepare(raw, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(sqlName(table), marks.join(u',')));
        // A second pass over the same records: the types had to be known before the table could be
        // created.
        for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
            for (int c = 0; c < columns.size(); ++c)
                bindValue(insert.get(), c + 1, records.field(columns[c]));
            sqlite3_step(insert.get());
            // A stepped statement must be reset before new values can be bound. Old bindings
            // survive the reset, which does no harm because every column, null or not, is bound
            // again for the next row.
            sqlite3_reset(insert.get());
        }
    }
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    return db;
}

/// Runs one SQLite statement and reads the named columns (all when none) of every row as text, as a list
/// would show them.
qsizetype sqliteRows(sqlite3* db, const QString& sql, const QStringList& read = {})
{
    const SqliteStatement statement = prepare(db, sql);
    QList<int> columns;
    for (int c = 0; c < sqlite3_column_count(statement.get()); ++c) {
        // Columns are picked once by name, ahead of the rows, so the loop below works with plain
        // indexes and the comparison of names is not repeated for each row.
        if (read.isEmpty() || read.contains(QString::fromUtf8(sqlite3_column_name(statement.get(), c))))
            columns.append(c);
    }
    qsizetype rows = 0;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        for (const int c : columns) {
            // The text is asked for before its length: sqlite3_column_text() may convert a number
            // to text, and sqlite3_column_bytes() then counts the converted form. SQLite owns the
            // buffer only until the next step, so fromUtf8() copies it. A null value gives a null
            // pointer and length 0, hence an empty string.
            const unsigned char* text = sqlite3_column_text(statement.get(), c);
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(text),
                                                       sqlite3_column_bytes(statement.get(), c)));
        }
        ++rows;
    }
    return rows;
}

// Everything the benchmarks read, filled once by main. names has one entry per category in the
// order of categories, while otherNames leaves out tables without the column, so its indexes do
// not match the categories.
struct Fixture
{
    QString folder;
    Database database;
    SqliteHandle sqlite;
    QStringList categories;
    // The category with the most foods, used by the ranking and details benchmarks.
    QString largest;
    // A food from the middle of the largest category, so a lookup by name does not hit the first
    // row at once.
    QString food;
    // What the loading helper wrote to its standard output, kept so that openStream() can parse it
    // without starting a process.
    QByteArray stream;
    std::vector<PackedTexts> names;      // the Name texts of each food table
    QStringList foldedNames;             // the case-folded Name of every food of every category
    std::vector<PackedTexts> otherNames; // the BieM texts of each food table that has the column
};

// Points at a local variable of main and is null until that is completely filled. The benchmarks
// run before main returns, so it stays valid for all of them.
Fixture* fixture = nullptr;

// Runs one name query per category and reads the name of every hit, since a query whose rows are
// not read would not show the cost of filling a list.
void engineSearch(benchmark::State& state, const QString& text)
{
    qsizetype hits = 0;
    for (auto _ : state) {
        // Set back in each iteration, so the counter reports the hits of one search and not the
        // sum over all iterations.
        hits = 0;
        for (const QString& category : fixture->categories) {
            RecordSet records = fixture->database.query(Statements::nameSearch(category, text));
            for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
                benchmark::DoNotOptimize(records.field(Schema::Name).toText());
                ++hits;
            }
        }
    }
    state.counters["hits"] = double(hits);
}

/// The floor of a name search: the folded names of every category, already in memory, each searched
/// for the text once, with nothing else done.
void plainScan(benchmark::State& state, const QString& text)
{
    // Folded once, outside the timing; the stored names are folded already, so a plain contains()
    // ignores case.
    const QString folded = text.toCaseFolded();
    qsizetype hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const QString& name : fixture->foldedNames)
            hits += name.contains(folded) ? 1 : 0;
        // Uses the count visibly, so that the compiler cannot drop the scan.
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.counters["foods"] = double(fixture->foldedNames.size());
}

/// The window's search (NameSearch) with pinyin and variants on: PaiX, then the MATCHES statement per
/// category, every hit's name read.
void nameSearch(benchmark::State& state, const QString& text)
{
    qsizetype hits = 0;
    for (auto _ : state) {
        const NameSearch::Result result = NameSearch::run(fixture->database, text, SearchSettings());
        hits = result.hits.size();
    }
    state.counters["hits"] = double(hits);
}

/// The window's search with other names off, for the same texts (what the other names add).
void nameSearchWithoutOtherNames(benchmark::State& state, const QString& text)
{
    SearchSettings settings;
    settings.aliases = false;
    qsizetype hits = 0;
    for (auto _ : state) {
        const NameSearch::Result result = NameSearch::run(fixture->database, text, settings);
        hits = result.hits.size();
    }
    state.counters["hits"] = double(hits);
}

/// The part of opening that splits the food tables' other names (BieM) and computes their search forms.
void openOtherNames(benchmark::State& state)
{
    qsizetype names = 0;
    for (auto _ : state) {
        names = 0;
        // The forms of each table are built and freed within the iteration; only the number of
        // single names is kept, which shows how many the texts were split into.
        for (const PackedTexts& texts : fixture->otherNames)
            names += qsizetype(PackedOtherNames::of(texts).nameOf.size());
        benchmark::DoNotOptimize(names);
    }
    state.counters["names"] = double(names);
}

/// The part of opening that computes the search forms (variants, pinyin, initials) of the food tables'
/// names; the other names' are open/other-names.
void openSearchForms(benchmark::State& state)
{
    qsizetype bytes = 0;
    qsizetype names = 0;
    for (auto _ : state) {
        bytes = 0;
        names = 0;
        for (const PackedTexts& texts : fixture->names) {
            // The forms live for one pass of this loop, so freeing them counts towards the
            // measured time. Adding up their size also keeps the work from being optimized away.
            const PackedForms forms = PackedForms::of(texts);
            bytes += forms.bytes();
            names += texts.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["texts"] = double(names);
    state.counters["bytes"] = double(bytes);
}

// The SQLite side of engineSearch(): the same tables one after another, reading only the names. In
// the pattern the outer percent signs are SQL wildcards and %2 is the place of the text, so 鱼
// gives LIKE '%鱼%'.
void sqliteSearch(benchmark::State& state, const QString& text)
{
    qsizetype hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const QString& category : fixture->categories) {
            hits += sqliteRows(fixture->sqlite.get(),
                               QStringLiteral("SELECT * FROM %1 WHERE Name LIKE '%%2%'")
                                   .arg(sqlName(category), Statements::quoted(text)),
                               {Schema::Name});
        }
    }
    state.counters["hits"] = double(hits);
}

// Sorts the largest category by the ranking column and reads name and value of every row, the two
// columns sqliteRanking() reads too.
void engineRanking(benchmark::State& state)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        RecordSet records =
            fixture->database.query(Statements::ranking(fixture->largest, BenchSupport::RankingColumn));
        rows = 0;
        for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
            benchmark::DoNotOptimize(records.field(Schema::Name).toText());
            benchmark::DoNotOptimize(records.field(BenchSupport::RankingColumn).toText());
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
}

// The same ranking in SQLite. All columns are selected, but only the two named in the list are
// turned into text.
void sqliteRanking(benchmark::State& state)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = sqliteRows(fixture->sqlite.get(),
                          QStringLiteral("SELECT * FROM %1 ORDER BY %2 DESC")
                              .arg(sqlName(fixture->largest), BenchSupport::RankingColumn),
                          {Schema::Name, BenchSupport::RankingColumn});
    }
    state.counters["rows"] = double(rows);
}

// Looks up one food by name and reads every column as text. If several rows of the table share the
// name, all of them are read.
void engineDetails(benchmark::State& state)
{
    for (auto _ : state) {
        RecordSet records = fixture->database.query(Statements::oneFood(fixture->largest, fixture->food));
        const QStringList columns = records.columnNames();
        for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
            for (const QString& column : columns)
                benchmark::DoNotOptimize(records.field(column).toText());
        }
    }
}

// Passes no column list, which makes sqliteRows() read all columns, as engineDetails() does.
void sqliteDetails(benchmark::State& state)
{
    for (auto _ : state) {
        sqliteRows(fixture->sqlite.get(),
                   QStringLiteral("SELECT * FROM %1 WHERE Name = '%2'")
                       .arg(sqlName(fixture->largest), Statements::quoted(fixture->food)));
    }
}

// Opening as the program does; with helpers > 0, through that many loading helpers.
/// Which search forms opening makes.
enum class FormsAtOpen
{
    SearchedColumns, // the food tables' names, as the program does
    None,            // each column's forms on its first search
    EveryTextColumn, // every text column of every table, as opening did before
};

// Opens a fresh database in every iteration, because loading and the making of forms happen once
// per Database object. The loader parts and the forms setting are given before openFolder(), as
// they decide how it loads.
void openWhole(benchmark::State& state, int helpers, FormsAtOpen forms = FormsAtOpen::SearchedColumns)
{
    qsizetype formsBytes = 0;
    qsizetype formsColumns = 0;
    for (auto _ : state) {
        auto database = std::make_unique<Database>();
        database->setLoaderParts(helpers);
        // EveryTextColumn opens without forms as well; they are all made further down, still
        // within the measured time.
        database->setSearchFormsAtOpen(forms == FormsAtOpen::SearchedColumns);
        QString error;
        if (!BenchSupport::openFolder(*database, fixture->folder, &error)) {
            // SkipWithError() only marks the run as failed and does not leave the loop, so the
            // break is needed.
            state.SkipWithError(qPrintable(error));
            break;
        }
        const auto searchForms = database->searchForms();
        if (forms == FormsAtOpen::EveryTextColumn) {
            const auto snapshot = database->snapshot();
            for (const QString& name : snapshot->tableNames()) {
                const auto table = snapshot->table(name);
                // Called for its effect: asking for a column's forms makes them, and the totals
                // read below then include them.
                for (int column = 0; column < table->columnNames().size(); ++column)
                    searchForms->of(*table, column);
            }
        }
        // Freeing the tables happens when the program ends, not while it opens.
        state.PauseTiming();
        // Read before the database is let go. Each iteration overwrites the last one, so the
        // counters describe a single open.
        formsBytes = searchForms->bytes();
        formsColumns = searchForms->columnCount();
        database.reset();
        state.ResumeTiming();
    }
    // Bytes to units of 1024 * 1024: 3145728 bytes are shown as 3.
    state.counters["formsMB"] = double(formsBytes) / (1024.0 * 1024.0);
    state.counters["formsColumns"] = double(formsColumns);
}

/// The first name search after an open that made no search forms: what the user waits for when the
/// forms are made on a column's first search.
void firstSearchWithoutForms(benchmark::State& state)
{
    qsizetype hits = 0;
    for (auto _ : state) {
        // Opening and closing stay outside the timing; only the search between the two pauses
        // counts. The database must be new each time, since a second search on it would find the
        // forms already made.
        state.PauseTiming();
        auto database = std::make_unique<Database>();
        database->setSearchFormsAtOpen(false);
        QString error;
        if (!BenchSupport::openFolder(*database, fixture->folder, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.ResumeTiming();
        hits = NameSearch::run(*database, BenchSupport::PinyinText, SearchSettings()).hits.size();
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    state.counters["hits"] = double(hits);
}

// Reads nothing but the header, from the path each time, and so gives the smallest part of an open
// on its own.
void openHeader(benchmark::State& state)
{
    const QString path = fixture->folder + QStringLiteral("/mcm.mdb");
    for (auto _ : state) {
        QString error;
        const auto header = jet::DatabaseHeader::read(path, &error);
        benchmark::DoNotOptimize(header.has_value());
    }
}

// Runs the loading helper on the database file and returns all it wrote to standard output; empty
// when the file cannot be opened.
QByteArray runHelper(const QString& path)
{
    // The helper gets an open descriptor, not a path, so file has to stay alive until the process
    // is done with it.
    const auto file = jet::ReadOnlyFile::open(path, nullptr);
    if (!file)
        return QByteArray();
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    // The helper is looked for beside the benchmark's own executable, which needs the
    // QCoreApplication that main creates first.
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-loader"),
                  jet::LoaderProcess::passDescriptor(process, file->descriptor()));
    // -1 waits without a time limit. QProcess goes on collecting output while it waits, so a
    // stream larger than the pipe's buffer does not block the helper.
    process.waitForFinished(-1);
    return process.readAllStandardOutput();
}

// Measures starting the process, its loading of the file and the transfer of its output. The
// counter takes the size from the stream captured in main, not from the timed runs.
void openHelper(benchmark::State& state)
{
    const QString path = fixture->folder + QStringLiteral("/mcm.mdb");
    for (auto _ : state)
        benchmark::DoNotOptimize(runHelper(path).size());
    state.counters["bytes"] = double(fixture->stream.size());
}

// Measures only the parsing of the helper's output into tables, in this process and from memory.
// The snapshot is freed while the clock is stopped, as in openWhole().
void openStream(benchmark::State& state)
{
    for (auto _ : state) {
        QString error;
        auto snapshot = jet::TableStreamReader::read(fixture->stream, &error);
        state.PauseTiming();
        snapshot.reset();
        state.ResumeTiming();
    }
}

// The copy is a temporary, so closing the SQLite database again is part of each measured
// iteration.
void sqliteCopyTime(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sqliteCopy(fixture->database).get());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString folder = BenchSupport::takeOption(argc, argv, "folder");
    const bool withCopy = !BenchSupport::takeOption(argc, argv, "sqlite-copy").isEmpty();
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: %s --folder=DIR [--sqlite-copy=1] [benchmark options]\n", argv[0]);
        return 2;
    }
    Fixture setup;
    setup.folder = folder;
    QString error;
    if (!BenchSupport::openFolder(setup.database, folder, &error)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(folder), qPrintable(error));
        return 1;
    }
    setup.categories = BenchSupport::categories(setup.database);
    setup.largest = BenchSupport::largestCategory(setup.database);
    setup.food = BenchSupport::middleFood(setup.database, setup.largest);
    setup.sqlite = sqliteCopy(setup.database);
    setup.stream = runHelper(folder + QStringLiteral("/mcm.mdb"));
    for (const QString& category : setup.categories) {
        RecordSet records = setup.database.query(Statements::categoryFoods(category));
        PackedTexts names;
        for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
            const QString name = records.field(Schema::Name).toText();
            names.append(name);
            setup.foldedNames.append(name.toCaseFolded());
        }
        setup.names.push_back(std::move(names));
    }
    for (const QString& category : setup.categories) {
        RecordSet records = setup.database.query(Statements::categoryFoods(category));
        if (!records.columnNames().contains(Schema::BieM, Qt::CaseInsensitive))
            continue;
        PackedTexts texts;
        for (records.moveFirst(); !records.isPastEnd(); records.moveNext())
            texts.append(records.field(Schema::BieM).toText());
        setup.otherNames.push_back(std::move(texts));
    }
    fixture = &setup;

    const auto add = [](const char* name, auto&& function) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add("open/whole", [](benchmark::State& state) { openWhole(state, 0); });
    add("open/one-helper", [](benchmark::State& state) { openWhole(state, 1); });
    add("open/whole/forms-on-first-search",
        [](benchmark::State& state) { openWhole(state, 0, FormsAtOpen::None); });
    add("open/whole/forms-of-every-text-column",
        [](benchmark::State& state) { openWhole(state, 0, FormsAtOpen::EveryTextColumn); });
    add("search/first-after-open-without-forms", firstSearchWithoutForms);
    add("open/header", openHeader);
    add("open/helper", openHelper);
    add("open/stream", openStream);
    add("open/search-forms", openSearchForms);
    add("open/other-names", openOtherNames);
    const std::pair<const char*, QString> searches[] = {{"common", BenchSupport::CommonText},
                                                        {"rare", BenchSupport::RareText},
                                                        {"none", BenchSupport::NoHitText}};
    for (const auto& [label, text] : searches) {
        const QString searched = text;
        add(qPrintable(QStringLiteral("engine/search/%1").arg(QLatin1String(label))),
            [searched](benchmark::State& state) { engineSearch(state, searched); });
        add(qPrintable(QStringLiteral("sqlite/search/%1").arg(QLatin1String(label))),
            [searched](benchmark::State& state) { sqliteSearch(state, searched); });
    }
    const std::pair<const char*, QString> nameSearches[] = {{"common", BenchSupport::CommonText},
                                                            {"pinyin", BenchSupport::PinyinText},
                                                            {"initials", BenchSupport::InitialsText},
                                                            {"none", BenchSupport::NoHitText}};
    for (const auto& [label, text] : nameSearches) {
        const QString searched = text;
        add(qPrintable(QStringLiteral("engine/namesearch/%1").arg(QLatin1String(label))),
            [searched](benchmark::State& state) { nameSearch(state, searched); });
    }
    // A mainland name found through the other names (few hits), and one syllable (a filled list).
    const std::pair<const char*, QString> otherNameSearches[] = {{"few", QStringLiteral("火龙果")},
                                                                 {"filled", BenchSupport::CommonText}};
    for (const auto& [label, text] : otherNameSearches) {
        const QString searched = text;
        add(qPrintable(QStringLiteral("engine/namesearch/aliases/%1").arg(QLatin1String(label))),
            [searched](benchmark::State& state) { nameSearch(state, searched); });
        add(qPrintable(QStringLiteral("engine/namesearch/no-aliases/%1").arg(QLatin1String(label))),
            [searched](benchmark::State& state) { nameSearchWithoutOtherNames(state, searched); });
    }
    // Mainland words: a generic word of the thesaurus, two words, a slip of a pinyin keyboard (nothing is
    // found as written: the second pass finds what reads alike).
    const std::pair<const char*, QString> mainlandSearches[] = {{"thesaurus", QStringLiteral("猪肉")},
                                                                {"words", QStringLiteral("鱼 干")},
                                                                {"sounds-alike", QStringLiteral("香焦")}};
    for (const auto& [label, text] : mainlandSearches) {
        const QString searched = text;
        add(qPrintable(QStringLiteral("engine/namesearch/%1").arg(QLatin1String(label))),
            [searched](benchmark::State& state) { nameSearch(state, searched); });
    }
    add("search/thesaurus-parse", [](benchmark::State& state) {
        // What the first search adds once: reading the built-in thesaurus.
        const QString text = QString::fromUtf8(ThesaurusText::mainland);
        for (auto _ : state)
            benchmark::DoNotOptimize(Thesaurus::parse(text));
    });
    add("floor/scan/none", [](benchmark::State& state) { plainScan(state, BenchSupport::NoHitText); });
    add("engine/ranking", engineRanking);
    add("sqlite/ranking", sqliteRanking);
    add("engine/details", engineDetails);
    add("sqlite/details", sqliteDetails);
    if (withCopy)
        add("sqlite/copy", sqliteCopyTime);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::AddCustomContext("largest_category", qPrintable(setup.largest));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statement engine, the typed values and the statement builders, on tables built in memory.

#include "food/FoodCheckReport.h"
#include "food/FoodTableCheck.h"
#include "sql/Database.h"
#include "sql/LikePattern.h"
#include "sql/Statements.h"
#include "store/Value.h"

#include <QTest>

#include <cmath>

namespace {

// Turns a UTF-8 literal into a text value, so the Chinese names below survive. An empty literal
// gives an empty text, which is not the same as the null that Value() stands for; several rows
// below rest on that difference.
Value text(const char* s)
{
    return Value::fromText(QString::fromUtf8(s));
}

// A small food database: quotes, wildcard characters, duplicates, case variants, nulls, a Chinese
// table and an empty table.
Snapshot makeSnapshot()
{
    // Most expected results below are written out from these tables, down to the order of the
    // rows. A row added, moved or changed here shifts the expected texts of the statement, builder
    // and record set tests.
    Snapshot snapshot;

    // Each ZhongL entry names another table of this snapshot, which is what lets recordSets() take
    // a category from here and search the table of that name.
    Table paiX(QStringLiteral("PaiX"), {QStringLiteral("ZhongL"), QStringLiteral("YinY")});
    paiX.appendRow({text("Fruit"), text("RiNeng")});
    paiX.appendRow({text("蔬菜"), Value()});
    paiX.appendRow({text("Empty"), text("")});
    snapshot.addTable(std::move(paiX));

    // The numbers in RiNeng are a mix of singles and doubles, so sorting has to compare across
    // both kinds. 120.5 occurs three times there and 100 three times in SheB, which gives the
    // ordering tests ties to keep stable.
    Table fruit(QStringLiteral("Fruit"), {QStringLiteral("Name"), QStringLiteral("SheB"),
                                          QStringLiteral("RiNeng"), QStringLiteral("VA")});
    fruit.appendRow({text("Apple"), Value::fromInteger(100), Value::fromSingle(52.1f), text("3")});
    fruit.appendRow({text("Chef's salad"), Value::fromInteger(90), Value::fromDouble(120.5), text("10")});
    fruit.appendRow({text("banana"), Value::fromInteger(59), Value(), text("")});
    fruit.appendRow({text("APPLE"), Value::fromInteger(100), Value::fromSingle(48.0f), Value()});
    fruit.appendRow({text("100% juice"), Value::fromInteger(100), Value::fromDouble(45), text("2")});
    fruit.appendRow({text("under_score"), Value::fromInteger(0), Value::fromDouble(1526), text("x")});
    fruit.appendRow({text("[bracket]"), Value::fromInteger(5), Value::fromDouble(120.5), text("y")});
    // This row has a null name and the next one an empty name. LIKE '%%%' must find the empty one
    // and leave the null one out, and name='' must find just the empty one.
    fruit.appendRow({Value(), Value::fromInteger(1), Value::fromDouble(-3), text("z")});
    fruit.appendRow({text(""), Value(), Value::fromDouble(7), text("")});
    fruit.appendRow({text("Apple"), Value::fromInteger(80), Value::fromDouble(120.5), text("dup")});
    snapshot.addTable(std::move(fruit));

    // The first name is contained in the second, and all three end in the same character, so a
    // search for part of a name and a search for an ending give different results.
    Table veg(QStringLiteral("蔬菜"), {QStringLiteral("Name"), QStringLiteral("SheB")});
    veg.appendRow({text("白菜"), Value::fromInteger(87)});
    veg.appendRow({text("大白菜"), Value::fromInteger(92)});
    veg.appendRow({text("菠菜"), Value::fromInteger(89)});
    snapshot.addTable(std::move(veg));

    // No rows, but the columns still exist, so a statement that names them must succeed and find
    // nothing instead of reporting an unknown column.
    snapshot.addTable(Table(QStringLiteral("Empty"), {QStringLiteral("Name"), QStringLiteral("RiNeng")}));

    // Columns as the loader fills them: nulls before the first number, a number among texts, one
    // kind of number with nulls.
    Table store(QStringLiteral("Store"),
                {QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("Late"),
                 QStringLiteral("Half"), QStringLiteral("Whole")});
    // The order of the names matters: "ab" followed by "cd" would contain "bc" if the column were
    // searched as one joined text, and "bcd" stands last so that a match can lie at the very end
    // of the column.
    store.appendRow({text("ab"), text("x1"), Value(), Value::fromSingle(2.5f), Value::fromDouble(1)});
    store.appendRow({text("cd"), text("y"), Value(), Value(), Value::fromDouble(3)});
    store.appendRow(
        {text("efg"), Value::fromInteger(42), Value::fromInteger(7), Value::fromSingle(-1), Value()});
    store.appendRow(
        {text("bcd"), text("z"), Value::fromInteger(9), Value::fromSingle(9.5f), Value::fromDouble(2)});
    snapshot.addTable(std::move(store));

    // The blanks in the table and column names make brackets necessary. The numbers run against
    // the row order, so ascending order gives two|one and descending order one|two.
    Table spaced(QStringLiteral("Two Words"), {QStringLiteral("Name"), QStringLiteral("Odd Column")});
    spaced.appendRow({text("one"), Value::fromInteger(2)});
    spaced.appendRow({text("two"), Value::fromInteger(1)});
    snapshot.addTable(std::move(spaced));
    return snapshot;
}

// The Name column of every selected row, "<null>" for a null, joined with '|'.
QString names(RecordSet& records, const QString& column = QStringLiteral("Name"))
{
    // Rewinds first, so it does not matter where the caller left the record set, and leaves it
    // past the end. A column that does not exist also reads as null and shows up as "<null>".
    QStringList out;
    for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
        const Value v = records.field(column);
        out.append(v.isNull() ? QStringLiteral("<null>") : v.toText());
    }
    return out.join(QLatin1Char('|'));
}

} // namespace

// Tests the path from a built or handwritten statement through Database::query() to the rows of a
// RecordSet, and beside it the parts that path uses: the texts of values, the LIKE patterns and
// the check of the food tables. The object has no fields, so the tests share no state; each builds
// the tables, database or values it needs and can run alone or in another order.
class DbEngineTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row that the slot of the same name with _data at its end
    // has filled in. The pair is matched by name alone, so both have to be renamed together.
    void statements_data();
    void statements();
    void errors_data();
    void errors();
    void notOpen();
    void recordSets();
    void columnList();
    void foodTableCheck_data();
    void foodTableCheck();
    void foodValues_data();
    void foodValues();
    void builders_data();
    void builders();
    void buildersFindWhatTheyName_data();
    void buildersFindWhatTheyName();
    void valueText_data();
    void valueText();
    void floatsReadBack_data();
    void floatsReadBack();
    void like_data();
    void like();
    void likeNeverBacktracksExponentially();
};

void DbEngineTest::statements_data()
{
    // The column names and types here must agree with the QFETCH lines in statements(). The third
    // one says which column of the result is read back, since some cases show up better in a
    // number than in the name.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("column");

    const QString name = QStringLiteral("Name");
    // An empty name leaves nothing between two bars, so "<null>||Apple" means a null name, an
    // empty name and then Apple.
    QTest::newRow("whole table in table order")
        << "select * from Fruit"
        << "Apple|Chef's salad|banana|APPLE|100% juice|under_score|[bracket]|<null>||Apple" << name;
    // The doubled quote in the literal stands for one quote, and the comparison ignores case, so
    // chef''s SALAD finds Chef's salad.
    QTest::newRow("keywords and names in any case") << "SeLeCt * FrOm fRuIt WhErE nAmE = 'chef''s SALAD'"
                                                    << "Chef's salad" << name;
    QTest::newRow("empty table") << "select * from Empty"
                                 << "" << name;
    QTest::newRow("empty table with where") << "select * from Empty where name LIKE'%a%'"
                                            << "" << name;
    QTest::newRow("empty table with order") << "select * from Empty ORDER BY RiNeng DESC"
                                            << "" << name;
    QTest::newRow("equals is case-insensitive, duplicates kept in order")
        << "select * from Fruit where name='apple'"
        << "Apple|APPLE|Apple" << name;
    QTest::newRow("equals with a doubled quote") << "select * from Fruit where name='Chef''s salad'"
                                                 << "Chef's salad" << name;
    // Read back through RiNeng because an empty name would join to the same text as no rows at
    // all. The 7 proves that the row with the empty name was found and the row with the null name,
    // which holds -3, was not.
    QTest::newRow("equals the empty text, not null") << "select * from Fruit where name=''"
                                                     << "7"
                                                     << "RiNeng";
    // SheB holds integers, yet the literal is text: 100 is turned into "100" and then compared,
    // which finds three rows.
    QTest::newRow("equals on a number compares its text") << "select * from Fruit where SheB = '100'"
                                                          << "Apple|APPLE|100% juice" << name;
    // The single nearest to 52.1 is about 52.0999985 when widened to a double. The row is found
    // only if the comparison uses the short text "52.1" that belongs to the single.
    QTest::newRow("equals on a single compares its short text") << "select * from Fruit where RiNeng = '52.1'"
                                                                << "Apple" << name;
    QTest::newRow("equals nothing") << "select * from Fruit where name='Pear'"
                                    << "" << name;
    QTest::newRow("like without blank before the quote") << "select * from Fruit where name LIKE'%an%'"
                                                         << "banana" << name;
    QTest::newRow("like is case-insensitive") << "select * from Fruit where name like '%APP%'"
                                              << "Apple|APPLE|Apple" << name;
    QTest::newRow("like with a quote in the search") << "select * from Fruit where name LIKE'%''%'"
                                                     << "Chef's salad" << name;
    // A percent sign typed by the user ends up between the two of the search and acts as one more
    // wildcard. Three wildcards in a row also match the empty name, but a null name matches no
    // pattern.
    QTest::newRow("like percent in the search matches every non-null name")
        << "select * from Fruit where name LIKE'%%%'"
        << "Apple|Chef's salad|banana|APPLE|100% juice|under_score|[bracket]||Apple" << name;
    // The underscore stands for exactly one character. The empty name is too short and the other
    // names are too long, so nothing is found.
    QTest::newRow("like underscore needs one character") << "select * from Fruit where name LIKE'_'"
                                                         << "" << name;
    QTest::newRow("like underscore inside a search") << "select * from Fruit where name LIKE'%r_s%'"
                                                     << "under_score" << name;
    // Inside brackets the percent sign loses its meaning as a wildcard, so only the name that
    // really contains one is found.
    QTest::newRow("like bracketed percent is literal") << "select * from Fruit where name LIKE'%[%]%'"
                                                       << "100% juice" << name;
    QTest::newRow("like bracketed bracket is literal") << "select * from Fruit where name LIKE'%[[]%'"
                                                       << "[bracket]" << name;
    // The range ignores case as well, which brings in Chef's salad and both spellings of apple.
    // The name "[bracket]" stays out because its first character is the bracket itself.
    QTest::newRow("like set and range") << "select * from Fruit where name LIKE'[a-c]%'"
                                        << "Apple|Chef's salad|banana|APPLE|Apple" << name;
    // A negated set still uses up one character, so the empty name is left out along with the
    // apples and the null name.
    QTest::newRow("like negated set") << "select * from Fruit where name LIKE'[!a]%'"
                                      << "Chef's salad|banana|100% juice|under_score|[bracket]" << name;
    QTest::newRow("like on Chinese") << "select * from 蔬菜 where name LIKE'%白菜%'"
                                     << "白菜|大白菜" << name;
    QTest::newRow("Chinese table in brackets") << "select * from [蔬菜]"
                                               << "白菜|大白菜|菠菜" << name;
    QTest::newRow("bracketed table with a blank") << "select * from [Two Words] ORDER BY [Odd Column]"
                                                  << "two|one" << name;
    // Nulls count as smaller than any number, even -3, which puts them last here and first in
    // ascending order. The single 48.0 reads back as 48, without a decimal part.
    QTest::newRow("order by number descending, nulls last, ties stable")
        << "select * from Fruit ORDER BY RiNeng DESC"
        << "1526|120.5|120.5|120.5|52.1|48|45|7|-3|<null>"
        << "RiNeng";
    // The same statement read by name shows the order within the ties: the three rows with 120.5
    // stay as they are in the table. The "<null>" is the name of the row with -3; the row whose
    // RiNeng is null is banana.
    QTest::newRow("ties keep table order") << "select * from Fruit ORDER BY RiNeng DESC"
                                           << "under_score|Chef's salad|[bracket]|Apple|Apple|APPLE|100% "
                                              "juice||<null>|banana"
                                           << name;
    QTest::newRow("order by number ascending, nulls first") << "select * from Fruit ORDER BY SheB"
                                                            << "<null>|0|1|5|59|80|90|100|100|100"
                                                            << "SheB";
    QTest::newRow("order by ASC keyword") << "select * from Fruit ORDER BY SheB ASC"
                                          << "<null>|0|1|5|59|80|90|100|100|100"
                                          << "SheB";
    // The three names are equal when case is ignored, so descending order must leave them in table
    // order. Sorting upwards and then reversing the rows would swap the ties.
    QTest::newRow("order by text is case-insensitive and stable")
        << "select * from Fruit where name like 'a%' ORDER BY name DESC"
        << "Apple|APPLE|Apple" << name;
    // The values compared are "3", null and "2", so the null comes last in descending order for
    // texts just as it does for numbers.
    QTest::newRow("order by text descending") << "select * from Fruit where SheB='100' ORDER BY VA DESC"
                                              << "Apple|100% juice|APPLE" << name;
    // The pattern has no wildcard at its end, so the name must end in that character. All three
    // do, and the order then comes from 92, 89 and 87.
    QTest::newRow("where and order together") << "select * from 蔬菜 where name like '%菜' ORDER BY SheB DESC"
                                              << "大白菜|菠菜|白菜" << name;
    // Guards against a search that runs over the names of a column stored one after another: "ab"
    // and "cd" must not yield a match for "bc".
    QTest::newRow("like never matches across two neighbouring names")
        << "select * from Store where Name LIKE '%bc%'"
        << "bcd"
        << "Name";
    QTest::newRow("like finds a text at the end of the column")
        << "select * from Store where Name LIKE '%cd%'"
        << "cd|bcd"
        << "Name";
    // The value in this row is the integer 42 in a column that otherwise holds texts. It is
    // matched through its text "42", and the value keeps its kind.
    QTest::newRow("like on a number among texts compares its text")
        << "select * from Store where Code LIKE '%4%'"
        << "efg"
        << "Name";
    QTest::newRow("equals on a number among texts") << "select * from Store where Code = '42'"
                                                    << "efg"
                                                    << "Name";
    // The column starts with two nulls before the integers 7 and 9, so its first values say
    // nothing about its kind. The two nulls tie and keep table order, ab before cd.
    QTest::newRow("order by integers that follow nulls") << "select * from Store ORDER BY Late DESC"
                                                         << "bcd|efg|ab|cd"
                                                         << "Name";
    // The order is 9.5, 2.5, -1 and then the null. A null that was sorted as zero would land
    // before efg.
    QTest::newRow("order by singles with a null") << "select * from Store ORDER BY Half DESC"
                                                  << "bcd|ab|efg|cd"
                                                  << "Name";
    QTest::newRow("order by doubles, null first") << "select * from Store ORDER BY Whole"
                                                  << "efg|ab|bcd|cd"
                                                  << "Name";
    QTest::newRow("values read back by kind") << "select * from Store where Name = 'efg'"
                                              << "42"
                                              << "Code";
    // Names ignore case in three places here: the table, the column in the condition and the
    // column that field() is asked for afterwards.
    QTest::newRow("column name in any case") << "select * from fruit where NAME='BANANA'"
                                             << "banana"
                                             << "nAmE";
    QTest::newRow("blanks and newlines between words") << "  select\t*\nfrom   Fruit\nwhere name = 'banana'  "
                                                       << "banana" << name;
}

void DbEngineTest::statements()
{
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QFETCH(QString, column);
    Database db;
    // Every data row gets a fresh database, so no earlier statement can influence the result or
    // the error text.
    db.setSnapshot(makeSnapshot());
    RecordSet records = db.query(statement);
    // Checked before the rows, because a failed statement also gives a record set without rows and
    // would pass wherever no match is expected.
    QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
    QCOMPARE(names(records, column), expected);
}

void DbEngineTest::errors_data()
{
    // The second column is a piece of the error text, not the whole of it, so messages can be
    // reworded as long as they still name what is wrong.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("unknown table") << "select * from Pear"
                                   << "Pear";
    QTest::newRow("unknown column in where") << "select * from Fruit where Colour='red'"
                                             << "Colour";
    QTest::newRow("unknown column in order by") << "select * from Fruit ORDER BY WeiSS DESC"
                                                << "WeiSS";
    // DESC is read as the keyword here, so no column name is left between it and BY.
    QTest::newRow("empty column name in order by") << "select * from Fruit ORDER BY  DESC"
                                                   << "column";
    // This is what Statements::ranking() builds for an empty column name. The empty brackets keep
    // the column's place in the statement, so the message can say that the name is empty.
    QTest::newRow("empty bracketed column") << "select * from Fruit ORDER BY [] DESC"
                                            << "empty";
    QTest::newRow("trailing garbage") << "select * from Fruit where name='a' extra"
                                      << "extra";
    // The literal ends at the quote in Chef's, and the rest is left over with an unpaired quote.
    // This is the statement that results when a name is put in without doubling its quotes.
    QTest::newRow("unterminated literal") << "select * from Fruit where name='Chef's salad'"
                                          << "";
    // The first quote opens the literal and the next two stand for one quote inside it, so nothing
    // closes it.
    QTest::newRow("odd number of quotes") << "select * from Fruit where name='''"
                                          << "literal";
    QTest::newRow("unterminated bracket") << "select * from [Fruit"
                                          << "";
    // FROM is taken as the keyword and not as the name of a column, so the list in front of it is
    // empty.
    QTest::newRow("neither star nor columns") << "select from Fruit"
                                              << "column name";
    QTest::newRow("unknown column in the list") << "select Name, Colour from Fruit"
                                                << "Colour";
    QTest::newRow("two commas in the list") << "select Name,, SheB from Fruit"
                                            << "column name";
    // After the star the statement must go on with FROM, so the comma is already the error.
    QTest::newRow("star and columns") << "select *, Name from Fruit"
                                      << "FROM";
    QTest::newRow("not a select") << "delete from Fruit"
                                  << "SELECT";
    QTest::newRow("empty statement") << ""
                                     << "SELECT";
    QTest::newRow("missing table") << "select * from"
                                   << "table";
    // A keyword can name a table only in brackets, which is why the builders write [Order].
    QTest::newRow("keyword as bare table") << "select * from order"
                                           << "table";
    QTest::newRow("number instead of text") << "select * from Fruit where SheB=100"
                                            << "quoted";
    QTest::newRow("unsupported operator") << "select * from Fruit where SheB > '1'"
                                          << ">";
    // The literal itself is complete, but the set opened by the bracket never ends. The error
    // comes from the pattern and must reach lastError() like one from the statement.
    QTest::newRow("unterminated set in like") << "select * from Fruit where name LIKE'%[%'"
                                              << "[";
    QTest::newRow("two order columns") << "select * from Fruit ORDER BY Name, SheB"
                                       << ",";
    QTest::newRow("semicolon") << "select * from Fruit;"
                               << ";";
}

void DbEngineTest::errors()
{
    QFETCH(QString, statement);
    QFETCH(QString, mentions);
    Database db;
    db.setSnapshot(makeSnapshot());
    RecordSet records = db.query(statement);
    // A failed statement still returns a record set that can be used: it is past its end from the
    // start, and reading a field gives null.
    QVERIFY(records.isPastEnd());
    QVERIFY(records.field(QStringLiteral("Name")).isNull());
    QVERIFY(!db.lastError().isEmpty());
    QVERIFY2(db.lastError().contains(mentions), qPrintable(db.lastError()));
    // The next good statement clears the error.
    RecordSet ok = db.query(QStringLiteral("select * from Fruit"));
    QVERIFY(db.lastError().isEmpty());
    // A new record set already stands on its first row, without a call of moveFirst().
    QVERIFY(!ok.isPastEnd());
}

void DbEngineTest::notOpen()
{
    // A database that has been given no snapshot is not open. Querying it is an error that is
    // reported in the usual way, through lastError() and a record set without rows.
    Database db;
    QVERIFY(!db.isOpen());
    RecordSet records = db.query(QStringLiteral("select * from PaiX"));
    QVERIFY(records.isPastEnd());
    QVERIFY(!db.lastError().isEmpty());
}

void DbEngineTest::recordSets()
{
    Database db;
    db.setSnapshot(makeSnapshot());
    // An outer and an inner record set open at once, as the name search walks them.
    RecordSet outer = db.query(Statements::categories());
    QStringList hits;
    for (outer.moveFirst(); !outer.isPastEnd(); outer.moveNext()) {
        // This query runs on the same database while the outer record set is in the middle of its
        // walk, so neither may disturb the position or the rows of the other. Fruit and Empty add
        // no hit, and the Chinese table adds its three.
        RecordSet inner =
            db.query(Statements::nameSearch(outer.field(QStringLiteral("ZhongL")).toText(), "菜"));
        for (inner.moveFirst(); !inner.isPastEnd(); inner.moveNext())
            hits.append(inner.field(QStringLiteral("Name")).toText());
    }
    QCOMPARE(hits, QStringList({"白菜", "大白菜", "菠菜"}));

    RecordSet records = db.query(QStringLiteral("select * from Fruit where name='banana'"));
    QCOMPARE(records.columnNames(), QStringList({"Name", "SheB", "RiNeng", "VA"}));
    // A column that does not exist and a null in a column that does both read as null, so callers
    // cannot tell a misspelt name from a missing value by field() alone.
    QVERIFY(records.field(QStringLiteral("NoSuchColumn")).isNull());
    QVERIFY(records.field(QStringLiteral("RiNeng")).isNull());
    // The cell holds an empty text, and its kind must survive the query instead of turning into
    // null.
    QCOMPARE(records.field(QStringLiteral("VA")).type(), Value::Type::Text);
    QCOMPARE(records.field(QStringLiteral("sheb")).toText(), QStringLiteral("59"));
    // There is just one row, so this step ends the set. Reading past the end gives null, a further
    // step stays there, and moveFirst() makes the rows available again.
    records.moveNext();
    QVERIFY(records.isPastEnd());
    QVERIFY(records.field(QStringLiteral("Name")).isNull());
    records.moveNext();
    QVERIFY(records.isPastEnd());
    records.moveFirst();
    QCOMPARE(records.field(QStringLiteral("Name")).toText(), QStringLiteral("banana"));

    // A moved record set keeps its rows; the source is left empty and closing ends it.
    RecordSet moved = std::move(records);
    QCOMPARE(moved.field(QStringLiteral("Name")).toText(), QStringLiteral("banana"));
    moved.close();
    QVERIFY(moved.isPastEnd());
    QVERIFY(moved.field(QStringLiteral("Name")).isNull());

    // Record sets outlive a database that is given other tables.
    RecordSet kept = db.query(QStringLiteral("select * from 蔬菜"));
    // The first row is read only after the tables have been replaced by an empty snapshot, so a
    // record set must keep what it reads from alive by itself.
    db.setSnapshot(Snapshot());
    QCOMPARE(kept.field(QStringLiteral("Name")).toText(), QStringLiteral("白菜"));
}

void DbEngineTest::columnList()
{
    Database db;
    db.setSnapshot(makeSnapshot());
    // The list turns the table's order of the two columns round, writes one in another case and
    // the other in brackets. The result follows the order of the list but takes the spelling from
    // the table, so sheb comes back as SheB.
    RecordSet records = db.query(QStringLiteral("select sheb, [Name] from Fruit where name='banana'"));
    QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
    QCOMPARE(records.columnNames(), QStringList({"SheB", "Name"}));
    QCOMPARE(records.field(QStringLiteral("name")).toText(), QStringLiteral("banana"));
    QCOMPARE(records.field(QStringLiteral("SheB")).toText(), QStringLiteral("59"));
    QVERIFY(records.field(QStringLiteral("VA")).isNull()); // in the table, not selected
    records.close();
    // Closing drops the columns together with the rows.
    QVERIFY(records.columnNames().isEmpty());
}

void DbEngineTest::foodTableCheck_data()
{
    // A found problem is written as table.column, the number of its kind and the type it reports.
    // The last entry counts the missing nutrients, which are too many to list one by one.
    QTest::addColumn<bool>("declared"); // tables built with column types, else typed by their values
    QTest::addColumn<QStringList>("found");
    // Kind numbers: 0 missing table, 1 empty category, 2 missing column, 3 missing nutrient,
    // 4 not text, 5 not a number.
    // 6: a category named twice.
    QTest::newRow(
        "typed by values: a column of texts is no nutrient, an empty table passes, a table counts once")
        << false << QStringList{"Fruit.VA 5 text", "PaiX.ZhongL 6 other", "Nutrients missing: 48"};
    // With declared types, a column without values can be wrong too: YinY holds only nulls but is
    // declared as integer, and Empty.RiNeng has no rows but is declared as text. Both pass in the
    // case above, where only values decide the type.
    QTest::newRow("declared types count without values")
        << true
        << QStringList{"PaiX.YinY 4 integer", "Fruit.VA 5 text", "Empty.RiNeng 5 text", "PaiX.ZhongL 6 other",
                       "Nutrients missing: 48"};
}

void DbEngineTest::foodTableCheck()
{
    QFETCH(bool, declared);
    QFETCH(QStringList, found);
    Snapshot snapshot;
    const QList<Value::Type> textText{Value::Type::Text, Value::Type::Text};
    Table paiX(QStringLiteral("PaiX"), {QStringLiteral("ZhongL"), QStringLiteral("YinY")},
               declared ? QList<Value::Type>{Value::Type::Text, Value::Type::Integer} : QList<Value::Type>{});
    // The third row repeats the first in another case and gives the repeated category, while the
    // text column of Fruit is still reported once. "EMPTY" must find the table Empty, or a missing
    // table would be reported as well.
    paiX.appendRow({text("Fruit"), Value()});
    paiX.appendRow({text("EMPTY"), Value()});
    paiX.appendRow({text("fruit"), Value()});
    snapshot.addTable(std::move(paiX));
    Table fruit(QStringLiteral("Fruit"), {QStringLiteral("Name"), QStringLiteral("VA")});
    fruit.appendRow({text("Apple"), text("3")});
    snapshot.addTable(std::move(fruit));
    snapshot.addTable(Table(QStringLiteral("Empty"), {QStringLiteral("name"), QStringLiteral("RiNeng")},
                            declared ? textText : QList<Value::Type>{}));

    QStringList problems;
    int missingNutrients = 0;
    for (const FoodTableProblem& problem : FoodTableCheck::run(snapshot)) {
        // Missing nutrients are the one kind expected here that is no error. They are counted
        // apart so that the list of errors stays short enough to compare.
        if (problem.kind == FoodTableProblem::Kind::MissingNutrient) {
            QVERIFY(!problem.isError());
            ++missingNutrients;
            continue;
        }
        QVERIFY(problem.isError());
        // A problem that is not about a text or integer column ends up as "other"; the repeated
        // category is such a case.
        const QString type = problem.found == Value::Type::Text      ? QStringLiteral("text")
                             : problem.found == Value::Type::Integer ? QStringLiteral("integer")
                                                                     : QStringLiteral("other");
        // The two texts go in with a single call of arg(), so a percent sign in a name could not
        // be taken for the place of the next one. The numbers of the kinds come from the enum, so
        // reordering it changes the expected texts.
        problems.append(QStringLiteral("%1.%2 %3 %4")
                            .arg(problem.table, problem.columns.join(QLatin1Char('/')))
                            .arg(int(problem.kind))
                            .arg(type));
    }
    problems.append(QStringLiteral("Nutrients missing: %1").arg(missingNutrients));
    QCOMPARE(problems, found);
}

void DbEngineTest::foodValues_data()
{
    // PaiX rows as "category:nutrient"; the food table 谷类 with the columns below, one row per food.
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QList<QList<Value>>>("foods");
    QTest::addColumn<QStringList>("errors");

    const QStringList one{"谷类:蛋白质"};
    // The parameters follow the columns of the table in foodValues(), from Name to SheB, and both
    // orders must change together. Amounts are stored as singles, and the portion as an integer
    // that loses any decimals.
    const auto food = [](const char* name, double water, double protein, double fat, double carbs,
                         double fibre, double portion) {
        return QList<Value>{text(name),
                            Value::fromSingle(float(water)),
                            Value::fromSingle(float(protein)),
                            Value::fromSingle(float(fat)),
                            Value::fromSingle(float(carbs)),
                            Value::fromSingle(float(fibre)),
                            Value::fromInteger(qint64(portion))};
    };
    // Each food touches a limit without crossing it. A single nutrient may be exactly 105 g. The
    // second food adds up to 75.206 + 26.477 + 3.3164 = 104.9994 g. The third has 99.5 g without
    // its 70 g of fibre, which must not be added. Portions of 0 and 100 % are both accepted.
    QTest::newRow("foods a table can hold, at the limits")
        << one
        << QList<QList<Value>>{food("油", 0, 0, 100.3005, 0, 0, 100),
                               food("羊", 75.206, 26.477, 3.3164, 0, 0, 0),
                               food("木耳", 14.5, 8, 1, 76, 70, 60), food("满", 0, 0, 105, 0, 0, 100)}
        << QStringList();
    QTest::newRow("a negative amount")
        << one << QList<QList<Value>>{food("油", 0.5, 0, -9.75, 0, 0, 100)}
        << QStringList{
               "table '谷类', row 1 (油), column 'ZhiF': -9.75; an amount in food cannot be negative"};
    // With 2 g of water the parts of the second food add up to 107.5 g, over the limit as well.
    // Only the nutrient that is too high by itself is reported, not the sum.
    QTest::newRow("one nutrient over 105 g, said once")
        << one << QList<QList<Value>>{food("盐", 0, 0, 0, 0, 0, 100), food("糖", 2, 0, 0, 105.5, 0, 100)}
        << QStringList{"table '谷类', row 2 (糖), column 'TangL': 105.5 g in 100 g of food (at most 105 g)"};
    QTest::newRow("fibre over 105 g")
        << one << QList<QList<Value>>{food("纤维", 0, 0, 0, 0, 106, 100)}
        << QStringList{
               "table '谷类', row 1 (纤维), column 'QiangWS': 106 g in 100 g of food (at most 105 g)"};
    // The first food has 30 + 30 + 30 + 15.25 = 105.25 g and is reported. The second has exactly
    // 105 g and passes; its 40 g of fibre would take it over if they were counted beside the
    // carbohydrate.
    QTest::newRow("the four parts over 105 g together; fibre is within the carbohydrate")
        << one
        << QList<QList<Value>>{food("饼", 30, 30, 30, 15.25, 15, 100), food("米", 30, 30, 30, 15, 40, 100)}
        << QStringList{
               "table '谷类', row 1 (饼): XuiF/ShuiF, DanBZ, ZhiF and TangL add up to 105.25 g in 100 g "
               "of food (at most 105 g)"};
    QTest::newRow("an edible portion outside 0 to 100 %")
        << one << QList<QList<Value>>{food("甲", 1, 1, 1, 1, 1, 101), food("乙", 1, 1, 1, 1, 1, -1)}
        << QStringList{
               "table '谷类', row 1 (甲), column 'SheB': an edible portion of 101 %; it lies from 0 to 100 %",
               "table '谷类', row 2 (乙), column 'SheB': an edible portion of -1 %; it lies from 0 to 100 %"};
    // Comparisons with NaN are false, so a test for "below 0" or "above 105" does not catch it,
    // and it has to be looked for separately.
    QTest::newRow("not a number")
        << one << QList<QList<Value>>{food("甲", 1, std::nan(""), 1, 1, 1, 50)}
        << QStringList{"table '谷类', row 1 (甲), column 'DanBZ': NaN is not a finite number"};
    // Nulls in the number columns are no error, so the missing name is the only thing reported. A
    // name made of blanks and tabs counts as missing, and the message gives just the row number
    // because there is no name to show.
    QTest::newRow("no name: null, empty or blanks")
        << one
        << QList<QList<Value>>{{Value(), Value(), Value(), Value(), Value(), Value(), Value()},
                               {text(""), Value(), Value(), Value(), Value(), Value(), Value()},
                               {text(" \t"), Value(), Value(), Value(), Value(), Value(), Value()}}
        << QStringList{"table '谷类', row 1: the food has no name",
                       "table '谷类', row 2: the food has no name",
                       "table '谷类', row 3: the food has no name"};
    // Rows 1, 2, 4, 5 and 6 are negative in DanBZ: the first three are listed and the other two
    // counted in a closing line. The limit applies to each column separately, so the single fault
    // of ZhiF in row 5 is still listed in full.
    QTest::newRow("the same fault in many rows: three listed, the rest counted")
        << one << QList<QList<Value>>{food("a", 0, -1, 0, 0, 0, 100),  food("b", 0, -2, 0, 0, 0, 100),
                                      food("c", 0, 0, 0, 0, 0, 100),   food("d", 0, -3, 0, 0, 0, 100),
                                      food("e", 0, -4, -1, 0, 0, 100), food("f", 0, -5, 0, 0, 0, 100)}
        << QStringList{"table '谷类', row 1 (a), column 'DanBZ': -1; an amount in food cannot be negative",
                       "table '谷类', row 2 (b), column 'DanBZ': -2; an amount in food cannot be negative",
                       "table '谷类', row 4 (d), column 'DanBZ': -3; an amount in food cannot be negative",
                       "table '谷类', row 5 (e), column 'ZhiF': -1; an amount in food cannot be negative",
                       "table '谷类', column 'DanBZ': 2 more rows with negative amounts"};
    // The missing table is reported once although two rows name it, and the repetition is reported
    // as a fault of its own. Row numbers count from 1, and the message names the row where the
    // category came first.
    QTest::newRow("a category named twice, in another case")
        << QStringList{"谷类:蛋白质", "Fruit:", "谷类:脂肪", "fruit:"} << QList<QList<Value>>()
        << QStringList{
               "table 'Fruit' is listed in PaiX.ZhongL but does not exist",
               "table 'PaiX', column 'ZhongL': row 3 names the category '谷类' again (first in row 1); the "
               "program would list it twice",
               "table 'PaiX', column 'ZhongL': row 4 names the category 'fruit' again (first in row 2); "
               "the program would list it twice"};
    // The message lists the nutrients that would be accepted, so this text changes whenever the
    // program learns another one or their order changes.
    QTest::newRow("a nutrient the program does not know")
        << QStringList{"谷类:维生素C", "谷类2:"} << QList<QList<Value>>()
        << QStringList{
               "table 'PaiX', column 'YinY': row 1 offers '维生素C' for the ranking, which is no nutrient "
               "the program knows (热能, 维生素E, 水分, 胆固醇, 蛋白质, 钾, 脂肪, 钠, 糖类, 钙, 纤维素, 镁, "
               "胡萝卜素, 铁, VA当量, 锰, 视黄醇当量, 锌, 维生素B1, 铜, 维生素B2, 磷, 维生素PP, 硒)",
               "table '谷类2' is listed in PaiX.ZhongL but does not exist"};
}

void DbEngineTest::foodValues()
{
    QFETCH(QStringList, categories);
    QFETCH(QList<QList<Value>>, foods);
    QFETCH(QStringList, errors);
    Snapshot snapshot;
    Table paiX(QStringLiteral("PaiX"), {QStringLiteral("ZhongL"), QStringLiteral("YinY")});
    for (const QString& category : categories) {
        // An entry needs its colon even without a nutrient, because the second part is read
        // without a check. "Fruit:" has an empty second part, which becomes a null nutrient.
        const QStringList cells = category.split(QLatin1Char(':'));
        paiX.appendRow({Value::fromText(cells[0]), cells[1].isEmpty() ? Value() : Value::fromText(cells[1])});
    }
    snapshot.addTable(std::move(paiX));
    // The columns are left untyped and in the order in which the food lambda fills its values.
    // Many nutrients have no column here.
    Table grains(QStringLiteral("谷类"),
                 {QStringLiteral("Name"), QStringLiteral("XuiF"), QStringLiteral("DanBZ"),
                  QStringLiteral("ZhiF"), QStringLiteral("TangL"), QStringLiteral("QiangWS"),
                  QStringLiteral("SheB")});
    for (const QList<Value>& food : foods)
        grains.appendRow(food);
    snapshot.addTable(std::move(grains));

    QStringList found;
    for (const FoodTableProblem& problem : FoodTableCheck::run(snapshot)) {
        // Leaves out the missing nutrients, which this small table has plenty of and which are no
        // errors. The rest is compared as the finished message, in the order in which the check
        // reports it.
        if (problem.isError())
            found.append(describe(problem));
    }
    QCOMPARE(found, errors);
}

void DbEngineTest::builders_data()
{
    // The builders run while these rows are being filled, so builders() itself has only two texts
    // to compare.
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");

    QTest::newRow("categories") << Statements::categories() << "select * from PaiX";
    QTest::newRow("category foods") << Statements::categoryFoods("谷类") << "select * from 谷类";
    QTest::newRow("one food") << Statements::oneFood("谷类", "小麦粉")
                              << "select * from 谷类 where name='小麦粉'";
    QTest::newRow("name search") << Statements::nameSearch("谷类", "麦")
                                 << "select * from 谷类 where name LIKE'%麦%'";
    QTest::newRow("ranking") << Statements::ranking("谷类", "RiNeng")
                             << "select * from 谷类 ORDER BY RiNeng DESC";
    // A quote inside a literal is doubled, which the engine reads back as one quote. The next case
    // shows the same inside a search, where the wildcards are put around the doubled quote.
    QTest::newRow("one food with a quote")
        << Statements::oneFood("Fruit", "Chef's salad") << "select * from Fruit where name='Chef''s salad'";
    QTest::newRow("search for a quote")
        << Statements::nameSearch("Fruit", "'") << "select * from Fruit where name LIKE'%''%'";
    QTest::newRow("table with a blank")
        << Statements::categoryFoods("Two Words") << "select * from [Two Words]";
    // A quote in a table name calls for brackets but is not doubled, since it does not end a name
    // in brackets. The closing bracket in the next case does, so that one is doubled.
    QTest::newRow("table with a quote")
        << Statements::oneFood("Bob's", "x") << "select * from [Bob's] where name='x'";
    QTest::newRow("table with a closing bracket")
        << Statements::categoryFoods("a]b") << "select * from [a]]b]";
    QTest::newRow("table with an operator") << Statements::categoryFoods("a-b") << "select * from [a-b]";
    // Written without brackets this name would be read as the keyword, in whatever case it is
    // spelt.
    QTest::newRow("table that is a keyword") << Statements::categoryFoods("Order") << "select * from [Order]";
    QTest::newRow("column with a blank")
        << Statements::ranking("Fruit", "Odd Column") << "select * from Fruit ORDER BY [Odd Column] DESC";
    // The brackets are written even around nothing, so the engine can report an empty column name;
    // errors_data() holds the same statement.
    QTest::newRow("empty column stays empty")
        << Statements::ranking("Fruit", "") << "select * from Fruit ORDER BY [] DESC";
}

void DbEngineTest::builders()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void DbEngineTest::buildersFindWhatTheyName_data()
{
    // Unlike builders_data(), these rows check the result of running the statements. Builders and
    // engine must agree on quotes and brackets, and a change to just one side shows up here.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");

    QTest::newRow("food with a quote") << Statements::oneFood("Fruit", "Chef's salad") << "Chef's salad";
    QTest::newRow("search for a quote") << Statements::nameSearch("Fruit", "'") << "Chef's salad";
    QTest::newRow("search for a quote and more") << Statements::nameSearch("Fruit", "f's") << "Chef's salad";
    QTest::newRow("table with a blank") << Statements::ranking("Two Words", "Odd Column") << "one|two";
    QTest::newRow("Chinese table, search") << Statements::nameSearch("蔬菜", "白") << "白菜|大白菜";
    // One name can find several foods, because equality ignores case and duplicates are kept.
    QTest::newRow("duplicates all found") << Statements::oneFood("Fruit", "Apple") << "Apple|APPLE|Apple";
    QTest::newRow("empty category") << Statements::nameSearch("Empty", "a") << "";
}

void DbEngineTest::buildersFindWhatTheyName()
{
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    Database db;
    db.setSnapshot(makeSnapshot());
    RecordSet records = db.query(statement);
    QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
    QCOMPARE(names(records), expected);
}

void DbEngineTest::valueText_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("null") << Value() << "";
    QTest::newRow("empty text") << Value::fromText("") << "";
    // Text is returned as it is: the blanks and the final zero stay, although it looks like a
    // number.
    QTest::newRow("text unchanged") << Value::fromText(" 52.10 ") << " 52.10 ";
    QTest::newRow("integer") << Value::fromInteger(-42) << "-42";
    QTest::newRow("single 52.1") << Value::fromSingle(52.1f) << "52.1";
    QTest::newRow("single 0.035") << Value::fromSingle(0.035f) << "0.035";
    QTest::newRow("single 1526") << Value::fromSingle(1526.0f) << "1526";
    // Very small and very large numbers are written with a capital E, a sign and at least two
    // digits in the exponent.
    QTest::newRow("single 1e-7") << Value::fromSingle(1e-7f) << "1E-07";
    QTest::newRow("single 3.4e38") << Value::fromSingle(3.4e38f) << "3.4E+38";
    QTest::newRow("single 0.1") << Value::fromSingle(0.1f) << "0.1";
    QTest::newRow("single negative") << Value::fromSingle(-2.5f) << "-2.5";
    QTest::newRow("single zero") << Value::fromSingle(0.0f) << "0";
    QTest::newRow("single 100000") << Value::fromSingle(100000.0f) << "100000";
    QTest::newRow("double 52.1") << Value::fromDouble(52.1) << "52.1";
    QTest::newRow("double 0.035") << Value::fromDouble(0.035) << "0.035";
    QTest::newRow("double 1e-7") << Value::fromDouble(1e-7) << "1E-07";
    // Small numbers change to the exponent form somewhere between 0.00001, which is still written
    // out, and 1e-7. For large ones the next rows show the change between 123456789012345, with 15
    // digits, and 1e15.
    QTest::newRow("double 0.00001") << Value::fromDouble(0.00001) << "0.00001";
    QTest::newRow("double 1/3") << Value::fromDouble(1.0 / 3) << "0.3333333333333333";
    QTest::newRow("double 123456789012345") << Value::fromDouble(123456789012345.0) << "123456789012345";
    QTest::newRow("double 1e15") << Value::fromDouble(1e15) << "1E+15";
    QTest::newRow("double 1.7976931348623157e308")
        << Value::fromDouble(1.7976931348623157e308) << "1.7976931348623157E+308";
    // Currency is given as a whole number of ten-thousandths: 35000 is 3.5 and 12345 is 1.2345.
    // Zeros at the end are dropped, and -5 must keep its sign although its whole part is 0.
    QTest::newRow("currency whole") << Value::fromCurrency(35000) << "3.5";
    QTest::newRow("currency four decimals") << Value::fromCurrency(12345) << "1.2345";
    QTest::newRow("currency integer") << Value::fromCurrency(-70000) << "-7";
    QTest::newRow("currency below one") << Value::fromCurrency(-5) << "-0.0005";
    // Dates count days from 1899-12-30, and the fraction is the time of day: .75 of 24 hours is
    // 18:00. A date without a fraction is written without a time.
    QTest::newRow("date only") << Value::fromDate(29932.0) << "1981-12-12";
    QTest::newRow("date and time") << Value::fromDate(29932.75) << "1981-12-12 18:00:00";
    QTest::newRow("date zero") << Value::fromDate(0) << "1899-12-30";
    // Before day zero only the whole part counts backwards. -1.25 is day -1, the 29th, plus a
    // quarter of a day forward, so 06:00 on that day and not 18:00 on the day before.
    QTest::newRow("date before 1899, time forward") << Value::fromDate(-1.25) << "1899-12-29 06:00:00";
    QTest::newRow("boolean true") << Value::fromBoolean(true) << "True";
    QTest::newRow("boolean false") << Value::fromBoolean(false) << "False";
    // The length is passed because the first byte is zero and would otherwise end the literal.
    // Each byte gives two lower-case hex digits, with a leading zero where needed.
    QTest::newRow("bytes") << Value::fromBytes(QByteArray("\x00\xff\x10", 3)) << "00ff10";
}

void DbEngineTest::valueText()
{
    QFETCH(Value, value);
    QFETCH(QString, expected);
    QCOMPARE(value.toText(), expected);
}

void DbEngineTest::floatsReadBack_data()
{
    QTest::addColumn<double>("number");
    for (double d :
         {52.1, 0.035, 1526.0, 1e-7, 3.4e38, 0.1, 2.0 / 3, 1e-45, 123.456, 65504.0, 1e10, 9.87654e-6}) {
        // 17 significant digits tell any two different doubles apart, so each row gets a label of
        // its own.
        const QByteArray label = QByteArray::number(d, 'g', 17);
        QTest::newRow(label.constData()) << d;
    }
}

void DbEngineTest::floatsReadBack()
{
    QFETCH(double, number);
    // Each text reads back to the very same value of its own width, and a shorter text would not.
    const float single = static_cast<float>(number);
    // The single must be formatted from its own width. Widened to a double first, 0.1f would read
    // 0.10000000149011612, and the check for "00001" below catches such leftover digits.
    const QString singleText = formatSingle(single);
    QCOMPARE(singleText.toFloat(), single);
    const QString doubleText = formatDouble(number);
    QCOMPARE(doubleText.toDouble(), number);
    QVERIFY2(!singleText.contains(QLatin1String("99999")) && !singleText.contains(QLatin1String("00001")),
             qPrintable(singleText));
    // A single needs no more digits than the double it was made from: two thirds takes about seven
    // digits in one and sixteen in the other.
    QVERIFY(singleText.size() <= doubleText.size());
}

void DbEngineTest::like_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("textValue");
    QTest::addColumn<bool>("matches");

    QTest::newRow("exact") << "abc"
                           << "abc" << true;
    QTest::newRow("exact other case") << "ABC"
                                      << "abc" << true;
    // A pattern without wildcards must cover the whole text, not just its beginning.
    QTest::newRow("exact is whole text") << "abc"
                                         << "abcd" << false;
    QTest::newRow("contains") << "%b%"
                              << "abc" << true;
    QTest::newRow("contains at start") << "%a%"
                                       << "abc" << true;
    QTest::newRow("contains missing") << "%d%"
                                      << "abc" << false;
    QTest::newRow("prefix") << "ab%"
                            << "abc" << true;
    QTest::newRow("suffix") << "%bc"
                            << "abc" << true;
    QTest::newRow("suffix wrong") << "%ab"
                                  << "abc" << false;
    QTest::newRow("empty pattern matches empty only") << ""
                                                      << "" << true;
    QTest::newRow("empty pattern and text") << ""
                                            << "a" << false;
    QTest::newRow("star matches empty") << "%"
                                        << "" << true;
    QTest::newRow("one char") << "a_c"
                              << "abc" << true;
    QTest::newRow("one char needs a char") << "a_c"
                                           << "ac" << false;
    QTest::newRow("set") << "a[xbz]c"
                         << "abc" << true;
    QTest::newRow("set no") << "a[xyz]c"
                            << "abc" << false;
    QTest::newRow("negated set") << "a[!xyz]c"
                                 << "abc" << true;
    QTest::newRow("negated set no") << "a[!b]c"
                                    << "abc" << false;
    QTest::newRow("range") << "[a-c]%"
                           << "Banana" << true;
    QTest::newRow("range upper case") << "[A-C]%"
                                      << "banana" << true;
    QTest::newRow("range no") << "[d-f]%"
                              << "banana" << false;
    // The first wildcard must not settle for good on what it takes first. The b has to be the last
    // character: "aaab" fits, while in the next case "aaaba" ends in a and fails.
    QTest::newRow("star backtracking") << "%a%b"
                                       << "aaab" << true;
    QTest::newRow("star backtracking no") << "%a%b"
                                          << "aaaba" << false;
    QTest::newRow("stars around sets") << "%[0-9]%kg"
                                       << "about five kg" << false;
    // The digit matches the 5 and the second wildcard then covers nothing, as kg follows directly.
    // The case above has the same ending but no digit anywhere.
    QTest::newRow("stars around sets ok") << "%[0-9]%kg"
                                          << "about 5kg" << true;
    QTest::newRow("Chinese") << "%白_"
                             << "大白菜" << true;
    // Empty brackets neither match a character nor fail, so the pattern behaves like "ab".
    QTest::newRow("empty brackets add nothing") << "a[]b"
                                                << "ab" << true;
}

void DbEngineTest::like()
{
    QFETCH(QString, pattern);
    QFETCH(QString, textValue);
    QFETCH(bool, matches);
    QString error;
    const auto compiled = LikePattern::compile(pattern, &error);
    // The pattern may only be used after this check, since compile() gives an empty optional when
    // the pattern is malformed.
    QVERIFY2(compiled.has_value(), qPrintable(error));
    // The caller folds the case of the text, while the pattern goes in as written. That "ABC"
    // matches "abc" shows that the folding of the pattern happens on the other side of this
    // interface.
    QCOMPARE(compiled->matches(textValue.toCaseFolded()), matches);
}

void DbEngineTest::likeNeverBacktracksExponentially()
{
    // A backtracking matcher needs about n^6 steps here and would not finish within the test's time.
    Snapshot snapshot;
    Table t(QStringLiteral("T"), {QStringLiteral("Name")});
    for (int i = 0; i < 200; ++i)
        t.appendRow({Value::fromText(QString(2000, QLatin1Char('a')))});
    snapshot.addTable(std::move(t));
    Database db;
    db.setSnapshot(std::move(snapshot));
    // The texts contain no b, so each attempt fails only at the last piece of the pattern. This is
    // the costly case, because a matcher that goes back would try all the ways to spread the five
    // letters before it.
    RecordSet none = db.query(QStringLiteral("select * from T where name LIKE '%a%a%a%a%a%b'"));
    QVERIFY(db.lastError().isEmpty());
    QVERIFY(none.isPastEnd());
    // The same shape of pattern with an ending that fits must find all 200 rows, so a matcher that
    // is quick because it gives up too early fails here.
    RecordSet all = db.query(QStringLiteral("select * from T where name LIKE '%a%a%a%a%a%a'"));
    QCOMPARE(all.rowCount(), 200);
}

// The tests need an event loop at most and no windows, so they also run where there is no display.
// The include below is needed because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(DbEngineTest)
#include "DbEngineTest.moc"

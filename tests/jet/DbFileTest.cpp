// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening real files: every real Access file of tests/data/access against mdb-export, passwords and users,
// files that must not open, loading helpers that misbehave, files made by our writer, and the file staying
// untouched.

#include "jet/format/DatabaseHeader.h"
#include "jet/format/HeaderFormat.h"
#include "jet/format/ReadOnlyFile.h"
#include "jet/load/LoaderProcess.h"
#include "jet/load/TableParts.h"
#include "jet/load/TableStream.h"
#include "jet/writer/JetWriter.h"
#include "settings/DatabaseSettings.h"
#include "sql/Database.h"
#include "sql/Statements.h"
#include "tests/jet/ReadBack.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

QString accessDir()
{
    return QStringLiteral(PLATEWISE_ACCESS_DIR);
}

QString accessFile(const QString& name)
{
    return accessDir() + QLatin1Char('/') + name;
}

// The first page of a Jet4 file whose masked header holds only the given creation date.
QByteArray jet4PageWithCreationDate(double created)
{
    QByteArray page(4096, '\0');
    // The length 16 is given so that the zero byte after the 15 characters is kept. Sixteen bytes
    // replace sixteen, so the page keeps its 4096 bytes.
    page.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
    page[0x14] = 1;
    // The bytes of the double are copied as they are, so infinity and NaN reach the parser
    // unchanged. The mask is applied last, over the finished header, because
    // DatabaseHeader::parse() expects the header masked as in a file.
    std::memcpy(page.data() + jet::creationDateOffset, &created, sizeof created);
    jet::toggleHeaderMask(page.data(), false);
    return page;
}

// The password for a sample file, found by its name, for the tests that open the whole folder. A
// new protected sample needs a name that contains with-password or a case of its own here, or both
// comparison tests fail to open it.
QString passwordOf(const QString& file)
{
    if (file.contains(QLatin1String("with-password")))
        return QStringLiteral("password");
    if (file == QLatin1String("ucanaccess_password.mdb"))
        return QStringLiteral("ucanaccess");
    return QString();
}

// quoted tells apart what the text alone cannot: mdb-export writes an empty text as a pair of
// quotes and a null as nothing at all, and compareField() relies on the difference.
struct CsvField
{
    QString text;
    bool quoted = false;
};

// mdb-export's CSV: fields quoted with ", quotes doubled, newlines allowed inside quotes.
QList<QList<CsvField>> parseCsv(const QString& csv)
{
    QList<QList<CsvField>> rows;
    QList<CsvField> row;
    CsvField field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        if (inQuotes) {
            // Inside quotes a doubled quote stands for one, and the extra step skips the second:
            // "a""b" gives a"b. This has to be tested before the single quote, which ends the
            // quoted part. Commas and newlines in between are ordinary characters.
            if (c == u'"' && i + 1 < csv.size() && csv[i + 1] == u'"') {
                field.text += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field.text += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            field.quoted = true;
        } else if (c == u',') {
            row.append(field);
            field = CsvField();
        } else if (c == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field = CsvField();
        } else {
            field.text += c;
        }
    }
    // Takes in a last line that has no newline. After a closing newline both the row and the field
    // are empty, so no extra row appears, and empty input gives an empty list.
    if (!row.isEmpty() || !field.text.isEmpty())
        rows.append(row << field);
    return rows;
}

// Runs one of the mdbtools programs and returns its standard output, or an empty string when it
// fails or takes over 60 seconds. MDB_JET3_CHARSET tells mdbtools how to read Jet3 text and must
// match the code page given to our Database, or the two sides decode the same bytes differently.
QString run(const QString& program, const QStringList& args, const QString& jet3Charset)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MDB_JET3_CHARSET"), jet3Charset);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Compares one of our values with mdb-export's field; an empty string means they agree.
QString compareField(const Value& ours, const CsvField& theirs)
{
    const auto differ = [&]() {
        return QStringLiteral("ours %1 (type %2), mdb-export %3%4")
            .arg(ours.toText())
            .arg(int(ours.type()))
            .arg(theirs.quoted ? QStringLiteral("quoted ") : QString(), theirs.text);
    };
    switch (ours.type()) {
    case Value::Type::Null:
        // A null must arrive as an empty field without quotes. A quoted empty field is an empty
        // text, and so a difference.
        return theirs.text.isEmpty() && !theirs.quoted ? QString() : differ();
    case Value::Type::Text:
        // mdbtools writes '?' where the code page defines no character; we write U+FFFD.
        if (theirs.quoted && theirs.text == QString(ours.toText()).replace(QChar::ReplacementCharacter, u'?'))
            return QString();
        // With -b hex, mdb-export prints a replication ID as the hex of its {GUID} text, grouped
        // 8-4-4-16 where we write the usual 8-4-4-4-12.
        if (ours.toText().startsWith(u'{') && QByteArray::fromHex(theirs.text.toLatin1()).replace('-', "") ==
                                                  ours.toText().toLatin1().replace('-', ""))
            return QString();
        return differ();
    case Value::Type::Boolean:
        // Any number other than 0 counts as true on our side, whatever value stands for true.
        return theirs.text == (ours.toDouble() != 0 ? QLatin1String("1") : QLatin1String("0")) ? QString()
                                                                                               : differ();
    case Value::Type::Bytes:
        return theirs.text.compare(ours.toText(), Qt::CaseInsensitive) == 0 ? QString() : differ();
    case Value::Type::Date: {
        QString text = ours.toText();
        // toText() leaves out the time at midnight, which makes the text ten characters long, so
        // the time is added before comparing: 2001-02-03 becomes 2001-02-03 00:00:00. Dates with a
        // negative day number are accepted without a comparison.
        if (text.size() == 10)
            text += QLatin1String(" 00:00:00");
        return ours.toDouble() < 0 || theirs.text == text ? QString() : differ();
    }
    default: {
        // mdb-export prints Single with 8 and Double with 16 significant digits: compare numerically.
        bool ok = false;
        const double theirNumber = theirs.text.toDouble(&ok);
        const double ourNumber = ours.toDouble();
        // The tolerance grows with the value but has a floor for values below 1. For a Single of
        // 52.1 it is 5.21e-6; for one of 0.035 it stays 1e-7. Text that is not a number leaves ok
        // false and counts as a difference.
        const double tolerance = ours.type() == Value::Type::Single ? 1e-7 : 1e-14;
        if (ok && std::abs(theirNumber - ourNumber) <= tolerance * std::max(1.0, std::abs(ourNumber)))
            return QString();
        return differ();
    }
    }
}

// Compares one of our values with mdb-reader's JSON value of a column of the given type; "" when equal.
QString compareWithMdbReader(const Value& ours, const QJsonValue& theirs, const QString& type)
{
    const auto differ = [&]() {
        return QStringLiteral("ours %1 (type %2), mdb-reader %3")
            .arg(ours.toText())
            .arg(int(ours.type()))
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{theirs}).toJson(QJsonDocument::Compact)));
    };
    // A null agrees with a null and nothing else. The branches below can rely on both sides
    // holding a value.
    if (theirs.isNull() || ours.isNull())
        return theirs.isNull() && ours.isNull() ? QString() : differ();
    if (type == QLatin1String("text") || type == QLatin1String("memo"))
        return theirs.toString() == ours.toText() && ours.isText() ? QString() : differ();
    if (type == QLatin1String("boolean"))
        return theirs.toBool() == (ours.toDouble() != 0) ? QString() : differ();
    if (type == QLatin1String("byte") || type == QLatin1String("integer") || type == QLatin1String("long"))
        return theirs.toDouble() == double(ours.integer()) ? QString() : differ();
    if (type == QLatin1String("float") || type == QLatin1String("double")) {
        // dump-mdb.mjs writes -0 and non-finite numbers as strings.
        const double theirNumber =
            theirs.isString() && theirs.toString() == QLatin1String("NaN")
                ? std::nan("")
                : (theirs.isString() ? theirs.toString().toDouble() : theirs.toDouble());
        // NaN is unequal even to itself, so it needs its own test before the comparisons that
        // follow.
        if (std::isnan(theirNumber))
            return std::isnan(ours.toDouble()) ? QString() : differ();
        if (theirs.isString() && theirs.toString().startsWith(QLatin1String("Infinity")))
            return ours.toDouble() == std::numeric_limits<double>::infinity() ? QString() : differ();
        if (theirs.isString() && theirs.toString().startsWith(QLatin1String("-Infinity")))
            return ours.toDouble() == -std::numeric_limits<double>::infinity() ? QString() : differ();
        // No tolerance here, unlike in compareField(): the JSON carries the full double. The sign
        // is compared as well, because 0 == -0 is true in C++.
        return theirNumber == ours.toDouble() && std::signbit(theirNumber) == std::signbit(ours.toDouble())
                   ? QString()
                   : differ();
    }
    // currency() counts ten-thousandths as an integer, so their decimal text is scaled and rounded
    // to the same unit: 1.25 becomes 12500. The comparison is then exact.
    if (type == QLatin1String("currency"))
        return std::llround(theirs.toString().toDouble() * 10000) == ours.currency() ? QString() : differ();
    if (type == QLatin1String("numeric")) {
        const double theirNumber = theirs.toString().toDouble();
        // The allowed difference is relative for large numbers and 1e-12 for those below 1, since
        // their decimal text and our double may round differently in the last digits.
        return std::abs(theirNumber - ours.toDouble()) <= 1e-12 * std::max(1.0, std::abs(theirNumber))
                   ? QString()
                   : differ();
    }
    if (type == QLatin1String("datetime")) {
        const QDateTime when = QDateTime::fromString(theirs.toString(), Qt::ISODateWithMs);
        // A date is a number of days since 30 December 1899, so their time is turned into the same
        // count: noon on 1 January 1900 gives 2.5. The JSON has whole milliseconds, and the
        // tolerance of 2e-8 days is about 1.7 ms, enough for that rounding.
        const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
        const double days = double(epoch.msecsTo(when)) / 86400000.0;
        return when.isValid() && std::abs(days - ours.toDouble()) < 2e-8 ? QString() : differ();
    }
    if (type == QLatin1String("binary") || type == QLatin1String("ole")) {
        // Binary values arrive as an object whose "data" array holds one number per byte. They are
        // put together again and compared byte for byte.
        QByteArray bytes;
        for (const QJsonValue byte : theirs.toObject().value(QStringLiteral("data")).toArray())
            bytes.append(char(byte.toInt()));
        return bytes == ours.bytes() ? QString() : differ();
    }
    if (type == QLatin1String("repid")) // mdb-reader writes a GUID without its braces
        return QStringLiteral("{%1}").arg(theirs.toString()).compare(ours.toText(), Qt::CaseInsensitive) == 0
                   ? QString()
                   : differ();
    // A type without a branch above is a difference, so a sample with a new column type fails
    // until it is given a comparison.
    return QStringLiteral("column type %1 is not compared").arg(type);
}

// Covers the whole content, so a change of one byte anywhere shows. A file that cannot be opened
// gives an empty digest.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Writes a shell script that can be run in place of platewise-loader and returns its path, or an
// empty string if it cannot be created. The file is closed before use because Linux refuses to
// execute a file that is still open for writing.
QString writeScript(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The tables writerFixtures() reads back, full of values that are easily lost: a quote in a table
// name and in a food name, nulls, an empty text, a very small number, and a memo with a newline
// and a tab. The rows of PaiX name the other two tables, so the category list leads to tables that
// exist.
jet::Database foodFixture(jet::Format format, const QString& password)
{
    using jet::Cell;
    using jet::ColumnType;
    jet::Database db;
    db.format = format;
    db.password = password;
    jet::Table paiX{
        QStringLiteral("PaiX"),
        {{QStringLiteral("ZhongL"), ColumnType::Text}, {QStringLiteral("YinY"), ColumnType::Text}},
        {}};
    paiX.rows.append({Cell(QStringLiteral("谷类")), Cell(QStringLiteral("RiNeng"))});
    paiX.rows.append({Cell(QStringLiteral("Bob's fruit")), Cell()});
    db.tables.append(paiX);

    jet::Table grains{QStringLiteral("谷类"),
                      {{QStringLiteral("Name"), ColumnType::Text},
                       {QStringLiteral("SheB"), ColumnType::Integer},
                       {QStringLiteral("RiNeng"), ColumnType::Single},
                       {QStringLiteral("DanBZ"), ColumnType::Double},
                       {QStringLiteral("Fresh"), ColumnType::Boolean},
                       {QStringLiteral("Note"), ColumnType::Memo}},
                      {}};
    // A memo of 30000 characters is far longer than a 2048- or 4096-byte page, so writer and
    // reader must both handle a value spread over several pages.
    grains.rows.append({Cell(QStringLiteral("小麦粉")), Cell(qint64(100)), Cell(52.1), Cell(0.035),
                        Cell(true), Cell(QString(30000, QChar(u'麦')))});
    grains.rows.append({Cell(QStringLiteral("Chef's 面")), Cell(qint64(80)), Cell(1526.0), Cell(1e-7),
                        Cell(false), Cell(QStringLiteral("line one\nline\ttwo"))});
    // An empty name beside nulls: the name must come back as text and the others as null. Fresh is
    // false because a Jet Yes/No column cannot hold a null.
    grains.rows.append({Cell(QStringLiteral("")), Cell(), Cell(), Cell(), Cell(false), Cell()});
    db.tables.append(grains);

    jet::Table fruit{QStringLiteral("Bob's fruit"), {{QStringLiteral("Name"), ColumnType::Text}}, {}};
    fruit.rows.append({Cell(QStringLiteral("pear"))});
    db.tables.append(fruit);
    return db;
}

} // namespace

// Lets misbehavingHelper() have the expected failure as a data column, which QtTest stores in a
// QVariant.
Q_DECLARE_METATYPE(Database::OpenFailure)

class DbFileTest : public QObject
{
    Q_OBJECT

private slots:
    void matchesMdbReader_data();
    void matchesMdbReader();
    void matchesMdbExport_data();
    void matchesMdbExport();
    void hangingFileTimesOut();
    void rowCountDisagrees_data();
    void rowCountDisagrees();
    void slowHelper_data();
    void slowHelper();
    void credentials_data();
    void credentials();
    void errorsNeverShowCredentials();
    void doesNotOpen_data();
    void doesNotOpen();
    void unreadableFile();
    void damagedCreationDate_data();
    void damagedCreationDate();
    void misbehavingHelper_data();
    void misbehavingHelper();
    void tableParts_data();
    void tableParts();
    void helpersShareTheTables_data();
    void helpersShareTheTables();
    void openAhead_data();
    void openAhead();
    void fileIsNeverWritten();
    void writerFixtures_data();
    void writerFixtures();
    void settingsAndEnvironment();
};

// Each .mdb file in the folder becomes a row, so a sample added there is tested without an edit
// here. The excluded file never finishes loading and has a test of its own, hangingFileTimesOut().
void DbFileTest::matchesMdbReader_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = QDir(accessDir()).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    // A wrong or empty folder has to fail here, since otherwise no file would be compared at all.
    QVERIFY2(!files.isEmpty(), qPrintable(accessDir()));
    for (const QString& file : files) {
        if (file != QLatin1String("hang-kkd-props-jet3.mdb"))
            QTest::newRow(qPrintable(file)) << file;
    }
}

// Reads each file twice on our side: through Database for columns and values, and straight through
// LoaderProcess for the list of tables. Both are held against one JSON dump made by mdb-reader.
void DbFileTest::matchesMdbReader()
{
    // mdb-reader reads Access 97 text as Windows-1252 (it has no setting for it), so we read those files
    // with code page 1252 set; Jet4 files must read the same whatever the setting.
    QFETCH(QString, file);
    const QString path = accessFile(file);
    QJsonObject dump;
    const QString readerError = readback::dumpWithMdbReader(path, &dump);
    QVERIFY2(readerError.isEmpty(), qPrintable(readerError));

    Database db;
    db.setCodePage(QStringLiteral("1252"));
    QVERIFY2(db.open(path, QStringLiteral("admin"), passwordOf(file)), qPrintable(db.lastError()));
    QString error;
    const auto opened = jet::ReadOnlyFile::open(path, &error);
    QVERIFY2(opened, qPrintable(error));
    // Asks the loader itself for the table names, with a single helper. The descriptor belongs to
    // opened, which must therefore outlive the load.
    const auto snapshot = jet::LoaderProcess::load(
        QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-loader"), opened->descriptor(),
        *jet::CodePage::fromSetting(QStringLiteral("1252"), nullptr), jet::LoaderProcess::Limits(), 1,
        &error);
    QVERIFY2(snapshot.has_value(), qPrintable(error));

    const QJsonArray tables = dump.value(QStringLiteral("tables")).toArray();
    QStringList theirNames;
    for (const QJsonValue table : tables)
        theirNames.append(table.toObject().value(QStringLiteral("name")).toString());
    // Compares the order too, so the loader has to keep the catalog's order and add or lose no
    // table.
    QCOMPARE(snapshot->tableNames(), theirNames);

    for (const QJsonValue tableValue : tables) {
        const QJsonObject table = tableValue.toObject();
        const QString name = table.value(QStringLiteral("name")).toString();
        // The statement that lists a category's foods selects all columns and rows of the named
        // table, in stored order, so it serves to read any table in full.
        RecordSet records = db.query(Statements::categoryFoods(name));
        QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
        QStringList theirColumns;
        QStringList types;
        for (const QJsonValue column : table.value(QStringLiteral("columns")).toArray()) {
            theirColumns.append(column.toObject().value(QStringLiteral("name")).toString());
            types.append(column.toObject().value(QStringLiteral("type")).toString());
        }
        QCOMPARE(records.columnNames(), theirColumns);
        const QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
        qsizetype row = 0;
        // Rows are matched by position. The check inside the loop stops before an index past their
        // last row, and the comparison after the loop finds rows we are missing.
        for (records.moveFirst(); !records.isPastEnd(); records.moveNext(), ++row) {
            QVERIFY2(row < rows.size(),
                     qPrintable(QStringLiteral("%1: more rows than mdb-reader").arg(name)));
            const QJsonArray theirs = rows[row].toArray();
            for (qsizetype c = 0; c < theirColumns.size(); ++c) {
                const QString difference =
                    compareWithMdbReader(records.field(theirColumns[c]), theirs[c], types[c]);
                QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 row %2 column %3: %4")
                                                              .arg(name)
                                                              .arg(row + 1)
                                                              .arg(theirColumns[c], difference)));
            }
        }
        QCOMPARE(row, rows.size());
    }
}

void DbFileTest::matchesMdbExport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("codePage");
    const QStringList files = QDir(accessDir()).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), qPrintable(accessDir()));
    // The Western Access 97 files are read in their own code page; everything else with the default.
    const QStringList western{"jackcess_test2V1997.mdb", "jackcess_testIndexCodesV1997.mdb",
                              "jackcessencrypt_db97-enc.mdb", "mdbreader_V1997_test.mdb"};
    for (const QString& file : files) {
        // The code page goes to both sides in the test, so a row with the wrong one would compare
        // two equally wrong readings.
        if (file != QLatin1String("hang-kkd-props-jet3.mdb"))
            QTest::newRow(qPrintable(file)) << file << (western.contains(file) ? "1252" : "936");
    }
}

// The tables come from mdb-tables, so this test checks the content of the tables it lists and
// leaves our own list of names to matchesMdbReader().
void DbFileTest::matchesMdbExport()
{
    QFETCH(QString, file);
    QFETCH(QString, codePage);
    const QString path = accessFile(file);
    Database db;
    db.setCodePage(codePage);
    QVERIFY2(db.open(path, QStringLiteral("admin"), passwordOf(file)), qPrintable(db.lastError()));

    // The same code page in mdbtools' spelling: 936 becomes CP936.
    const QString charset = QStringLiteral("CP") + codePage;
    const QStringList tables = run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), path}, charset)
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& table : tables) {
        // The options bring mdb-export's output into the form of our own text: binary as hex
        // digits, and dates as year-month-day with a 24-hour time. compareField() depends on both.
        const QString csv = run(QStringLiteral("mdb-export"),
                                {QStringLiteral("-b"), QStringLiteral("hex"), QStringLiteral("-D"),
                                 QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-T"),
                                 QStringLiteral("%Y-%m-%d %H:%M:%S"), path, table},
                                charset);
        const QList<QList<CsvField>> theirs = parseCsv(csv);
        // Even a table without rows exports a line of column names, so an empty result means that
        // mdb-export failed.
        QVERIFY2(!theirs.isEmpty(), qPrintable(table));

        RecordSet records = db.query(Statements::categoryFoods(table));
        QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
        const QStringList columns = records.columnNames();
        QStringList theirColumns;
        for (const CsvField& f : theirs.first())
            theirColumns.append(f.text);
        QCOMPARE(columns, theirColumns);

        // Row 0 of the export holds the column names, so counting starts at 1. For a table of
        // three rows it ends at 4, which is also the number of exported lines compared below.
        qsizetype row = 1;
        for (records.moveFirst(); !records.isPastEnd(); records.moveNext(), ++row) {
            QVERIFY2(row < theirs.size(),
                     qPrintable(QStringLiteral("%1: more rows than mdb-export").arg(table)));
            // Checked before the fields are indexed; a quote or newline parsed wrongly would show
            // here as a wrong number of fields.
            QCOMPARE(theirs[row].size(), columns.size());
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const QString difference = compareField(records.field(columns[c]), theirs[row][c]);
                QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 row %2 column %3: %4")
                                                              .arg(table)
                                                              .arg(row)
                                                              .arg(columns[c], difference)));
            }
        }
        QCOMPARE(row, theirs.size());
    }
}

void DbFileTest::hangingFileTimesOut()
{
    // libmdb loops on this file's catalog and sends nothing: the helper is stopped once its stream has
    // not grown for the silence limit (2 s), long before the time limit of the whole load.
    Database db;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(
        !db.open(accessFile(QStringLiteral("hang-kkd-props-jet3.mdb")), QStringLiteral("admin"), QString()));
    const qint64 elapsed = clock.elapsed();
    // Leaves room above the 2 s silence limit for a slow machine, yet is short enough to show that
    // this limit ended the load.
    QVERIFY2(elapsed < 5000, qPrintable(QStringLiteral("the open took %1 ms").arg(elapsed)));
    QVERIFY(!db.isOpen());
    QCOMPARE(db.lastOpenFailure(), Database::OpenFailure::Damaged);
    QVERIFY(!db.lastError().isEmpty());
    // The same object opens a good file afterwards.
    QVERIFY2(
        db.open(accessFile(QStringLiteral("ucanaccess_charsetGBK.mdb")), QStringLiteral("admin"), QString()),
        qPrintable(db.lastError()));
    RecordSet records = db.query(QStringLiteral("select * from table1"));
    QCOMPARE(records.field(QStringLiteral("field1")).toText(), QStringLiteral("GBK编码"));
}

// The table has 37 rows, and change is added to that: 1 makes the definition say 38, -1 makes it
// 36 and -37 makes it 0.
void DbFileTest::rowCountDisagrees_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("change");  // added to the row count in the table's definition
    QTest::addColumn<int>("helpers"); // how many helpers share the tables

    QTest::newRow("Jet4, the definition says one row more") << int(jet::Format::Jet4) << 1 << 1;
    QTest::newRow("Jet4, the definition says one row fewer") << int(jet::Format::Jet4) << -1 << 1;
    QTest::newRow("Jet4, the definition says none") << int(jet::Format::Jet4) << -37 << 1;
    QTest::newRow("Jet3, the definition says one row more") << int(jet::Format::Jet3) << 1 << 1;
    QTest::newRow("Jet3, one row fewer, two helpers") << int(jet::Format::Jet3) << -1 << 2;
    // The control row: the count is written back unchanged and the file must open, so the failures
    // of the other rows come from the count and not from rewriting the file.
    QTest::newRow("Jet4, as written") << int(jet::Format::Jet4) << 0 << 1;
}

void DbFileTest::rowCountDisagrees()
{
    // A table whose rows read fewer or more than its definition's row count is damaged: the open fails,
    // naming the table and both counts, rather than showing part of the table.
    QFETCH(int, format);
    QFETCH(int, change);
    QFETCH(int, helpers);
    const auto jetFormat = jet::Format(format);
    jet::Database database;
    database.format = jetFormat;
    jet::Table foods{QStringLiteral("Foods"), {{QStringLiteral("Name"), jet::ColumnType::Text}}, {}};
    for (int i = 0; i < 37; ++i)
        foods.rows.append({QStringLiteral("food %1").arg(i)});
    // Other has no rows, so its definition cannot be mistaken for that of Foods in the search for
    // 37. It also gives a second helper something to read.
    database.tables = {foods, {QStringLiteral("Other"), {{QStringLiteral("x"), jet::ColumnType::Long}}, {}}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foods.mdb"));
    QString error;
    QVERIFY2(jet::writeDatabase(database, path, &error), qPrintable(error));

    // The definition page of Foods: the one table definition (page type 2) whose row count is 37.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Both the page size and the place of the row count within a definition page depend on the
    // format. For Jet4 the definition on page 3 starts at byte 12288 and its row count is at
    // 12304.
    const qsizetype pageSize = jetFormat == jet::Format::Jet3 ? 2048 : 4096;
    const qsizetype rowCountAt = jetFormat == jet::Format::Jet3 ? 12 : 16;
    QList<qsizetype> definitions;
    // Starts at 1 because page 0 is the file's header. A data page could hold 37 at the same
    // offset by chance, so the page type is tested as well, and the search must find exactly one
    // page before anything is changed.
    for (qsizetype page = 1; page < bytes.size() / pageSize; ++page) {
        const qsizetype at = page * pageSize;
        quint32 rows = 0;
        std::memcpy(&rows, bytes.constData() + at + rowCountAt, sizeof rows);
        if (bytes[at] == 2 && rows == 37)
            definitions.append(at + rowCountAt);
    }
    QCOMPARE(definitions.size(), 1);
    const quint32 declared = quint32(37 + change);
    std::memcpy(bytes.data() + definitions.first(), &declared, sizeof declared);
    // The bytes were read through the same file object, so the position stands at the end. Writing
    // the same number of bytes from the start replaces the content without changing its length.
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    Database db;
    // With two helpers the tables are split between them, and a wrong count found by one of them
    // must still fail the open as a whole.
    db.setLoaderParts(helpers);
    const bool opened = db.open(path, QStringLiteral("admin"), QString());
    if (change == 0) {
        QVERIFY2(opened, qPrintable(db.lastError()));
        QCOMPARE(db.query(QStringLiteral("select * from Foods")).rowCount(), 37);
        return;
    }
    QVERIFY(!opened);
    QCOMPARE(db.lastOpenFailure(), Database::OpenFailure::Damaged);
    // The whole message is compared, so its wording belongs to the contract. The rows really read
    // come first, the declared number second.
    QCOMPARE(db.lastError(), QStringLiteral("the database file is damaged: table 'Foods': 37 rows read, but "
                                            "its definition says %1")
                                 .arg(declared));
    // A failed open leaves an object that can still be queried and gives an empty record set, with
    // none of the 37 rows that were read.
    QVERIFY(db.query(QStringLiteral("select * from Foods")).isPastEnd());
}

void DbFileTest::slowHelper_data()
{
    QTest::addColumn<int>("silenceMs");
    QTest::addColumn<bool>("opens");

    // The stand-in helper sends a row a second for five seconds.
    QTest::newRow("a row a second, silence limit 2 s: read to the end") << 2000 << true;
    QTest::newRow("a row a second, silence limit 0.5 s: stopped") << 500 << false;
}

// Shows that the silence limit runs anew from each piece of data. Five seconds of slow rows pass a
// limit of 2 s, while a limit of 0.5 s ends the load in a gap between two rows. The 30 s limit for
// the whole load is set high so that it plays no part.
void DbFileTest::slowHelper()
{
    QFETCH(int, silenceMs);
    QFETCH(bool, opens);
    Database db;
    db.setLoaderPath(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-slow-loader"));
    db.setLoadSilenceLimit(silenceMs);
    db.setLoadTimeLimit(30000);
    QElapsedTimer clock;
    clock.start();
    const bool opened =
        db.open(accessFile(QStringLiteral("ucanaccess_charsetGBK.mdb")), QStringLiteral("admin"), QString());
    // The file only has to be one that passes the header and password checks; the rows come from
    // the helper, which is why the query below asks for a table named Slow.
    QCOMPARE(opened, opens);
    if (!opens) {
        QCOMPARE(db.lastOpenFailure(), Database::OpenFailure::Damaged);
        QVERIFY2(db.lastError().contains(QLatin1String("sent nothing")), qPrintable(db.lastError()));
        return;
    }
    // Without this check a helper that sent everything at once would pass the first row and prove
    // nothing about the limit. The half second below five allows for imprecise timers.
    QVERIFY2(clock.elapsed() >= 4500, "the stand-in helper did not take its five seconds");
    RecordSet records = db.query(QStringLiteral("select * from Slow order by n desc"));
    QCOMPARE(records.rowCount(), 5);
    QCOMPARE(records.field(QStringLiteral("n")).toText(), QStringLiteral("5"));
}

// The rows fix the rules: the user name is compared without regard to case, the password exactly,
// so a prefix, an extra space or other capitals are refused. A file without a password accepts any
// password, but still refuses a wrong user.
void DbFileTest::credentials_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("opens");

    const QString v2000 = QStringLiteral("mdbreader_V2000_with-password.mdb");
    const QString v2003 = QStringLiteral("mdbreader_V2003_with-password.mdb");
    const QString ucan = QStringLiteral("ucanaccess_password.mdb");
    const QString none = QStringLiteral("jackcessencrypt_db97-enc.mdb");
    QTest::newRow("Jet4 right password") << v2000 << "admin"
                                         << "password" << true;
    QTest::newRow("Jet4 2003 right password") << v2003 << "admin"
                                              << "password" << true;
    QTest::newRow("user in other case") << v2003 << "ADMIN"
                                        << "password" << true;
    QTest::newRow("wrong password") << v2000 << "admin"
                                    << "wrong" << false;
    QTest::newRow("password in other case") << v2000 << "admin"
                                            << "Password" << false;
    QTest::newRow("password prefix") << v2000 << "admin"
                                     << "pass" << false;
    QTest::newRow("password with extra") << v2000 << "admin"
                                         << "password " << false;
    QTest::newRow("no password given") << v2000 << "admin"
                                       << "" << false;
    QTest::newRow("other file's password") << ucan << "admin"
                                           << "password" << false;
    QTest::newRow("ucanaccess password") << ucan << "admin"
                                         << "ucanaccess" << true;
    QTest::newRow("wrong user, right password") << v2000 << "bob"
                                                << "password" << false;
    QTest::newRow("empty user") << v2000 << ""
                                << "password" << false;
    QTest::newRow("no password on file, any given") << none << "admin"
                                                    << "anything" << true;
    QTest::newRow("no password on file, wrong user") << none << "guest"
                                                     << "" << false;
}

// open() and isOpen() must agree, and a refusal must leave both a message and a query that gives
// no rows.
void DbFileTest::credentials()
{
    QFETCH(QString, file);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, opens);
    Database db;
    QCOMPARE(db.open(accessFile(file), user, password), opens);
    QCOMPARE(db.isOpen(), opens);
    if (!opens) {
        QVERIFY(!db.lastError().isEmpty());
        QVERIFY(db.query(QStringLiteral("select * from Table1")).isPastEnd());
    }
}

void DbFileTest::errorsNeverShowCredentials()
{
    const QString file = accessFile(QStringLiteral("mdbreader_V2000_with-password.mdb"));
    Database db;
    // The typed texts are unlike any word of an ordinary message, so finding one means that it was
    // copied into the error.
    QVERIFY(!db.open(file, QStringLiteral("admin"), QStringLiteral("Typed-Secret-1")));
    QVERIFY(!db.lastError().contains(QLatin1String("Typed-Secret-1")));
    QVERIFY(!db.open(file, QStringLiteral("Typed-User-2"), QStringLiteral("password")));
    QVERIFY(!db.lastError().contains(QLatin1String("Typed-User-2")));
    // Nor the stored password of the file.
    QVERIFY(!db.open(file, QStringLiteral("admin"), QStringLiteral("wrong")));
    // Searched together with its quotes, because this file's password is also a plain word that a
    // message about passwords may well use.
    QVERIFY2(!db.lastError().contains(QLatin1String("'password'")), qPrintable(db.lastError()));
}

// Each row is the content of a file that must be refused, from no bytes at all to a complete file
// with one byte changed. The directory row has no content, because nothing is written for it.
void DbFileTest::doesNotOpen_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("makeDirectory");

    QFile good(accessFile(QStringLiteral("mdbreader_V1997_test.mdb")));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = good.readAll();

    QByteArray random(8192, '\0');
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps on overflow, which C++ defines, and each byte is taken from bits 16 to 23
    // of the state.
    quint32 seed = 12345;
    for (char& c : random) {
        seed = seed * 1103515245 + 12345;
        c = char(seed >> 16);
    }
    QByteArray ace = goodBytes.left(4096);
    ace.replace(4, 15, "Standard ACE DB");
    // Keeps the whole real file and changes just the version byte, so a refusal can only come from
    // the version and not from missing pages.
    QByteArray version9 = goodBytes;
    version9[0x14] = 9;

    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("a directory") << QByteArray() << true;
    QTest::newRow("random bytes") << random << false;
    QTest::newRow("header only") << goodBytes.left(200) << false;
    QTest::newRow("first page only") << goodBytes.left(2048) << false;
    QTest::newRow("truncated to half") << goodBytes.left(goodBytes.size() / 2) << false;
    // A file of our writer cut off: libmdb would read its pages past the end as an early end of table.
    QTemporaryDir scratch;
    jet::Table foods{QStringLiteral("Foods"), {{QStringLiteral("Name"), jet::ColumnType::Text}}, {}};
    for (int i = 0; i < 400; ++i)
        foods.rows.append({QStringLiteral("food %1").arg(i)});
    const QString writtenPath = scratch.filePath(QStringLiteral("written.mdb"));
    jet::Database database;
    database.tables = {foods};
    QString error;
    QVERIFY2(jet::writeDatabase(database, writtenPath, &error), qPrintable(error));
    QFile written(writtenPath);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray writtenBytes = written.readAll();
    // Both cuts fall on page borders: 3 * 4096 = 12288 bytes keep three whole pages, and
    // chopped(4096) removes exactly one. No half page gives the damage away, so the missing pages
    // themselves have to be noticed.
    QTest::newRow("writer file cut after three pages") << writtenBytes.left(3 * 4096) << false;
    QTest::newRow("writer file without its last page") << writtenBytes.chopped(4096) << false;
    QTest::newRow("ACCDB signature") << ace << false;
    QTest::newRow("unknown Jet version") << version9 << false;
}

void DbFileTest::doesNotOpen()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, makeDirectory);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("food.mdb"));
    if (makeDirectory) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Database db;
    // Ends the load within 5 s should one of these files set the helper looping, so the test goes
    // on to the next row.
    db.setLoadTimeLimit(5000);
    QVERIFY(!db.open(path, QStringLiteral("admin"), QString()));
    QVERIFY(!db.lastError().isEmpty());
    QVERIFY(db.query(QStringLiteral("select * from Table1")).isPastEnd());

    // The same object is asked again, now for a path that is not there, and the message must name
    // that reason rather than repeat the one before.
    QVERIFY(!db.open(dir.filePath(QStringLiteral("missing.mdb")), QStringLiteral("admin"), QString()));
    QVERIFY(db.lastError().contains(QLatin1String("does not exist")));
}

void DbFileTest::damagedCreationDate_data()
{
    QTest::addColumn<double>("created");
    // 36526.5 days after 30 December 1899 is noon on 1 January 2000. It shows that the page built
    // here parses at all, so the odd dates below differ from it in nothing but the date.
    QTest::newRow("an ordinary date") << 36526.5;
    QTest::newRow("far above the 32-bit range") << 1e300;
    QTest::newRow("far below the 32-bit range") << -9.947e278;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::nan("");
}

void DbFileTest::damagedCreationDate()
{
    // The password mask comes from the creation date, which a damaged file can hold anything in.
    QFETCH(double, created);
    QString error;
    // The header must still parse: a senseless date is no reason to refuse a file. Converting a
    // double to an integer type that cannot hold it is undefined behaviour in C++, which is why
    // the values lie outside the 32-bit range or are no number at all.
    const auto header = jet::DatabaseHeader::parse(jet4PageWithCreationDate(created), &error);
    QVERIFY2(header.has_value(), qPrintable(error));
    QCOMPARE(header->version, jet::DatabaseHeader::Version::Jet4);
}

void DbFileTest::unreadableFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.mdb"));
    QVERIFY(QFile::copy(accessFile(QStringLiteral("ucanaccess_charsetGBK.mdb")), path));
    // An empty set of flags takes away all permissions, for the owner too.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    QFile probe(path);
    // Asks the system whether this user can read the file now, instead of assuming it; the answer
    // is what open() is expected to give.
    const bool readable = probe.open(QIODevice::ReadOnly);
    probe.close();

    Database db;
    const bool opened = db.open(path, QStringLiteral("admin"), QString());
    // Root reads a file whatever its mode: then the open simply succeeds and reads the same rows.
    QCOMPARE(opened, readable);
    if (opened) {
        RecordSet records = db.query(QStringLiteral("select * from table1"));
        QCOMPARE(records.field(QStringLiteral("field1")).toText(), QStringLiteral("GBK编码"));
    } else {
        QVERIFY(!db.lastError().isEmpty());
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void DbFileTest::misbehavingHelper_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("helpers");
    QTest::addColumn<QString>("mentions");
    QTest::addColumn<Database::OpenFailure>("failure");

    const auto damaged = Database::OpenFailure::Damaged;
    // exec puts sleep in the place of the shell, so stopping the helper stops the process that
    // holds the output open, and no sleeping child is left behind.
    QTest::newRow("hangs") << QByteArray("exec sleep 60") << 1 << "sent nothing" << damaged;
    // A byte every 0.2 s stays within the 1 s silence limit, so just the 3 s limit for the whole
    // load can end this one. That makes it TimedOut where the silent helper is Damaged.
    QTest::newRow("sends a byte now and then, past the time limit")
        << QByteArray("while :; do printf x; sleep 0.2; done") << 1 << "longer than"
        << Database::OpenFailure::TimedOut;
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << 1 << "crashed" << damaged;
    QTest::newRow("fails") << QByteArray("exit 3") << 1 << "exit code 3" << damaged;
    QTest::newRow("prints garbage") << QByteArray("echo hello") << 1 << "bad stream" << damaged;
    QTest::newRow("prints nothing") << QByteArray("exit 0") << 1 << "bad stream" << damaged;
    // 3000000 bytes exceed the limit of 1024 * 1024 = 1048576 set in the test.
    QTest::newRow("sends too much") << QByteArray("exec head -c 3000000 /dev/zero") << 1 << "more than"
                                    << damaged;
    // Passes on the first 60 bytes of a real stream and then exits with code 0, so the exit code
    // looks good and the cut has to be found in the stream itself.
    QTest::newRow("good stream then killed")
        << QByteArray("\"$REAL\" \"$@\" | head -c 60; exit 0") << 1 << "bad stream" << damaged;
    // With several helpers, one that fails fails the whole load, even when the others succeed.
    QTest::newRow("second of two crashes")
        << QByteArray("case \"$*\" in *'--part 2/2'*) kill -SEGV $$;; esac\nexec \"$REAL\" \"$@\"") << 2
        << "crashed" << damaged;
    QTest::newRow("first of two hangs")
        << QByteArray("case \"$*\" in *'--part 1/2'*) exec sleep 60;; esac\nexec \"$REAL\" \"$@\"") << 2
        << "sent nothing" << damaged;
    // 600000 bytes from one helper stay below the limit of 1048576, but two make 1200000, so the
    // limit must count all helpers together. The sleep keeps both running, so neither stream ends
    // and is judged as bad first.
    QTest::newRow("two together send too much")
        << QByteArray("head -c 600000 /dev/zero; exec sleep 60") << 2 << "more than" << damaged;
}

void DbFileTest::misbehavingHelper()
{
    QFETCH(QByteArray, script);
    QFETCH(int, helpers);
    QFETCH(QString, mentions);
    QFETCH(Database::OpenFailure, failure);
    QTemporaryDir dir;
    const QString real = QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-loader");
    // Each script starts with a line that sets REAL to the true loader, so a row can let some or
    // all of the work be done properly and spoil the rest.
    const QString helper =
        writeScript(dir, QStringLiteral("helper"), "REAL='" + real.toUtf8() + "'\n" + script);
    Database db;
    db.setLoaderPath(helper);
    db.setLoaderParts(helpers);
    // The silence limit lies well below the time limit, so the two can be told apart: a silent
    // helper is stopped after 1 s, a trickling one after 3 s.
    db.setLoadTimeLimit(3000);
    db.setLoadSilenceLimit(1000);
    db.setLoadSizeLimit(1024 * 1024);
    QVERIFY(!db.open(accessFile(QStringLiteral("ucanaccess_charsetGBK.mdb")), QStringLiteral("admin"),
                     QString()));
    QVERIFY2(db.lastError().contains(mentions), qPrintable(db.lastError()));
    QCOMPARE(db.lastOpenFailure(), failure);
    QVERIFY(!db.isOpen());

    // A helper that cannot be found is reported as missing, in its own words, and not as a damaged
    // file.
    db.setLoaderPath(dir.filePath(QStringLiteral("no-such-helper")));
    QVERIFY(!db.open(accessFile(QStringLiteral("ucanaccess_charsetGBK.mdb")), QStringLiteral("admin"),
                     QString()));
    QVERIFY(db.lastError().contains(QLatin1String("missing")));
}

// expected gives the part of each table, counted from 0. The numbers never fall along the list, so
// a part is a run of neighbouring tables and the parts put end to end keep the order. A part may
// stay empty: two equal tables over four parts go to parts 0 and 2.
void DbFileTest::tableParts_data()
{
    QTest::addColumn<QList<quint64>>("weights");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("equal tables, two parts") << QList<quint64>{1, 1, 1, 1} << 2 << QList<int>{0, 0, 1, 1};
    QTest::newRow("a heavy first table alone") << QList<quint64>{10, 1, 1, 1} << 2 << QList<int>{0, 1, 1, 1};
    QTest::newRow("a heavy last table alone") << QList<quint64>{1, 1, 1, 10} << 2 << QList<int>{0, 0, 0, 1};
    QTest::newRow("three parts") << QList<quint64>{3, 3, 3, 3, 3, 3} << 3 << QList<int>{0, 0, 1, 1, 2, 2};
    QTest::newRow("no weight: by count") << QList<quint64>{0, 0, 0} << 2 << QList<int>{0, 0, 1};
    QTest::newRow("more parts than tables") << QList<quint64>{5, 5} << 4 << QList<int>{0, 2};
    QTest::newRow("all weight in the first table") << QList<quint64>{8, 0, 0} << 2 << QList<int>{0, 1, 1};
    QTest::newRow("one part") << QList<quint64>{7, 0, 9} << 1 << QList<int>{0, 0, 0};
}

void DbFileTest::tableParts()
{
    QFETCH(QList<quint64>, weights);
    QFETCH(int, parts);
    QFETCH(QList<int>, expected);
    // partOfTables() works on std::vector; the lists are converted both ways so that QtTest can
    // hold them in columns and print them on a difference.
    const std::vector<int> partOf =
        jet::partOfTables(std::vector<quint64>(weights.begin(), weights.end()), parts);
    QCOMPARE(QList<int>(partOf.begin(), partOf.end()), expected);
}

void DbFileTest::helpersShareTheTables_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("parts");

    QTest::newRow("29 tables, two helpers") << "jackcess_testIndexCodesV1997.mdb" << 2;
    QTest::newRow("29 tables, three helpers") << "jackcess_testIndexCodesV1997.mdb" << 3;
    QTest::newRow("4 tables, two helpers") << "mdbreader_V1997_test.mdb" << 2;
    // With more helpers than tables some get nothing to read, and the result must still be
    // complete.
    QTest::newRow("4 tables, eight helpers") << "mdbreader_V1997_test.mdb" << 8;
    QTest::newRow("one table, two helpers") << "ucanaccess_charsetGBK.mdb" << 2;
}

void DbFileTest::helpersShareTheTables()
{
    QFETCH(QString, file);
    QFETCH(int, parts);
    const auto opened = jet::ReadOnlyFile::open(accessFile(file), nullptr);
    QVERIFY(opened);
    const QString loader = QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-loader");
    // Runs the loader alone and returns the names of the tables it streamed. The loader gets the
    // file as an open descriptor, not as a path. A stream that cannot be read becomes an entry in
    // the list, so the comparison below fails and shows the reason.
    const auto tablesStreamed = [&](const QStringList& arguments) {
        QProcess process;
        process.start(loader, arguments + jet::LoaderProcess::passDescriptor(process, opened->descriptor()));
        process.waitForFinished(10000);
        QString error;
        const auto tables = jet::TableStreamReader::readTables(process.readAllStandardOutput(), &error);
        QStringList names;
        if (!tables)
            names.append(QStringLiteral("bad stream: ") + error);
        else
            for (const Table& table : *tables)
                names.append(table.name());
        return names;
    };

    // Put end to end, the helpers' runs are the catalog in its order, each table once.
    const QStringList whole = tablesStreamed({});
    QStringList joined;
    int partsWithTables = 0;
    // Parts are counted from 1 on the command line, as 1/3, 2/3 and 3/3, while partOfTables()
    // counts from 0.
    for (int part = 1; part <= parts; ++part) {
        const QStringList names =
            tablesStreamed({QStringLiteral("--part"), QStringLiteral("%1/%2").arg(part).arg(parts)});
        joined += names;
        partsWithTables += names.isEmpty() ? 0 : 1;
    }
    QCOMPARE(joined, whole);
    // Without this, a first helper that read everything would pass the comparison above. A file
    // with a single table cannot be shared and is exempt.
    QVERIFY2(whole.size() < 2 || partsWithTables >= 2, "the helpers did not share the tables");

    // The program reads through several helpers what it reads through one.
    QString error;
    const int descriptor = opened->descriptor();
    const auto one = jet::LoaderProcess::load(loader, descriptor, jet::CodePage(),
                                              jet::LoaderProcess::Limits(), 1, &error);
    QVERIFY2(one, qPrintable(error));
    // Differs from the load before in the number of helpers alone, so a difference found below
    // comes from splitting the work or joining the results.
    const auto several = jet::LoaderProcess::load(loader, descriptor, jet::CodePage(),
                                                  jet::LoaderProcess::Limits(), parts, &error);
    QVERIFY2(several, qPrintable(error));
    QCOMPARE(several->tableNames(), one->tableNames());
    for (const QString& name : one->tableNames()) {
        const auto a = one->table(name);
        const auto b = several->table(name);
        // Columns and row counts are compared before the values, so the loops below stay within
        // both tables.
        QCOMPARE(b->columnNames(), a->columnNames());
        QCOMPARE(b->rowCount(), a->rowCount());
        for (qsizetype row = 0; row < a->rowCount(); ++row) {
            for (int column = 0; column < a->columnNames().size(); ++column)
                QVERIFY2(b->value(row, column) == a->value(row, column),
                         qPrintable(QStringLiteral("%1 row %2 column %3").arg(name).arg(row).arg(column)));
        }
    }
}

// helperRuns counts the starts of the helper by openAhead() and open() together. It is 1 even
// where other credentials are tried anew, because a wrong password is refused before a helper is
// started.
void DbFileTest::openAhead_data()
{
    QTest::addColumn<bool>("helperFails");
    QTest::addColumn<QString>("openedWith");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("helperRuns");

    QTest::newRow("opened ahead, taken") << false << "password" << true << 1;
    QTest::newRow("failed ahead, failure taken, not tried again") << true << "password" << false << 1;
    QTest::newRow("failed ahead, asked with other credentials: tried anew") << true << "other" << false << 1;
}

void DbFileTest::openAhead()
{
    QFETCH(bool, helperFails);
    QFETCH(QString, openedWith);
    QFETCH(bool, opens);
    QFETCH(int, helperRuns);
    // The helper notes each run in a file, then fails or does its work.
    QTemporaryDir dir;
    const QString real = QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-loader");
    const QString runs = dir.filePath(QStringLiteral("runs"));
    const QString helper =
        writeScript(dir, QStringLiteral("helper"),
                    "echo run >> '" + runs.toUtf8() + "'\n" +
                        (helperFails ? QByteArray("exit 3") : "exec '" + real.toUtf8() + "' \"$@\""));
    const QString path = accessFile(QStringLiteral("mdbreader_V2003_with-password.mdb"));

    Database db;
    // Has to come before openAhead(), which starts the helper straight away.
    db.setLoaderPath(helper);
    db.openAhead(path, QStringLiteral("admin"), QStringLiteral("password"));
    // The helper runs without being waited for.
    QTRY_VERIFY(QFile::exists(runs));
    // The handlers' order: the window asks whether the file is open, and opens it if not.
    const bool opened = db.isOpen() || db.open(path, QStringLiteral("admin"), openedWith);
    QCOMPARE(opened, opens);
    QFile log(runs);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The helper adds one line per run, so the number of newlines is the number of runs. A second
    // line would mean that open() did not take over the result made ahead.
    QCOMPARE(int(log.readAll().count('\n')), helperRuns);
    if (opens) {
        RecordSet records = db.query(QStringLiteral("select * from Table1 ORDER BY Data DESC"));
        QCOMPARE(records.field(QStringLiteral("Data")).toText(), QStringLiteral("Two"));
    } else {
        // The kind of failure shows where it came from: Damaged is the helper's failure made ahead
        // and handed on, BadCredentials is a new attempt with the other password.
        QCOMPARE(db.lastOpenFailure(), openedWith == QLatin1String("password")
                                           ? Database::OpenFailure::Damaged
                                           : Database::OpenFailure::BadCredentials);
    }
}

void DbFileTest::fileIsNeverWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.mdb"));
    QVERIFY(QFile::copy(accessFile(QStringLiteral("mdbreader_V2003_with-password.mdb")), path));
    // The copy takes over the sample's mode, which may be read-only. With write permission a stray
    // write would succeed, so an unchanged file means that none was made.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QByteArray before = fileDigest(path);
    const QDateTime modified = QFileInfo(path).lastModified();

    Database db;
    QVERIFY2(db.open(path, QStringLiteral("admin"), QStringLiteral("password")), qPrintable(db.lastError()));
    RecordSet records = db.query(QStringLiteral("select * from Table1 ORDER BY Data DESC"));
    QCOMPARE(records.field(QStringLiteral("Data")).toText(), QStringLiteral("Two"));
    db.query(QStringLiteral("select * from Table1 where Data LIKE '%e%'"));

    // The digest shows a changed content, and the time below also shows a write that put the same
    // bytes back.
    QCOMPARE(fileDigest(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

void DbFileTest::writerFixtures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("password");
    QTest::newRow("Jet3 with password") << int(jet::Format::Jet3) << "QQ:731904825";
    QTest::newRow("Jet4 with password") << int(jet::Format::Jet4) << "QQ:731904825";
    QTest::newRow("Jet3 without password") << int(jet::Format::Jet3) << "";
    QTest::newRow("Jet4 with Chinese password") << int(jet::Format::Jet4) << "密码";
}

// A round trip: foodFixture() goes through our writer into a file, and the program's own
// statements read it back through Database, for both formats.
void DbFileTest::writerFixtures()
{
    QFETCH(int, format);
    QFETCH(QString, password);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mcm.mdb"));
    QString written;
    QVERIFY2(jet::writeDatabase(foodFixture(jet::Format(format), password), path, &written),
             qPrintable(written));

    Database db;
    // Tried just for a file with a password, because a file without one opens with any password,
    // as credentials() shows.
    if (!password.isEmpty())
        QVERIFY(!db.open(path, QStringLiteral("admin"), password + QLatin1Char('x')));
    QVERIFY2(db.open(path, QStringLiteral("admin"), password), qPrintable(db.lastError()));

    RecordSet categories = db.query(Statements::categories());
    QCOMPARE(categories.field(QStringLiteral("ZhongL")).toText(), QStringLiteral("谷类"));
    categories.moveNext();
    QCOMPARE(categories.field(QStringLiteral("ZhongL")).toText(), QStringLiteral("Bob's fruit"));
    QVERIFY(categories.field(QStringLiteral("YinY")).isNull());

    // The quote in the table's name has to survive being placed in the statement, and PEAR must
    // find pear, so names are compared without regard to case.
    RecordSet fruit = db.query(Statements::oneFood(QStringLiteral("Bob's fruit"), QStringLiteral("PEAR")));
    QCOMPARE(fruit.field(QStringLiteral("Name")).toText(), QStringLiteral("pear"));

    RecordSet flour = db.query(Statements::oneFood(QStringLiteral("谷类"), QStringLiteral("小麦粉")));
    QVERIFY2(!flour.isPastEnd(), qPrintable(db.lastError()));
    QCOMPARE(flour.field(QStringLiteral("SheB")).toText(), QStringLiteral("100"));
    // The type is checked as well as the text. A Single holds about 52.0999985 for 52.1, and the
    // text must be the short form a Single is shown in, not the digits of that value as a double.
    QCOMPARE(flour.field(QStringLiteral("RiNeng")).type(), Value::Type::Single);
    QCOMPARE(flour.field(QStringLiteral("RiNeng")).toText(), QStringLiteral("52.1"));
    QCOMPARE(flour.field(QStringLiteral("DanBZ")).type(), Value::Type::Double);
    QCOMPARE(flour.field(QStringLiteral("DanBZ")).toText(), QStringLiteral("0.035"));
    QCOMPARE(flour.field(QStringLiteral("Fresh")).toText(), QStringLiteral("True"));
    QCOMPARE(flour.field(QStringLiteral("Note")).toText(), QString(30000, QChar(u'麦')));

    // The searched text is itself a quote and a letter, so an unescaped quote would end the string
    // inside the statement. The match also lies in the middle of the name.
    RecordSet chef = db.query(Statements::nameSearch(QStringLiteral("谷类"), QStringLiteral("'s")));
    QCOMPARE(chef.field(QStringLiteral("Name")).toText(), QStringLiteral("Chef's 面"));
    QCOMPARE(chef.field(QStringLiteral("RiNeng")).toText(), QStringLiteral("1526"));
    QCOMPARE(chef.field(QStringLiteral("DanBZ")).toText(), QStringLiteral("1E-07"));
    QCOMPARE(chef.field(QStringLiteral("Note")).toText(), QStringLiteral("line one\nline\ttwo"));

    // The empty name is text, not null; its numbers are null and sort last.
    RecordSet ranking = db.query(Statements::ranking(QStringLiteral("谷类"), QStringLiteral("RiNeng")));
    QStringList order;
    for (; !ranking.isPastEnd(); ranking.moveNext())
        order.append(ranking.field(QStringLiteral("Name")).toText());
    // From high to low: 1526 for the noodles, 52.1 for the flour, then the row without a number.
    QCOMPARE(order, QStringList({"Chef's 面", "小麦粉", ""}));
    // An empty name is looked up like any other and must find the row whose name is empty text,
    // not fail because of its nulls.
    RecordSet empty = db.query(Statements::oneFood(QStringLiteral("谷类"), QString()));
    QCOMPARE(empty.field(QStringLiteral("Name")).type(), Value::Type::Text);
    QVERIFY(empty.field(QStringLiteral("SheB")).isNull());
    QVERIFY(empty.field(QStringLiteral("Note")).isNull());
}

void DbFileTest::settingsAndEnvironment()
{
    QTemporaryDir dir;
    {
        // The inner block closes the file, and so flushes it, before the settings are read.
        QFile ini(dir.filePath(QStringLiteral("platewise.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The comma matters: QSettings splits an unquoted INI value at commas into a list, and the
        // password must still come back whole.
        ini.write("[database]\nuser=admin\npassword=QQ:731904825,x\n");
    }
    // Variables set where the test is started would override the file and fail the first two
    // comparisons.
    qunsetenv("PLATEWISE_DB_USER");
    qunsetenv("PLATEWISE_DB_PASSWORD");
    Credentials fromFile = DatabaseSettings::inFolder(dir.path()).credentials();
    QCOMPARE(fromFile.user, QStringLiteral("admin"));
    QCOMPARE(fromFile.password, QStringLiteral("QQ:731904825,x"));

    // The two variables work independently: with just the password set, the user still comes from
    // the file.
    qputenv("PLATEWISE_DB_PASSWORD", "from env");
    Credentials overridden = DatabaseSettings::inFolder(dir.path()).credentials();
    QCOMPARE(overridden.user, QStringLiteral("admin"));
    QCOMPARE(overridden.password, QStringLiteral("from env"));
    qputenv("PLATEWISE_DB_USER", "someone");
    QCOMPARE(DatabaseSettings::inFolder(dir.path()).credentials().user, QStringLiteral("someone"));
    // The environment belongs to the whole process, so the variables are removed again before the
    // next check and any later test.
    qunsetenv("PLATEWISE_DB_USER");
    qunsetenv("PLATEWISE_DB_PASSWORD");

    // Without a file: Jet's default user, no password, the default code page.
    const DatabaseSettings noFile = DatabaseSettings::inFolder(dir.filePath(QStringLiteral("elsewhere")));
    QCOMPARE(noFile.userOrDefault(), QStringLiteral("admin"));
    // A missing setting stays unset instead of becoming an empty value, so the caller can tell
    // "not given" from "given as empty".
    QVERIFY(!noFile.password && !noFile.codePage);
}

// No window is needed, but the tests use applicationDirPath() to find the helpers, and that needs
// the QCoreApplication this macro creates.
QTEST_GUILESS_MAIN(DbFileTest)
#include "DbFileTest.moc"

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/format/DatabaseHeader.h"
#include "jet/loader/Sanitizers.h"
#include "jet/writer/JetWriter.h"
#include "settings/DatabaseSettings.h"
#include "sql/Database.h"
#include "tests/jet/ReadBack.h"
#include "tools/mkdb/CsvImport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

using Files = QList<QPair<QString, QByteArray>>;
using Rows = QList<QList<jet::Cell>>;
// With these declarations both types can be columns of test data: Files as pairs of file name and
// content in the order given, Rows as the cells expected of a table.
Q_DECLARE_METATYPE(Files)
Q_DECLARE_METATYPE(Rows)

namespace {

// Index 0 of the cell variant, the case describe leaves to its last line.
const jet::Cell null = std::monostate();

// Renders a cell with its type in front, so that comparing two lists of strings also tells a long
// 12 from a double 12, and null from the empty text. The case numbers follow the order of the
// alternatives in jet::Cell; if that order changes, std::get throws here.
QString describe(const jet::Cell& cell)
{
    switch (cell.index()) {
    case 1:
        return std::get<bool>(cell) ? QStringLiteral("true") : QStringLiteral("false");
    case 2:
        return QStringLiteral("long %1").arg(std::get<qint64>(cell));
    case 3:
        // Seventeen significant digits are enough to tell any two different doubles apart, so a
        // value that is off in its last bit shows as a mismatch.
        return QStringLiteral("double %1").arg(std::get<double>(cell), 0, 'g', 17);
    case 4:
        return QStringLiteral("text \"%1\"").arg(std::get<QString>(cell));
    }
    return QStringLiteral("null");
}

// The tool is looked for in the folder of the test program itself. This needs the application
// object that the main macro at the end creates.
QString mkdbPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-mkdb");
}

// Writes the pairs in order into a folder that must exist already, replacing files of the same
// name, and stops at the first failure. Empty content counts as written, since zero bytes are
// asked for and zero are reported.
bool writeFiles(const QString& dir, const Files& files)
{
    for (const auto& [name, content] : files) {
        QFile file(QDir(dir).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
    }
    return true;
}

struct Run
{
    // Stays -1 when the process did not start, crashed or ran out of time. The tests compare with
    // 0, with 1 or with "greater than 0", so such a run passes for neither a success nor a
    // refusal.
    int exitCode = -1;
    QString standardError;
};

// Runs the tool to its end and collects its exit code and messages. The password variable is taken
// out of the inherited environment first, so a value set in the developer's shell cannot decide a
// test; a test that wants one passes it in `environment`.
Run runMkdb(const QStringList& arguments, const QMap<QString, QString>& environment = {},
            const std::function<void(QProcess&)>& prepare = {})
{
    QProcess process;
    // Called before the start, because redirections and the modifier of the child process have no
    // effect on one already running.
    if (prepare)
        prepare(process);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PLATEWISE_DB_PASSWORD"));
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(mkdbPath(), arguments);
    Run run;
    // After a timeout the early return destroys the QProcess, which kills the child, so no tool is
    // left running behind the test.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    // Empty when `prepare` sent standard error to a file or device, as the terminal test does.
    run.standardError = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The food of row i of a generated table: name, a number, and every 500th row a memo too long for one
// page.
QString generatedName(int i)
{
    // The name and the note depend on the row number alone, so the memory test can work out what
    // any row must hold without keeping the generated table.
    return QStringLiteral("食物%1").arg(i);
}

QString generatedNote(int i)
{
    // For row 500 the seven characters "长备注500," repeated 600 times make 4,200 characters. Their
    // commas would split the field if the CSV line did not quote it. The other rows take one of 97
    // short notes, so row 98 gets "备注1".
    return i % 500 == 0 ? QStringLiteral("长备注%1,").arg(i).repeated(600)
                        : QStringLiteral("备注%1").arg(i % 97);
}

// PaiX and one food table of `rows` rows, written in pieces so that the test itself stays small; the
// columns Weight and Code count up past what a nutrient or an edible portion can be, so they are not
// named like one.
bool writeGeneratedFoods(const QString& dir, int rows)
{
    QFile paiX(QDir(dir).filePath(QStringLiteral("PaiX.csv")));
    // One category row naming 谷类 is what lets the generated folder pass the tool's check of food
    // tables.
    if (!paiX.open(QIODevice::WriteOnly) || paiX.write("ZhongL,YinY\n谷类,热能\n") < 0)
        return false;
    QFile foods(QDir(dir).filePath(QStringLiteral("谷类.csv")));
    if (!foods.open(QIODevice::WriteOnly) ||
        foods.write("Name,RiNeng:single,Weight:double,Code:long,Note:memo\n") < 0)
        return false;
    QByteArray chunk;
    for (int i = 0; i < rows; ++i) {
        // Row 1 becomes: 食物1,1.5,0.125,-4,"备注1". The ".5" is literal text after the second
        // placeholder, so each RiNeng ends in a half, which a Single holds exactly. Code starts at
        // -7 and rises by 3 a row.
        chunk += QStringLiteral("%1,%2.5,%3,%4,\"%5\"\n")
                     .arg(generatedName(i))
                     .arg(i % 1000)
                     .arg(i / 8.0)
                     .arg(qint64(i) * 3 - 7)
                     .arg(generatedNote(i))
                     .toUtf8();
        // Writes a piece once it passes 1 MiB, and whatever is left at the last row. Without the
        // second condition the rows after the last full piece would be lost.
        if (chunk.size() > (1 << 20) || i + 1 == rows) {
            if (foods.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    return true;
}

// A pseudo-terminal: what a child writes to its other end reads back here.
class Terminal
{
public:
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    Terminal() : m_master(::posix_openpt(O_RDWR | O_NOCTTY))
    {
        // The other end can be opened once access is granted and the lock is released, in that
        // order. If any step fails the path stays empty, and the test takes that as a reason to
        // skip. The name is copied at once because ptsname returns a buffer that its next call
        // overwrites.
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_path = QString::fromLocal8Bit(::ptsname(m_master));
    }
    ~Terminal()
    {
        // The descriptor is -1 when no terminal could be opened, and then there is nothing to
        // close.
        if (m_master >= 0)
            ::close(m_master);
    }
    // The object owns its descriptor; a copy would close the same number a second time, when it
    // may already belong to another file.
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    /// The device a child writes to; empty when none could be opened.
    QString path() const { return m_path; }

    /// Everything written so far (the terminal turns "\n" into "\r\n").
    QByteArray readAll()
    {
        // Reading is switched to non-blocking so that the loop ends when nothing more is waiting
        // instead of hanging. Both the end of the data and an error stop it, including the error
        // Linux reports once the other end has been closed.
        QByteArray all;
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(m_master, buffer, sizeof buffer)) > 0)
            all.append(buffer, got);
        return all;
    }

private:
    // Opened in the constructor and closed in the destructor; negative when opening failed.
    int m_master;
    QString m_path;
};

// The lines a tool wrote on standard error, without its name in front.
QStringList messages(const QString& standardError, const QString& program)
{
    // Turns "platewise-mkdb: text" into "text" and drops empty lines, so that the messages of two
    // tools can be compared with each other. A line without the prefix stays as it is.
    QStringList lines = standardError.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines) {
        if (line.startsWith(program + QStringLiteral(": ")))
            line.remove(0, program.size() + 2);
    }
    return lines;
}

// A food table with one row; every column the program reads, with types as "Name:type". `change`
// gives other types ("" drops a column), `extra` adds columns.
QByteArray foodCsv(const QMap<QString, QString>& change = {}, const QStringList& extra = {})
{
    // Gives two lines, the header and one row, each ending in a line feed; some callers split the
    // result and use the parts. Column names in `change` are matched with their case, so dropping
    // "Name" leaves an added "name:memo" in place. The four gram columns at 1.5 sum to 6 g, far
    // below what the check objects to.
    QStringList columns{"Name:text",    "RiNeng:single",  "WeiE:single",  "XuiF:single",  "DanGC:single",
                        "DanBZ:single", "Jia:single",     "ZhiF:single",  "Na:single",    "TangL:single",
                        "Gai:single",   "QiangWS:single", "Mei:single",   "HuLBS:single", "Tie:single",
                        "VA:single",    "Meng:single",    "ShiHC:single", "Xing:single",  "WeiB1:single",
                        "Tong:single",  "WeiB2:single",   "Ling:single",  "WeiPP:single", "Xi:single",
                        "SheB:long"};
    columns += extra;
    QStringList header;
    QStringList row;
    for (const QString& column : columns) {
        const QString name = column.section(QLatin1Char(':'), 0, 0);
        // A name that `change` does not mention keeps the type written in its column entry. One
        // that it maps to "" gets an empty type and is left out of both header and row, which
        // keeps the two lines equally long.
        const QString type = change.value(name, column.section(QLatin1Char(':'), 1));
        if (type.isEmpty())
            continue;
        header.append(name + QLatin1Char(':') + type);
        // The value has to parse as the column's type, or the import would refuse the file before
        // the table is checked. The last branch serves long and integer columns.
        if (type == QLatin1String("text") || type == QLatin1String("memo"))
            row.append(QStringLiteral("米饭"));
        else if (type == QLatin1String("boolean"))
            row.append(QStringLiteral("yes"));
        else if (type == QLatin1String("single") || type == QLatin1String("double"))
            row.append(QStringLiteral("1.5"));
        else
            row.append(QStringLiteral("2"));
    }
    return (header.join(QLatin1Char(',')) + QLatin1Char('\n') + row.join(QLatin1Char(',')) +
            QLatin1Char('\n'))
        .toUtf8();
}

// The password as the program's header reader reads it back.
QString storedPassword(const QString& path, bool* ok, const jet::CodePage& codePage = {})
{
    // An empty password and an unreadable header would look alike, since null and empty QStrings
    // compare equal. The separate flag tells them apart, so callers check it as well as the
    // password.
    const auto header = jet::DatabaseHeader::read(path, nullptr, codePage);
    *ok = header.has_value();
    return header ? header->password : QString();
}

} // namespace

// Tests the import of CSV folders into Access files, mostly by running the built tool as a process
// and reading back what it wrote. Each test works in a temporary folder of its own, usually with
// the input in "in" and the output beside it, so a stray file can be noticed. The importer is
// called directly where cells or messages matter more than the tool. Written files are read again
// in up to four ways: the header reader, the readback helpers, the Database class and
// platewise-query.
class MkdbTest : public QObject
{
    Q_OBJECT

private slots:
    void importsCsv_data();
    void importsCsv();
    void rejectsBadInput_data();
    void rejectsBadInput();
    void writesFolderInNameOrder_data();
    void writesFolderInNameOrder();
    void takesPassword_data();
    void takesPassword();
    void replacesOutputOnlyWithForce();
    void passwordRoundTrip_data();
    void passwordRoundTrip();
    void refuses_data();
    void refuses();
    void checksFoodTable_data();
    void checksFoodTable();
    void writesOtherNames();
    void staysWithinMemoryLimit_data();
    void staysWithinMemoryLimit();
    void showsProgressOnTerminal_data();
    void showsProgressOnTerminal();
};

void MkdbTest::importsCsv_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("columns"); // name:Type
    QTest::addColumn<Rows>("rows");
    // Covers both ends of ranges: -2147483648 is the lowest Long and 32767 the highest Integer.
    // The byte order mark must not become part of the first column's name.
    QTest::newRow("BOM, CRLF, every type, any case")
        << QByteArray("\xEF\xBB\xBFid:LONG,n:Integer,s:single,d:double,b:boolean,t:text,m:Memo\r\n"
                      "1,-3,52.1,1e-5,TRUE,abc,def\r\n"
                      "-2147483648,32767,-0.5,+7,no,x,y\r\n")
        << QStringList{"id:Long", "n:Integer", "s:Single", "d:Double", "b:Boolean", "t:Text", "m:Memo"}
        << Rows{{qint64(1), qint64(-3), 52.1, 1e-5, true, QStringLiteral("abc"), QStringLiteral("def")},
                {qint64(-2147483648LL), qint64(32767), -0.5, 7.0, false, QStringLiteral("x"),
                 QStringLiteral("y")}};
    // Whether "" gives the empty text depends on the column. In the first row the quoted field of
    // the Memo gives the empty text; in the second the quoted field under 数量, a Long, gives null,
    // since a number has no empty value. Columns without a type are Text.
    QTest::newRow("null is an empty unquoted field, \"\" the empty text")
        << QByteArray("名称,数量:long,备注:memo,ok:boolean\n,,\"\",1\n\"\",\"\",,yes\n")
        << QStringList{"名称:Text", "数量:Long", "备注:Memo", "ok:Boolean"}
        << Rows{{null, null, QString(), true}, {QString(), null, null, true}};
    // A quoted field keeps its CRLF unchanged, and four quote characters in a row stand for a
    // field holding one.
    QTest::newRow("quotes, commas and line breaks inside quotes")
        << QByteArray("a,b\n\"x, y\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",\"\"\"\"\n")
        << QStringList{"a:Text", "b:Text"}
        << Rows{{QStringLiteral("x, y"), QStringLiteral("say \"hi\"")},
                {QStringLiteral("two\r\nlines"), QStringLiteral("\"")}};
    // Skipped empty lines make no rows of nulls, so six line breaks after the header still leave
    // just two rows.
    QTest::newRow("empty lines skipped, no final line break")
        << QByteArray("a:long,b\n\n1,x\n\n\n2,y") << QStringList{"a:Long", "b:Text"}
        << Rows{{qint64(1), QStringLiteral("x")}, {qint64(2), QStringLiteral("y")}};
    // Blanks around numbers are dropped, a leading plus or a missing digit before the point is
    // accepted, and -0 in a Long column reads as 0.
    QTest::newRow("booleans and spaces around numbers")
        << QByteArray("b:boolean,n:long,d:double\nYes, 12 ,  3.5\n0,-0,-1E3\nFalse,+5,.25\n")
        << QStringList{"b:Boolean", "n:Long", "d:Double"}
        << Rows{{true, qint64(12), 3.5}, {false, qint64(0), -1000.0}, {false, qint64(5), 0.25}};
}

void MkdbTest::importsCsv()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, columns);
    QFETCH(Rows, rows);
    jet::Table table;
    QString error;
    // The file name goes in with the content because the table takes its name from it, without the
    // ending.
    QVERIFY2(mkdb::importTable(QStringLiteral("表.csv"), content, jet::Format::Jet4, &table, &error),
             qPrintable(error));
    QCOMPARE(table.name, QStringLiteral("表"));
    QStringList readColumns;
    for (const jet::Column& column : table.columns)
        readColumns.append(column.name + QLatin1Char(':') + jet::typeName(column.type));
    QCOMPARE(readColumns, columns);
    // Compared before the loop, which indexes the imported rows by the expected count; a failed
    // comparison leaves the function here.
    QCOMPARE(table.rows.size(), rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList read;
        QStringList expected;
        for (const jet::Cell& cell : table.rows[r])
            read.append(describe(cell));
        for (const jet::Cell& cell : rows[r])
            expected.append(describe(cell));
        QCOMPARE(read, expected);
    }
}

void MkdbTest::rejectsBadInput_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<bool>("jet3");
    // Each entry is a part that the message must contain. Together they pin down file, line,
    // column and reason without fixing the whole wording.
    QTest::addColumn<QStringList>("expected");
    const QByteArray header("编号:long,能量:integer,名称:text\n");
    QTest::newRow("unknown type") << Files{{"食物.csv", "a:long,b:float\n1,2\n"}} << false
                                  << QStringList{"食物.csv:1:", "column 2", "float"};
    QTest::newRow("bad number") << Files{{"食物.csv", header + "1,2,x\n2,abc,y\n"}} << false
                                << QStringList{"食物.csv:3:", "column 2 (能量)", "abc"};
    // 40000 is above 32767, the highest value of a 16-bit Integer.
    QTest::newRow("Integer out of range") << Files{{"食物.csv", header + "1,40000,x\n"}} << false
                                          << QStringList{"食物.csv:2:", "column 2 (能量)", "out of range"};
    QTest::newRow("Long beyond 64 bits")
        << Files{{"食物.csv", header + "99999999999999999999,1,x\n"}} << false
        << QStringList{"食物.csv:2:", "column 1 (编号)", "out of range"};
    // The column named is the first one beyond the header's three; with too few fields, as in the
    // next row, it is the first one without a value.
    QTest::newRow("too many fields") << Files{{"食物.csv", header + "1,2,x\n3,4,y,z\n"}} << false
                                     << QStringList{"食物.csv:3:", "column 4", "4 fields"};
    QTest::newRow("too few fields") << Files{{"食物.csv", header + "1\n"}} << false
                                    << QStringList{"食物.csv:2:", "column 2", "1 fields"};
    // Two files whose names differ in case alone need a file system that keeps them apart;
    // elsewhere the second would replace the first and the import would find no clash.
    QTest::newRow("table named twice, other case") << Files{{"a.csv", "x\n1\n"}, {"A.csv", "x\n2\n"}} << false
                                                   << QStringList{"a.csv", "A.csv", "ignore case"};
    // \xC3 opens a two-byte sequence, but \x28 is a plain bracket and no continuation byte.
    QTest::newRow("invalid UTF-8") << Files{{"食物.csv", header + "1,2,ok\n2,3,bad\xC3\x28\n"}} << false
                                   << QStringList{"食物.csv:3:", "column 3 (名称)", "UTF-8"};
    QTest::newRow("unterminated quote, reported where it opens")
        << Files{{"食物.csv", header + "1,2,x\n2,3,\"open\nmore\n"}} << false
        << QStringList{"食物.csv:3:", "column 3", "never closed"};
    // The four bytes are one emoji. A Jet3 file stores text in a code page, GBK here, so the
    // character has no place in it, and the row sets the Jet3 format.
    QTest::newRow("text GBK cannot hold in a Jet3 file")
        << Files{{"食物.csv", header + "1,2,ok\n2,3,smile \xF0\x9F\x98\x80\n"}} << true
        << QStringList{"食物.csv:3:", "column 3 (名称)", "GBK"};
    // One character above the 255 a Text column takes; the message has to point to Memo as the
    // type for longer text.
    QTest::newRow("text over 255 characters") << Files{{"t.csv", "a,b\n1," + QByteArray(256, 'x') + "\n"}}
                                              << false << QStringList{"t.csv:2:", "column 2 (b)", "Memo"};
    QTest::newRow("not a boolean") << Files{{"t.csv", "a:boolean\nmaybe\n"}} << false
                                   << QStringList{"t.csv:2:", "column 1 (a)", "maybe"};
    // An Access yes/no column has no null, so an empty field cannot be stored and is refused
    // instead of being read as false.
    QTest::newRow("null boolean") << Files{{"t.csv", "a:boolean,b\n,x\n"}} << false
                                  << QStringList{"t.csv:2:", "column 1 (a)", "null"};
    QTest::newRow("column named twice") << Files{{"t.csv", "Name,NAME:memo\n"}} << false
                                        << QStringList{"t.csv:1:", "column 2 (NAME)", "twice"};
    QTest::newRow("quote inside an unquoted field")
        << Files{{"t.csv", "a,b\n1,x\"y\n"}} << false << QStringList{"t.csv:2:", "column 2", "quote"};
    QTest::newRow("empty file") << Files{{"t.csv", ""}} << false << QStringList{"t.csv", "empty"};
}

// Checks each fault twice, first on the importer's own error text and then on what the tool
// prints, so a message lost or cut between the two is noticed.
void MkdbTest::rejectsBadInput()
{
    QFETCH(Files, files);
    QFETCH(bool, jet3);
    QFETCH(QStringList, expected);
    QTemporaryDir input;
    QTemporaryDir output;
    QVERIFY(writeFiles(input.path(), files));

    jet::Database database;
    QString error;
    QVERIFY(
        !mkdb::importFolder(input.path(), jet3 ? jet::Format::Jet3 : jet::Format::Jet4, &database, &error));
    for (const QString& part : expected)
        QVERIFY2(error.contains(part), qPrintable(QStringLiteral("\"%1\" lacks \"%2\"").arg(error, part)));

    const QString path = output.filePath(QStringLiteral("out.mdb"));
    // --no-password keeps the tool from refusing for want of a password, which would hide the
    // fault under test.
    QStringList arguments{QStringLiteral("--no-password"), input.path(), path};
    if (jet3)
        arguments.prepend(QStringLiteral("--jet3"));
    const Run run = runMkdb(arguments);
    QVERIFY2(run.exitCode > 0, qPrintable(QStringLiteral("exit code %1").arg(run.exitCode)));
    for (const QString& part : expected)
        QVERIFY2(run.standardError.contains(part),
                 qPrintable(QStringLiteral("\"%1\" lacks \"%2\"").arg(run.standardError, part)));
    // The output folder held nothing before the run, so this also catches a temporary file under
    // another name.
    QVERIFY2(QDir(output.path()).isEmpty(), "a file was left behind");
}

void MkdbTest::writesFolderInNameOrder_data()
{
    QTest::addColumn<bool>("jet3");
    QTest::newRow("jet4") << false;
    QTest::newRow("jet3") << true;
}

void MkdbTest::writesFolderInNameOrder()
{
    QFETCH(bool, jet3);
    QTemporaryDir input;
    QTemporaryDir output;
    QVERIFY(writeFiles(input.path(), {{"甲.csv", "x:long\n1\n"},
                                      {"a.csv", "x:long\n2\n"},
                                      {"乙.csv", "x:long\n3\n"},
                                      {"B.csv", "x:long\n4\n"},
                                      {"notes.txt", "not a table"},
                                      {"食物.csv", "编号:long,名称,能量:single,备注:memo,素:boolean\n"
                                                   "1,苹果,52.1,\"红富士, 生\",yes\n"
                                                   "2,\"say \"\"hi\"\"\",-3,\"two\nlines\",0\n"}}));
    const QString path = output.filePath(QStringLiteral("foods.mdb"));
    QStringList arguments{QStringLiteral("--no-check"), QStringLiteral("--no-password"), input.path(), path};
    if (jet3)
        arguments.prepend(QStringLiteral("--jet3"));
    const Run run = runMkdb(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.standardError));

    QStringList tables;
    QString error = readback::mdbTables(path, jet3, &tables);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Code point order: B (U+0042) a (U+0061) 乙 (U+4E59) 甲 (U+7532) 食 (U+98DF); the digest table last.
    QCOMPARE(tables, (QStringList{"B", "a", "乙", "甲", "食物", "ZhaiY"}));

    QList<mkdb::CsvRecord> records;
    error = readback::mdbExport(path, QStringLiteral("食物"), jet3, &records);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QList<QByteArrayList> fields;
    for (const mkdb::CsvRecord& record : records) {
        QByteArrayList row;
        for (const mkdb::CsvField& field : record.fields)
            row.append(field.bytes);
        fields.append(row);
    }
    QCOMPARE(fields, (QList<QByteArrayList>{{"编号", "名称", "能量", "备注", "素"},
                                            {"1", "苹果", "52.099998", "红富士, 生", "1"},
                                            {"2", "say \"hi\"", "-3", "two\nlines", "0"}}));
}

void MkdbTest::takesPassword_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("settings");    // INI content, written to a file given as --settings
    QTest::addColumn<QString>("environment"); // PLATEWISE_DB_PASSWORD, unset when null
    // Null and empty differ in these columns. An empty `expected` asks for a file without a
    // password and a null one for a refusal; an empty `environment` sets the variable to nothing
    // and a null one leaves it unset.
    QTest::addColumn<QString>("expected");    // the password written; null: mkdb refuses
    QTest::addColumn<QString>("refusal");     // part of mkdb's message when it refuses

    QTest::newRow("no password from anywhere: refused")
        << QStringList() << QString() << QString() << QString() << "--no-password writes a file without one";
    QTest::newRow("--no-password") << QStringList{"--no-password"} << QString() << QString() << ""
                                   << QString();
    // --no-password goes together with a settings file as long as that file gives no password; the
    // rows below show it clashing with a source that does.
    QTest::newRow("--no-password, the settings without a password line")
        << QStringList{"--no-password"} << "[database]\ncodepage=936\n"
        << QString() << "" << QString();
    QTest::newRow("--no-password beside --password: refused")
        << QStringList{"--no-password", "--password", "pw"} << QString() << QString() << QString()
        << "--no-password, but --password gives a password";
    QTest::newRow("--no-password beside the environment: refused")
        << QStringList{"--no-password"} << QString() << "fromEnv" << QString()
        << "--no-password, but PLATEWISE_DB_PASSWORD gives a password";
    QTest::newRow("--password") << QStringList{"--password", "食物pw"} << QString() << QString() << "食物pw"
                                << QString();
    QTest::newRow("--settings") << QStringList() << "[database]\nuser=admin\npassword=fromIni\n"
                                << QString() << "fromIni" << QString();
    QTest::newRow("option over environment") << QStringList{"--password", "cli"} << QString() << "fromEnv"
                                             << "cli" << QString();
    QTest::newRow("option over --settings")
        << QStringList{"--password", "cli"} << "[database]\npassword=fromIni\n"
        << QString() << "cli" << QString();
    QTest::newRow("environment over --settings") << QStringList() << "[database]\npassword=fromIni\n"
                                                 << "fromEnv"
                                                 << "fromEnv" << QString();
    // A variable that is set but empty still ranks above the settings file. Falling through to
    // "fromIni" would use a password that the environment was meant to override.
    QTest::newRow("empty environment value over --settings: refused")
        << QStringList() << "[database]\npassword=fromIni\n"
        << "" << QString() << "the password PLATEWISE_DB_PASSWORD gives is empty";
    QTest::newRow("empty password= line: refused") << QStringList() << "[database]\npassword=\n"
                                                   << QString() << QString() << "gives is empty";
    // Here the empty variable does not contradict the option, since both ask for no password.
    QTest::newRow("empty environment value with --no-password")
        << QStringList{"--no-password"} << QString() << ""
        << "" << QString();
    QTest::newRow("jet3") << QStringList{"--jet3", "--password", "pw97"} << QString() << QString() << "pw97"
                          << QString();
}

void MkdbTest::takesPassword()
{
    QFETCH(QStringList, options);
    QFETCH(QString, settings);
    QFETCH(QString, environment);
    QFETCH(QString, expected);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("in")));
    QVERIFY(writeFiles(dir.filePath(QStringLiteral("in")), {{"t.csv", "a:long\n1\n"}}));
    // Null means no settings file and no option for it; content, even without a password line, is
    // written and handed over.
    if (!settings.isNull()) {
        QVERIFY(writeFiles(dir.path(), {{"platewise.ini", settings.toUtf8()}}));
        options << QStringLiteral("--settings") << dir.filePath(QStringLiteral("platewise.ini"));
    }
    QMap<QString, QString> env;
    if (!environment.isNull())
        env.insert(QStringLiteral("PLATEWISE_DB_PASSWORD"), environment);
    const QString path = dir.filePath(QStringLiteral("out.mdb"));
    const Run run = runMkdb(
        options + QStringList{QStringLiteral("--no-check"), dir.filePath(QStringLiteral("in")), path}, env);
    // Tests for null, not for emptiness, because "" is a valid expectation: a file written without
    // a password. A refusal must also leave no output file.
    if (expected.isNull()) {
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.standardError.contains(refusal), qPrintable(run.standardError));
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.standardError));
    bool ok = false;
    QCOMPARE(storedPassword(path, &ok), expected);
    QVERIFY(ok);
}

// Runs the tool twice onto a file that exists. The first run must refuse, name the option that
// allows it and leave the old bytes alone; the second, with --force, must replace them.
void MkdbTest::replacesOutputOnlyWithForce()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("in")));
    QVERIFY(writeFiles(dir.filePath(QStringLiteral("in")), {{"t.csv", "a:long\n1\n"}}));
    QVERIFY(writeFiles(dir.path(), {{"out.mdb", "old"}}));
    const QString path = dir.filePath(QStringLiteral("out.mdb"));
    const QStringList arguments{QStringLiteral("--no-check"), QStringLiteral("--password"),
                                QStringLiteral("new"), dir.filePath(QStringLiteral("in")), path};

    Run run = runMkdb(arguments);
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.standardError.contains(QStringLiteral("--force")), qPrintable(run.standardError));
    // Reading the content and not just checking that the file exists shows that it was not
    // truncated before the refusal.
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    old.close();

    run = runMkdb(QStringList{QStringLiteral("--force")} + arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.standardError));
    bool ok = false;
    // The old content was no database, so a header holding the new password proves that the file
    // was replaced.
    QCOMPARE(storedPassword(path, &ok), QStringLiteral("new"));
    QVERIFY(ok);
}

void MkdbTest::passwordRoundTrip_data()
{
    QTest::addColumn<bool>("jet3");
    QTest::addColumn<QByteArray>("settings"); // the platewise.ini both mkdb and the readers get
    QTest::addColumn<QString>("password");    // what the file must hold; null: mkdb must refuse
    QTest::addColumn<QString>("refusal");     // part of mkdb's message when it refuses

    // A password line and the value it must yield, used once for each of the two formats.
    struct Case
    {
        const char* name;
        QByteArray line; // the password= line
        QString password;
    };
    // The value is the rest of the line taken as it stands. An ordinary INI reader such as
    // QSettings would split at the comma or treat the backslash as an escape. Just two things are
    // removed: blanks around the value and one enclosing pair of quotes. So ""q"" yields "q" with
    // its inner quotes, while say "hi" does not begin with a quote and stays whole.
    const QList<Case> literal{
        {"comma and blank", "password=pa, ss", "pa, ss"},
        {"semicolon", "password=semi;colon", "semi;colon"},
        {"backslash", "password=back\\slash", "back\\slash"},
        {"quote inside", "password=say \"hi\"", "say \"hi\""},
        {"quoted quotes", "password=\"\"q\"\"", "\"q\""},
        {"equals signs", "password = a=b=c", "a=b=c"},
        {"hash", "password=#x;y", "#x;y"},
        {"blanks around are removed", "password=   trimmed\t ", "trimmed"},
        {"quoted blanks are kept", "password=\"  lead and trail  \"", "  lead and trail  "},
        {"qq number with comma", "password=QQ:731904825,x", "QQ:731904825,x"},
        {"Chinese", "password=营养密码", QStringLiteral("营养密码")},
    };
    // Eleven lines for two formats make 22 rows; the format goes into the row's name so that a
    // failure tells which one it was.
    for (bool jet3 : {false, true}) {
        const char* format = jet3 ? "jet3" : "jet4";
        for (const Case& c : literal)
            QTest::addRow("%s: %s", format, c.name)
                << jet3 << QByteArray("; food table\n[database]\nuser=admin\n" + c.line + "\n") << c.password
                << QString();
    }
    // The Jet4 limit counts characters, so twenty Chinese ones fit; the next row has 21 and must
    // be refused.
    QTest::newRow("jet4: longest, 20 characters")
        << false << QByteArray("[database]\npassword=" + QString(20, u'密').toUtf8() + "\n")
        << QString(20, u'密') << QString();
    QTest::newRow("jet4: 21 characters")
        << false << QByteArray("[database]\npassword=" + QByteArray(21, 'p') + "\n") << QString() << "21";
    // The Jet3 limit counts bytes in the code page. 密 takes two bytes in GBK, so ten of them fill
    // all 20.
    QTest::newRow("jet3: longest, 20 GBK bytes")
        << true << QByteArray("[database]\npassword=" + QString(10, u'密').toUtf8() + "\n")
        << QString(10, u'密') << QString();
    // Just eleven characters, but 1 + 10 * 2 = 21 bytes.
    QTest::newRow("jet3: 21 GBK bytes")
        << true << QByteArray("[database]\npassword=a" + QString(10, u'密').toUtf8() + "\n") << QString()
        << "21 bytes";
    // The accented letter and the pound sign are single bytes in code page 1252, so writer and
    // readers must both take the code page from the settings for the password to come back.
    QTest::newRow("jet3: code page 1252")
        << true << QByteArray("[database]\ncodepage=1252\npassword=Bolívar £5\n")
        << QStringLiteral("Bolívar £5") << QString();
    QTest::newRow("jet3: a character code page 1252 lacks")
        << true << QByteArray("[database]\ncodepage=1252\npassword=营养\n") << QString() << "code page";
    // The length is given because the constructor would otherwise stop at the NUL. It counts 11
    // bytes for the section line, 9 for "password=" and 3 for the value: 23, which leaves out the
    // final line feed.
    QTest::newRow("jet4: NUL") << false << QByteArray("[database]\npassword=a\0b\n", 23) << QString()
                               << "NUL";
}

// Writes a file with the password from a settings file, then opens it with that same settings file
// through each reader. This catches a password that the tool and the program would parse or encode
// differently.
void MkdbTest::passwordRoundTrip()
{
    QFETCH(bool, jet3);
    QFETCH(QByteArray, settings);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("in")));
    QVERIFY(writeFiles(dir.filePath(QStringLiteral("in")), {{"t.csv", "Name\nx\n"}}));
    QVERIFY(writeFiles(dir.path(), {{"platewise.ini", settings}}));
    const QString ini = dir.filePath(QStringLiteral("platewise.ini"));
    const QString path = dir.filePath(QStringLiteral("mcm.mdb"));
    QStringList arguments{QStringLiteral("--no-check"), QStringLiteral("--settings"), ini,
                          dir.filePath(QStringLiteral("in")), path};
    if (jet3)
        arguments.prepend(QStringLiteral("--jet3"));

    const Run run = runMkdb(arguments);
    if (password.isNull()) {
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.standardError.contains(refusal), qPrintable(run.standardError));
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.standardError));

    // The header, read by the program's reader in the code page of the settings.
    qunsetenv("PLATEWISE_DB_USER");
    // These calls change the test's own process, since DatabaseSettings is read here and not in a
    // child. A variable left set could take the place of the value in the file and let the
    // comparison test the wrong source.
    qunsetenv("PLATEWISE_DB_PASSWORD");
    qunsetenv("PLATEWISE_DB_CODEPAGE");
    const DatabaseSettings databaseSettings = DatabaseSettings::inFolder(dir.path());
    const Credentials credentials = databaseSettings.credentials();
    // Checks the parsing of the settings on its own, before the database file comes into play.
    QCOMPARE(credentials.password, password);
    QString error;
    // Without a codepage line the header is read as code page 936, the GBK that the byte counts of
    // the Jet3 rows assume.
    const auto codePage =
        jet::CodePage::fromSetting(databaseSettings.codePage.value_or(QStringLiteral("936")), &error);
    QVERIFY2(codePage.has_value(), qPrintable(error));
    bool ok = false;
    QCOMPARE(storedPassword(path, &ok, *codePage), password);
    QVERIFY(ok);

    // The program opens it with the same settings file, and a wrong password is still refused.
    Database database;
    database.setCodePage(databaseSettings.codePage.value_or(QString()));
    QVERIFY2(database.open(path, credentials.user, credentials.password), qPrintable(database.lastError()));
    QCOMPARE(database.query(QStringLiteral("select * from t")).field(QStringLiteral("Name")).toText(),
             QStringLiteral("x"));
    // One character more than the right password must fail. Without this, a reader that ignored
    // the password would pass the test.
    QVERIFY(!database.open(path, credentials.user, credentials.password + QLatin1Char('x')));

    // So does platewise-query.
    QProcess query;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PLATEWISE_DB_USER", "PLATEWISE_DB_PASSWORD", "PLATEWISE_DB_CODEPAGE"})
        environment.remove(QString::fromLatin1(name));
    query.setProcessEnvironment(environment);
    query.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-query"),
                {QStringLiteral("--settings"), ini, path, QStringLiteral("select * from t")});
    QVERIFY(query.waitForFinished(30000));
    QVERIFY2(query.exitCode() == 0, query.readAllStandardError().constData());
    // A header line with the column name, then the single row.
    QCOMPARE(query.readAllStandardOutput(), QByteArray("Name\nx\n"));
}

void MkdbTest::refuses_data()
{
    QTest::addColumn<Files>("input");
    QTest::addColumn<QStringList>("options");
    // A null value means no settings file; the test then adds --no-password itself unless the row
    // brings a password option.
    QTest::addColumn<QByteArray>("settings"); // written to a file given as --settings when not null
    QTest::addColumn<QString>("output");      // relative to the test folder
    QTest::addColumn<QStringList>("mentions");

    // Valid input, so that in the rows using it the options, the settings or the output path are
    // what gets refused.
    const Files food{{"t.csv", "Name\nx\n"}};
    QTest::newRow("settings without a password line")
        << food << QStringList() << QByteArray("[database]\nuser=admin\n") << "out.mdb"
        << QStringList{"platewise.ini", "password="};
    QTest::newRow("misspelt section") << food << QStringList() << QByteArray("[databse]\npassword=secret\n")
                                      << "out.mdb" << QStringList{"[database]"};
    // Binary content with NUL bytes, which is why the length is passed. The message must ask for
    // the section and not fail on the bytes.
    QTest::newRow("not a settings file")
        << food << QStringList() << QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 16) << "out.mdb"
        << QStringList{"[database]"};
    // --force allows replacing an output file but must not extend to the tool's own input. The
    // test compares the input's bytes afterwards.
    QTest::newRow("output is an input file")
        << food << QStringList{"--force"} << QByteArray() << "in/t.csv" << QStringList{"t.csv", "input"};
    // An emoji lies beyond U+FFFF and takes two UTF-16 units, which the tool does not accept in
    // names of tables or columns.
    QTest::newRow("emoji in a table name")
        << Files{{"🍎水果.csv", "Name\nx\n"}} << QStringList() << QByteArray() << "out.mdb"
        << QStringList{"🍎水果", "Basic Multilingual Plane"};
    QTest::newRow("emoji in a column name") << Files{{"t.csv", "🍎Name\nx\n"}} << QStringList() << QByteArray()
                                            << "out.mdb" << QStringList{"🍎Name", "Basic Multilingual Plane"};
    // The smallest positive Single is about 1.4e-45, so 1e-50 would silently turn into 0. The
    // message quotes the text as typed in the file.
    QTest::newRow("Single that would become 0")
        << Files{{"t.csv", "Name,v:single\nx,1e-50\n"}} << QStringList() << QByteArray() << "out.mdb"
        << QStringList{"\"1e-50\"", "Single"};
    // The largest Single is about 3.4e38; 4E+38 goes past it on the negative side.
    QTest::newRow("Single that would become infinity")
        << Files{{"t.csv", "Name,v:single\nx,-4E+38\n"}} << QStringList() << QByteArray() << "out.mdb"
        << QStringList{"\"-4E+38\"", "Single"};
    QTest::newRow("unknown code page") << food << QStringList{"--jet3", "--codepage", "klingon"}
                                       << QByteArray() << "out.mdb" << QStringList{"klingon"};
    QTest::newRow("unknown code page number") << food << QStringList{"--jet3", "--codepage", "12345"}
                                              << QByteArray() << "out.mdb" << QStringList{"12345"};
    // Faults only the writer sees come after those in the input, as if all input were read first.
    QByteArray wideHeader;
    QByteArray wideRow;
    // Twenty fields of 255 characters make 5,100 characters, and U+4E01 takes two bytes in UTF-16,
    // so a row needs 10,200 bytes. Each field by itself stays within the 255 characters of a Text
    // column, so the fault lies in the row as a whole.
    for (int c = 0; c < 20; ++c) {
        wideHeader += (c > 0 ? "," : "") + QByteArray("c") + QByteArray::number(c);
        wideRow += (c > 0 ? "," : "") + QString(255, QChar(0x4E01)).toUtf8();
    }
    const QByteArray wide = wideHeader + "\n" + wideRow + "\n";
    // Columns c0 to c255, one more than the 255 an Access table can have.
    QByteArray manyColumns = "c0";
    for (int c = 1; c < 256; ++c)
        manyColumns += ",c" + QByteArray::number(c);
    QTest::newRow("row longer than a page")
        << Files{{"a.csv", wide}} << QStringList{"--no-check"} << QByteArray() << "out.mdb"
        << QStringList{"table a, row 1", "bytes"};
    QTest::newRow("row longer than a page, then a fault in a later file")
        << Files{{"a.csv", wide}, {"b.csv", "x:long\n1\nfoo\n"}} << QStringList{"--no-check"} << QByteArray()
        << "out.mdb" << QStringList{"b.csv:3:", "foo"};
    QTest::newRow("row longer than a page, then a table of 256 columns")
        << Files{{"a.csv", wide}, {"b.csv", manyColumns + "\n"}} << QStringList{"--no-check"} << QByteArray()
        << "out.mdb" << QStringList{"table b has 256 columns"};
    // The same long row without --no-check: the missing PaiX is reported in place of the row's
    // length.
    QTest::newRow("row longer than a page in a database without PaiX")
        << Files{{"a.csv", wide}} << QStringList() << QByteArray() << "out.mdb"
        << QStringList{"'PaiX'", "nothing written"};
    // Access keeps its catalog in a table called MSysObjects, and names are compared without case,
    // so this file would add a second table of that name.
    QTest::newRow("a table named like the catalog")
        << Files{{"msysobjects.csv", "Name\nx\n"}} << QStringList{"--no-check"} << QByteArray() << "out.mdb"
        << QStringList{"msysobjects", "twice"};
    QTest::newRow("text the code page lacks")
        << Files{{"t.csv", "Name\n水果\n"}} << QStringList{"--jet3", "--codepage", "1252"} << QByteArray()
        << "out.mdb" << QStringList{"code page", "windows-1252"};
}

void MkdbTest::refuses()
{
    QFETCH(Files, input);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, settings);
    QFETCH(QString, output);
    QFETCH(QStringList, mentions);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("in")));
    QVERIFY(writeFiles(dir.filePath(QStringLiteral("in")), input));
    if (!settings.isNull()) {
        QVERIFY(writeFiles(dir.path(), {{"platewise.ini", settings}}));
        options << QStringLiteral("--settings") << dir.filePath(QStringLiteral("platewise.ini"));
    }
    // The rows without a password of their own refuse something else than a missing password.
    if (settings.isNull() && !options.contains(QLatin1String("--password")))
        options << QStringLiteral("--no-password");
    const QDir before(dir.filePath(QStringLiteral("in")));
    // Taken before the run, to compare with the folder afterwards.
    const QStringList inputBefore = before.entryList(QDir::Files);
    const Run run = runMkdb(options + QStringList{dir.filePath(QStringLiteral("in")), dir.filePath(output)});
    QCOMPARE(run.exitCode, 1);
    for (const QString& mention : mentions)
        QVERIFY2(run.standardError.contains(mention), qPrintable(run.standardError));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out.mdb"))));
    // Catches files added to or removed from the input folder, such as a temporary one left beside
    // in/t.csv when that is the output path. The loop below then compares the bytes of each input
    // file.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("in"))).entryList(QDir::Files), inputBefore);
    for (const auto& [name, content] : input) {
        QFile file(dir.filePath(QStringLiteral("in/") + name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

void MkdbTest::checksFoodTable_data()
{
    QTest::addColumn<Files>("input");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("mentions"); // on standard error; none: it stays empty

    const QByteArray paiX("ZhongL,YinY\n谷类,热能\n");
    QTest::newRow("every column the program reads, no BieM")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv()}} << QStringList() << 0 << QStringList();
    QTest::newRow("other names in a text BieM")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv({}, {"BieM:text"})}} << QStringList() << 0
        << QStringList();
    QTest::newRow("other names in a memo BieM, in any case")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv({}, {"biem:memo"})}} << QStringList() << 0
        << QStringList();
    QTest::newRow("BieM holds numbers")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv({}, {"BieM:long"})}} << QStringList() << 1
        << QStringList{"error", "'谷类'", "'BieM'", "integer"};
    QTest::newRow("other spellings, memo name, long and double nutrients, names in any case")
        << Files{{"PaiX.csv", "zhongl,YINY:memo\n谷类,热能\n"},
                 {"谷类.csv",
                  foodCsv(
                      {{"Name", ""}, {"XuiF", ""}, {"QiangWS", ""}, {"DanBZ", "long"}, {"RiNeng", "double"}},
                      {"name:memo", "ShuiF:single", "WeiSS:integer"})}}
        << QStringList() << 0 << QStringList();
    QTest::newRow("missing nutrient columns are only a warning")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv({{"XuiF", ""}, {"Xi", ""}, {"SheB", ""}})}}
        << QStringList() << 0 << QStringList{"warning", "'谷类'", "XuiF/ShuiF", "Xi", "SheB", "empty"};
    QTest::newRow("no PaiX") << Files{{"谷类.csv", foodCsv()}} << QStringList() << 1
                             << QStringList{"error", "'PaiX'"};
    QTest::newRow("PaiX without YinY") << Files{{"PaiX.csv", "ZhongL\n谷类\n"}, {"谷类.csv", foodCsv()}}
                                       << QStringList() << 1 << QStringList{"error", "'PaiX'", "'YinY'"};
    QTest::newRow("ZhongL holds numbers")
        << Files{{"PaiX.csv", "ZhongL:long,YinY\n1,热能\n"}, {"谷类.csv", foodCsv()}} << QStringList() << 1
        << QStringList{"error", "'PaiX'", "'ZhongL'", "integer"};
    QTest::newRow("YinY holds yes/no values")
        << Files{{"PaiX.csv", "ZhongL,YinY:boolean\n谷类,no\n"}, {"谷类.csv", foodCsv()}} << QStringList()
        << 1 << QStringList{"error", "'PaiX'", "'YinY'", "boolean"};
    QTest::newRow("a listed table is missing")
        << Files{{"PaiX.csv", "ZhongL,YinY\n谷类,热能\n肉类,\n"}, {"谷类.csv", foodCsv()}} << QStringList()
        << 1 << QStringList{"error", "'肉类'", "PaiX.ZhongL"};
    QTest::newRow("a PaiX row without a table")
        << Files{{"PaiX.csv", "ZhongL,YinY\n谷类,\n,热能\n"}, {"谷类.csv", foodCsv()}} << QStringList() << 1
        << QStringList{"error", "'ZhongL'", "row 2"};
    QTest::newRow("Name is a long column")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv({{"Name", "long"}})}} << QStringList() << 1
        << QStringList{"error", "'谷类'", "'Name'", "integer"};
    QTest::newRow("Name is a long column of an empty table")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv({{"Name", "long"}}).split('\n').first() + "\n"}}
        << QStringList() << 1 << QStringList{"error", "'谷类'", "'Name'", "integer"};
    QTest::newRow("a food table without Name")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv({{"Name", ""}})}} << QStringList() << 1
        << QStringList{"error", "'谷类'", "'Name'"};
    QTest::newRow("a nutrient as text")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv({{"DanBZ", "text"}})}} << QStringList() << 1
        << QStringList{"error", "'谷类'", "'DanBZ'", "text"};
    QTest::newRow("a nutrient as yes/no")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv({{"WeiE", "boolean"}})}} << QStringList() << 1
        << QStringList{"error", "'WeiE'", "boolean"};
    QTest::newRow("the second spelling as text")
        << Files{{"PaiX.csv", paiX}, {"谷类.csv", foodCsv({}, {"ShuiF:memo"})}} << QStringList() << 1
        << QStringList{"error", "'ShuiF'", "text"};
    // The values are checked as the rows are written, and read back by platewise-query alike.
    const QByteArray grams("Name,XuiF:single,DanBZ:single,ZhiF:single,TangL:single,SheB:long\n");
    QTest::newRow("values no food table can hold")
        << Files{{"PaiX.csv", "ZhongL,YinY\n谷类,维生素C\n谷类,热能\n"},
                 {"谷类.csv", grams + "米,12,8,-9.77,70,100\n,10,10,10,10,50\n面,90,10,10,10,120\n"}}
        << QStringList() << 1
        << QStringList{"'维生素C' for the ranking",
                       "row 2 names the category '谷类' again",
                       "row 1 (米), column 'ZhiF': -9.77;",
                       "row 2: the food has no name",
                       "row 3 (面): XuiF/ShuiF, DanBZ, ZhiF and TangL add up to 120 g",
                       "row 3 (面), column 'SheB': an edible portion of 120 %"};
    QTest::newRow("one fault in many rows: three listed, the rest counted")
        << Files{{"PaiX.csv", paiX},
                 {"谷类.csv", grams + "a,1,1,-1,1,1\nb,1,1,-2,1,1\nc,1,1,-3,1,1\nd,1,1,-4,1,1\n"
                                      "e,1,1,-5,1,1\n"}}
        << QStringList() << 1
        << QStringList{"row 3 (c), column 'ZhiF': -3;",
                       "table '谷类', column 'ZhiF': 2 more rows with negative amounts"};
    // The further nutrients: fat 32.2514 g with fatty acids of 34.3144 g, carbohydrate 13.1104 g with
    // 17.909 g of sugar, both within the 5 g the check allows (a beef rib and a pudding of the sample).
    const QByteArray parts("Name,ZhiF:single,BaoHZF:single,FanSZF:single,DanBBH:single,DuoBBH:single,"
                           "TangL:single,ZongT:single,WeiC:single\n");
    QTest::newRow("further nutrients within the fat and the carbohydrate")
        << Files{{"PaiX.csv", paiX},
                 {"谷类.csv", parts + "牛肋条,32.2514,15.1,1200,16.5,1.5144,0,,\n"
                                      "布丁,3,,,,,13.1104,17.909,0.5\n"}}
        << QStringList() << 0 << QStringList{"warning", "lacks the nutrient columns", "XuiF/ShuiF"};
    QTest::newRow("further nutrients past the fat or the carbohydrate, or negative")
        << Files{{"PaiX.csv", paiX},
                 {"谷类.csv", parts + "糖水,0,,,,,13,18.01,\n"
                                      "肥肉,20,10,1000,12000,2100,0,,\n"
                                      "橙,0.1,,,,,10,8,-53\n"}}
        << QStringList() << 1
        << QStringList{
               "row 1 (糖水), column 'TangL': its part ZongT holds 18.01 g in 100 g of food, more than "
               "its own 13 g and the 5 g measurements allow",
               "row 2 (肥肉), column 'ZhiF': its parts BaoHZF, FanSZF, DanBBH and DuoBBH add up to "
               "25.1 g in 100 g of food, more than its own 20 g",
               "row 3 (橙), column 'WeiC': -53; an amount in food cannot be negative"};
    QTest::newRow("--no-check writes any tables")
        << Files{{"t.csv", "Name:long\n1\n"}} << QStringList{"--no-check"} << 0 << QStringList();
}

void MkdbTest::checksFoodTable()
{
    QFETCH(Files, input);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, mentions);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("in")));
    QVERIFY(writeFiles(in, input));
    const QString path = dir.filePath(QStringLiteral("mcm.mdb"));
    // Given in each run, so that the tool does not refuse for want of a password; platewise-query
    // opens the unchecked file with the same one below.
    options << QStringLiteral("--password") << QStringLiteral("pw");

    const Run run = runMkdb(options + QStringList{in, path});
    QCOMPARE(run.exitCode, exitCode);
    // A file exists exactly when the run succeeded: warnings do not prevent it, errors do.
    QCOMPARE(QFileInfo::exists(path), exitCode == 0);
    // A row without mentions asks for silence, so an unexpected warning fails it even when the
    // exit code is 0.
    if (mentions.isEmpty())
        QVERIFY2(run.standardError.isEmpty(), qPrintable(run.standardError));
    for (const QString& mention : mentions)
        QVERIFY2(run.standardError.contains(mention), qPrintable(run.standardError));
    // A run with mere warnings must not speak of an error, and a refused one must tell the user
    // how to write the file anyway.
    if (exitCode == 0)
        QVERIFY2(!run.standardError.contains(QLatin1String("error")), qPrintable(run.standardError));
    else
        QVERIFY2(run.standardError.contains(QLatin1String("--no-check")), qPrintable(run.standardError));
    if (options.contains(QLatin1String("--no-check")))
        return;

    // platewise-query --check finds the same in the written file, read as the program reads it.
    const QString written = dir.filePath(QStringLiteral("unchecked.mdb"));
    // Writes the same input a second time with the check off, because the first run leaves no file
    // behind when it finds errors.
    const Run unchecked = runMkdb(options + QStringList{QStringLiteral("--no-check"), in, written});
    QVERIFY2(unchecked.exitCode == 0, qPrintable(unchecked.standardError));
    QProcess query;
    query.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-query"),
                {QStringLiteral("--password"), QStringLiteral("pw"), QStringLiteral("--check"), written});
    QVERIFY(query.waitForFinished(30000));
    QCOMPARE(query.exitCode(), exitCode);
    // Both tools must give the same findings in the same order; just the program name in front may
    // differ.
    QStringList expected = messages(run.standardError, QStringLiteral("platewise-mkdb"));
    if (exitCode != 0)
        expected.removeLast(); // mkdb's closing line: nothing written
    QCOMPARE(messages(QString::fromUtf8(query.readAllStandardError()), QStringLiteral("platewise-query")),
             expected);
    const QString out = QString::fromUtf8(query.readAllStandardOutput());
    QCOMPARE(out.contains(QLatin1String("a food table the program can use")), exitCode == 0);
}

void MkdbTest::writesOtherNames()
{
    // A food table with its other names in BieM: a list, a null and the empty text.
    const QList<QByteArray> lines = foodCsv().split('\n');
    // 米饭 stands in the Name column alone, as the one text column, so the replacement changes
    // nothing but the food's name.
    const QByteArray values = QByteArray(lines[1]).replace("米饭", "北蕉");
    // BieM goes in front, so that its value is the first field of each exported record.
    QByteArray foods = "BieM:text," + lines[0] + '\n';
    // The list needs quotes for its comma. The unquoted empty field becomes null and the quoted
    // one the empty text.
    for (const QByteArray& names : {QByteArray("\"香蕉,芎蕉、弓蕉\""), QByteArray(), QByteArray("\"\"")})
        foods += names + ',' + values + '\n';
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("in")));
    QVERIFY(writeFiles(in, {{"PaiX.csv", "ZhongL,YinY\n水果类,热能\n"}, {"水果类.csv", foods}}));
    const QString path = dir.filePath(QStringLiteral("mcm.mdb"));
    const Run run = runMkdb({QStringLiteral("--password"), QStringLiteral("pw"), in, path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.standardError.isEmpty(), qPrintable(run.standardError));

    QList<mkdb::CsvRecord> records;
    const QString error = readback::mdbExport(path, QStringLiteral("水果类"), false, &records);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The header line and three foods.
    QCOMPARE(records.size(), 4);
    QCOMPARE(records[0].fields[0].bytes, QByteArray("BieM"));
    QCOMPARE(records[1].fields[0].bytes, QByteArray("香蕉,芎蕉、弓蕉"));
    // The export shows null and the empty text alike, as no bytes. Telling them apart is left to
    // the program's own reader below.
    QCOMPARE(records[2].fields[0].bytes, QByteArray());
    QCOMPARE(records[3].fields[0].bytes, QByteArray());

    // The program reads the column as text.
    Database database;
    QVERIFY2(database.open(path, QStringLiteral("admin"), QStringLiteral("pw")),
             qPrintable(database.lastError()));
    const std::shared_ptr<const Table> table = database.snapshot()->table(QStringLiteral("水果类"));
    QVERIFY(table);
    QCOMPARE(table->columnType(table->columnIndex(QStringLiteral("BieM"))), Value::Type::Text);
    RecordSet rows = database.query(QStringLiteral("select Name, BieM from 水果类"));
    QCOMPARE(rows.rowCount(), 3);
    QCOMPARE(rows.field(QStringLiteral("Name")).toText(), QStringLiteral("北蕉"));
    QCOMPARE(rows.field(QStringLiteral("BieM")).toText(), QStringLiteral("香蕉,芎蕉、弓蕉"));
    rows.moveNext();
    // The second row must be null, while the third must be a value of type Text that happens to be
    // empty. Comparing toText alone would not show whether the difference survived the file.
    QVERIFY(rows.field(QStringLiteral("BieM")).isNull());
    rows.moveNext();
    QCOMPARE(rows.field(QStringLiteral("BieM")).type(), Value::Type::Text);
    QCOMPARE(rows.field(QStringLiteral("BieM")).toText(), QString());
}

void MkdbTest::staysWithinMemoryLimit_data()
{
    QTest::addColumn<bool>("jet3");
    QTest::newRow("jet4") << false;
    QTest::newRow("jet3") << true;
}

void MkdbTest::staysWithinMemoryLimit()
{
#ifdef PLATEWISE_ADDRESS_SANITIZER
    QSKIP("the sanitizer runtime reserves more address space than the limit allows");
#endif
    QFETCH(bool, jet3);
    // About 20 MB of CSV: reading it whole into memory before writing takes more than 256 MiB.
    const int rows = 200000;
    // Given to the child as both the soft and the hard limit of its address space, so the tool
    // cannot raise it again.
    const rlim_t limit = 256 * 1024 * 1024;
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("in")));
    QVERIFY(writeGeneratedFoods(in, rows));
    const QString path = dir.filePath(QStringLiteral("mcm.mdb"));
    QStringList arguments{QStringLiteral("--password"), QStringLiteral("pw"), in, path};
    if (jet3)
        arguments.prepend(QStringLiteral("--jet3"));

    // The modifier runs in the child between fork and exec, and the limit carries over into the
    // tool. The test's own process stays unlimited, which it needs to hold all the exported
    // records below.
    const Run run = runMkdb(arguments, {}, [limit](QProcess& process) {
        process.setChildProcessModifier([limit] {
            const rlimit addressSpace{limit, limit};
            if (::setrlimit(RLIMIT_AS, &addressSpace) != 0)
                ::_exit(120);
        });
    });
    QVERIFY2(run.exitCode == 0,
             qPrintable(QStringLiteral("exit code %1: %2").arg(run.exitCode).arg(run.standardError)));

    QList<mkdb::CsvRecord> records;
    const QString error = readback::mdbExport(path, QStringLiteral("谷类"), jet3, &records);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // All rows plus the header line.
    QCOMPARE(records.size(), rows + 1);
    // Rows 0 and 500 have the long memos and row 1 a short one; 100,001 and 199,999 lie in the
    // middle and at the very end, where a fault in writing piece by piece would show.
    for (int i : {0, 1, 500, rows / 2 + 1, rows - 1}) {
        // Shifted by one because record 0 holds the column names.
        const QList<mkdb::CsvField>& fields = records[i + 1].fields;
        QCOMPARE(fields.size(), 5);
        QCOMPARE(QString::fromUtf8(fields[0].bytes), generatedName(i));
        QCOMPARE(fields[3].bytes.toLongLong(), qint64(i) * 3 - 7);
        QCOMPARE(QString::fromUtf8(fields[4].bytes), generatedNote(i));
    }
}

void MkdbTest::showsProgressOnTerminal_data()
{
    QTest::addColumn<Files>("input");
    // Compared as a beginning, so a row can leave out a percentage that depends on how far the
    // input was read.
    QTest::addColumn<QString>("last");  // the line as it stands when the import ends
    QTest::addColumn<QString>("error"); // what follows on a line of its own; empty: nothing
    QTest::newRow("two tables") << Files{{"a.csv", "x:long\n1\n2\n3\n"},
                                         {"乙.csv", "Name,n:long\nx,1\ny,2\n"}}
                                << "writing 乙: 2 rows, 100% of the input read" << QString();
    QTest::newRow("an error ends the line first")
        << Files{{"a.csv", "x:long\n1\n2\n3\n"}, {"乙.csv", "Name,n:long\nx,1\ny,zwei\n"}}
        << "writing 乙: 1 rows,"
        << "platewise-mkdb: 乙.csv:3: column 2 (n): \"zwei\" is not a whole number";
}

void MkdbTest::showsProgressOnTerminal()
{
    QFETCH(Files, input);
    QFETCH(QString, last);
    QFETCH(QString, error);
    Terminal terminal;
    if (terminal.path().isEmpty())
        QSKIP("no pseudo-terminal available");
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("in")));
    QVERIFY(writeFiles(in, input));
    const QString path = dir.filePath(QStringLiteral("out.mdb"));

    const QStringList arguments{QStringLiteral("--no-check"), QStringLiteral("--no-password"), in, path};
    // Standard error goes to the terminal, so run.standardError stays empty and the messages are
    // read from the terminal instead. That happens after the child has ended, so its output has to
    // fit the terminal's buffer.
    const Run run = runMkdb(
        arguments, {}, [&terminal](QProcess& process) { process.setStandardErrorFile(terminal.path()); });
    QCOMPARE(run.exitCode, error.isEmpty() ? 0 : 1);
    QCOMPARE(QFileInfo::exists(path), error.isEmpty());
    // Each state is drawn over the one before: what shows is the text after the last carriage return.
    const QString shown = QString::fromUtf8(terminal.readAll()).remove(QStringLiteral("\033[K"));
    // Splits at the ends of finished lines. A carriage return without a line feed remains inside
    // its line, as that is how one state is drawn over another.
    QStringList lines = shown.split(QStringLiteral("\r\n"));
    // What follows the last line end must be empty; text here would mean that the progress line
    // was left open and a shell prompt would land behind it.
    QCOMPARE(lines.takeLast(), QString()); // every line ended
    QCOMPARE(lines.size(), error.isEmpty() ? 1 : 2);
    // Takes the part after the last carriage return: "writing a\rwriting b" gives "writing b", the
    // state a user would see.
    const QString progress = lines.first().section(QLatin1Char('\r'), -1);
    QVERIFY2(progress.startsWith(last), qPrintable(lines.first()));
    if (!error.isEmpty())
        QCOMPARE(lines.last(), error);
}

// Creates a QCoreApplication but no GUI, so the tests run without a display; the paths of the
// tools are looked up through that object.
QTEST_GUILESS_MAIN(MkdbTest)
#include "MkdbTest.moc"

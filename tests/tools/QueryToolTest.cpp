// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// platewise-query run as a process on a file made by our writer, and --check on damaged copies of the
// bundled sample.

#include "jet/writer/JetWriter.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>

namespace {

using Damage = std::function<QByteArray(QByteArray)>;

// The sample is a Jet4 file: 4 KiB pages; a table definition (page type 2) keeps its row count at 16,
// a data page (type 1) its owner's definition page at 4 and its row count at 12.
constexpr qsizetype pageSize = 4096;

quint32 u32At(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

// The page of the one table definition whose row count is `rows`; -1 when not exactly one.
qsizetype definitionWithRows(const QByteArray& bytes, quint32 rows)
{
    qsizetype found = -1;
    for (qsizetype page = 1; page < bytes.size() / pageSize; ++page) {
        if (bytes[page * pageSize] == 2 && u32At(bytes, page * pageSize + 16) == rows) {
            if (found >= 0)
                return -1;
            found = page;
        }
    }
    return found;
}

// The first data page owned by the table whose definition is on page `definition`.
qsizetype firstDataPage(const QByteArray& bytes, qsizetype definition)
{
    for (qsizetype page = 1; page < bytes.size() / pageSize; ++page) {
        if (bytes[page * pageSize] == 1 && u32At(bytes, page * pageSize + 4) == quint32(definition))
            return page;
    }
    return -1;
}

// Where the one stored copy of a Single value lies; -1 when not exactly one.
qsizetype singleAt(const QByteArray& bytes, float value)
{
    const QByteArray needle(reinterpret_cast<const char*>(&value), sizeof value);
    const qsizetype at = bytes.indexOf(needle);
    return at >= 0 && bytes.indexOf(needle, at + 1) < 0 ? at : -1;
}

// 鱼贝类 holds 331 foods in the sample; 调合植物油 in 油脂类 100.3005 g of fat.
constexpr quint32 seafoodRows = 331;
constexpr float oilFat = 100.3005f;

} // namespace

Q_DECLARE_METATYPE(Damage)

class QueryToolTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runs_data();
    void runs();
    void codePage_data();
    void codePage();
    void checkFindsDamage_data();
    void checkFindsDamage();

private:
    QTemporaryDir m_dir;
    QString m_file;
    QString m_otherFile; // a table, but no food table
    QString m_settings;
    QString m_badSettings; // the password, and a [search] value no setting takes
};

void QueryToolTest::initTestCase()
{
    using jet::Cell;
    jet::Database db;
    db.format = jet::Format::Jet4;
    db.password = QStringLiteral("QQ:731904825");
    jet::Table foods{QStringLiteral("谷类"),
                     {{QStringLiteral("Name"), jet::ColumnType::Text},
                      {QStringLiteral("RiNeng"), jet::ColumnType::Single},
                      {QStringLiteral("Note"), jet::ColumnType::Memo}},
                     {}};
    foods.rows.append({Cell(QStringLiteral("小麦粉")), Cell(52.1), Cell(QStringLiteral("a\tb\nc\\d"))});
    foods.rows.append({Cell(QStringLiteral("Chef's")), Cell(), Cell(QString())});
    db.tables.append(foods);
    db.tables.append(
        {QStringLiteral("PaiX"),
         {{QStringLiteral("ZhongL"), jet::ColumnType::Text}, {QStringLiteral("YinY"), jet::ColumnType::Text}},
         {{Cell(QStringLiteral("谷类")), Cell(QStringLiteral("热能"))}}});
    m_file = m_dir.filePath(QStringLiteral("mcm.mdb"));
    QString error;
    QVERIFY2(jet::writeDatabase(db, m_file, &error), qPrintable(error));
    db.tables = {
        {QStringLiteral("t"), {{QStringLiteral("Name"), jet::ColumnType::Long}}, {{Cell(qint64(1))}}}};
    m_otherFile = m_dir.filePath(QStringLiteral("other.mdb"));
    QVERIFY2(jet::writeDatabase(db, m_otherFile, &error), qPrintable(error));
    m_settings = m_dir.filePath(QStringLiteral("platewise.ini"));
    QFile settings(m_settings);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[database]\npassword = QQ:731904825\n");
    m_badSettings = m_dir.filePath(QStringLiteral("bad.ini"));
    QFile bad(m_badSettings);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("[database]\npassword = QQ:731904825\n[search]\npinyin = flase\n");
}

void QueryToolTest::runs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environmentPassword");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errorMentions");

    const QString pw = QStringLiteral("QQ:731904825");
    QTest::newRow("all rows, escapes, null as empty field")
        << QStringList({"--password", pw, "FILE", "select * from 谷类"}) << QString() << 0
        << "Name\tRiNeng\tNote\n小麦粉\t52.1\ta\\tb\\nc\\\\d\nChef's\t\t\n"
        << QString();
    QTest::newRow("where with a doubled quote")
        << QStringList({"--password", pw, "FILE", "select * from 谷类 where name='chef''s'"}) << QString()
        << 0 << "Name\tRiNeng\tNote\nChef's\t\t\n"
        << QString();
    QTest::newRow("password from the environment")
        << QStringList({"FILE", "select * from 谷类 where name='x'"}) << pw << 0 << "Name\tRiNeng\tNote\n"
        << QString();
    QTest::newRow("option beats the environment")
        << QStringList({"--password", pw, "FILE", "select * from 谷类 where name='x'"}) << "wrong" << 0
        << "Name\tRiNeng\tNote\n"
        << QString();
    QTest::newRow("no password") << QStringList({"FILE", "select * from 谷类"}) << QString() << 1 << ""
                                 << "password";
    QTest::newRow("wrong user") << QStringList(
                                       {"--user", "guest", "--password", pw, "FILE", "select * from 谷类"})
                                << QString() << 1 << ""
                                << "user";
    QTest::newRow("unknown table") << QStringList({"--password", pw, "FILE", "select * from 肉类"})
                                   << QString() << 1 << ""
                                   << "肉类";
    QTest::newRow("syntax error") << QStringList({"--password", pw, "FILE", "delete from 谷类"}) << QString()
                                  << 1 << ""
                                  << "syntax";
    QTest::newRow("column list in its own order, names in any case")
        << QStringList({"--password", pw, "FILE", "select note, Name from 谷类"}) << QString() << 0
        << "Note\tName\na\\tb\\nc\\\\d\t小麦粉\n\tChef's\n"
        << QString();
    QTest::newRow("column list with where and order by columns it leaves out")
        << QStringList({"--password", pw, "FILE",
                        "select [Name] from 谷类 where Note like '%' order by RiNeng desc;"})
        << QString() << 0 << "Name\n小麦粉\nChef's\n"
        << QString();
    QTest::newRow("a column twice") << QStringList({"--null", "-", "--password", pw, "FILE",
                                                    "select RiNeng, name, RiNeng from 谷类"})
                                    << QString() << 0
                                    << "RiNeng\tName\tRiNeng\n52.1\t小麦粉\t52.1\n-\tChef's\t-\n"
                                    << QString();
    QTest::newRow("unknown column in the list")
        << QStringList({"--password", pw, "FILE", "select Name, Fat from 谷类"}) << QString() << 1 << ""
        << "'Fat'";
    QTest::newRow("column list ending in a comma")
        << QStringList({"--password", pw, "FILE", "select Name, from 谷类"}) << QString() << 1 << ""
        << "column name";
    QTest::newRow("--check: a food table, missing nutrients are warnings")
        << QStringList({"--check", "--password", pw, "FILE"}) << QString() << 0
        << "FILE: a food table the program can use\n"
           "FILE: no digest (table ZhaiY): not made by platewise-mkdb, its tables cannot be told from what "
           "was written\n"
        << "warning: table '谷类' lacks the nutrient columns WeiE";
    QTest::newRow("--check: not a food table")
        << QStringList({"--check", "--password", pw, "OTHER"}) << QString() << 1 << ""
        << "error: no table 'PaiX'";
    QTest::newRow("--check with a statement")
        << QStringList({"--check", "--password", pw, "FILE", "select * from 谷类"}) << QString() << 2 << ""
        << "--check";
    QTest::newRow("--check needs the password") << QStringList({"--check", "FILE"}) << QString() << 1 << ""
                                                << "password";
    QTest::newRow("trailing semicolon")
        << QStringList({"--password", pw, "FILE", "select * from 谷类 where name='x' ; "}) << QString() << 0
        << "Name\tRiNeng\tNote\n"
        << QString();
    QTest::newRow("semicolon inside a text is part of it")
        << QStringList({"--password", pw, "FILE", "select * from 谷类 where name='x;'"}) << QString() << 0
        << "Name\tRiNeng\tNote\n"
        << QString();
    QTest::newRow("--null tells null from the empty text")
        << QStringList(
               {"--null", "NULL", "--password", pw, "FILE", "select * from 谷类 where name='chef''s'"})
        << QString() << 0 << "Name\tRiNeng\tNote\nChef's\tNULL\t\n"
        << QString();
    QTest::newRow("password from a settings file")
        << QStringList({"--settings", "SETTINGS", "FILE", "select * from 谷类 where name='x'"}) << QString()
        << 0 << "Name\tRiNeng\tNote\n"
        << QString();
    QTest::newRow("environment over the settings file")
        << QStringList({"--settings", "SETTINGS", "FILE", "select * from 谷类 where name='x'"}) << "wrong"
        << 1 << ""
        << "password";
    QTest::newRow("unknown code page")
        << QStringList({"--codepage", "cp-nonsense", "--password", pw, "FILE", "select * from 谷类"})
        << QString() << 1 << ""
        << "cp-nonsense";
    QTest::newRow("missing statement") << QStringList({"FILE"}) << QString() << 2 << ""
                                       << "STATEMENT";
    QTest::newRow("--search: a value no setting takes is a warning, and the default holds")
        << QStringList({"--settings", "BADSETTINGS", "--search", "xiaomaifen", "FILE"}) << QString() << 0
        << "谷类\t小麦粉\t\n"
        << "bad.ini:4: [search] pinyin=flase is none of true, false, yes, no, on, off, 1, 0; using true";
    QTest::newRow("--settings file missing")
        << QStringList({"--settings", "/nonexistent/platewise.ini", "FILE", "select * from 谷类"})
        << QString() << 2 << ""
        << "the settings file /nonexistent/platewise.ini does not exist";
    QTest::newRow("missing file") << QStringList({"/nonexistent/x.mdb", "select * from a"}) << QString() << 1
                                  << ""
                                  << "does not exist";
}

void QueryToolTest::runs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environmentPassword);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errorMentions);

    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), m_file);
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^SETTINGS$")), m_settings);
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^BADSETTINGS$")), m_badSettings);
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^OTHER$")), m_otherFile);
    output.replace(QRegularExpression(QStringLiteral("^FILE:"), QRegularExpression::MultilineOption),
                   m_file + QLatin1Char(':'));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PLATEWISE_DB_USER"));
    environment.remove(QStringLiteral("PLATEWISE_DB_PASSWORD"));
    environment.remove(QStringLiteral("PLATEWISE_DB_CODEPAGE"));
    if (!environmentPassword.isEmpty())
        environment.insert(QStringLiteral("PLATEWISE_DB_PASSWORD"), environmentPassword);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-query"), arguments);
    QVERIFY(process.waitForFinished(30000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    QCOMPARE(out, output);
    if (errorMentions.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    else
        QVERIFY2(err.contains(errorMentions), qPrintable(err));
    // Credentials never appear on either stream.
    QVERIFY(!err.contains(QLatin1String("731904825")));
}

void QueryToolTest::codePage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("environment"); // PLATEWISE_DB_CODEPAGE, unset when null
    QTest::addColumn<QByteArray>("settings"); // given as --settings when not null
    QTest::addColumn<QString>("symbol");      // the pound sign byte A3 of an Access 97 file, decoded

    QTest::newRow("default is GBK: a lone lead byte")
        << QStringList() << QString() << QByteArray() << "\uFFFD";
    QTest::newRow("--codepage 1252") << QStringList{"--codepage", "1252"} << QString() << QByteArray() << "£";
    QTest::newRow("--codepage by name")
        << QStringList{"--codepage", "windows-1252"} << QString() << QByteArray() << "£";
    QTest::newRow("environment") << QStringList() << "1252" << QByteArray() << "£";
    QTest::newRow("settings file") << QStringList() << QString()
                                   << QByteArray("[database]\ncodepage = 1252\n") << "£";
    QTest::newRow("option over environment")
        << QStringList{"--codepage", "1252"} << "936" << QByteArray() << "£";
    QTest::newRow("environment over settings file")
        << QStringList() << "936" << QByteArray("[database]\ncodepage=1252\n") << "\uFFFD";
}

void QueryToolTest::codePage()
{
    QFETCH(QStringList, options);
    QFETCH(QString, environment);
    QFETCH(QByteArray, settings);
    QFETCH(QString, symbol);
    QTemporaryDir dir;
    if (!settings.isNull()) {
        QFile file(dir.filePath(QStringLiteral("platewise.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
        options << QStringLiteral("--settings") << file.fileName();
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PLATEWISE_DB_CODEPAGE"));
    if (!environment.isNull())
        env.insert(QStringLiteral("PLATEWISE_DB_CODEPAGE"), environment);
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-query"),
                  options + QStringList{QStringLiteral(PLATEWISE_ACCESS_DIR "/jackcess_test2V1997.mdb"),
                                        QStringLiteral("select * from MSP_PROJECTS;")});
    QVERIFY(process.waitForFinished(30000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    QVERIFY(lines.size() >= 2);
    const qsizetype column =
        lines[0].split(QLatin1Char('\t')).indexOf(QStringLiteral("PROJ_OPT_CURRENCY_SYMBOL"));
    QVERIFY(column >= 0);
    QCOMPARE(lines[1].split(QLatin1Char('\t')).value(column), symbol);
}

void QueryToolTest::checkFindsDamage_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("mentions"); // on standard error; empty: anything

    QTest::newRow("the sample as built") << Damage([](QByteArray bytes) { return bytes; }) << 0 << QString();
    for (const quint32 seed : {1, 2, 3, 4, 5}) {
        QTest::addRow("200 bytes flipped after the first 8 KiB, seed %u", seed)
            << Damage([seed](QByteArray bytes) {
                   QRandomGenerator random(seed);
                   for (int i = 0; i < 200; ++i) {
                       const qsizetype at = 8192 + random.bounded(qint64(bytes.size() - 8192));
                       bytes[at] = char(~bytes[at]);
                   }
                   return bytes;
               })
            << 1 << QString();
    }
    QTest::newRow("a data page of 鱼贝类 says it holds one row") << Damage([](QByteArray bytes) {
        const qsizetype page = firstDataPage(bytes, definitionWithRows(bytes, seafoodRows));
        if (page > 0) {
            bytes[page * pageSize + 12] = 1;
            bytes[page * pageSize + 13] = 0;
        }
        return page > 0 ? bytes : QByteArray();
    }) << 1 << "table '鱼贝类': ";
    QTest::newRow("a data page of 鱼贝类 lost (zeros)") << Damage([](QByteArray bytes) {
        const qsizetype page = firstDataPage(bytes, definitionWithRows(bytes, seafoodRows));
        if (page > 0)
            bytes.replace(page * pageSize, pageSize, QByteArray(pageSize, '\0'));
        return page > 0 ? bytes : QByteArray();
    }) << 1 << "but its definition says 331";
    QTest::newRow("the row count of 鱼贝类 one higher") << Damage([](QByteArray bytes) {
        const qsizetype page = definitionWithRows(bytes, seafoodRows);
        if (page > 0)
            bytes[page * pageSize + 16] = char(bytes[page * pageSize + 16] + 1);
        return page > 0 ? bytes : QByteArray();
    }) << 1 << "table '鱼贝类': 331 rows read, but its definition says 332";
    QTest::newRow("cut off after three quarters")
        << Damage([](QByteArray bytes) { return bytes.left(bytes.size() / pageSize * 3 / 4 * pageSize); })
        << 1 << QString();
    QTest::newRow("the sign bit of a fat value flipped") << Damage([](QByteArray bytes) {
        const qsizetype at = singleAt(bytes, oilFat);
        if (at >= 0)
            bytes[at + 3] = char(bytes[at + 3] ^ 0x80);
        return at >= 0 ? bytes : QByteArray();
    }) << 1 << "(调合植物油), column 'ZhiF': -100.3005; an amount in food cannot be negative";
    // The lowest bit of the exponent's top byte: the value times four.
    QTest::newRow("an exponent bit of a fat value flipped") << Damage([](QByteArray bytes) {
        const qsizetype at = singleAt(bytes, oilFat);
        if (at >= 0)
            bytes[at + 3] = char(bytes[at + 3] ^ 0x01);
        return at >= 0 ? bytes : QByteArray();
    }) << 1 << "(调合植物油), column 'ZhiF': 401.202 g in 100 g of food (at most 105 g)";
}

void QueryToolTest::checkFindsDamage()
{
    // A damaged copy of the bundled sample is refused, or --check reports it; none passes as usable.
    QFETCH(Damage, damage);
    QFETCH(int, exitCode);
    QFETCH(QString, mentions);
    const QString bin = QCoreApplication::applicationDirPath();
    QFile sample(bin + QStringLiteral("/mcm.mdb"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    const QByteArray damaged = damage(sample.readAll());
    QVERIFY2(!damaged.isEmpty(), "the place to damage is not in the sample");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mcm.mdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(damaged), damaged.size());
    file.close();

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PLATEWISE_DB_PASSWORD"));
    process.setProcessEnvironment(environment);
    process.start(bin + QStringLiteral("/platewise-query"),
                  {QStringLiteral("--settings"), bin + QStringLiteral("/platewise.ini"),
                   QStringLiteral("--check"), path});
    QVERIFY(process.waitForFinished(60000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), exitCode);
    QCOMPARE(out.contains(QLatin1String("a food table the program can use")), exitCode == 0);
    if (exitCode != 0)
        QVERIFY2(!err.isEmpty(), "refused without a reason");
    QVERIFY2(err.contains(mentions), qPrintable(err));
    if (exitCode == 0)
        QVERIFY2(!err.contains(QLatin1String("error")), qPrintable(err));
}

QTEST_GUILESS_MAIN(QueryToolTest)
#include "QueryToolTest.moc"

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The loading helper's isolation: the installed helper runs in its sandbox, a forbidden system call
// kills it and the open fails, its memory limit ends a runaway parse, the helpers read the very file
// whose header was checked however its path changes meanwhile, and the program serves the tables it
// loaded whatever happens to the file afterwards, without reading it again.

#include "jet/format/ReadOnlyFile.h"
#include "jet/load/LoaderProcess.h"
#include "jet/loader/Sanitizers.h"
#include "sql/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <unistd.h>

namespace {

QString accessFile(const QString& name)
{
    return QStringLiteral(PLATEWISE_ACCESS_DIR "/") + name;
}

QString helper(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

// Starts a helper as the program does: on the file open on a descriptor it inherits.
void startHelper(QProcess& process, const QString& name, const jet::ReadOnlyFile& file)
{
    process.setProgram(helper(name));
    process.setArguments(jet::LoaderProcess::passDescriptor(process, file.descriptor()));
    process.start();
}

// The field "status" line of /proc/<pid>/status, e.g. "Seccomp" -> "2"; empty once the process is gone.
QString processStatus(qint64 pid, const QString& field)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return QString();
}

// Every table's rows as text, in a fixed order: what a user of the open database can see.
QStringList contents(Database& db)
{
    QStringList rows;
    for (const QString& table : {QStringLiteral("Table1"), QStringLiteral("Table2")}) {
        RecordSet records = db.query(QStringLiteral("select * from %1").arg(table));
        for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
            QStringList values;
            for (const QString& column : records.columnNames())
                values << records.field(column).toText();
            rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// Descriptors of this process that name the given file.
int descriptorsOn(const QString& path)
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target == path || target == path + QStringLiteral(" (deleted)"))
            ++count;
    }
    return count;
}

} // namespace

using Change = std::function<void(const QString&)>;
Q_DECLARE_METATYPE(Change)

class LoaderIsolationTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void installedHelperIsSandboxed();
    void forbiddenCallKillsHelper();
    void runawayParseEndsAtMemoryLimit();
    void fileReplacedAfterHeaderCheck_data();
    void fileReplacedAfterHeaderCheck();
    void fileChangedAfterOpen_data();
    void fileChangedAfterOpen();
};

void LoaderIsolationTest::init()
{
#ifdef PLATEWISE_ADDRESS_SANITIZER
    const QByteArray test = QTest::currentTestFunction();
    if (test != "fileChangedAfterOpen" && test != "fileReplacedAfterHeaderCheck")
        QSKIP("the sanitizer build runs the helper without its sandbox and memory limit");
#endif
}

void LoaderIsolationTest::installedHelperIsSandboxed()
{
    // libmdb parses this file for seconds: long enough to look at the helper while it parses.
    const auto file = jet::ReadOnlyFile::open(accessFile(QStringLiteral("hang-kkd-props-jet3.mdb")), nullptr);
    QVERIFY(file);
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    startHelper(process, QStringLiteral("platewise-loader"), *file);
    QVERIFY(process.waitForStarted());
    QString seccomp;
    QString noNewPrivileges;
    for (int i = 0; i < 500 && seccomp != QLatin1String("2"); ++i) {
        QTest::qWait(10);
        seccomp = processStatus(process.processId(), QStringLiteral("Seccomp"));
        noNewPrivileges = processStatus(process.processId(), QStringLiteral("NoNewPrivs"));
    }
    process.kill();
    process.waitForFinished();
    QCOMPARE(seccomp, QStringLiteral("2")); // a filter is on
    QCOMPARE(noNewPrivileges, QStringLiteral("1"));
}

void LoaderIsolationTest::forbiddenCallKillsHelper()
{
    const QString file = accessFile(QStringLiteral("ucanaccess_charsetGBK.mdb"));
    const auto opened = jet::ReadOnlyFile::open(file, nullptr);
    QVERIFY(opened);
    // The test-only build opens a file once its filter is on: the kernel ends it with SIGSYS.
    QProcess process;
    startHelper(process, QStringLiteral("platewise-loader-probe"), *opened);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), SIGSYS);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());

    Database db;
    db.setLoaderPath(helper(QStringLiteral("platewise-loader-probe")));
    QVERIFY(!db.open(file, QStringLiteral("admin"), QString()));
    QVERIFY(!db.isOpen());
    QVERIFY2(db.lastError().contains(QLatin1String("crashed")), qPrintable(db.lastError()));
    QCOMPARE(db.query(QStringLiteral("select * from table1")).rowCount(), 0);

    // The same file through the installed helper, whose filter allows all that loading needs.
    db.setLoaderPath(helper(QStringLiteral("platewise-loader")));
    QVERIFY2(db.open(file, QStringLiteral("admin"), QString()), qPrintable(db.lastError()));
    RecordSet records = db.query(QStringLiteral("select * from table1"));
    QCOMPARE(records.field(QStringLiteral("field1")).toText(), QStringLiteral("GBK编码"));
}

void LoaderIsolationTest::runawayParseEndsAtMemoryLimit()
{
    // libmdb allocates without end on this file. The address-space limit stops it, glib aborts, and
    // the filter lets the abort through rather than killing the helper for it.
    const auto file = jet::ReadOnlyFile::open(accessFile(QStringLiteral("hang-kkd-props-jet3.mdb")), nullptr);
    QVERIFY(file);
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    startHelper(process, QStringLiteral("platewise-loader"), *file);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), SIGABRT);
    QVERIFY2(process.readAllStandardError().contains("Cannot allocate memory"),
             "the helper did not stop at its memory limit");
}

void LoaderIsolationTest::fileReplacedAfterHeaderCheck_data()
{
    QTest::addColumn<QString>("replacement"); // a real file renamed over the checked one; empty: deleted
    QTest::addColumn<int>("helpers");

    QTest::newRow("another database renamed over it") << "jackcess_test2V2000.mdb" << 1;
    QTest::newRow("another database renamed over it, two helpers") << "jackcess_test2V2000.mdb" << 2;
    QTest::newRow("a file of another format renamed over it") << "hang-kkd-props-jet3.mdb" << 1;
    QTest::newRow("deleted") << QString() << 2;
}

void LoaderIsolationTest::fileReplacedAfterHeaderCheck()
{
    // The header is checked on the file the path names at the open; the path then names another file
    // (or none) before the helpers start. They read the checked file: it is open once, and every helper
    // reads on that descriptor.
    QFETCH(QString, replacement);
    QFETCH(int, helpers);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mcm.mdb"));
    QVERIFY(QFile::copy(accessFile(QStringLiteral("mdbreader_V1997_test.mdb")), path));

    Database expected;
    QVERIFY2(expected.open(path, QStringLiteral("admin"), QString()), qPrintable(expected.lastError()));
    QCOMPARE(expected.snapshot()->tableNames(), QStringList({"Table1", "Table2", "Table3", "Table4"}));

    Database db;
    db.setLoaderParts(helpers);
    bool replaced = false;
    db.setHeaderCheckedObserver([&] {
        if (replacement.isEmpty()) {
            replaced = QFile::remove(path);
            return;
        }
        const QString next = path + QStringLiteral(".next");
        replaced = QFile::copy(accessFile(replacement), next) &&
                   ::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0;
    });
    QVERIFY2(db.open(path, QStringLiteral("admin"), QString()), qPrintable(db.lastError()));
    QVERIFY(replaced);
    QCOMPARE(db.snapshot()->tableNames(), expected.snapshot()->tableNames());
    QCOMPARE(contents(db), contents(expected));
}

void LoaderIsolationTest::fileChangedAfterOpen_data()
{
    QTest::addColumn<Change>("change");

    const auto overwrite = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    const auto replace = [](const QString& path, const QString& with) {
        QVERIFY(QFile::copy(with, path + QStringLiteral(".new")));
        QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                         QFile::encodeName(path).constData()) == 0);
    };
    QByteArray garbage(256 * 1024, '\0');
    QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);

    QTest::newRow("deleted") << Change([](const QString& path) { QVERIFY(QFile::remove(path)); });
    QTest::newRow("truncated") << Change([overwrite](const QString& path) { overwrite(path, QByteArray()); });
    QTest::newRow("overwritten in place by garbage")
        << Change([overwrite, garbage](const QString& path) { overwrite(path, garbage); });
    QTest::newRow("replaced by another database") << Change([replace](const QString& path) {
        replace(path, accessFile(QStringLiteral("jackcess_test2V2000.mdb")));
    });
    QTest::newRow("replaced by garbage") << Change([overwrite, garbage](const QString& path) {
        overwrite(path + QStringLiteral(".garbage"), garbage);
        QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".garbage")).constData(),
                         QFile::encodeName(path).constData()) == 0);
    });
}

void LoaderIsolationTest::fileChangedAfterOpen()
{
    QFETCH(Change, change);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mcm.mdb"));
    QVERIFY(QFile::copy(accessFile(QStringLiteral("mdbreader_V1997_test.mdb")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    Database db;
    QVERIFY2(db.open(path, QStringLiteral("admin"), QString()), qPrintable(db.lastError()));
    const QStringList before = contents(db);
    QVERIFY(before.size() >= 2);
    QCOMPARE(descriptorsOn(path), 0); // nothing of the file is held open

    change(path);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(contents(db), before);
    QCOMPARE(contents(db), before); // and again: every query runs on the tables loaded at open
    QVERIFY(db.lastError().isEmpty());
}

QTEST_GUILESS_MAIN(LoaderIsolationTest)
#include "LoaderIsolationTest.moc"

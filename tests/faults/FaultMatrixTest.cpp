// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fault matrix: the whole program (platewise-fault-runner, a scripted user around runPlatewise)
// started as a child process in a program folder whose database, settings or skin file is missing,
// damaged or hostile. Each run must end with exit code 0, show the failure message at most once and
// only when the database does not open, leave a usable window and never change the database file.

#include "jet/loader/Sanitizers.h"
#include "tests/lookup/FoodFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString openFailed = QStringLiteral("数据库打开失败");
const QString notFound = QStringLiteral("您查询的数据不存在,请重新输入");

// What the program must do with the folder.
enum class Outcome
{
    Opens,   // no message, every category listed, the search finds foods
    Refused, // the failure message once, empty choosers, the search finds nothing
    Either,  // a damaged file that may still read: one of the two above
};

using Damage = std::function<void(FoodFixture&)>;

QString accessFile(const QString& name)
{
    return QStringLiteral(PLATEWISE_ACCESS_DIR "/") + name;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

Damage changeDatabase(const std::function<QByteArray(QByteArray)>& change)
{
    return [change](FoodFixture& f) { writeAll(f.databasePath(), change(readAll(f.databasePath()))); };
}

Damage flipByteAt(qsizetype offset)
{
    return changeDatabase([offset](QByteArray bytes) {
        bytes[offset] = char(bytes[offset] ^ 0xFF);
        return bytes;
    });
}

Damage truncateAt(qsizetype size)
{
    return changeDatabase([size](const QByteArray& bytes) { return bytes.left(size); });
}

Damage replaceDatabase(const std::function<void(const QString&)> make)
{
    return [make](FoodFixture& f) {
        QFile::remove(f.databasePath());
        make(f.databasePath());
    };
}

constexpr qint64 tenGigabytes = 10LL * 1024 * 1024 * 1024;

// A file that holds its bytes and then reads as zeros up to 10 GB, taking no room on the disk.
void makeSparse(const QString& path, const QByteArray& start)
{
    writeAll(path, start);
    QVERIFY(QFile::resize(path, tenGigabytes));
}

// Replaces the loading helper in the folder by a script around the real one.
Damage helperScript(const QByteArray& script)
{
    return [script](FoodFixture& f) {
        const QString real = QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-loader");
        const QString path = f.folder() + QStringLiteral("/platewise-loader");
        writeAll(path, "#!/bin/sh\nREAL='" + QFile::encodeName(real) + "'\n" + script + "\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther);
    };
}

struct Session
{
    bool finished = false;
    int exitCode = -1;
    QStringList messages;
    QHash<QString, QString> values;
};

// Links the runner and the loading helper into the folder, as the program is installed.
bool installProgram(const QString& folder)
{
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& name :
         {QStringLiteral("platewise-fault-runner"), QStringLiteral("platewise-loader")}) {
        const QString from = bin + QLatin1Char('/') + name;
        const QString to = folder + QLatin1Char('/') + name;
        if (!QFileInfo::exists(to) &&
            ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0 &&
            !QFile::copy(from, to)) {
            return false;
        }
    }
    return true;
}

// The user whose permissions a run gets: root reads every file whatever its mode, so runs that check
// permissions drop to nobody.
enum class User
{
    Current,
    Unprivileged,
};

// Runs the program in the folder; it is killed (and counts as not finished) after limitMs.
Session runProgram(const QString& folder, int limitMs, const QProcessEnvironment& environment = {},
                   User user = User::Current)
{
    Session session;
    if (!installProgram(folder))
        return session;
    QProcess process;
    process.setProgram(folder + QStringLiteral("/platewise-fault-runner"));
    // The user's things go to a folder of the session's own that any user may write, never the real home.
    QTemporaryDir home;
    QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::WriteOther | QFileDevice::ExeOther);
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    all.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    all.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    all.insert(environment);
    process.setProcessEnvironment(all);
    if (user == User::Unprivileged && ::geteuid() == 0) {
        const uid_t nobody = 65534;
        process.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(120);
        });
    }
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    session.finished = process.waitForFinished(limitMs);
    if (!session.finished) {
        process.kill();
        process.waitForFinished();
        return session;
    }
    session.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        if (line.left(tab) == QLatin1String("message"))
            session.messages.append(line.mid(tab + 1));
        else
            session.values.insert(line.left(tab), line.mid(tab + 1));
    }
    if (session.exitCode != 0)
        qWarning().noquote() << process.readAllStandardError().right(4000);
    return session;
}

struct FileState
{
    bool regular = false;
    QByteArray hash;
    QDateTime modified;
    bool operator==(const FileState&) const = default;
};

FileState fileState(const QString& path)
{
    FileState state;
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return state;
    state.regular = true;
    // The first 64 MiB and the size: the sparse rows are 10 GB long.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        state.hash = QCryptographicHash::hash(file.read(64 * 1024 * 1024), QCryptographicHash::Sha256);
    state.hash += QByteArray::number(qint64(info.st_size));
    state.modified = QFileInfo(path).lastModified();
    return state;
}

void verifyOpened(const Session& s)
{
    QCOMPARE(s.messages, QStringList{QString::fromUtf8(FoodFixture::UntrustedValues)});
    QCOMPARE(s.values.value(QStringLiteral("categories")), QStringLiteral("6"));
    QVERIFY(s.values.value(QStringLiteral("foods")).toInt() > 0);
    QVERIFY(s.values.value(QStringLiteral("hits")).toInt() > 0);
}

void verifyRefused(const Session& s)
{
    // The failure message once, then the search's own message on the empty window.
    QCOMPARE(s.messages, QStringList({openFailed, notFound}));
    QCOMPARE(s.values.value(QStringLiteral("categories")), QStringLiteral("0"));
    QCOMPARE(s.values.value(QStringLiteral("hits")), QStringLiteral("0"));
}

} // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Outcome)

class FaultMatrixTest : public QObject
{
    Q_OBJECT

private slots:
    void databaseFaults_data();
    void databaseFaults();
    void skinFaults_data();
    void skinFaults();
    void specialFiles_data();
    void specialFiles();
    void permissions_data();
    void permissions();
    void databaseChangedWhileRunning_data();
    void databaseChangedWhileRunning();
    void readOnlyProgramFolder();
};

void FaultMatrixTest::databaseFaults_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("limitMs"); // the run is killed and fails after this long

    const int usual = 60000;
    QTest::newRow("intact database") << Damage([](FoodFixture&) {}) << Outcome::Opens << usual;
    QTest::newRow("database missing")
        << Damage([](FoodFixture& f) { QFile::remove(f.databasePath()); }) << Outcome::Refused << usual;
    QTest::newRow("empty file") << truncateAt(0) << Outcome::Refused << usual;
    QTest::newRow("random bytes") << changeDatabase([](const QByteArray&) { return randomBytes(65536, 1); })
                                  << Outcome::Refused << usual;
    QTest::newRow("random pages after a good header") << changeDatabase([](const QByteArray& bytes) {
        return bytes.left(4096) + randomBytes(bytes.size() - 4096, 2);
    }) << Outcome::Refused << usual;
    for (const qsizetype size : {16, 200, 2048, 4096, 3 * 4096})
        QTest::addRow("truncated to %lld bytes", qint64(size))
            << truncateAt(size) << Outcome::Refused << usual;
    QTest::newRow("truncated to half")
        << changeDatabase([](const QByteArray& b) { return b.left(b.size() / 2); }) << Outcome::Refused
        << usual;
    QTest::newRow("last byte cut off")
        << changeDatabase([](const QByteArray& b) { return b.chopped(1); }) << Outcome::Either << usual;
    // Page 0: file kind, magic, version, the masked password and the creation date it is masked with.
    for (const qsizetype offset : {0x0, 0x4, 0x14, 0x42, 0x43, 0x79})
        QTest::addRow("byte 0x%llx of the header flipped", qint64(offset))
            << flipByteAt(offset) << Outcome::Refused << usual;
    // The lowest byte of the creation date does not reach its whole days, which the password is masked with.
    QTest::newRow("byte 0x72 of the header flipped") << flipByteAt(0x72) << Outcome::Opens << usual;
    // Later pages: page headers, row offsets, row data, the ends of pages.
    for (const qsizetype page : {1, 2, 3, 4, 5, 6}) {
        for (const qsizetype at : {0, 1, 8, 14, 100, 4000, 4095})
            QTest::addRow("byte %lld of page %lld flipped", qint64(at), qint64(page))
                << flipByteAt(page * 4096 + at) << Outcome::Either << usual;
    }
    QTest::newRow("Access 2007 file") << changeDatabase([](QByteArray bytes) {
        bytes.replace(4, 16, QByteArray("Standard ACE DB\0", 16));
        return bytes;
    }) << Outcome::Refused << usual;
    QTest::newRow("directory") << replaceDatabase([](const QString& path) { QDir().mkdir(path); })
                               << Outcome::Refused << usual;
    QTest::newRow("named pipe") << replaceDatabase([](const QString& path) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    }) << Outcome::Refused << usual;
    QTest::newRow("symbolic link loop") << replaceDatabase([](const QString& path) {
        QVERIFY(QFile::link(path + QStringLiteral(".loop"), path));
        QVERIFY(QFile::link(path, path + QStringLiteral(".loop")));
    }) << Outcome::Refused << usual;
    QTest::newRow("dangling symbolic link") << replaceDatabase([](const QString& path) {
        QVERIFY(QFile::link(path + QStringLiteral(".gone"), path));
    }) << Outcome::Refused << usual;
    // libmdb never finishes reading this file and sends nothing: the helper is stopped once its stream
    // has not grown for 2 s, unless its address-space limit (1 GiB) aborts it first.
    QTest::newRow("file that hangs the reader") << replaceDatabase([](const QString& path) {
        QVERIFY(QFile::copy(accessFile(QStringLiteral("hang-kkd-props-jet3.mdb")), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }) << Outcome::Refused << 90000;
    QTest::newRow("10 GB sparse file of zeros")
        << replaceDatabase([](const QString& path) { makeSparse(path, QByteArray()); }) << Outcome::Refused
        << usual;
    QTest::newRow("database followed by zeros to 10 GB")
        << Damage([](FoodFixture& f) { QVERIFY(QFile::resize(f.databasePath(), tenGigabytes)); })
        << Outcome::Opens << usual;
    QTest::newRow("symbolic link to /dev/zero") << replaceDatabase([](const QString& path) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    }) << Outcome::Refused << usual;
    // The helper dies with part of the stream sent: no half-loaded tables.
    QTest::newRow("loading helper killed mid-stream")
        << helperScript("\"$REAL\" \"$@\" | head -c 300; kill -KILL $$") << Outcome::Refused << usual;
    QTest::newRow("loading helper stopped mid-stream")
        << helperScript("\"$REAL\" \"$@\" | head -c 300; kill -STOP $$") << Outcome::Refused << usual;
#ifndef PLATEWISE_ADDRESS_SANITIZER
    // The test-only build of the helper makes a forbidden system call once its sandbox is on.
    QTest::newRow("loading helper makes a forbidden system call") << Damage([](FoodFixture& f) {
        QVERIFY(
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-loader-probe"),
                        f.folder() + QStringLiteral("/platewise-loader")));
    }) << Outcome::Refused << usual;
#endif
    QTest::newRow("wrong password") << Damage([](FoodFixture& f) {
        f.writeSettings(QStringLiteral("fixture:px"));
    }) << Outcome::Refused << usual;
    QTest::newRow("settings file missing")
        << Damage([](FoodFixture& f) { QFile::remove(f.folder() + QStringLiteral("/platewise.ini")); })
        << Outcome::Refused << usual;
    QTest::newRow("settings file of random bytes") << Damage([](FoodFixture& f) {
        writeAll(f.folder() + QStringLiteral("/platewise.ini"), randomBytes(4096, 3));
    }) << Outcome::Refused << usual;
}

void FaultMatrixTest::databaseFaults()
{
    QFETCH(Damage, damage);
    QFETCH(Outcome, outcome);
    QFETCH(int, limitMs);

    FoodFixture fixture;
    QCOMPARE(fixture.write(), QString());
    damage(fixture);
    if (QTest::currentTestFailed())
        return;
    const FileState before = fileState(fixture.databasePath());

    const Session session = runProgram(fixture.folder(), limitMs);
    QVERIFY2(session.finished, "the program did not finish in time");
    QCOMPARE(session.exitCode, 0);
    QCOMPARE(session.values.value(QStringLiteral("exit")), QStringLiteral("0"));
    QVERIFY(session.values.contains(QStringLiteral("ranked")));
    switch (outcome) {
    case Outcome::Opens:
        verifyOpened(session);
        break;
    case Outcome::Refused:
        verifyRefused(session);
        break;
    case Outcome::Either:
        if (session.messages.contains(openFailed))
            verifyRefused(session);
        else
            verifyOpened(session);
        break;
    }
    QVERIFY2(fileState(fixture.databasePath()) == before, "the database file changed");
}

void FaultMatrixTest::skinFaults_data()
{
    QTest::addColumn<QByteArray>("skin"); // null: no skin file
    QTest::addColumn<bool>("skinned");

    QTest::newRow("valid skin") << QByteArray("background = #336699\n") << true;
    QTest::newRow("skin missing") << QByteArray() << false;
    QTest::newRow("skin empty") << QByteArray("") << false;
    QTest::newRow("skin binary") << randomBytes(2048, 4) << false;
    QByteArray huge = "background = #336699\n";
    huge.append(QByteArray(8 * 1024 * 1024, '#'));
    QTest::newRow("skin huge") << huge << false;
}

void FaultMatrixTest::skinFaults()
{
    QFETCH(QByteArray, skin);
    QFETCH(bool, skinned);

    FoodFixture fixture;
    QCOMPARE(fixture.write(), QString());
    if (!skin.isNull())
        fixture.writeSkin(skin);
    const Session session = runProgram(fixture.folder(), 60000);
    QVERIFY2(session.finished, "the program did not finish in time");
    QCOMPARE(session.exitCode, 0);
    verifyOpened(session);
    QCOMPARE(session.values.value(QStringLiteral("look")),
             skinned ? QStringLiteral("skinned") : QStringLiteral("plain"));
}

void FaultMatrixTest::specialFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Outcome>("outcome");

    // The database as a named pipe is a row of databaseFaults.
    for (const char* kind : {"named pipe", "link to /dev/zero", "10 GB sparse file"}) {
        QTest::addRow("settings file as %s", kind)
            << QStringLiteral("platewise.ini") << kind << Outcome::Refused;
        QTest::addRow("skin file as %s", kind) << QStringLiteral("mxskin24.skn") << kind << Outcome::Opens;
    }
}

// A settings or skin file that is a pipe, a device or huge: a quick fallback (no password, no skin).
void FaultMatrixTest::specialFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(Outcome, outcome);

    FoodFixture fixture;
    QCOMPARE(fixture.write(), QString());
    fixture.writeSkin("background = #336699\n");
    const QString path = fixture.folder() + QLatin1Char('/') + file;
    QFile::remove(path);
    if (kind == QLatin1String("named pipe"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (kind == QLatin1String("link to /dev/zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        makeSparse(path, file.endsWith(QLatin1String(".skn")) ? QByteArray("background = #336699\n")
                                                              : QByteArray("[database]\nuser=admin\n"));
    if (QTest::currentTestFailed())
        return;

    const Session session = runProgram(fixture.folder(), 60000);
    QVERIFY2(session.finished, "the program did not finish in time");
    QCOMPARE(session.exitCode, 0);
    if (outcome == Outcome::Refused)
        verifyRefused(session);
    else
        verifyOpened(session);
    QCOMPARE(session.values.value(QStringLiteral("look")),
             file.endsWith(QLatin1String(".skn")) ? QStringLiteral("plain") : QStringLiteral("skinned"));
}

void FaultMatrixTest::permissions_data()
{
    QTest::addColumn<QString>("file"); // in the program folder; "." for the folder itself
    QTest::addColumn<int>("mode");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("look");

    QTest::newRow("database unreadable") << QStringLiteral("mcm.mdb") << 0 << Outcome::Refused << "skinned";
    QTest::newRow("settings file unreadable")
        << QStringLiteral("platewise.ini") << 0 << Outcome::Refused << "skinned";
    QTest::newRow("skin file unreadable") << QStringLiteral("mxskin24.skn") << 0 << Outcome::Opens << "plain";
    // Listing the folder is refused; opening its files by name is not, and that is all the program does.
    QTest::newRow("program folder without read permission")
        << QStringLiteral(".") << 0311 << Outcome::Opens << "skinned";
}

// The program run as a user without root's override of file modes.
void FaultMatrixTest::permissions()
{
    QFETCH(QString, file);
    QFETCH(int, mode);
    QFETCH(Outcome, outcome);
    QFETCH(QString, look);

    FoodFixture fixture;
    QCOMPARE(fixture.write(), QString());
    fixture.writeSkin("background = #336699\n");
    QVERIFY(installProgram(fixture.folder()));
    QVERIFY(::chmod(QFile::encodeName(fixture.folder()).constData(), 0755) == 0);
    const QString path = QDir(fixture.folder()).filePath(file);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);

    const Session session = runProgram(fixture.folder(), 60000, {}, User::Unprivileged);
    ::chmod(QFile::encodeName(path).constData(), 0700);
    QVERIFY2(session.finished, "the program did not finish in time");
    QCOMPARE(session.exitCode, 0);
    if (outcome == Outcome::Refused)
        verifyRefused(session);
    else
        verifyOpened(session);
    QCOMPARE(session.values.value(QStringLiteral("look")), look);
}

void FaultMatrixTest::databaseChangedWhileRunning_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("next"); // the file renamed over mcm.mdb by "replace"

    QTest::newRow("database deleted") << QStringLiteral("delete") << QByteArray();
    QTest::newRow("database truncated") << QStringLiteral("truncate") << QByteArray();
    QTest::newRow("database overwritten with garbage") << QStringLiteral("overwrite") << QByteArray();
    QTest::newRow("database replaced by another database")
        << QStringLiteral("replace") << readAll(accessFile(QStringLiteral("jackcess_test2V2000.mdb")));
    QTest::newRow("database replaced by garbage") << QStringLiteral("replace") << randomBytes(65536, 6);
}

// The program loads the tables once: whatever happens to the file afterwards, it serves them all.
void FaultMatrixTest::databaseChangedWhileRunning()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, next);

    FoodFixture fixture;
    QCOMPARE(fixture.write(), QString());
    if (!next.isEmpty())
        writeAll(fixture.databasePath() + QStringLiteral(".next"), next);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PLATEWISE_FAULT_CHANGE"), change);

    const Session session = runProgram(fixture.folder(), 60000, environment);
    QVERIFY2(session.finished, "the program did not finish in time");
    QCOMPARE(session.exitCode, 0);
    QCOMPARE(session.values.value(QStringLiteral("changed")), change);
    verifyOpened(session);
}

void FaultMatrixTest::readOnlyProgramFolder()
{
    FoodFixture fixture;
    QCOMPARE(fixture.write(), QString());
    QVERIFY(installProgram(fixture.folder()));
    const QDir folder(fixture.folder());
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const FileState before = fileState(fixture.databasePath());
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(fixture.databasePath(), readOnly);
    QFile::setPermissions(fixture.folder(),
                          readOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);

    const Session session = runProgram(fixture.folder(), 60000);
    QFile::setPermissions(fixture.folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(session.finished, "the program did not finish in time");
    QCOMPARE(session.exitCode, 0);
    verifyOpened(session);
    // A session of browsing, searching and ranking leaves the file and the folder as they were.
    QVERIFY(session.values.value(QStringLiteral("ranked")).toInt() >= 0);
    QVERIFY2(fileState(fixture.databasePath()) == before, "the database file changed");
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
}

QTEST_GUILESS_MAIN(FaultMatrixTest)
#include "FaultMatrixTest.moc"

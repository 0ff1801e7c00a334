// The fault matrix: the whole program (platewise-fault-runner, a scripted user around runPlatewise)
// started as a child process in a program folder whose database, settings or skin file is missing,
// damaged or hostile. Each run must end with exit code 0, show the failure message at most once and
// only when the database does not open, leave a usable window and never change the database file.

#include "FoodFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <functional>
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

// Runs the program in the folder; it is killed (and counts as not finished) after limitMs.
Session runProgram(const QString& folder, int limitMs)
{
    Session session;
    if (!installProgram(folder))
        return session;
    QProcess process;
    process.setProgram(folder + QStringLiteral("/platewise-fault-runner"));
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
    state.hash = QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256);
    state.modified = QFileInfo(path).lastModified();
    return state;
}

void verifyOpened(const Session& s)
{
    QCOMPARE(s.messages, QStringList());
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
    QTest::newRow("unreadable") << Damage([](FoodFixture& f) {
        QFile::setPermissions(f.databasePath(), QFileDevice::Permissions());
    }) << Outcome::Refused << usual;
    QTest::newRow("symbolic link loop") << replaceDatabase([](const QString& path) {
        QVERIFY(QFile::link(path + QStringLiteral(".loop"), path));
        QVERIFY(QFile::link(path, path + QStringLiteral(".loop")));
    }) << Outcome::Refused << usual;
    QTest::newRow("dangling symbolic link") << replaceDatabase([](const QString& path) {
        QVERIFY(QFile::link(path + QStringLiteral(".gone"), path));
    }) << Outcome::Refused << usual;
    // libmdb never finishes reading this file: the helper is stopped after its time limit (10 s).
    QTest::newRow("file that hangs the reader") << replaceDatabase([](const QString& path) {
        QVERIFY(QFile::copy(accessFile(QStringLiteral("hang-kkd-props-jet3.mdb")), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }) << Outcome::Refused << 90000;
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
    if (QByteArray(QTest::currentDataTag()) == "unreadable" && ::geteuid() == 0)
        QSKIP("permissions do not stop root from reading");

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

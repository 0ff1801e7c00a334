// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/plate/FileSizeLimit.h"
#include "tests/userdata/UserDataFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

/// A folder that cannot be written and a full disk: the database refuses every change with the system's
/// reason, and nothing stored before is lost.
class UnwritableTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aReadOnlyFolder_data();
    void aReadOnlyFolder();
    void aFullDisk_data();
    void aFullDisk();
};

namespace {

// Run as another user (uid 65534) by the test run as root when it cannot mount: the test, again.
const char* const asNobody = "PLATEWISE_TEST_AS_NOBODY";
// Set, a run as root does not mount (to try the other way).
const char* const noMount = "PLATEWISE_TEST_NO_MOUNT";
constexpr int cannotDrop = 77;

/// A folder that can be made read-only whoever runs the test: for a user, chmod 0555; for root, whom
/// permissions do not stop, a small tmpfs of its own, remounted read-only.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        if (::geteuid() != 0) {
            m_ready = true;
            return;
        }
        m_mounted = !qEnvironmentVariableIsSet(noMount) &&
                    ::mount("platewise-test", qPrintable(folder), "tmpfs", 0, "size=1m,mode=0755") == 0;
        m_ready = m_mounted;
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount2(qPrintable(m_folder), MNT_DETACH);
        else
            ::chmod(qPrintable(m_folder), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    /// Whether the folder can be made read-only in this process.
    bool isReady() const { return m_ready; }
    /// Whether it is a file system of its own, rather than a folder without write permission.
    bool isMounted() const { return m_mounted; }
    /// Makes it read-only; false when a file can still be made in it.
    bool makeReadOnly()
    {
        const bool done =
            m_mounted ? ::mount(nullptr, qPrintable(m_folder), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                      : ::chmod(qPrintable(m_folder), 0555) == 0;
        QFile probe(m_folder + QStringLiteral("/probe"));
        return done && !probe.open(QIODevice::WriteOnly);
    }
    /// Makes it writable again.
    bool makeWritable()
    {
        return m_mounted ? ::mount(nullptr, qPrintable(m_folder), nullptr, MS_REMOUNT, nullptr) == 0
                         : ::chmod(qPrintable(m_folder), 0755) == 0;
    }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_ready = false;
};

// Every change of each owner is refused with error.
void checkEveryChangeRefused(Owners& owners, const UserDataError& error)
{
    QCOMPARE(owners.plate.add(food("谷物类", "米饭")), error);
    QCOMPARE(owners.lists.toggleStar(food("水果类", "苹果")), error);
    QCOMPARE(owners.lists.noteShown(food("水果类", "苹果")), error);
    QCOMPARE(
        owners.units.remember(QStringLiteral("蛋类"), QStringLiteral("鸡蛋"), {QStringLiteral("个"), 50}),
        error);
    QCOMPARE(owners.targets.setOwn(QStringLiteral("DanBZ"), 80), error);
    QCOMPARE(owners.targets.setReference(DailyReference::Own), error);
    QVERIFY(!owners.database.hasPendingChanges());
}

// What the test stores before the folder or the disk stops taking writes.
void storeSome(const QString& path)
{
    Owners owners(path);
    QVERIFY(owners.plate.add(food("谷物类", "米饭")).ok());
    QVERIFY(owners.plate.setAmount(0, 150).ok());
    QVERIFY(owners.lists.toggleStar(food("乳类", "牛奶")).ok());
    QVERIFY(owners.targets.setOwn(QStringLiteral("Tie"), 18).ok());
}

// Checks that the owners show what storeSome() stored.
void checkStored(const Owners& owners)
{
    QCOMPARE(owners.plate.plate(), Plate{item("谷物类", "米饭", 150)});
    QCOMPARE(owners.lists.starred(), QList<FoodKey>{food("乳类", "牛奶")});
    QCOMPARE(owners.lists.recent(), QList<FoodKey>{});
    QCOMPARE(owners.units.units().entries().size(), 0);
    QCOMPARE(owners.targets.targets().own(), (QMap<QString, double>{{QStringLiteral("Tie"), 18}}));
    QCOMPARE(owners.targets.reference(), DailyReference::Nrv);
}

} // namespace

void UnwritableTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void UnwritableTest::aReadOnlyFolder_data()
{
    QTest::addColumn<bool>("stored");
    // SQLite's reasons, on a file system mounted read-only, and in a folder without write permission.
    QTest::addColumn<int>("codeReadOnlyFs");
    QTest::addColumn<QString>("detailReadOnlyFs");
    QTest::addColumn<int>("codeNoPermission");
    QTest::addColumn<QString>("detailNoPermission");
    const QString cannotOpen = QStringLiteral("unable to open database file");       // SQLITE_CANTOPEN
    const QString readOnly = QStringLiteral("attempt to write a readonly database"); // SQLITE_READONLY
    QTest::newRow("no database yet") << false << 14 << cannotOpen << 14 << cannotOpen;
    // The file itself can be written where only the folder cannot, but not the log beside it.
    QTest::newRow("the database stored before") << true << 14 << cannotOpen << 8 << readOnly;
}

void UnwritableTest::aReadOnlyFolder()
{
    QFETCH(bool, stored);
    QFETCH(int, codeReadOnlyFs);
    QFETCH(QString, detailReadOnlyFs);
    QFETCH(int, codeNoPermission);
    QFETCH(QString, detailNoPermission);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("data"));
    const QString path = folder + QStringLiteral("/user.db");
    {
        ReadOnlyFolder readOnly(folder);
        if (!readOnly.isReady()) {
            // Root without the right to mount: the test again, as a user whom permissions stop.
            QProcess again;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QLatin1String(asNobody), QStringLiteral("1"));
            again.setProcessEnvironment(environment);
            again.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("aReadOnlyFolder:") + QLatin1String(QTest::currentDataTag())});
            QVERIFY(again.waitForFinished(60000));
            if (again.exitCode() == cannotDrop)
                QSKIP("run as root, which can neither mount a folder nor run the test as another user");
            QVERIFY2(again.exitStatus() == QProcess::NormalExit && again.exitCode() == 0,
                     again.readAllStandardOutput().constData());
            return;
        }
        QByteArray bytes;
        if (stored) {
            storeSome(path);
            if (QTest::currentTestFailed())
                return;
            bytes = readBytes(path);
            QVERIFY(!bytes.isEmpty());
        }
        QVERIFY2(readOnly.makeReadOnly(), "the folder could still be written");
        {
            Owners owners(path);
            const UserDataError failure = owners.database.writeFailure();
            QCOMPARE(failure.kind, UserDataError::Kind::CannotWrite);
            QCOMPARE(failure.code, readOnly.isMounted() ? codeReadOnlyFs : codeNoPermission);
            QCOMPARE(failure.detail, readOnly.isMounted() ? detailReadOnlyFs : detailNoPermission);
            QVERIFY(!owners.database.setAside());
            if (stored)
                checkStored(owners);
            else
                QCOMPARE(owners.plate.plate(), Plate{});
            if (QTest::currentTestFailed())
                return;
            checkEveryChangeRefused(owners, failure);
            if (stored)
                checkStored(owners);
        }
        QCOMPARE(QFile::exists(path), stored);
        QCOMPARE(readBytes(path), bytes);
        QVERIFY(readOnly.makeWritable());
        if (stored) {
            Owners after(path);
            QCOMPARE(after.database.writeFailure(), UserDataError{});
            checkStored(after);
        }
    }
}

void UnwritableTest::aFullDisk_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("a new database") << false;
    QTest::newRow("the database stored before") << true;
}

void UnwritableTest::aFullDisk()
{
    QFETCH(bool, stored);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    if (stored) {
        storeSome(path);
        if (QTest::currentTestFailed())
            return;
    }
    // SQLite's SQLITE_IOERR: a write past the limit fails with EFBIG, which SQLite says as an I/O error.
    const UserDataError full{UserDataError::Kind::CannotWrite, 10, QStringLiteral("disk I/O error")};
    {
        // Running before the disk fills; or started when it is full.
        std::unique_ptr<Owners> owners;
        if (stored) {
            owners = std::make_unique<Owners>(path);
            QCOMPARE(owners->database.writeFailure(), UserDataError{});
        }
        FileSizeLimit limit(0);
        QVERIFY(limit.isSet());
        if (stored) {
            QCOMPARE(owners->plate.add(food("蛋类", "鸡蛋")), full);
            QCOMPARE(owners->lists.toggleStar(food("水果类", "苹果")), full);
            QCOMPARE(owners->plate.setAmount(0, 20), full);
            checkStored(*owners);
        } else {
            owners = std::make_unique<Owners>(path);
            QCOMPARE(owners->database.writeFailure(), full);
            checkEveryChangeRefused(*owners, full);
            QCOMPARE(owners->plate.plate(), Plate{});
        }
        QVERIFY(!owners->database.hasPendingChanges());
        owners.reset();
    }
    // With room again, what was stored is there and the database takes changes.
    Owners after(path);
    QCOMPARE(after.database.writeFailure(), UserDataError{});
    QVERIFY(!after.database.setAside());
    if (stored)
        checkStored(after);
    else
        QCOMPARE(after.plate.plate(), Plate{});
    QCOMPARE(after.plate.add(food("蛋类", "鸡蛋")), UserDataError{});
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(asNobody) && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return cannotDrop;
    QCoreApplication application(argc, argv);
    UnwritableTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "UnwritableTest.moc"

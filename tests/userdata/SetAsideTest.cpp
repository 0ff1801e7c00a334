// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/userdata/UserDataFixture.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

using MakeFile = std::function<bool(const QString& path)>;
Q_DECLARE_METATYPE(MakeFile)
Q_DECLARE_METATYPE(UserDatabase::SetAsideReason)

/// A user database that cannot be used (damaged, another program's, not a database, written by a newer
/// version) is kept aside under a dated name with its bytes as they were, the reason is said, and a new
/// database is made in its place.
class SetAsideTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void anUnusableFileIsKeptAside_data();
    void anUnusableFileIsKeptAside();
    void itsLogGoesWithIt();
};

namespace {

// A database of SQLite's own making, in rollback mode so that it is one file; statements run in turn.
bool makeDatabase(const QString& path, std::initializer_list<const char*> statements)
{
    {
        RawConnection raw(path);
        if (!raw.exec(statements)) {
            qWarning("%s", qPrintable(raw.lastError()));
            return false;
        }
    }
    return QFile::exists(path) && !QFile::exists(path + QStringLiteral("-wal"));
}

// Many rows of foods, so that the table spans many pages.
bool makeFullDatabase(const QString& path, const char* applicationId, const char* userVersion)
{
    const QByteArray id = QByteArray("PRAGMA application_id = ") + applicationId;
    const QByteArray version = QByteArray("PRAGMA user_version = ") + userVersion;
    return makeDatabase(
        path, {"PRAGMA page_size = 1024", "PRAGMA journal_mode = DELETE", id.constData(), version.constData(),
               "CREATE TABLE food (id INTEGER PRIMARY KEY, name TEXT NOT NULL)",
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
               "INSERT INTO food (name) SELECT printf('食物 %d %s', i, hex(randomblob(20))) FROM n"});
}

// What SQLite's own check says of a file, opened read-only so that it stays as it is.
QString integrityOf(const QString& path)
{
    RawConnection raw(path, QStringLiteral("QSQLITE_OPEN_READONLY"));
    const QVariant check = raw.value(QStringLiteral("PRAGMA quick_check"));
    return check.isValid() ? check.toString() : QStringLiteral("error: ") + raw.lastError();
}

} // namespace

void SetAsideTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void SetAsideTest::anUnusableFileIsKeptAside_data()
{
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<UserDatabase::SetAsideReason>("reason");
    QTest::addColumn<int>("version");
    // Found by the check of the whole file that runs beside the program, not on opening.
    QTest::addColumn<bool>("whileRunning");
    using Reason = UserDatabase::SetAsideReason;

    QTest::newRow("a database damaged in its pages") << MakeFile([](const QString& path) {
        // This program's database with many rows of foods beside its own tables, in one file.
        {
            const UserDatabase made(path);
        }
        if (!makeDatabase(
                path,
                {"PRAGMA journal_mode = DELETE",
                 "CREATE TABLE food (id INTEGER PRIMARY KEY, name TEXT NOT NULL)",
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                 "INSERT INTO food (name) SELECT printf('食物 %d %s', i, hex(randomblob(20))) FROM n"}) ||
            integrityOf(path) != QLatin1String("ok"))
            return false;
        // The last pages, leaves of the food table, overwritten: the header and the schema stay whole.
        QFile file(path);
        if (file.size() < 100 * 1024 || !file.open(QIODevice::ReadWrite) ||
            !file.seek(file.size() - 32 * 1024))
            return false;
        file.write(QByteArray(16 * 1024, '\x5a'));
        file.close();
        const QString check = integrityOf(path);
        if (check == QLatin1String("ok")) {
            qWarning("the damage did not make quick_check fail");
            return false;
        }
        return true;
    }) << Reason::Damaged << 0 << true;
    QTest::newRow("another program's database, a table of its own") << MakeFile([](const QString& path) {
        return makeDatabase(path, {"PRAGMA journal_mode = DELETE",
                                   "CREATE TABLE note (id INTEGER PRIMARY KEY, text TEXT)",
                                   "INSERT INTO note (text) VALUES ('买菜')"});
    }) << Reason::Foreign << 0 << false;
    QTest::newRow("another program's database, marked as its own") << MakeFile([](const QString& path) {
        return makeDatabase(path, {"PRAGMA journal_mode = DELETE", "PRAGMA application_id = 305419896",
                                   "PRAGMA user_version = 1", "CREATE TABLE plate_item (id INTEGER)"});
    }) << Reason::Foreign << 0 << false;
    QTest::newRow("text") << MakeFile([](const QString& path) {
        return writeBytes(path, QByteArray("Dear diary, today I ate 米饭 and 鸡蛋.\n").repeated(40));
    }) << Reason::NotADatabase
                          << 0 << false;
    QTest::newRow("a few bytes") << MakeFile([](const QString& path) { return writeBytes(path, "SQL"); })
                                 << Reason::NotADatabase << 0 << false;
    QTest::newRow("SQLite's name and then nothing of a database") << MakeFile([](const QString& path) {
        return writeBytes(path, QByteArray("SQLite format 3\0", 16) + QByteArray(2000, '\x01'));
    }) << Reason::NotADatabase << 0 << false;
    QTest::newRow("this program's version without its tables")
        << MakeFile([](const QString& path) { return makeFullDatabase(path, "1347179607", "1"); })
        << Reason::Damaged << 0 << false;
    QTest::newRow("the diary's version without its tables")
        << MakeFile([](const QString& path) { return makeFullDatabase(path, "1347179607", "3"); })
        << Reason::Damaged << 0 << false;
    QTest::newRow("a database of a newer version")
        << MakeFile([](const QString& path) { return makeFullDatabase(path, "1347179607", "99"); })
        << Reason::Newer << 99 << false;
}

void SetAsideTest::anUnusableFileIsKeptAside()
{
    QFETCH(MakeFile, make);
    QFETCH(UserDatabase::SetAsideReason, reason);
    QFETCH(int, version);
    QFETCH(bool, whileRunning);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
    QVERIFY(make(path));
    const QByteArray bytes = readBytes(path);
    QVERIFY(!bytes.isEmpty());

    QString keptAs;
    {
        Owners owners(path);
        QCOMPARE(owners.database.setAside().has_value(), !whileRunning);
        QSignalSpy keptAside(&owners.database, &UserDatabase::keptAside);
        QTRY_VERIFY(owners.database.setAside().has_value());
        QCOMPARE(keptAside.count(), whileRunning ? 1 : 0);
        QCOMPARE(owners.database.writeFailure(), UserDataError{});
        const UserDatabase::SetAside& aside = *owners.database.setAside();
        QCOMPARE(aside.reason, reason);
        QCOMPARE(aside.path, path);
        QCOMPARE(aside.version, version);
        keptAs = aside.keptAs;
        const QRegularExpression dated(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(path) + QStringLiteral("\\.damaged-\\d{8}-\\d{6}")));
        QVERIFY2(dated.match(keptAs).hasMatch(), qPrintable(keptAs));

        // A new database in its place, empty and working.
        QCOMPARE(owners.plate.plate(), Plate{});
        QCOMPARE(owners.lists.starred(), QList<FoodKey>{});
        QCOMPARE(owners.units.units().entries().size(), 0);
        QCOMPARE(owners.plate.add(food("谷物类", "米饭")), UserDataError{});
        QCOMPARE(owners.lists.toggleStar(food("水果类", "苹果")), UserDataError{});
    }
    // A file used until the check found it damaged had its header's journal mode set; what follows the
    // header is as it was.
    const qsizetype header = whileRunning ? 100 : 0;
    QCOMPARE(readBytes(keptAs).mid(header), bytes.mid(header));

    Owners again(path);
    QVERIFY(!again.database.setAside());
    QCOMPARE(again.plate.plate(), Plate{item("谷物类", "米饭", 100)});
    QCOMPARE(again.lists.starred(), QList<FoodKey>{food("水果类", "苹果")});
    QCOMPARE(readBytes(keptAs).mid(header), bytes.mid(header));
}

void SetAsideTest::itsLogGoesWithIt()
{
    // A database of a newer version as its program left it when it was killed: the last changes only in
    // the write-ahead log.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("newer.db"));
    const QString path = dir.filePath(QStringLiteral("user.db"));
    QVERIFY(makeFullDatabase(source, "1347179607", "7"));
    {
        RawConnection newer(source);
        QVERIFY2(newer.exec({"PRAGMA journal_mode = WAL", "PRAGMA wal_autocheckpoint = 0",
                             "INSERT INTO food (name) VALUES ('只在日志里')"}),
                 qPrintable(newer.lastError()));
        QVERIFY(QFile::copy(source, path));
        QVERIFY(QFile::copy(source + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
    }
    QString keptAs;
    {
        Owners owners(path);
        QVERIFY(owners.database.setAside());
        QCOMPARE(owners.database.setAside()->reason, UserDatabase::SetAsideReason::Newer);
        QCOMPARE(owners.database.setAside()->version, 7);
        keptAs = owners.database.setAside()->keptAs;
        QCOMPARE(owners.plate.add(food("谷物类", "米饭")), UserDataError{});
    }
    // What the log held is kept with the database, and the new database does not read it.
    RawConnection kept(keptAs, QStringLiteral("QSQLITE_OPEN_READONLY"));
    QCOMPARE(kept.value(QStringLiteral("SELECT count(*) FROM food")).toInt(), 2001);
    QCOMPARE(kept.value(QStringLiteral("SELECT name FROM food WHERE id = 2001")).toString(),
             QStringLiteral("只在日志里"));
    RawConnection fresh(path);
    QCOMPARE(fresh.value(QStringLiteral("PRAGMA user_version")).toInt(), 3);
    QCOMPARE(fresh.value(QStringLiteral("SELECT count(*) FROM meal_item")).toInt(), 1);
}

QTEST_GUILESS_MAIN(SetAsideTest)
#include "SetAsideTest.moc"

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/UserDatabase.h"

#include "plate/Meals.h"
#include "userdata/MealItems.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QUuid>

namespace {

// SQLite's primary result codes that the program tells apart.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

constexpr int watchIntervalMs = 1000;
constexpr int retryIntervalMs = 1000;
// On quitting, a kept change waits this much longer for the other copy.
constexpr int lastWaitMs = 5000;

// Version n's statements turn a database of version n - 1 into one of version n: statements, then the
// step in code (rules that live in the program, given the time now), then the statements after it.
using MigrationStep = bool (*)(QSqlQuery& query, const QDateTime& now);
struct Migration
{
    int version;
    std::initializer_list<const char*> statements;
    MigrationStep step = nullptr;
    std::initializer_list<const char*> after = {};
};

// The plate of earlier versions becomes the meal of today that the time of day suggests, in its order.
bool plateToTodaysMeal(QSqlQuery& query, const QDateTime& now)
{
    return UserDatabase::run(
        query,
        QStringLiteral("INSERT INTO meal_item (day, meal, position, source, category, name, "
                       "amount, unit, unit_grams, as_bought) "
                       "SELECT ?, ?, position, source, category, name, amount, unit, "
                       "unit_grams, as_bought FROM plate_item ORDER BY position, id"),
        {MealItems::dayText(now.date()), int(Meals::byTime(now.time()))});
}

// clang-format off
const Migration migrations[] = {
    {1, {
        "CREATE TABLE setting (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "CREATE TABLE plate_item ("
        " id INTEGER PRIMARY KEY,"
        " position INTEGER NOT NULL,"
        " source INTEGER NOT NULL DEFAULT 0,"
        " category TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " amount REAL NOT NULL CHECK (amount >= 0),"
        " unit TEXT NOT NULL DEFAULT '',"
        " unit_grams REAL NOT NULL DEFAULT 1 CHECK (unit_grams > 0),"
        " as_bought INTEGER NOT NULL DEFAULT 0 CHECK (as_bought IN (0, 1)))",
        "CREATE INDEX plate_item_position ON plate_item (position)",
        "CREATE TABLE food_unit ("
        " source INTEGER NOT NULL DEFAULT 0,"
        " category TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " unit TEXT NOT NULL,"
        " grams REAL NOT NULL CHECK (grams > 0),"
        " position INTEGER NOT NULL,"
        " PRIMARY KEY (source, category, name, unit))",
        "CREATE TABLE own_target (nutrient TEXT PRIMARY KEY, amount REAL NOT NULL CHECK (amount > 0))",
        "CREATE TABLE recent_food ("
        " source INTEGER NOT NULL DEFAULT 0,"
        " category TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " shown INTEGER NOT NULL,"
        " PRIMARY KEY (source, category, name))",
        "CREATE TABLE starred_food ("
        " source INTEGER NOT NULL DEFAULT 0,"
        " category TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " starred INTEGER NOT NULL,"
        " PRIMARY KEY (source, category, name))",
    }},
    {2, {
        // The user's own foods as their labels print them: each value a row, keyed by the nutrient's column.
        "CREATE TABLE own_food ("
        " id INTEGER PRIMARY KEY,"
        " category TEXT NOT NULL CHECK (category <> ''),"
        " name TEXT NOT NULL CHECK (name <> ''),"
        " other_names TEXT NOT NULL DEFAULT '',"
        " pagoda TEXT NOT NULL DEFAULT '',"
        " edible_percent REAL CHECK (edible_percent IS NULL OR edible_percent BETWEEN 0 AND 100),"
        " basis INTEGER NOT NULL DEFAULT 0 CHECK (basis IN (0, 1, 2)),"
        " basis_grams REAL CHECK (basis_grams IS NULL OR basis_grams > 0),"
        " UNIQUE (category, name))",
        "CREATE TABLE own_food_value ("
        " food INTEGER NOT NULL REFERENCES own_food (id) ON DELETE CASCADE,"
        " nutrient TEXT NOT NULL,"
        " amount REAL NOT NULL CHECK (amount >= 0),"
        " unit TEXT NOT NULL,"
        " PRIMARY KEY (food, nutrient))",
        "CREATE TABLE dish ("
        " id INTEGER PRIMARY KEY,"
        " category TEXT NOT NULL CHECK (category <> ''),"
        " name TEXT NOT NULL CHECK (name <> ''),"
        " other_names TEXT NOT NULL DEFAULT '',"
        " finished_grams REAL CHECK (finished_grams IS NULL OR finished_grams > 0),"
        " servings INTEGER NOT NULL DEFAULT 1 CHECK (servings >= 1),"
        " UNIQUE (category, name))",
        // An ingredient names its food as a plate row does: a food deleted leaves it, shown missing.
        "CREATE TABLE dish_ingredient ("
        " dish INTEGER NOT NULL REFERENCES dish (id) ON DELETE CASCADE,"
        " position INTEGER NOT NULL,"
        " source INTEGER NOT NULL DEFAULT 0,"
        " category TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " amount REAL NOT NULL CHECK (amount >= 0),"
        " unit TEXT NOT NULL DEFAULT '',"
        " unit_grams REAL NOT NULL DEFAULT 1 CHECK (unit_grams > 0),"
        " as_bought INTEGER NOT NULL DEFAULT 0 CHECK (as_bought IN (0, 1)),"
        " PRIMARY KEY (dish, position))",
        "CREATE INDEX dish_ingredient_food ON dish_ingredient (source, category, name)",
    }},
    {3, {
        // The diary: each day's meals, their foods as the plate's rows were.
        "CREATE TABLE meal_item ("
        " id INTEGER PRIMARY KEY,"
        " day TEXT NOT NULL CHECK (day GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]' AND date(day) = day),"
        " meal INTEGER NOT NULL CHECK (meal BETWEEN 0 AND 3),"
        " position INTEGER NOT NULL,"
        " source INTEGER NOT NULL DEFAULT 0,"
        " category TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " amount REAL NOT NULL CHECK (amount >= 0),"
        " unit TEXT NOT NULL DEFAULT '',"
        " unit_grams REAL NOT NULL DEFAULT 1 CHECK (unit_grams > 0),"
        " as_bought INTEGER NOT NULL DEFAULT 0 CHECK (as_bought IN (0, 1)))",
        "CREATE INDEX meal_item_meal ON meal_item (day, meal, position)",
        "CREATE INDEX meal_item_food ON meal_item (source, category, name)",
    }, &plateToTodaysMeal, {
        "DROP TABLE plate_item",
    }},
};
// clang-format on

// Whether the database holds every table the migrations up to version make and keep.
bool hasTablesOf(QSqlDatabase database, int version)
{
    static const QRegularExpression table(QStringLiteral("^(CREATE|DROP) TABLE (\\w+)"));
    QStringList tables;
    for (const Migration& migration : migrations) {
        if (migration.version > version)
            break;
        for (const auto& statements : {migration.statements, migration.after}) {
            for (const char* statement : statements) {
                const QRegularExpressionMatch match = table.match(QLatin1String(statement));
                if (!match.hasMatch())
                    continue;
                if (match.captured(1) == QLatin1String("CREATE"))
                    tables.append(match.captured(2));
                else
                    tables.removeAll(match.captured(2));
            }
        }
    }
    QSqlQuery query(database);
    for (const QString& name : std::as_const(tables)) {
        if (!query.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                            .arg(name)) ||
            !query.next())
            return false;
    }
    return true;
}

UserDataError errorOf(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    const bool busy = code == SqliteBusy || code == SqliteLocked;
    return {busy ? UserDataError::Kind::Busy : UserDataError::Kind::CannotWrite, code,
            error.driverText() == error.databaseText() || error.databaseText().isEmpty()
                ? error.driverText()
                : error.databaseText()};
}

bool hasSqliteHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // said by SQLite when it opens the file
    const QByteArray head = file.read(16);
    return head.isEmpty() || head == QByteArrayLiteral("SQLite format 3\0");
}

// The first row's first column of a statement, or an invalid value on failure.
QVariant single(QSqlDatabase database, const QString& statement, QSqlError* error = nullptr)
{
    QSqlQuery query(database);
    if (!query.exec(statement) || !query.next()) {
        if (error)
            *error = query.lastError();
        return {};
    }
    return query.value(0);
}

} // namespace

UserDatabase::UserDatabase(QString path, QObject* parent)
    : UserDatabase(std::move(path), &QDateTime::currentDateTime, parent)
{}

UserDatabase::UserDatabase(QString path, Clock clock, QObject* parent)
    : QObject(parent), m_path(std::move(path)),
      m_clock(clock ? std::move(clock) : &QDateTime::currentDateTime),
      m_connectionName(QStringLiteral("platewise-user-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    open();
    m_dataVersion = dataVersion();
    if (m_writeFailure.ok())
        checkIntegrity();
    m_watchTimer.setInterval(watchIntervalMs);
    connect(&m_watchTimer, &QTimer::timeout, this, &UserDatabase::checkForChanges);
    m_watchTimer.start();
    m_retryTimer.setInterval(retryIntervalMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &UserDatabase::retryPending);
}

UserDatabase::~UserDatabase()
{
    if (m_checker)
        m_checker->wait();
    if (!m_pending.isEmpty()) {
        single(connection(), QStringLiteral("PRAGMA busy_timeout = %1").arg(lastWaitMs));
        retryPending();
    }
    {
        QSqlDatabase database = connection();
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void UserDatabase::open()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    SetAside problem{SetAsideReason::Damaged, m_path, {}, 0};
    if (useFile(&problem))
        return;
    if (!problem.keptAs.isNull())
        setAsideAndReopen(problem);
    else
        openFallback();
}

void UserDatabase::setAsideAndReopen(const SetAside& problem)
{
    setAsideFile(problem);
    SetAside next = problem;
    if (!m_setAside->keptAs.isEmpty() && useFile(&next))
        return;
    if (m_setAside->keptAs.isEmpty())
        m_writeFailure = {UserDataError::Kind::CannotWrite, 0, {}};
    openFallback();
}

// The database cannot be written: what is stored is read if it can be, else the program starts from
// nothing; every change is refused.
void UserDatabase::openFallback()
{
    QSqlDatabase::removeDatabase(m_connectionName);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    database.setDatabaseName(m_path);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    const auto readable = [&] {
        return database.open() && single(database, QStringLiteral("PRAGMA user_version")).isValid();
    };
    bool read = readable();
    if (!read && QFile::exists(m_path)) {
        // In a folder that cannot be written SQLite cannot make a WAL database's shared-memory file, without
        // which even a read-only connection reads nothing: read the file as one that does not change (a
        // write-ahead log left beside it is not read).
        database.close();
        database.setDatabaseName(
            QStringLiteral("file:") +
            QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(m_path).absoluteFilePath(), "/")) +
            QStringLiteral("?immutable=1"));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        read = readable();
    }
    if (!read || single(database, QStringLiteral("PRAGMA user_version")).toInt() != schemaVersion) {
        database.close();
        database.setConnectOptions();
        database.setDatabaseName(QStringLiteral(":memory:"));
        database.open();
        const UserDataError reason = m_writeFailure;
        migrate();
        m_writeFailure = reason;
    }
}

void UserDatabase::checkIntegrity()
{
    if (m_checker)
        return;
    // On a connection of its own, in a thread of its own: the check reads the whole file.
    m_checker.reset(QThread::create([this] {
        const QString name = m_connectionName + QStringLiteral("-check");
        bool damaged = false;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(m_path);
            database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyWaitMs));
            QSqlError error;
            if (database.open()) {
                const QVariant check = single(database, QStringLiteral("PRAGMA integrity_check"), &error);
                const int code = error.nativeErrorCode().toInt() & 0xff;
                damaged = check.isValid() ? check.toString() != QLatin1String("ok")
                                          : code == SqliteCorrupt || code == SqliteNotADatabase;
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (damaged)
            QMetaObject::invokeMethod(this, &UserDatabase::setAsideDamaged, Qt::QueuedConnection);
    }));
    m_checker->start();
}

void UserDatabase::setAsideDamaged()
{
    {
        QSqlDatabase database = connection();
        database.close();
    }
    setAsideAndReopen({SetAsideReason::Damaged, m_path, datedAside(), 0});
    m_dataVersion = dataVersion();
    emit keptAside();
    emit changed();
}

QString UserDatabase::datedAside() const
{
    return m_path + QStringLiteral(".damaged-") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// Opens the file read and write, and brings its schema up to date; false with the reason in
// m_writeFailure, or with problem->keptAs set when the file is to be kept aside.
bool UserDatabase::useFile(SetAside* problem)
{
    const auto keepAside = [&](SetAsideReason reason, int version = 0) {
        problem->reason = reason;
        problem->version = version;
        problem->keptAs = datedAside();
        return false;
    };
    problem->keptAs = QString();
    if (!hasSqliteHeader(m_path))
        return keepAside(SetAsideReason::NotADatabase);

    QSqlDatabase::removeDatabase(m_connectionName);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    database.setDatabaseName(m_path);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyWaitMs));
    if (!database.open()) {
        m_writeFailure = errorOf(database.lastError());
        return false;
    }
    // Reading the schema reads the file's first pages: a file damaged there, or not a database, is seen
    // now; the rest of the file is checked while the program runs (checkIntegrity()).
    QSqlError error;
    const QVariant tables =
        single(database, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), &error);
    if (!tables.isValid()) {
        const int code = error.nativeErrorCode().toInt() & 0xff;
        database.close();
        if (code == SqliteNotADatabase)
            return keepAside(SetAsideReason::NotADatabase);
        if (code == SqliteCorrupt)
            return keepAside(SetAsideReason::Damaged);
        m_writeFailure = errorOf(error);
        return false;
    }
    const int id = single(database, QStringLiteral("PRAGMA application_id")).toInt();
    if (id != applicationId && (id != 0 || tables.toInt() > 0)) {
        database.close();
        return keepAside(SetAsideReason::Foreign);
    }
    const int version = single(database, QStringLiteral("PRAGMA user_version")).toInt();
    if (version > schemaVersion) {
        database.close();
        return keepAside(SetAsideReason::Newer, version);
    }
    if (!hasTablesOf(database, version)) {
        database.close();
        return keepAside(SetAsideReason::Damaged);
    }
    for (const char* statement :
         {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"}) {
        if (!single(database, QLatin1String(statement), &error).isValid() && error.isValid()) {
            m_writeFailure = errorOf(error);
            database.close();
            return false;
        }
    }
    m_writeFailure = {};
    if (!migrate()) {
        database.close();
        return false;
    }
    return true;
}

void UserDatabase::setAsideFile(const SetAside& problem)
{
    QSqlDatabase::removeDatabase(m_connectionName);
    m_setAside = problem;
    if (!QFile::rename(m_path, problem.keptAs)) {
        // Left where it is, it is not used: what it holds stays for the user to save.
        m_setAside->keptAs.clear();
        return;
    }
    // The write-ahead log belongs to the database it was written for: it goes with it.
    if (QFile::exists(m_path + QStringLiteral("-wal")))
        QFile::rename(m_path + QStringLiteral("-wal"), problem.keptAs + QStringLiteral("-wal"));
    QFile::remove(m_path + QStringLiteral("-shm"));
}

bool UserDatabase::migrate()
{
    const UserDataError error = commit([now = m_clock()](QSqlQuery& query) {
        // Read within the transaction: another copy may have brought the schema up to date meanwhile.
        if (!run(query, QStringLiteral("PRAGMA user_version")) || !query.next())
            return false;
        const int version = query.value(0).toInt();
        for (const Migration& migration : migrations) {
            if (migration.version <= version)
                continue;
            for (const char* statement : migration.statements) {
                if (!run(query, QLatin1String(statement)))
                    return false;
            }
            if (migration.step && !migration.step(query, now))
                return false;
            for (const char* statement : migration.after) {
                if (!run(query, QLatin1String(statement)))
                    return false;
            }
            if (!run(query, QStringLiteral("PRAGMA user_version = %1").arg(migration.version)))
                return false;
        }
        return run(query, QStringLiteral("PRAGMA application_id = %1").arg(applicationId));
    });
    if (!error.ok())
        m_writeFailure = error;
    return error.ok();
}

bool UserDatabase::run(QSqlQuery& query, const QString& statement, const QVariantList& bindings)
{
    if (bindings.isEmpty())
        return query.exec(statement);
    if (!query.prepare(statement))
        return false;
    // A null text would be stored as NULL: the user database holds no unknown texts, only empty ones.
    for (const QVariant& value : bindings)
        query.addBindValue(value.typeId() == QMetaType::QString && value.toString().isNull()
                               ? QVariant(QStringLiteral(""))
                               : value);
    return query.exec();
}

UserDataError UserDatabase::commit(const Work& work)
{
    QSqlDatabase database = connection();
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return errorOf(query.lastError());
    if (work(query)) {
        query.finish();
        if (query.exec(QStringLiteral("COMMIT")))
            return {};
    }
    const UserDataError error = errorOf(query.lastError());
    QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
    return error.kind == UserDataError::Kind::None ? UserDataError{UserDataError::Kind::CannotWrite, 0, {}}
                                                   : error;
}

UserDataError UserDatabase::write(Work work)
{
    if (!m_writeFailure.ok()) {
        noteOutcome(m_writeFailure);
        return m_writeFailure;
    }
    if (!m_pending.isEmpty()) {
        // Kept changes go first, in the order they were made.
        m_pending.append(std::move(work));
        retryPending();
        return m_pending.isEmpty() ? UserDataError{}
                                   : UserDataError{UserDataError::Kind::Busy, SqliteBusy, {}};
    }
    const UserDataError error = commit(work);
    if (error.kind == UserDataError::Kind::Busy) {
        m_pending.append(std::move(work));
        m_retryTimer.start();
    }
    noteOutcome(error);
    return error;
}

void UserDatabase::noteOutcome(const UserDataError& error)
{
    if (error.kind != UserDataError::Kind::Busy)
        m_lastRefused = !error.ok();
    updateUnstored();
}

void UserDatabase::updateUnstored()
{
    const bool unstored = m_lastRefused || !m_pending.isEmpty();
    if (unstored == m_unstored)
        return;
    m_unstored = unstored;
    emit unstoredChanged(unstored);
}

bool UserDatabase::storePendingChanges(int waitMs)
{
    if (m_pending.isEmpty())
        return true;
    single(connection(), QStringLiteral("PRAGMA busy_timeout = %1").arg(waitMs));
    retryPending();
    single(connection(), QStringLiteral("PRAGMA busy_timeout = %1").arg(busyWaitMs));
    return m_pending.isEmpty();
}

void UserDatabase::discardPendingChanges()
{
    m_pending.clear();
    m_retryTimer.stop();
    updateUnstored();
}

void UserDatabase::retryPending()
{
    bool stored = false;
    while (!m_pending.isEmpty()) {
        const UserDataError error = commit(m_pending.constFirst());
        if (error.kind == UserDataError::Kind::Busy)
            return;
        // A kept change the database now refuses for another reason is lost as any refused change is:
        // what is stored is shown.
        m_pending.removeFirst();
        stored = stored || error.ok();
        m_lastRefused = !error.ok();
    }
    m_retryTimer.stop();
    updateUnstored();
    if (stored)
        emit changed();
}

qint64 UserDatabase::dataVersion() const
{
    return single(connection(), QStringLiteral("PRAGMA data_version")).toLongLong();
}

void UserDatabase::checkForChanges()
{
    const qint64 version = dataVersion();
    if (version != m_dataVersion) {
        m_dataVersion = version;
        emit changed();
    }
}

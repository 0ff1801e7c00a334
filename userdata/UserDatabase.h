// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "userdata/UserDataError.h"

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QTimer>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
class QThread;

/// The one SQLite database that holds everything the user keeps. Its schema is versioned
/// (PRAGMA user_version, one migration per version); it runs in WAL mode with foreign keys on, and
/// every change is one transaction. Two copies of the program may share it: each sees what the other
/// committed (changed()), and a change the other copy holds up past a short wait is kept and retried.
class UserDatabase : public QObject
{
    Q_OBJECT

public:
    /// The schema version this program writes.
    static constexpr int schemaVersion = 3;
    /// Marks the file as this program's (PRAGMA application_id).
    static constexpr int applicationId = 0x504c5457; // "PLTW"
    /// How long a change waits for another copy of the program to finish its own.
    static constexpr int busyWaitMs = 1000;

    using SetAside = UserDatabaseSetAside;
    using SetAsideReason = UserDatabaseSetAside::Reason;
    /// The date and time it is now: the system clock's, or a test's.
    using Clock = std::function<QDateTime()>;

    /// Opens, or makes, the database at path (its folder is made). A database that cannot be used is
    /// kept aside and a new one made; one that cannot be opened at all leaves the program with a
    /// database in memory that refuses every change (writeFailure()). The whole file's integrity is
    /// then checked in the background: a damaged one is kept aside then (keptAside()).
    explicit UserDatabase(QString path, QObject* parent = nullptr);
    /// The same, with the time it is taken from clock (a migration puts the plate into today's meal).
    UserDatabase(QString path, Clock clock, QObject* parent = nullptr);
    /// Stores the changes still waiting for the other copy of the program, waiting a little longer.
    ~UserDatabase() override;

    const QString& path() const { return m_path; }
    /// The local date and time now, by the clock the database was given.
    QDateTime now() const { return m_clock(); }
    /// The database kept aside, on opening or when the check found it damaged, if any.
    const std::optional<SetAside>& setAside() const { return m_setAside; }
    /// Why every change is refused: the database could not be opened or made. None when it can be written.
    const UserDataError& writeFailure() const { return m_writeFailure; }
    /// Whether changes are waiting for the database to be free.
    bool hasPendingChanges() const { return !m_pending.isEmpty(); }
    /// Tries to store the waiting changes at once, waiting up to waitMs for the other copy of the
    /// program; true when none is left waiting.
    bool storePendingChanges(int waitMs);
    /// Forgets the waiting changes: they are not stored.
    void discardPendingChanges();
    /// Whether the last change was refused (and none stored since) or changes are waiting.
    bool hasUnstoredChanges() const { return m_unstored; }

    /// The connection, for reading.
    QSqlDatabase connection() const { return QSqlDatabase::database(m_connectionName, false); }

    /// One change: work runs in a write transaction that is committed when it returns true and rolled
    /// back otherwise. When another copy keeps the database busy past busyWaitMs, the change is kept,
    /// Busy is returned, and it is stored when the database is free (then changed() is emitted).
    using Work = std::function<bool(QSqlQuery& query)>;
    UserDataError write(Work work);
    /// Runs a statement with positional bindings on query; false on failure.
    static bool run(QSqlQuery& query, const QString& statement, const QVariantList& bindings = {});

    /// Looks whether another copy committed a change since the last look, and emits changed() if so.
    /// Runs on its own every second; the windows also call it when they are activated.
    void checkForChanges();
    /// Tells every owner to read its things again (changed()): one owner's change reached things others
    /// keep, as a food renamed or deleted does the plate's rows and the lists.
    void announceChange() { emit changed(); }
    /// Tells the owners of the diary's meals to read them again: this program changed a meal.
    void announceMealsChange() { emit mealsChanged(); }

signals:
    /// A database found damaged while the program runs was kept aside (setAside()) and a new one is in use.
    void keptAside();
    /// What is stored changed from outside this object's write() calls returning: another copy of the
    /// program committed, or a kept change was stored at last. Owners read their things again.
    void changed();
    /// This program changed the foods of some meal (announceMealsChange()).
    void mealsChanged();
    /// hasUnstoredChanges() changed.
    void unstoredChanged(bool unstored);

private:
    void noteOutcome(const UserDataError& error);
    void updateUnstored();
    void open();
    void setAsideAndReopen(const SetAside& problem);
    void openFallback();
    void checkIntegrity();
    void setAsideDamaged();
    QString datedAside() const;
    bool useFile(SetAside* problem);
    void setAsideFile(const SetAside& problem);
    bool migrate();
    UserDataError commit(const Work& work);
    void retryPending();
    qint64 dataVersion() const;

    QString m_path;
    Clock m_clock;
    QString m_connectionName;
    std::optional<SetAside> m_setAside;
    UserDataError m_writeFailure;
    QList<Work> m_pending;
    QTimer m_retryTimer;
    QTimer m_watchTimer;
    std::unique_ptr<QThread> m_checker;
    qint64 m_dataVersion = -1;
    bool m_lastRefused = false;
    bool m_unstored = false;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodTableCheck.h"
#include "food/TableDigest.h"
#include "jet/load/LoaderProcess.h"
#include "search/SearchForms.h"
#include "store/RecordSet.h"
#include "store/Table.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

/// The food database: checks a Jet file's header and credentials, loads every user table into memory
/// through the loading helper, then runs select statements on that copy. Never writes the file.
class Database
{
public:
    /// Why the last open failed.
    enum class OpenFailure
    {
        None,
        Missing,        ///< no file at the path
        Unreadable,     ///< the file cannot be read (permissions)
        NotAccess,      ///< not a Jet database, or not a regular file
        BadCredentials, ///< wrong user name or password
        Damaged,        ///< the header passed, but the tables cannot be read, hang the reader, or read
                        ///< fewer or more rows than their definitions count
        TimedOut,       ///< reading took longer than the time limit of the whole load
        BadSetting,     ///< the code page setting names no known code page
        Incomplete,     ///< the loading helper is missing from the program folder
        Stopped,        ///< stopOpening() was called while the file was read
    };

    /// What an open is doing.
    enum class OpenStage
    {
        Checking, ///< the file's header and the credentials
        Reading,  ///< the helpers stream the tables, which are then made ready for queries
        Indexing, ///< the search forms of the food names
        Done,
    };

    /// How far an open has come: its stage and a share of the whole work, 0 to 100.
    struct OpenProgress
    {
        OpenStage stage = OpenStage::Done;
        int percent = 100;
    };

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Checks header, user and password, then loads every user table into memory through the
    /// loading helper. True when open. Never writes the file.
    bool open(const QString& path, const QString& user, const QString& password);
    /// Starts open() on a thread of its own and returns at once, so that the helpers read the file while
    /// the caller builds its window. Every other call waits for it to end first; the next open() of the
    /// same file with the same credentials and code page takes its result instead of opening again.
    void openAhead(const QString& path, const QString& user, const QString& password);
    /// Whether an open started by openAhead() is still running; returns at once.
    bool isOpening() const { return m_opening && !m_opening->isFinished(); }
    /// Waits at most this long for an open started by openAhead(); true when none is running any more.
    bool waitForOpen(int milliseconds);
    /// How far the running open has come; returns at once, from any thread.
    OpenProgress openProgress() const;
    /// Asks a running open to stop: its helpers are killed and it fails with Stopped. Returns at once.
    void stopOpening() { m_loadProgress.stop = true; }
    /// True after a successful open (or once a snapshot is set).
    bool isOpen() const
    {
        settle();
        return m_snapshot != nullptr;
    }
    /// Runs one select statement on the in-memory tables; an empty record set on any error
    /// (not open, syntax, unknown table/column) with lastError() saying why.
    RecordSet query(const QString& statement);
    /// The in-memory tables (to check them, see FoodTableCheck); null when not open.
    std::shared_ptr<const Snapshot> snapshot() const
    {
        settle();
        return m_snapshot;
    }
    /// Why the last open or query failed; empty after a success.
    QString lastError() const
    {
        settle();
        return m_lastError;
    }
    /// Why the last open failed; None after a successful one.
    OpenFailure lastOpenFailure() const
    {
        settle();
        return m_openFailure;
    }
    /// Sets the helper executable; default: the program folder + "/platewise-loader".
    void setLoaderPath(const QString& path)
    {
        settle();
        m_loaderPath = path;
    }
    /// Sets the code page of Jet3 text (a Windows code page number or an encoding name, see
    /// jet::CodePage); empty: 936 (GBK). An unknown one makes open() fail, naming it.
    void setCodePage(const QString& setting)
    {
        settle();
        m_codePageSetting = setting;
    }
    /// Sets how long loading may take before the helpers are killed; default 60000 ms.
    void setLoadTimeLimit(int milliseconds)
    {
        settle();
        m_loadLimits.totalMs = milliseconds;
    }
    /// Sets how long a helper may send nothing before it is killed and the file counts as damaged;
    /// default 2000 ms.
    void setLoadSilenceLimit(int milliseconds)
    {
        settle();
        m_loadLimits.silenceMs = milliseconds;
    }
    /// Sets the largest table stream accepted from the helper; default 512 MiB.
    void setLoadSizeLimit(qint64 bytes)
    {
        settle();
        m_loadLimits.maxStreamBytes = bytes;
    }
    /// Sets how many helpers share the loading, each streaming a run of the tables; 0 (the default):
    /// one per processor core, up to 4, for a file of 4 MiB or more, one for a smaller file.
    void setLoaderParts(int parts)
    {
        settle();
        m_loaderParts = parts;
    }
    /// Calls the function during each open once the file's header and the credentials passed, before the
    /// loading helpers start (tests: the file can be changed there); an empty function stops it.
    void setHeaderCheckedObserver(std::function<void()> observer)
    {
        settle();
        m_headerChecked = std::move(observer);
    }
    /// Calls observer with every statement query() is given, before it runs (tests, tracing); an
    /// empty function stops it.
    void setStatementObserver(std::function<void(const QString&)> observer)
    {
        settle();
        m_observer = std::move(observer);
    }
    /// What the last successful open of a file found in it that the program cannot trust: the values no
    /// food can hold, and what its digest table says of its tables. Empty after a failed open and after
    /// setSnapshot().
    struct Findings
    {
        QList<FoodTableProblem> untrustedValues;
        DigestVerdict digest;
    };
    const Findings& findings() const
    {
        settle();
        return m_findings;
    }
    /// Uses tables built in memory instead of a file (tests, tools); the database is then open.
    void setSnapshot(Snapshot snapshot);
    /// Whether opening makes the search forms of the food tables' names and other names (the columns the
    /// name search compares) before it ends; default true. Otherwise each column's forms are made on its
    /// first search.
    void setSearchFormsAtOpen(bool atOpen)
    {
        settle();
        m_searchFormsAtOpen = atOpen;
    }
    /// The search forms made so far (to measure them).
    std::shared_ptr<const SearchForms> searchForms() const
    {
        settle();
        return m_searchForms;
    }

private:
    /// What an open is asked for: the file, the credentials and the code page setting.
    struct OpenRequest
    {
        QString path;
        QString user;
        QString password;
        QString codePage;
        bool operator==(const OpenRequest&) const = default;
    };

    bool openNow(const QString& path, const QString& user, const QString& password);
    /// Waits for an open started by openAhead(); after a success its request is forgotten.
    void settle() const;

    mutable std::unique_ptr<QThread> m_opening;
    mutable std::optional<OpenRequest> m_ahead;
    /// Takes the snapshot as the open database's tables, with search forms of their own.
    void useSnapshot(Snapshot snapshot);

    std::shared_ptr<const Snapshot> m_snapshot;
    std::shared_ptr<SearchForms> m_searchForms;
    Findings m_findings;
    bool m_searchFormsAtOpen = true;
    QString m_lastError;
    OpenFailure m_openFailure = OpenFailure::None;
    QString m_loaderPath;
    QString m_codePageSetting;
    jet::LoaderProcess::Limits m_loadLimits;
    int m_loaderParts = 0;
    std::function<void(const QString&)> m_observer;
    std::function<void()> m_headerChecked;
    // Written by the opening thread, read by openProgress().
    jet::LoaderProcess::Progress m_loadProgress;
    std::atomic<OpenStage> m_stage{OpenStage::Done};
    std::atomic<qint64> m_fileBytes{0};
};

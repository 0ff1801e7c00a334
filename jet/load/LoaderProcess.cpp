// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/load/LoaderProcess.h"

#include "jet/load/ReceivedStream.h"
#include "jet/load/TableStream.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <future>
#include <memory>

namespace jet {

namespace {

using Failure = LoaderProcess::Failure;

/// What the helpers of one load share: the stream bytes received so far, counted against one cap, the
/// word that one of them failed, on which the others stop, and the caller's word to stop.
struct SharedLoad
{
    LoaderProcess::Progress& progress;
    std::atomic<bool> failed{false};
};

struct PartOutcome
{
    std::optional<std::vector<Table>> tables;
    // What is left when the thread that runs the helper could not start.
    QString error = QStringLiteral("the loading helper did not run");
    Failure failure = Failure::HelperMissing;
    bool stopped = false; ///< stopped because another helper failed
};

PartOutcome loadPart(const QString& loaderPath, int descriptor, const QStringList& arguments,
                     const QDeadlineTimer& deadline, const LoaderProcess::Limits& limits, SharedLoad* shared)
{
    PartOutcome outcome;
    const auto fail = [&outcome, shared](const QString& message, Failure kind = Failure::Unreadable) {
        outcome.error = message;
        outcome.failure = kind;
        shared->failed = true;
        return outcome;
    };
    const auto tooMuch = [&limits] {
        return QStringLiteral("the loading helper sent more than %1 bytes").arg(limits.maxStreamBytes);
    };

    QProcess process;
    process.setProgram(loaderPath);
    process.setArguments(arguments + LoaderProcess::passDescriptor(process, descriptor));
    process.setStandardInputFile(QProcess::nullDevice());
    // The helper's own diagnostics (libmdb prints warnings) are not ours to show.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(limits.totalMs))
        return fail(QStringLiteral("the loading helper did not start: %1").arg(process.errorString()),
                    Failure::HelperMissing);

    // Kept in blocks, each freed as the tables are read from it.
    ReceivedStream stream;
    QElapsedTimer sinceGrowth;
    sinceGrowth.start();
    const auto take = [&] {
        const QByteArray chunk = process.readAllStandardOutput();
        stream.append(chunk);
        // Counted from here: the time this thread spends taking a chunk is not the helper's silence.
        if (!chunk.isEmpty())
            sinceGrowth.restart();
        return shared->progress.received.fetch_add(chunk.size()) + chunk.size() <= limits.maxStreamBytes;
    };
    while (process.state() != QProcess::NotRunning) {
        const bool silent = sinceGrowth.hasExpired(limits.silenceMs);
        const bool stopped = shared->progress.stop;
        if (shared->failed || stopped || deadline.hasExpired() || silent) {
            process.kill();
            process.waitForFinished(1000);
            if (stopped)
                return fail(QStringLiteral("loading the database was stopped"), Failure::Stopped);
            if (deadline.hasExpired())
                return fail(QStringLiteral("loading the database took longer than %1 ms").arg(limits.totalMs),
                            Failure::TimedOut);
            if (silent)
                return fail(QStringLiteral("the loading helper sent nothing for %1 ms").arg(limits.silenceMs),
                            Failure::Stalled);
            outcome.stopped = true;
            return outcome;
        }
        process.waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 100)));
        if (!take()) {
            process.kill();
            process.waitForFinished(1000);
            return fail(tooMuch());
        }
    }
    if (!take())
        return fail(tooMuch());

    if (process.exitStatus() != QProcess::NormalExit)
        return fail(QStringLiteral("the loading helper crashed while reading the database"));
    QString streamError;
    if (process.exitCode() == TableStream::damagedExitCode) {
        TableStreamReader::readTables(&stream, &streamError);
        return fail(QStringLiteral("the database file is damaged: %1").arg(streamError));
    }
    if (process.exitCode() != 0)
        return fail(QStringLiteral("the loading helper could not read the database (exit code %1)")
                        .arg(process.exitCode()));

    outcome.tables = TableStreamReader::readTables(&stream, &streamError);
    if (!outcome.tables)
        return fail(QStringLiteral("the loading helper sent a bad stream: %1").arg(streamError));
    return outcome;
}

// Finishes the tables (their folded texts) on two threads, split by rows.
void finishTables(std::vector<Table>& tables)
{
    std::vector<Table*> bySize;
    for (Table& table : tables)
        bySize.push_back(&table);
    std::sort(bySize.begin(), bySize.end(),
              [](const Table* a, const Table* b) { return a->rowCount() > b->rowCount(); });
    std::vector<Table*> first;
    std::vector<Table*> second;
    qsizetype firstRows = 0;
    qsizetype secondRows = 0;
    for (Table* table : bySize) {
        if (firstRows <= secondRows) {
            first.push_back(table);
            firstRows += table->rowCount();
        } else {
            second.push_back(table);
            secondRows += table->rowCount();
        }
    }
    auto other = std::async(std::launch::async, [&second] {
        for (Table* table : second)
            table->finish();
    });
    for (Table* table : first)
        table->finish();
    other.get();
}

} // namespace

QStringList LoaderProcess::passDescriptor(QProcess& process, int descriptor)
{
    // Runs in the child between fork and exec: the descriptor is closed on exec everywhere else.
    process.setChildProcessModifier([descriptor] { ::fcntl(descriptor, F_SETFD, 0); });
    return {QStringLiteral("--fd"), QString::number(descriptor)};
}

std::optional<Snapshot> LoaderProcess::load(const QString& loaderPath, int descriptor,
                                            const CodePage& jet3CodePage, const Limits& limits, int parts,
                                            QString* error, Failure* failure, Progress* progress)
{
    const auto fail = [error, failure](const QString& message,
                                       Failure kind = Failure::Unreadable) -> std::optional<Snapshot> {
        if (error)
            *error = message;
        if (failure)
            *failure = kind;
        return std::nullopt;
    };
    if (!QFileInfo(loaderPath).isExecutable())
        return fail(QStringLiteral("the loading helper %1 is missing").arg(loaderPath),
                    Failure::HelperMissing);

    parts = qBound(1, parts, maxTableParts);
    const QDeadlineTimer deadline(limits.totalMs);
    Progress ownProgress;
    SharedLoad shared{progress ? *progress : ownProgress};
    std::vector<PartOutcome> outcomes(static_cast<size_t>(parts));
    const auto run = [&](int part) {
        QStringList arguments{QStringLiteral("--codepage"), QString::fromLatin1(jet3CodePage.name())};
        if (parts > 1)
            arguments << QStringLiteral("--part") << QStringLiteral("%1/%2").arg(part + 1).arg(parts);
        outcomes[size_t(part)] = loadPart(loaderPath, descriptor, arguments, deadline, limits, &shared);
    };
    // Each further helper is read (and its stream parsed) on a thread of its own; QThread, not a plain
    // thread, because QProcess needs an event dispatcher.
    std::vector<std::unique_ptr<QThread>> threads;
    for (int part = 1; part < parts; ++part) {
        threads.emplace_back(QThread::create(run, part));
        threads.back()->start();
    }
    run(0);
    for (const auto& thread : threads)
        thread->wait();

    for (const PartOutcome& outcome : outcomes) {
        if (!outcome.tables && !outcome.stopped)
            return fail(outcome.error, outcome.failure);
    }
    // The streams are gone by now, so the folded texts do not add to their memory.
    std::vector<Table> tables;
    for (PartOutcome& outcome : outcomes) {
        for (Table& table : *outcome.tables)
            tables.push_back(std::move(table));
        outcome.tables.reset();
    }
    finishTables(tables);
    Snapshot snapshot;
    for (Table& table : tables)
        snapshot.addTable(std::move(table));
    return snapshot;
}

} // namespace jet

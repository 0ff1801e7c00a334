// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/format/CodePage.h"
#include "jet/load/TableParts.h"
#include "store/Table.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

class QProcess;

namespace jet {

/// Runs the loading helper on a file and reads the tables it streams back, with several helpers at once
/// each streaming a run of the tables when asked. A crash, a helper whose stream stops growing, a load
/// past the time limit (the helpers are killed), a bad exit code, a stream over the size cap (all
/// helpers together) or a malformed stream, from any of the helpers, all give std::nullopt and an error.
class LoaderProcess
{
public:
    /// The largest stream the program accepts from the helper by default.
    static constexpr qint64 defaultMaxStreamBytes = 512LL * 1024 * 1024;

    /// How long and how much one load may take.
    struct Limits
    {
        /// The whole load, for a file that reads on but is too large or slow to wait for.
        int totalMs = 60000;
        /// A helper whose stream has not grown for this long is stopped: the file makes the reader hang.
        /// A helper starts streaming within a fifth of a second on a file of 200,000 foods.
        int silenceMs = 2000;
        /// The streams of all helpers of the load together.
        qint64 maxStreamBytes = defaultMaxStreamBytes;
    };

    /// Why loading failed.
    enum class Failure
    {
        HelperMissing, ///< the helper is not installed or did not start
        TimedOut,      ///< the helpers were killed at the time limit of the whole load
        Stalled,       ///< a helper sent nothing for the silence limit and was killed
        Unreadable,    ///< the helper crashed, gave up, or sent too much or a bad stream
        Stopped,       ///< the caller asked to stop; the helpers were killed
    };

    /// What a load shares with another thread while it runs: how far it has come, and the word to stop.
    struct Progress
    {
        /// The stream bytes received from all helpers so far.
        std::atomic<qint64> received{0};
        /// Set by the other thread: the helpers are killed within a tenth of a second and the load fails.
        std::atomic<bool> stop{false};
    };

    /// Loads every user table of the file open for reading on `descriptor` through `parts` helpers at
    /// loaderPath (at most maxTableParts), each streaming one run of the tables; Jet3 text is decoded
    /// with jet3CodePage. Every helper inherits the descriptor and reads the file by position: none opens
    /// a path, so all of them read the file the caller opened. progress, when given, counts the bytes
    /// received and is watched for the word to stop.
    static std::optional<Snapshot> load(const QString& loaderPath, int descriptor,
                                        const CodePage& jet3CodePage, const Limits& limits, int parts,
                                        QString* error, Failure* failure = nullptr,
                                        Progress* progress = nullptr);

    /// Hands the helper that `process` is about to start the file open on `descriptor`: it stays open
    /// across the start under the same number. The helper's arguments that name it ("--fd N").
    static QStringList passDescriptor(QProcess& process, int descriptor);
};

} // namespace jet

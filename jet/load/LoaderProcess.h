// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/format/CodePage.h"
#include "jet/load/TableParts.h"
#include "store/Table.h"

#include <QString>

#include <optional>

/// Runs the loading helper on a file and reads the tables it streams back, with several helpers at once
/// each streaming a run of the tables when asked. A crash, a hang past the time limit (the helper is
/// killed), a bad exit code, a stream over the size cap (all helpers together) or a malformed stream,
/// from any of the helpers, all give std::nullopt and an error.
class LoaderProcess
{
public:
    /// The largest stream the program accepts from the helper by default.
    static constexpr qint64 defaultMaxStreamBytes = 512LL * 1024 * 1024;

    /// Why loading failed.
    enum class Failure
    {
        HelperMissing, ///< the helper is not installed or did not start
        TimedOut,      ///< the helper was killed at the time limit
        Unreadable,    ///< the helper crashed, gave up, or sent too much or a bad stream
    };

    /// Loads every user table of the file at path through `parts` helpers at loaderPath (at most
    /// maxTableParts), each streaming one run of the tables; Jet3 text is decoded with jet3CodePage.
    static std::optional<Snapshot> load(const QString& loaderPath, const QString& path,
                                        const jet::CodePage& jet3CodePage, int timeLimitMs,
                                        qint64 maxStreamBytes, int parts, QString* error,
                                        Failure* failure = nullptr);
};

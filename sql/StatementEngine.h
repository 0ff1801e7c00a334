// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/RecordSet.h"
#include "store/Table.h"

#include <QString>

/// Runs one statement of the program's dialect on an in-memory snapshot.
namespace StatementEngine {
/// The selected rows; an empty record set and *error on a syntax error, an unknown table or column or
/// a malformed LIKE pattern.
RecordSet run(const Snapshot& snapshot, const QString& statement, QString* error);
} // namespace StatementEngine

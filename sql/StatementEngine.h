// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/RecordSet.h"
#include "store/Table.h"

#include <QString>

class SearchForms;

/// Runs one statement of the program's dialect on an in-memory snapshot.
namespace StatementEngine {
/// The selected rows; an empty record set and *error on a syntax error, an unknown table or column or
/// a malformed LIKE pattern. A MATCHES filter compares the search forms of its column from forms (made
/// there on the column's first search), or made for this statement alone when forms is null.
RecordSet run(const Snapshot& snapshot, const QString& statement, QString* error,
              const SearchForms* forms = nullptr);
} // namespace StatementEngine

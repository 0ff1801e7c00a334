// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/RecordSet.h"

#include <QString>

/// One field as a TSV cell: backslash, tab, newline and carriage return escaped as \\ \t \n \r.
QString tsvCell(const QString& text);
/// The header line and every row of a record set as TSV, each line ending in "\n"; a null prints as
/// nullText (written as it is, not escaped).
QString toTsv(RecordSet& records, const QString& nullText = QString());

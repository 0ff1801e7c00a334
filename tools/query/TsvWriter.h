// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/RecordSet.h"

#include <QString>

/// One field as a TSV cell: backslash, tab, newline and carriage return escaped as \\ \t \n \r, so
/// that a script reading the output gets every value back (the window's copy blanks them instead).
QString tsvCell(const QString& text);
/// The header line and every row of a record set as TSV (TextTable::toTsv of the escaped cells), each
/// line ending in "\n"; a null prints as nullText, not escaped (a tab or line break in it a blank).
QString toTsv(RecordSet& records, const QString& nullText = QString());

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

/// Rows of text cells written out as tab-separated or comma-separated text, each cell as it is.
namespace TextTable {

/// Rows of cells; rows may differ in length.
using Rows = QList<QStringList>;

/// The cell as a TSV field: a tab or a line break (CR LF, LF or CR) becomes one blank each, since TSV
/// has no quoting and the row must stay one line with its fields; everything else is kept.
QString tsvField(const QString& cell);
/// The rows as TSV: fields joined by a tab, every line ending in LF; the form the clipboard takes.
QString toTsv(const Rows& rows);

/// The cell as an RFC 4180 CSV field: quoted, with quotes doubled, when it holds a comma, a quote, a CR
/// or an LF, or begins or ends with a blank (so that no reader trims it); else as it is.
QString csvField(const QString& cell);
/// The rows as a CSV file: a UTF-8 byte order mark, then fields joined by commas, every line ending
/// in CR LF; the form spreadsheet programs open with Chinese intact.
QByteArray toCsv(const Rows& rows);

} // namespace TextTable

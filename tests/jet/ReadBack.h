// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tools/mkdb/CsvReader.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

/// Reads .mdb files back with independent readers: mdbtools' commands and the npm package mdb-reader.
namespace readback {

/// Runs the mdb-reader dump script on a file; returns "" or why it failed (node or the package missing too).
QString dumpWithMdbReader(const QString& path, QJsonObject* dump);

/// Table names as mdb-tables lists them, in catalog order.
QString mdbTables(const QString& path, bool jet3, QStringList* names);

/// A table as mdb-export prints it (header line first); text fields come quoted, numbers bare.
QString mdbExport(const QString& path, const QString& table, bool jet3, QList<mkdb::CsvRecord>* records);

} // namespace readback

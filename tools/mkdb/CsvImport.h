// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/writer/JetWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace mkdb {

/// Receives the tables of an import as they are read, one row at a time.
class TableSink
{
public:
    virtual ~TableSink() = default;

    /// A table starts; its rows follow.
    virtual void beginTable(const QString& name, const QList<jet::Column>& columns) = 0;
    /// One row, a value for every column, each checked against its column type.
    virtual void appendRow(const QList<jet::Cell>& row) = 0;
    /// The table read to its end without an error.
    virtual void endTable() {}
    /// After each row: the rows of this table so far and the input bytes read of all files.
    virtual void progress(const QString& table, qint64 rows, qint64 bytesRead, qint64 bytesTotal)
    {
        Q_UNUSED(table);
        Q_UNUSED(rows);
        Q_UNUSED(bytesRead);
        Q_UNUSED(bytesTotal);
    }
};

/// The input bytes read before the current file, and of all files.
struct InputProgress
{
    qint64 done = 0;
    qint64 total = 0;
};

/// The *.csv files of a folder in the order they become tables, and their size.
struct CsvFolder
{
    QString folder;
    QStringList files;
    qint64 totalBytes = 0;
};

/// Lists the *.csv files of a folder in file-name order; false and *error (when not null) if it cannot.
bool listFolder(const QString& folder, CsvFolder* input, QString* error);

/// Reads one CSV file into a table named after the file, passing its rows on as they are read; false and
/// *error naming file, line and column at the first fault.
bool importTable(const QString& fileName, QIODevice* device, jet::Format format,
                 const jet::CodePage& codePage, TableSink* sink, QString* error,
                 const InputProgress& progress = {});

/// Reads every file of the folder, in order (Jet3 text in codePage); false and *error at the first fault.
bool importFolder(const CsvFolder& input, jet::Format format, const jet::CodePage& codePage, TableSink* sink,
                  QString* error);

/// Reads one CSV file's bytes into a table in memory; false and *error at the first fault.
bool importTable(const QString& fileName, const QByteArray& content, jet::Format format, jet::Table* table,
                 QString* error, const jet::CodePage& codePage = {});

/// Reads every *.csv file of a folder into database->tables (Jet3 text in database->codePage); false and
/// *error at the first fault.
bool importFolder(const QString& folder, jet::Format format, jet::Database* database, QString* error);

} // namespace mkdb

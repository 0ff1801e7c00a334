// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

namespace mkdb {

struct CsvField
{
    QByteArray bytes;
    bool quoted = false;
};

struct CsvRecord
{
    int line = 0; // where the record starts, from 1
    QList<CsvField> fields;
};

struct CsvError
{
    int line = 0;
    int column = 0; // field number, from 1
    QString message;
};

/// Reads RFC 4180 CSV (optional UTF-8 BOM, CRLF or LF, empty lines skipped) one record at a time from
/// a device, holding only a read buffer and the record being read.
class CsvReader
{
public:
    explicit CsvReader(QIODevice* device);

    /// Reads the next record into *record; false at the end of the input (error->message empty) or on an
    /// error (error->message says what).
    bool next(CsvRecord* record, CsvError* error);
    /// The bytes taken from the device so far.
    qint64 bytesRead() const { return m_bytesRead; }

private:
    bool available(qsizetype ahead = 0);
    bool refill(qsizetype ahead);
    bool atLineEnd();
    void skipLineEnd();
    bool fail(CsvError* error, int line, int column, const QString& message);
    bool readRecord(CsvRecord* record, CsvError* error);
    bool readQuoted(CsvField* field, int column, CsvError* error);
    bool readPlain(CsvField* field, int column, CsvError* error);

    QIODevice* m_device;
    QByteArray m_data; // the unread part of the input starts at m_pos
    qsizetype m_pos = 0;
    qint64 m_bytesRead = 0;
    bool m_atEnd = false;
    bool m_started = false;
    QString m_readError;
    int m_line = 1;
};

/// Splits CSV bytes into records.
bool parseCsv(const QByteArray& data, QList<CsvRecord>* records, CsvError* error);

} // namespace mkdb

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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

/// Splits RFC 4180 CSV bytes (optional UTF-8 BOM, CRLF or LF, empty lines skipped) into records.
bool parseCsv(const QByteArray& data, QList<CsvRecord>* records, CsvError* error);

} // namespace mkdb

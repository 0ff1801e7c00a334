// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/mkdb/CsvReader.h"

#include <QBuffer>

namespace mkdb {

namespace {

// Splits CSV input into records, pulling it from the device in chunks of this many bytes. next()
// skips empty lines and lets readRecord collect fields through readQuoted or readPlain, which all
// work on the shared buffer at m_pos. A byte may be looked at only after available() has confirmed
// it, and that call can move the buffer. A failed read ends the input like a normal end, and its
// message is kept for later.
constexpr qint64 readChunk = 1 << 20;

} // namespace

CsvReader::CsvReader(QIODevice* device) : m_device(device) {}

// True when the byte `ahead` places after the current one is in the buffer, reading more if needed.
bool CsvReader::available(qsizetype ahead)
{
    return m_pos + ahead < m_data.size() || refill(ahead);
}

bool CsvReader::refill(qsizetype ahead)
{
    // Drops the consumed bytes so that the buffer stays small. Offsets into m_data taken before
    // this call are no longer valid.
    m_data.remove(0, m_pos);
    m_pos = 0;
    // A device may deliver less than asked, so this repeats until index `ahead` exists, which
    // takes ahead + 1 bytes.
    while (!m_atEnd && m_data.size() <= ahead) {
        const qsizetype old = m_data.size();
        m_data.resize(old + readChunk);
        const qint64 got = m_device->read(m_data.data() + old, readChunk);
        // Cuts off the unfilled part; a failed read, -1, adds nothing.
        m_data.resize(old + qMax<qint64>(got, 0));
        if (got < 0)
            m_readError = m_device->errorString();
        if (got <= 0)
            m_atEnd = true;
        else
            m_bytesRead += got;
    }
    return ahead < m_data.size();
}

bool CsvReader::atLineEnd()
{
    return m_data[m_pos] == '\n' || m_data[m_pos] == '\r';
}

void CsvReader::skipLineEnd()
{
    // CRLF is one line end even when a chunk ends between the two bytes, since available(1) reads
    // on. A lone CR counts as a line end too.
    if (m_data[m_pos] == '\r' && available(1) && m_data[m_pos + 1] == '\n')
        ++m_pos;
    ++m_pos;
    ++m_line;
}

bool CsvReader::fail(CsvError* error, int line, int column, const QString& message)
{
    *error = {line, column, message};
    return false;
}

bool CsvReader::next(CsvRecord* record, CsvError* error)
{
    *error = CsvError();
    record->fields.clear();
    if (!m_started) {
        m_started = true;
        // Looked for only at the very start; input shorter than three bytes cannot hold the mark.
        if (available(2) && m_data.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }
    while (available()) {
        if (atLineEnd()) {
            // Skipped lines still count, so line numbers match the file.
            skipLineEnd();
            continue;
        }
        record->line = m_line;
        return readRecord(record, error);
    }
    if (!m_readError.isEmpty())
        return fail(error, m_line, 1, QStringLiteral("cannot read: %1").arg(m_readError));
    return false;
}

bool CsvReader::readRecord(CsvRecord* record, CsvError* error)
{
    while (true) {
        CsvField field;
        const int column = int(record->fields.size()) + 1;
        // A quote opens a quoted field only as the first byte; after a leading space it is an
        // error in readPlain.
        if (available() && m_data[m_pos] == '"') {
            if (!readQuoted(&field, column, error))
                return false;
        } else if (!readPlain(&field, column, error)) {
            return false;
        }
        record->fields.append(std::move(field));
        // The last record needs no line end, but after a failed read it may be cut short and is
        // refused.
        if (!available())
            return m_readError.isEmpty() || fail(error, m_line, column, m_readError);
        if (m_data[m_pos] == ',') {
            ++m_pos;
            // Goes round even at the end of the input, so "a," gives two fields, the second empty.
            continue;
        }
        skipLineEnd();
        return true;
    }
}

bool CsvReader::readQuoted(CsvField* field, int column, CsvError* error)
{
    // A missing closing quote shows only at the end of the input, so the error uses the line of
    // the opening one.
    const int startLine = m_line;
    field->quoted = true;
    ++m_pos;
    while (true) {
        if (!available())
            return fail(error, startLine, column, QStringLiteral("the quote opened here is never closed"));
        const char c = m_data[m_pos];
        if (c == '"') {
            // A doubled quote stands for one: "a""b" gives a"b.
            if (available(1) && m_data[m_pos + 1] == '"') {
                field->bytes.append('"');
                m_pos += 2;
                continue;
            }
            ++m_pos;
            break;
        }
        // Line ends inside quotes stay in the field but must be counted; for CRLF only the LF
        // counts.
        if (c == '\n' || (c == '\r' && (!available(1) || m_data[m_pos + 1] != '\n')))
            ++m_line;
        field->bytes.append(c);
        ++m_pos;
    }
    if (available() && m_data[m_pos] != ',' && !atLineEnd())
        return fail(error, m_line, column, QStringLiteral("unexpected text after a closing quote"));
    return true;
}

bool CsvReader::readPlain(CsvField* field, int column, CsvError* error)
{
    // The field may continue past the buffer: take what the buffer holds, then read on.
    while (available()) {
        const qsizetype start = m_pos;
        while (m_pos < m_data.size() && m_data[m_pos] != ',' && !atLineEnd()) {
            if (m_data[m_pos] == '"')
                return fail(error, m_line, column,
                            QStringLiteral("a quote inside an unquoted field (quote the whole field and "
                                           "double the quote)"));
            ++m_pos;
        }
        field->bytes.append(m_data.constData() + start, m_pos - start);
        // Stopped at a separator; otherwise the buffer ran out and the field goes on in the next
        // chunk.
        if (m_pos < m_data.size())
            break;
    }
    return true;
}

// On a fault the records before it stay in *records; error must not be null.
bool parseCsv(const QByteArray& data, QList<CsvRecord>* records, CsvError* error)
{
    records->clear();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(&buffer);
    CsvRecord record;
    while (reader.next(&record, error))
        records->append(record);
    return error->message.isEmpty();
}

} // namespace mkdb

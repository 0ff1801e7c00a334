// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/load/TableStream.h"

#include <QBuffer>
#include <QCborStreamReader>

#include <cmath>

namespace jet {

// Writes tables as one CBOR array and parses such an array back, checking its structure on the
// way. The writer needs a fixed order of calls: the constructor opens the outer array, each table
// takes beginTable, writeRow for its rows and endTable, and finish or finishDamaged closes the
// array. Reader walks the same layout item by item and compares the row and table counts the
// writer kept with its own. The first failure message is kept and the tables read so far are
// dropped, so a caller gets the complete set or nothing.
TableStreamWriter::TableStreamWriter(QIODevice* device) : m_writer(device)
{
    // No length is given, as the number of tables is not known yet; finish or finishDamaged writes
    // the matching end.
    m_writer.startArray();
    m_writer.append(QLatin1String(TableStream::magic));
    m_writer.append(TableStream::version);
}

void TableStreamWriter::beginTable(const QString& name, const QList<StreamColumn>& columns)
{
    m_writer.startArray(2);
    m_writer.append(name);
    m_writer.startArray(columns.size());
    for (const StreamColumn& column : columns) {
        m_writer.startArray(2);
        m_writer.append(column.name);
        m_writer.append(static_cast<quint64>(column.type));
        m_writer.endArray();
    }
    m_writer.endArray();
    m_writer.endArray();
    // This array stays open for writeRow and is closed by endTable. Its length is left out because
    // the number of rows is only known at the end, which is why m_rows counts them from zero for
    // each table.
    m_writer.startArray();
    m_rows = 0;
}

void TableStreamWriter::writeRow(const QList<Value>& row)
{
    // The length is announced per row, and the reader compares it with the table's column count: a
    // row of 4 values in a table of 5 columns makes the whole stream malformed.
    m_writer.startArray(row.size());
    for (const Value& value : row)
        writeValue(value);
    m_writer.endArray();
    ++m_rows;
}

void TableStreamWriter::endTable()
{
    // The row array is closed first, so that the count lands after it in the outer array, where
    // readTable looks for it.
    m_writer.endArray();
    m_writer.append(m_rows);
    ++m_tables;
}

void TableStreamWriter::finish()
{
    m_writer.append(QLatin1String(TableStream::endMarker));
    m_writer.append(m_tables);
    m_writer.endArray();
}

// Must not be called between beginTable and endTable: the marker would land among the rows, and
// endArray would close the row array instead of the stream. No table count is written, since the
// reader discards the tables on this marker.
void TableStreamWriter::finishDamaged(const QString& reason)
{
    m_writer.append(QLatin1String(TableStream::damagedMarker));
    m_writer.append(reason);
    m_writer.endArray();
}

// The CBOR item itself carries the type: a Single goes out as a 32-bit float and a Double as a
// 64-bit one, so readValue can tell them apart. Currency and Date would look like a plain integer
// and a plain double, so a tag goes before them.
void TableStreamWriter::writeValue(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null:
        m_writer.appendNull();
        break;
    case Value::Type::Text:
        m_writer.append(value.toText());
        break;
    case Value::Type::Integer:
        m_writer.append(value.integer());
        break;
    case Value::Type::Single:
        m_writer.append(static_cast<float>(value.toDouble()));
        break;
    case Value::Type::Double:
        m_writer.append(value.toDouble());
        break;
    case Value::Type::Currency:
        m_writer.append(QCborTag(TableStream::currencyTag));
        m_writer.append(value.currency());
        break;
    case Value::Type::Date:
        m_writer.append(QCborTag(TableStream::dateTag));
        m_writer.append(value.toDouble());
        break;
    case Value::Type::Boolean:
        m_writer.append(value.toDouble() != 0);
        break;
    case Value::Type::Bytes:
        m_writer.append(value.bytes());
        break;
    }
}

namespace {

// Bounds the announced column count before anything is read or allocated by it; a list of 4096
// columns passes, one of 4097 fails.
constexpr int maxColumns = 4096;

// Goes through the stream once, forwards. A method that returns false may leave m_error empty,
// because results of next() and enterContainer() are passed on as they are; failed() then supplies
// a general message.
class Reader
{
public:
    explicit Reader(QIODevice* device) : m_cbor(device), m_device(device) {}

    // Keeps the first message, which is the closest to the cause. A column entry of three items,
    // for example, sets "a list has the wrong length" in enterArray, and the "bad column" that
    // readTable adds afterwards is ignored. Returns false so that callers can return it directly.
    bool fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
        return false;
    }

    // Tested ahead of the type checks, so that a parse error such as an early end is reported as
    // itself and not as an item of the wrong type.
    bool ok()
    {
        if (m_cbor.lastError() != QCborError::NoError)
            return fail(QStringLiteral("malformed stream: %1").arg(m_cbor.lastError().toString()));
        return true;
    }

    // Text may come in several chunks, which are joined here. Reading up to EndOfString also moves
    // on to the next item, so there is no call to next() as there is for numbers.
    bool readText(QString* text)
    {
        if (!ok() || !m_cbor.isString())
            return fail(QStringLiteral("malformed stream: expected a text"));
        text->clear();
        auto chunk = m_cbor.readString();
        while (chunk.status == QCborStreamReader::Ok) {
            *text += chunk.data;
            chunk = m_cbor.readString();
        }
        return chunk.status == QCborStreamReader::EndOfString ? true : fail(QStringLiteral("malformed text"));
    }

    // The current item must already be known to be a byte string; unlike readText, this does not
    // check it.
    bool readBytes(QByteArray* bytes)
    {
        bytes->clear();
        auto chunk = m_cbor.readByteArray();
        while (chunk.status == QCborStreamReader::Ok) {
            *bytes += chunk.data;
            chunk = m_cbor.readByteArray();
        }
        return chunk.status == QCborStreamReader::EndOfString ? true
                                                              : fail(QStringLiteral("malformed bytes"));
    }

    bool readUnsigned(quint64* number)
    {
        if (!ok() || !m_cbor.isUnsignedInteger())
            return fail(QStringLiteral("malformed stream: expected a count"));
        *number = m_cbor.toUnsignedInteger();
        return m_cbor.next();
    }

    // Enters a list of known length, which must equal expectedLength; a negative expectedLength
    // accepts any length.
    bool enterArray(qsizetype expectedLength)
    {
        if (!ok() || !m_cbor.isArray() || !m_cbor.isLengthKnown())
            return fail(QStringLiteral("malformed stream: expected a list"));
        if (expectedLength >= 0 && m_cbor.length() != static_cast<quint64>(expectedLength))
            return fail(QStringLiteral("malformed stream: a list has the wrong length"));
        return m_cbor.enterContainer();
    }

    // The list must have been read to its end: an item left over is an error, not something to
    // skip.
    bool leaveArray()
    {
        if (!ok() || m_cbor.hasNext())
            return fail(QStringLiteral("malformed stream: a list is longer than announced"));
        return m_cbor.leaveContainer();
    }

    // Reads one value and moves past it; *value is set only once the item has been accepted.
    bool readValue(Value* value)
    {
        if (!ok())
            return false;
        switch (m_cbor.type()) {
        case QCborStreamReader::String: {
            QString text;
            if (!readText(&text))
                return false;
            *value = Value::fromText(text);
            return true;
        }
        case QCborStreamReader::ByteArray: {
            QByteArray bytes;
            if (!readBytes(&bytes))
                return false;
            *value = Value::fromBytes(bytes);
            return true;
        }
        case QCborStreamReader::UnsignedInteger:
        case QCborStreamReader::NegativeInteger: {
            // A negative integer arrives as its absolute value (0 standing for 2^64).
            if (m_cbor.isUnsignedInteger()) {
                const quint64 raw = m_cbor.toUnsignedInteger();
                // From 2^63 on, the conversion to qint64 would give a negative number.
                if (raw > quint64(std::numeric_limits<qint64>::max()))
                    return fail(QStringLiteral("malformed stream: integer out of range"));
                *value = Value::fromInteger(qint64(raw));
            } else {
                const quint64 magnitude = quint64(m_cbor.toNegativeInteger());
                // The largest magnitude allowed is 2^63, one more than the positive limit, and
                // gives the smallest qint64. The subtraction wraps in unsigned arithmetic:
                // magnitude 5 becomes 2^64 - 5, which converts to -5.
                if (magnitude == 0 || magnitude > quint64(std::numeric_limits<qint64>::max()) + 1)
                    return fail(QStringLiteral("malformed stream: integer out of range"));
                *value = Value::fromInteger(qint64(0 - magnitude));
            }
            return m_cbor.next();
        }
        case QCborStreamReader::Float:
            *value = Value::fromSingle(m_cbor.toFloat());
            return m_cbor.next();
        case QCborStreamReader::Double:
            *value = Value::fromDouble(m_cbor.toDouble());
            return m_cbor.next();
        case QCborStreamReader::SimpleType:
            if (m_cbor.isNull()) {
                *value = Value();
                return m_cbor.next();
            }
            if (m_cbor.isFalse() || m_cbor.isTrue()) {
                *value = Value::fromBoolean(m_cbor.isTrue());
                return m_cbor.next();
            }
            return fail(QStringLiteral("malformed stream: unknown simple value"));
        case QCborStreamReader::Tag: {
            const quint64 tag = quint64(m_cbor.toTag());
            // The tag is an item of its own, so this step moves to the value it applies to.
            if (!m_cbor.next() || !ok())
                return fail(QStringLiteral("malformed stream: tag without value"));
            if (tag == TableStream::currencyTag) {
                // Checked before reading: nested tags would otherwise recurse as deep as the stream is long.
                if (!m_cbor.isInteger())
                    return fail(QStringLiteral("malformed stream: bad currency value"));
                Value inner;
                if (!readValue(&inner) || inner.type() != Value::Type::Integer)
                    return fail(QStringLiteral("malformed stream: bad currency value"));
                *value = Value::fromCurrency(inner.integer());
                return true;
            }
            if (tag == TableStream::dateTag) {
                if (!m_cbor.isDouble())
                    return fail(QStringLiteral("malformed stream: bad date value"));
                *value = Value::fromDate(m_cbor.toDouble());
                return m_cbor.next();
            }
            return fail(QStringLiteral("malformed stream: unknown tag"));
        }
        // Lists, maps and half-precision floats end here; writeValue produces none of them.
        default:
            return fail(QStringLiteral("malformed stream: unexpected item"));
        }
    }

    bool readTable(std::vector<Table>* tables)
    {
        QString name;
        if (!enterArray(2) || !readText(&name))
            return false;
        // Not enterArray, because the length is not known beforehand: it is read here and then
        // fixes the length of each row.
        if (!ok() || !m_cbor.isArray() || !m_cbor.isLengthKnown() || m_cbor.length() > maxColumns)
            return fail(QStringLiteral("malformed stream: bad column list"));
        const qsizetype columnCount = qsizetype(m_cbor.length());
        if (!m_cbor.enterContainer())
            return fail(QStringLiteral("malformed stream: bad column list"));
        QStringList columns;
        QList<Value::Type> types;
        for (qsizetype i = 0; i < columnCount; ++i) {
            QString column;
            quint64 type = 0;
            if (!enterArray(2) || !readText(&column) || !readUnsigned(&type) || !leaveArray())
                return fail(QStringLiteral("malformed stream: bad column"));
            if (type > quint64(Value::Type::Bytes))
                return fail(QStringLiteral("malformed stream: unknown column type"));
            columns.append(column);
            types.append(Value::Type(type));
        }
        // Leaves the column list, then the pair of name and columns around it.
        if (!leaveArray() || !leaveArray())
            return false;

        Table table(name, columns, types);
        // The row list must have no announced length, matching the startArray() in beginTable.
        if (!ok() || !m_cbor.isArray() || m_cbor.isLengthKnown() || !m_cbor.enterContainer())
            return fail(QStringLiteral("malformed stream: expected the rows of table '%1'").arg(name));
        quint64 rows = 0;
        while (ok() && m_cbor.hasNext()) {
            if (!enterArray(columnCount))
                return false;
            QList<Value> row(columnCount);
            for (qsizetype i = 0; i < columnCount; ++i) {
                if (!readValue(&row[i]))
                    return false;
            }
            if (!leaveArray())
                return false;
            table.appendRow(std::move(row));
            ++rows;
        }
        if (!ok() || !m_cbor.leaveContainer())
            return fail(QStringLiteral("malformed stream: the rows of table '%1' are cut off").arg(name));
        quint64 announced = 0;
        // Catches rows lost or added in between: 3 rows read against an announced 4 fail the
        // stream. The table is handed over only after this check.
        if (!readUnsigned(&announced) || announced != rows)
            return fail(QStringLiteral("malformed stream: row count of table '%1' does not match").arg(name));
        tables->push_back(std::move(table));
        return true;
    }

    std::optional<std::vector<Table>> readAll()
    {
        QString magic;
        quint64 version = 0;
        if (!ok() || !m_cbor.isArray() || m_cbor.isLengthKnown() || !m_cbor.enterContainer())
            return failed(QStringLiteral("not a table stream"));
        if (!readText(&magic) || magic != QLatin1String(TableStream::magic))
            return failed(QStringLiteral("not a table stream"));
        if (!readUnsigned(&version) || version != TableStream::version)
            return failed(QStringLiteral("unsupported table stream version"));
        std::vector<Table> read;
        quint64 tables = 0;
        while (true) {
            if (!ok())
                return failed(QString());
            // A table begins with a list, so a text at this level can only be a closing marker.
            if (m_cbor.isString()) {
                QString marker;
                quint64 announced = 0;
                if (!readText(&marker))
                    return failed(QStringLiteral("malformed stream: bad end marker"));
                // The reason becomes the error message, and the tables already read are given up.
                if (marker == QLatin1String(TableStream::damagedMarker)) {
                    QString reason;
                    if (!readText(&reason) || reason.isEmpty())
                        return failed(QStringLiteral("malformed stream: damaged without a reason"));
                    return failed(reason);
                }
                if (marker != QLatin1String(TableStream::endMarker))
                    return failed(QStringLiteral("malformed stream: bad end marker"));
                if (!readUnsigned(&announced) || announced != tables)
                    return failed(QStringLiteral("malformed stream: table count does not match"));
                if (!ok() || m_cbor.hasNext() || !m_cbor.leaveContainer() || m_device->bytesAvailable() != 0)
                    return failed(QStringLiteral("malformed stream: data after the end marker"));
                return read;
            }
            // Also reached when the outer array closes without a marker, so a stream that merely
            // stops is not taken for a complete one.
            if (!m_cbor.isArray())
                return failed(QStringLiteral("malformed stream: the stream is cut off"));
            if (!readTable(&read))
                return failed(QString());
            ++tables;
        }
    }

    std::optional<std::vector<Table>> failed(const QString& message)
    {
        fail(message.isEmpty() ? QStringLiteral("malformed stream") : message);
        return std::nullopt;
    }

    QString error() const { return m_error; }

private:
    QCborStreamReader m_cbor;
    QIODevice* m_device;
    QString m_error;
};

} // namespace

// *error is written only on failure, and error may be null.
std::optional<std::vector<Table>> TableStreamReader::readTables(QIODevice* device, QString* error)
{
    Reader reader(device);
    auto tables = reader.readAll();
    if (!tables && error)
        *error = reader.error();
    return tables;
}

std::optional<std::vector<Table>> TableStreamReader::readTables(const QByteArray& bytes, QString* error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readTables(&buffer, error);
}

// The snapshot is built after the whole stream has been accepted, so it never holds part of a bad
// one; the tables are moved into it in stream order.
std::optional<Snapshot> TableStreamReader::read(const QByteArray& bytes, QString* error)
{
    auto tables = readTables(bytes, error);
    if (!tables)
        return std::nullopt;
    Snapshot snapshot;
    for (Table& table : *tables)
        snapshot.addTable(std::move(table));
    return snapshot;
}

} // namespace jet

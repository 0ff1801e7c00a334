// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/Table.h"
#include "store/Value.h"

#include <QByteArray>
#include <QCborStreamWriter>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace jet {

/// The stream the loading helper writes on its standard output and the program reads back.
/// One indefinite CBOR array holding:
///   "platewise-tables", version (unsigned 1),
///   per table: [name, [[column name, Value::Type as unsigned]...]], an indefinite array of rows
///   (each a definite array of one value per column), the table's row count (unsigned);
///   then "end" and the number of tables (unsigned). A helper that finds the file damaged ends the stream
///   instead with "damaged" and the reason (text), and exits with damagedExitCode.
/// Values: null, text, integer, float (Single), double (Double), tag 80001 + integer (Currency),
/// tag 80002 + double (Date), bool (Boolean), byte string (Bytes).
namespace TableStream {
inline constexpr char magic[] = "platewise-tables";
inline constexpr quint64 version = 1;
inline constexpr quint64 currencyTag = 80001;
inline constexpr quint64 dateTag = 80002;
inline constexpr char endMarker[] = "end";
inline constexpr char damagedMarker[] = "damaged";
/// The helper's exit code after a stream that ends with damagedMarker.
inline constexpr int damagedExitCode = 8;
} // namespace TableStream

/// One column as the stream describes it.
struct StreamColumn
{
    QString name;
    Value::Type type = Value::Type::Text;
};

/// Writes the table stream to a device.
class TableStreamWriter
{
public:
    /// Writes the magic and version to the device.
    explicit TableStreamWriter(QIODevice* device);
    /// Starts a table.
    void beginTable(const QString& name, const QList<StreamColumn>& columns);
    /// Writes one row of the current table (one value per column).
    void writeRow(const QList<Value>& row);
    /// Ends the current table.
    void endTable();
    /// Writes the end marker.
    void finish();
    /// Ends the stream, after the last table ended, with the word that the file is damaged and why.
    void finishDamaged(const QString& reason);

private:
    void writeValue(const Value& value);

    QCborStreamWriter m_writer;
    quint64 m_rows = 0;
    quint64 m_tables = 0;
};

/// Reads a complete table stream into a snapshot, checking every item; never trusts a count.
class TableStreamReader
{
public:
    /// The snapshot the bytes describe; std::nullopt and *error when they are not a complete, well-formed
    /// stream of this version. For a stream that ends with the damaged marker, *error is its reason.
    static std::optional<Snapshot> read(const QByteArray& bytes, QString* error);
    /// The same, as the tables in stream order, not yet finished (Table::finish).
    static std::optional<std::vector<Table>> readTables(const QByteArray& bytes, QString* error);
    /// The tables of the stream that a device open for reading holds, read to its end; the device's bytes
    /// after the stream make it malformed.
    static std::optional<std::vector<Table>> readTables(QIODevice* device, QString* error);
};

} // namespace jet

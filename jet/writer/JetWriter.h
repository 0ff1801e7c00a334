// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/format/CodePage.h"

#include <QList>
#include <QString>

#include <memory>
#include <variant>

namespace jet {

enum class Format
{
    Jet3,
    Jet4
};
enum class ColumnType
{
    Boolean,
    Integer,
    Long,
    Single,
    Double,
    Text,
    Memo
};

struct Column
{
    QString name;
    ColumnType type = ColumnType::Text;
};

using Cell = std::variant<std::monostate, bool, qint64, double, QString>; // monostate = null

struct Table
{
    QString name;
    QList<Column> columns;
    QList<QList<Cell>> rows;
};

struct Database
{
    Format format = Format::Jet4;
    QString password;
    QList<Table> tables;
    jet::CodePage codePage; // of Jet3 text, names and password
};

/// Longest text a Text column holds, in characters (Jet3: in code-page bytes).
constexpr int maxTextLength = 255;

/// Writes a database file table by table and row by row. It keeps in memory only the pages that still
/// change and, per table, its definition, page numbers and row count, so that memory does not grow with
/// the rows. The file is written under a temporary name and appears only when commit() succeeds;
/// destroyed before, it leaves nothing behind.
class DatabaseWriter
{
public:
    /// tableCount: how many tables addTable() will add (their definitions come first in the file).
    DatabaseWriter(const QString& path, Format format, const QString& password, const jet::CodePage& codePage,
                   qsizetype tableCount);
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    /// Starts the next table; false and *error (when not null) says what is wrong with its name or columns.
    bool addTable(const QString& name, const QList<Column>& columns, QString* error);
    /// Appends a row to the table started last; false and *error naming table, row and column.
    bool appendRow(const QList<Cell>& cells, QString* error);
    /// Writes what comes last (catalog, usage maps, table definitions, header) and puts the file in
    /// place; false and *error, and then no file is left behind.
    bool commit(QString* error);

private:
    QString tableError(const QString& name, const QList<Column>& columns);
    QString appendError(const QList<Cell>& cells);
    QString commitError();

    struct PlacedTable;
    struct State;

    Format m_format;
    QString m_password;
    jet::CodePage m_codePage;
    double m_created;
    qsizetype m_columnCount = 0;
    QByteArray m_row;
    std::unique_ptr<State> m_state;
};

/// Writes the database through a temporary file renamed into place (QSaveFile); false and a readable
/// *error (when not null) on failure, and then no file is left behind.
bool writeDatabase(const Database& database, const QString& path, QString* error);

/// Checks that a cell fits its column type in a file of the given format; false and *error if not.
bool checkCell(Format format, ColumnType type, const Cell& cell, QString* error,
               const jet::CodePage& codePage = {});

/// Checks a table or column name; false and *error if it cannot be stored.
bool checkName(Format format, const QString& name, QString* error, const jet::CodePage& codePage = {});

/// Checks that a database password can be stored unchanged; false and *error if not.
bool checkPassword(Format format, const QString& password, QString* error,
                   const jet::CodePage& codePage = {});

/// Readable name of a column type ("Long", "Memo", ...).
QString typeName(ColumnType type);

} // namespace jet

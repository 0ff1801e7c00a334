// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/writer/JetWriter.h"

#include "jet/format/HeaderFormat.h"
#include "jet/writer/JetHeader.h"
#include "jet/writer/JetText.h"
#include "jet/writer/PageFile.h"
#include "jet/writer/TableEncoder.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cstring>
#include <limits>
#include <list>

namespace jet {

namespace {

using namespace detail;

// Builds a Jet database while tables and rows come in one after another, and leaves what depends
// on all of them to the end. The constructor reserves the fixed pages and one definition page per
// announced table. After that addTable starts a table, appendRow feeds the table added last, and
// commit writes catalog, usage maps, definitions and header before the target file is replaced.
// The inner functions return a message that is empty on success, which succeeded turns into a bool
// and an error text. writeDatabase checks a whole Database first and then drives the same writer.
constexpr int maxNameLength = 64;
constexpr int maxColumns = 255;
const QString catalogName = QStringLiteral("MSysObjects");
// This and firstMapPage must match the order in which the DatabaseWriter constructor allocates its
// first pages.
constexpr quint32 catalogPage = 2;
constexpr quint32 firstMapPage = 1;
constexpr qint64 objectTypeTable = 1;
constexpr qint64 catalogParentId = 0x0F000001;
// Only the catalog's own row carries this flag; the rows of the other tables have 0.
constexpr qint64 systemObjectFlag = std::numeric_limits<qint32>::min(); // 0x80000000 as a Long

// Days since 1899-12-30, the way Jet stores dates.
double jetDate(const QDateTime& when)
{
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // 129600000 ms after the epoch, a day and a half, gives 1.5.
    return double(epoch.msecsTo(when)) / 86400000.0;
}

// A usage map row: inline bitmap (type 0) while the pages lie close together, otherwise a list of
// bitmap pages (type 1), each covering a fixed stretch of the file.
QString usageMap(PageFile& file, const QList<quint32>& pages, QByteArray* row)
{
    const Layout& layout = file.layout();
    row->clear();
    const quint32 inlineBits = quint32(8 * layout.mapBitmapBytes);
    // The pages must be in ascending order, since first and last stand for the lowest and highest.
    // The comparison is strict because the last page's bit index has to stay below inlineBits. An
    // empty list also comes here and gives a bitmap with no bit set.
    if (pages.isEmpty() || pages.last() - pages.first() < inlineBits) {
        const quint32 start = pages.isEmpty() ? 0 : pages.first();
        row->append('\0');
        append32(*row, start);
        QByteArray bitmap(layout.mapBitmapBytes, '\0');
        // Bits count from the start page, lowest bit first: pages 10 and 13 give start 10, bits 0
        // and 3, and a first byte of 0x09.
        for (quint32 page : pages)
            bitmap[(page - start) / 8] = char(bitmap[(page - start) / 8] | (1 << ((page - start) % 8)));
        row->append(bitmap);
        return QString();
    }
    // Each bitmap page loses 4 bytes to its header. With 4096-byte pages it covers 8 * 4092 =
    // 32736 pages, so page 40000 falls to index 1, bit 7264, which is byte 908, bit 0.
    const quint32 bitsPerPage = quint32(8 * (layout.pageSize - 4));
    // Testing the highest page is enough to keep every index below inside mapPages, and it happens
    // before any bitmap page is allocated.
    if (pages.last() / bitsPerPage >= quint32(layout.mapPagePointers))
        return QStringLiteral("the file is too large for a usage map");
    // Zero means that a stretch has no bitmap page yet. It cannot be mistaken for a real one,
    // because page 0 is the header.
    QList<quint32> mapPages(layout.mapPagePointers, 0);
    for (quint32 page : pages) {
        const quint32 index = page / bitsPerPage;
        if (mapPages[index] == 0) {
            mapPages[index] = file.allocate();
            char* p = file.page(mapPages[index]);
            p[0] = 0x05;
            p[1] = 0x01;
        }
        const quint32 bit = page % bitsPerPage;
        char* bitmap = file.page(mapPages[index]) + 4;
        bitmap[bit / 8] = char(bitmap[bit / 8] | (1 << (bit % 8)));
    }
    row->append('\x01');
    // All pointers are written, zeros included, so a pointer's place in the row tells which
    // stretch of the file it covers.
    for (quint32 mapPage : mapPages)
        append32(*row, mapPage);
    return QString();
}

// Splits a definition over its first page and as many continuation pages as it needs.
void writeDefinition(PageFile& file, quint32 firstPage, const QByteArray& definition)
{
    const int pageSize = file.layout().pageSize;
    // The first page takes the definition from its very start, header included. With 4096-byte
    // pages, 10000 bytes split into 4096, then 4088, then 1816.
    const int firstChunk = qMin(int(definition.size()), pageSize);
    std::memcpy(file.page(firstPage), definition.constData(), size_t(firstChunk));
    quint32 previous = firstPage;
    for (qsizetype done = firstChunk; done < definition.size(); done += pageSize - 8) {
        const quint32 page = file.allocate();
        // Bytes 4 to 7 of a page link to the next one, so the link can be set only once that next
        // page is allocated. A continuation page keeps 8 bytes for header and link, hence the
        // pageSize - 8 above.
        put32(file.page(previous) + 4, page);
        char* p = file.page(page);
        std::memcpy(p, definition.constData(), 4); // same page header
        const int chunk = int(qMin<qsizetype>(definition.size() - done, pageSize - 8));
        std::memcpy(p + 8, definition.constData() + done, size_t(chunk));
        previous = page;
    }
}

// Declared ahead because checkTable and checkStructure call these two, which are defined in the
// second unnamed namespace below.
QString nameError(Format format, const QString& name, const jet::CodePage& codePage);
QString passwordError(Format format, const QString& password, const jet::CodePage& codePage);

// The row comes in counted from 0 and is shown counted from 1; the message continues the sentence
// after the comma.
QString rowError(const QString& table, qint64 row, const QString& message)
{
    return QStringLiteral("table %1, row %2, %3").arg(table).arg(row + 1).arg(message);
}

// The checks of names and columns that do not need the rows; tableNames holds the names taken so far.
QString checkTable(Format format, const jet::CodePage& codePage, const QString& name,
                   const QList<Column>& columns, QSet<QString>* tableNames)
{
    QString error = nameError(format, name, codePage);
    if (!error.isEmpty())
        return QStringLiteral("table name \"%1\": %2").arg(name, error);
    // Compared case-folded, so "Orders" and "ORDERS" clash. Both callers start the set with the
    // catalog's name, which no user table can therefore take.
    if (tableNames->contains(name.toCaseFolded()))
        return QStringLiteral("table name \"%1\" is used twice (names ignore case)").arg(name);
    tableNames->insert(name.toCaseFolded());
    if (columns.isEmpty() || columns.size() > maxColumns)
        return QStringLiteral("table %1 has %2 columns; a table has 1 to %3")
            .arg(name)
            .arg(columns.size())
            .arg(maxColumns);
    QSet<QString> columnNames;
    for (const Column& column : columns) {
        error = nameError(format, column.name, codePage);
        if (!error.isEmpty())
            return QStringLiteral("table %1, column name \"%2\": %3").arg(name, column.name, error);
        if (columnNames.contains(column.name.toCaseFolded()))
            return QStringLiteral("table %1: column name \"%2\" is used twice (names ignore case)")
                .arg(name, column.name);
        columnNames.insert(column.name.toCaseFolded());
    }
    return QString();
}

// Needs no file: writeError runs it before it creates the writer, so a bad name, password or row
// width is found before the output is opened. Cell values are not looked at here; they are checked
// when their row is encoded.
QString checkStructure(const Database& database)
{
    QString error = passwordError(database.format, database.password, database.codePage);
    if (!error.isEmpty())
        return error;
    QSet<QString> tableNames{catalogName.toCaseFolded()};
    for (const Table& table : database.tables) {
        error = checkTable(database.format, database.codePage, table.name, table.columns, &tableNames);
        if (!error.isEmpty())
            return error;
        for (qsizetype r = 0; r < table.rows.size(); ++r) {
            if (table.rows[r].size() != table.columns.size())
                return rowError(table.name, r,
                                QStringLiteral("has %1 values for %2 columns")
                                    .arg(table.rows[r].size())
                                    .arg(table.columns.size()));
        }
    }
    return QString();
}

// The order of these columns is the order of the cells in catalogRow; change both together.
QList<StoredColumn> catalogColumns()
{
    return {{QStringLiteral("Id"), TypeLong},         {QStringLiteral("ParentId"), TypeLong},
            {QStringLiteral("Name"), TypeText},       {QStringLiteral("Type"), TypeInteger},
            {QStringLiteral("DateCreate"), TypeDate}, {QStringLiteral("DateUpdate"), TypeDate},
            {QStringLiteral("Flags"), TypeLong},      {QStringLiteral("LvProp"), TypeOle}};
}

QList<Cell> catalogRow(quint32 page, const QString& name, double date, qint64 flags)
{
    return {qint64(page), catalogParentId, name, objectTypeTable, date, date, flags, std::monostate()};
}

} // namespace

// What the file keeps of a table until the end: its definition and where its rows went.
struct DatabaseWriter::PlacedTable
{
    QString name;
    quint32 definitionPage = 0;
    detail::TableEncoder encoder;
    detail::RowPages rows;
    // Doubles as the index of the row being added, for error messages, and ends up as the row
    // count in the definition.
    qint64 rowCount = 0;
};

// Everything the writer holds while tables come in: the file, the pages still changing, and per table
// what its definition and usage map need at the end.
struct DatabaseWriter::State
{
    State(const QString& path, Format format, const jet::CodePage& codePage)
        : out(path), file(Layout(format, codePage), &out), lval(file, 0, true)
    {}

    // Members are built in the order declared here: file takes a pointer to out, and lval is built
    // on file, so the three must stay in this order.
    QSaveFile out;
    PageFile file;
    // One set of pages shared by the rows of all tables, the catalog's included.
    RowPages lval;
    // Reserved by the constructor, one per announced table; the n-th table added gets the n-th
    // page.
    QList<quint32> definitionPages;
    // A list, so references to its elements stay valid while others are added; commitError also
    // puts the catalog in front.
    std::list<PlacedTable> tables;
    QSet<QString> tableNames{catalogName.toCaseFolded()};
    // The constructor has no way to return a failure, so it is kept here until commitError reports
    // it.
    QString openError;
    bool committed = false;
};

DatabaseWriter::DatabaseWriter(const QString& path, Format format, const QString& password,
                               const jet::CodePage& codePage, qsizetype tableCount)
    : m_format(format), m_password(password), m_codePage(codePage),
      m_created(jetDate(QDateTime::currentDateTime()))
{
    m_state = std::make_unique<State>(path, format, codePage);
    if (!m_state->out.open(QIODevice::WriteOnly))
        m_state->openError = QStringLiteral("cannot write %1: %2").arg(path, m_state->out.errorString());
    // The order of these calls fixes the page numbers used elsewhere: header 0, usage map rows 1,
    // catalog 2. Definitions follow, so two tables get pages 3 and 4.
    m_state->file.allocate(); // header
    m_state->file.allocate(); // first page of usage map rows
    m_state->file.allocate(); // catalog definition
    for (qsizetype t = 0; t < tableCount; ++t)
        m_state->definitionPages.append(m_state->file.allocate());
}

// Stands after State, where that type is complete. Without a commit, QSaveFile drops its temporary
// file and the target stays as it was.
DatabaseWriter::~DatabaseWriter() = default;

QString DatabaseWriter::tableError(const QString& name, const QList<Column>& columns)
{
    const QString error = checkTable(m_format, m_codePage, name, columns, &m_state->tableNames);
    if (!error.isEmpty())
        return error;
    const qsizetype index = qsizetype(m_state->tables.size());
    if (index >= m_state->definitionPages.size())
        return QStringLiteral("table %1: more tables than the %2 announced")
            .arg(name)
            .arg(m_state->definitionPages.size());
    // Rows go only to the last table in the list, so the previous table's pages are finished here;
    // commitError does the same for the last one.
    if (!m_state->tables.empty())
        m_state->tables.back().rows.close();
    QList<StoredColumn> storedColumns;
    for (const Column& column : columns)
        storedColumns.append({column.name, storedType(column.type)});
    const quint32 page = m_state->definitionPages[index];
    m_state->tables.push_back(PlacedTable{name, page, TableEncoder(m_state->file.layout(), storedColumns),
                                          RowPages(m_state->file, page), 0});
    m_columnCount = columns.size();
    return QString();
}

QString DatabaseWriter::appendError(const QList<Cell>& cells)
{
    if (m_state->tables.empty())
        return QStringLiteral("a row before any table");
    PlacedTable& table = m_state->tables.back();
    if (cells.size() != m_columnCount)
        return rowError(table.name, table.rowCount,
                        QStringLiteral("has %1 values for %2 columns").arg(cells.size()).arg(m_columnCount));
    const QString error = table.encoder.encodeRow(cells, m_state->lval, &m_row);
    if (!error.isEmpty())
        return rowError(table.name, table.rowCount, error);
    // Reached only once the whole row is encoded, so a rejected row is neither stored nor counted.
    table.rows.append(m_row);
    ++table.rowCount;
    return QString();
}

QString DatabaseWriter::commitError()
{
    State& state = *m_state;
    PageFile& file = state.file;
    const Layout& layout = file.layout();
    if (state.committed)
        return QStringLiteral("%1 is written already").arg(state.out.fileName());
    state.committed = true;
    // Each reserved definition page needs a table to fill it. This has to come before the catalog
    // joins the list, which makes the list one longer.
    if (qsizetype(state.tables.size()) != state.definitionPages.size())
        return QStringLiteral("%1 tables announced, %2 written")
            .arg(state.definitionPages.size())
            .arg(state.tables.size());
    if (!state.tables.empty())
        state.tables.back().rows.close();

    // Goes in front so that the catalog's own row is the first in the catalog. From here on it is
    // handled like any other table, with its own rows, usage maps and definition.
    state.tables.push_front(PlacedTable{catalogName, catalogPage, TableEncoder(layout, catalogColumns()),
                                        RowPages(file, catalogPage), 0});
    PlacedTable& catalog = state.tables.front();
    QString error;
    // All catalog rows must be in before the next loop, which reads the catalog's page list and
    // row count.
    for (auto table = state.tables.begin(); table != state.tables.end(); ++table) {
        const QList<Cell> row = table == state.tables.begin()
                                    ? catalogRow(catalogPage, catalogName, m_created, systemObjectFlag)
                                    : catalogRow(table->definitionPage, table->name, m_created, 0);
        error = catalog.encoder.encodeRow(row, state.lval, &m_row);
        if (!error.isEmpty())
            return rowError(catalogName, catalog.rowCount, error);
        catalog.rows.append(m_row);
        ++catalog.rowCount;
    }

    RowPages mapRows(file, 0);
    mapRows.startOn(firstMapPage);
    QByteArray usedMap;
    QByteArray freeMap;
    for (const PlacedTable& table : state.tables) {
        // Maps come before the definition because the definition stores what append returns for
        // each of them.
        error = usageMap(file, table.rows.pages(), &usedMap);
        if (!error.isEmpty())
            return error;
        // The result can be ignored: an empty list takes the inline branch, which has no error to
        // return.
        usageMap(file, {}, &freeMap); // every page is full: nothing to offer for inserts
        const quint32 used = mapRows.append(usedMap);
        const quint32 free = mapRows.append(freeMap);
        writeDefinition(file, table.definitionPage,
                        table.encoder.definition(quint32(table.rowCount), used, free, &table == &catalog));
    }
    error = writeHeaderPage(file.page(0), m_format, m_codePage, m_password, m_created);
    if (!error.isEmpty())
        return error;
    // Must come before the flush, which needs an open file.
    if (!state.openError.isEmpty())
        return state.openError;
    error = file.flush();
    // When the flush failed, commit is not called and the target is not replaced; the message then
    // gives the flush error, otherwise that of the file.
    if (!error.isEmpty() || !state.out.commit())
        return QStringLiteral("cannot write %1: %2")
            .arg(state.out.fileName(), error.isEmpty() ? state.out.errorString() : error);
    return QString();
}

QString typeName(ColumnType type)
{
    // There is no default case, so compilers can warn about a type without a name; a value outside
    // the enumerators gives an empty string.
    switch (type) {
    case ColumnType::Boolean:
        return QStringLiteral("Boolean");
    case ColumnType::Integer:
        return QStringLiteral("Integer");
    case ColumnType::Long:
        return QStringLiteral("Long");
    case ColumnType::Single:
        return QStringLiteral("Single");
    case ColumnType::Double:
        return QStringLiteral("Double");
    case ColumnType::Text:
        return QStringLiteral("Text");
    case ColumnType::Memo:
        return QStringLiteral("Memo");
    }
    return QString();
}

namespace {

QString cellError(Format format, ColumnType type, const Cell& cell, const jet::CodePage& codePage)
{
    // The encoding is run for its message alone and the bytes are dropped.
    QByteArray bytes;
    return encodeCell(format, codePage, storedType(type), cell, &bytes);
}

QString nameError(Format format, const QString& name, const jet::CodePage& codePage)
{
    // Must stay ahead of the look at the first character, which an empty name does not have.
    if (name.isEmpty())
        return QStringLiteral("a name cannot be empty");
    // size() counts UTF-16 units, not bytes in the code page.
    if (name.size() > maxNameLength)
        return QStringLiteral("a name has at most %1 characters").arg(maxNameLength);
    if (name.front() == QLatin1Char(' '))
        return QStringLiteral("a name cannot start with a space");
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0xFEFF || QStringLiteral(".!`[]").contains(c))
            return QStringLiteral("a name cannot hold control characters or any of . ! ` [ ]");
        // Readers turn each half of a surrogate pair into '?', and the name can then not be selected.
        if (c.isSurrogate())
            return QStringLiteral("a name cannot hold characters outside the Basic Multilingual Plane "
                                  "(such as emoji): readers cannot read them back");
    }
    QByteArray bytes;
    // Can fail only for Jet3, since encodeName accepts any name for Jet4.
    if (!encodeName(format, codePage, name, &bytes))
        return QStringLiteral("the name holds characters that code page %1 cannot store")
            .arg(QString::fromLatin1(codePage.name()));
    return QString();
}

QString passwordError(Format format, const QString& password, const jet::CodePage& codePage)
{
    // This overload takes a bool first and returns the message, unlike the checkPassword defined
    // below.
    return jet::checkPassword(format == Format::Jet3, codePage, password);
}

QString writeError(const Database& database, const QString& path)
{
    QString error = checkStructure(database);
    if (!error.isEmpty())
        return error;
    // Announces exactly the tables added below, as commit demands. Any early return destroys the
    // writer uncommitted.
    DatabaseWriter writer(path, database.format, database.password, database.codePage,
                          database.tables.size());
    for (const Table& table : database.tables) {
        if (!writer.addTable(table.name, table.columns, &error))
            return error;
        for (const QList<Cell>& row : table.rows) {
            if (!writer.appendRow(row, &error))
                return error;
        }
    }
    writer.commit(&error);
    return error;
}

/// Passes a message that is empty on success on as the error; true when it is empty.
bool succeeded(const QString& message, QString* error)
{
    // Callers may pass null when they want only the result; otherwise a success clears an old
    // message.
    if (error)
        *error = message;
    return message.isEmpty();
}

} // namespace

bool checkCell(Format format, ColumnType type, const Cell& cell, QString* error,
               const jet::CodePage& codePage)
{
    return succeeded(cellError(format, type, cell, codePage), error);
}

bool checkName(Format format, const QString& name, QString* error, const jet::CodePage& codePage)
{
    return succeeded(nameError(format, name, codePage), error);
}

bool checkPassword(Format format, const QString& password, QString* error, const jet::CodePage& codePage)
{
    return succeeded(passwordError(format, password, codePage), error);
}

bool writeDatabase(const Database& database, const QString& path, QString* error)
{
    return succeeded(writeError(database, path), error);
}

bool DatabaseWriter::addTable(const QString& name, const QList<Column>& columns, QString* error)
{
    return succeeded(tableError(name, columns), error);
}

bool DatabaseWriter::appendRow(const QList<Cell>& cells, QString* error)
{
    return succeeded(appendError(cells), error);
}

bool DatabaseWriter::commit(QString* error)
{
    return succeeded(commitError(), error);
}

} // namespace jet

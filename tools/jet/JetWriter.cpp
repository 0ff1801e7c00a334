#include "JetWriter.h"

#include "HeaderFormat.h"
#include "JetHeader.h"
#include "JetText.h"
#include "PageFile.h"
#include "TableEncoder.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cstring>
#include <limits>

namespace jet {

namespace {

using namespace detail;

constexpr int maxNameLength = 64;
constexpr int maxColumns = 255;
const QString catalogName = QStringLiteral("MSysObjects");
constexpr quint32 catalogPage = 2;
constexpr quint32 firstMapPage = 1;
constexpr qint64 objectTypeTable = 1;
constexpr qint64 catalogParentId = 0x0F000001;
constexpr qint64 systemObjectFlag = std::numeric_limits<qint32>::min(); // 0x80000000 as a Long

// Days since 1899-12-30, the way Jet stores dates.
double jetDate(const QDateTime& when)
{
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return double(epoch.msecsTo(when)) / 86400000.0;
}

// A usage map row: inline bitmap (type 0) while the pages lie close together, otherwise a list of
// bitmap pages (type 1), each covering a fixed stretch of the file.
QString usageMap(PageFile& file, const QList<quint32>& pages, QByteArray* row)
{
    const Layout& layout = file.layout();
    row->clear();
    const quint32 inlineBits = quint32(8 * layout.mapBitmapBytes);
    if (pages.isEmpty() || pages.last() - pages.first() < inlineBits) {
        const quint32 start = pages.isEmpty() ? 0 : pages.first();
        row->append('\0');
        append32(*row, start);
        QByteArray bitmap(layout.mapBitmapBytes, '\0');
        for (quint32 page : pages)
            bitmap[(page - start) / 8] = char(bitmap[(page - start) / 8] | (1 << ((page - start) % 8)));
        row->append(bitmap);
        return QString();
    }
    const quint32 bitsPerPage = quint32(8 * (layout.pageSize - 4));
    if (pages.last() / bitsPerPage >= quint32(layout.mapPagePointers))
        return QStringLiteral("the file is too large for a usage map");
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
    for (quint32 mapPage : mapPages)
        append32(*row, mapPage);
    return QString();
}

// Splits a definition over its first page and as many continuation pages as it needs.
void writeDefinition(PageFile& file, quint32 firstPage, const QByteArray& definition)
{
    const int pageSize = file.layout().pageSize;
    const int firstChunk = qMin(int(definition.size()), pageSize);
    std::memcpy(file.page(firstPage), definition.constData(), size_t(firstChunk));
    quint32 previous = firstPage;
    for (qsizetype done = firstChunk; done < definition.size(); done += pageSize - 8) {
        const quint32 page = file.allocate();
        put32(file.page(previous) + 4, page);
        char* p = file.page(page);
        std::memcpy(p, definition.constData(), 4); // same page header
        const int chunk = int(qMin<qsizetype>(definition.size() - done, pageSize - 8));
        std::memcpy(p + 8, definition.constData() + done, size_t(chunk));
        previous = page;
    }
}

QString rowError(const Table& table, qsizetype row, const QString& message)
{
    return QStringLiteral("table %1, row %2, %3").arg(table.name).arg(row + 1).arg(message);
}

QString checkStructure(const Database& database)
{
    QString error = checkPassword(database.format, database.password, database.codePage);
    if (!error.isEmpty())
        return error;
    QSet<QString> tableNames{catalogName.toCaseFolded()};
    for (const Table& table : database.tables) {
        error = checkName(database.format, table.name, database.codePage);
        if (!error.isEmpty())
            return QStringLiteral("table name \"%1\": %2").arg(table.name, error);
        if (tableNames.contains(table.name.toCaseFolded()))
            return QStringLiteral("table name \"%1\" is used twice (names ignore case)").arg(table.name);
        tableNames.insert(table.name.toCaseFolded());
        if (table.columns.isEmpty() || table.columns.size() > maxColumns)
            return QStringLiteral("table %1 has %2 columns; a table has 1 to %3")
                .arg(table.name)
                .arg(table.columns.size())
                .arg(maxColumns);
        QSet<QString> columnNames;
        for (const Column& column : table.columns) {
            error = checkName(database.format, column.name, database.codePage);
            if (!error.isEmpty())
                return QStringLiteral("table %1, column name \"%2\": %3").arg(table.name, column.name, error);
            if (columnNames.contains(column.name.toCaseFolded()))
                return QStringLiteral("table %1: column name \"%2\" is used twice (names ignore case)")
                    .arg(table.name, column.name);
            columnNames.insert(column.name.toCaseFolded());
        }
        for (qsizetype r = 0; r < table.rows.size(); ++r) {
            if (table.rows[r].size() != table.columns.size())
                return rowError(table, r,
                                QStringLiteral("has %1 values for %2 columns")
                                    .arg(table.rows[r].size())
                                    .arg(table.columns.size()));
        }
    }
    return QString();
}

struct PlacedTable
{
    quint32 definitionPage;
    QList<quint32> dataPages;
};

// Packs one table's rows onto its data pages.
QString placeRows(PageFile& file, RowPages& lval, TableEncoder& encoder, const Table& table,
                  quint32 definitionPage, PlacedTable* placed)
{
    RowPages pages(file, definitionPage);
    QByteArray row;
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const QString error = encoder.encodeRow(table.rows[r], lval, &row);
        if (!error.isEmpty())
            return rowError(table, r, error);
        pages.append(row);
    }
    placed->definitionPage = definitionPage;
    placed->dataPages = pages.pages();
    return QString();
}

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

QString buildImage(const Database& database, PageFile& file)
{
    const Layout& layout = file.layout();
    const double created = jetDate(QDateTime::currentDateTime());
    file.allocate(); // header
    file.allocate(); // first page of usage map rows
    file.allocate(); // catalog definition
    QList<quint32> definitionPages;
    for (qsizetype t = 0; t < database.tables.size(); ++t)
        definitionPages.append(file.allocate());

    RowPages lval(file, 0, true);
    QList<PlacedTable> placed(database.tables.size() + 1);
    QList<TableEncoder> encoders;
    for (qsizetype t = 0; t < database.tables.size(); ++t) {
        const Table& table = database.tables[t];
        QList<StoredColumn> storedColumns;
        for (const Column& column : table.columns)
            storedColumns.append({column.name, storedType(column.type)});
        encoders.append(TableEncoder(layout, storedColumns));
        const QString error =
            placeRows(file, lval, encoders.last(), table, definitionPages[t], &placed[t + 1]);
        if (!error.isEmpty())
            return error;
    }

    Table catalog{catalogName, {}, {catalogRow(catalogPage, catalogName, created, systemObjectFlag)}};
    for (qsizetype t = 0; t < database.tables.size(); ++t)
        catalog.rows.append(catalogRow(definitionPages[t], database.tables[t].name, created, 0));
    encoders.prepend(TableEncoder(layout, catalogColumns()));
    QString error = placeRows(file, lval, encoders.first(), catalog, catalogPage, &placed[0]);
    if (!error.isEmpty())
        return error;

    RowPages mapRows(file, 0);
    mapRows.startOn(firstMapPage);
    QByteArray usedMap;
    QByteArray freeMap;
    for (qsizetype t = 0; t < placed.size(); ++t) {
        error = usageMap(file, placed[t].dataPages, &usedMap);
        if (!error.isEmpty())
            return error;
        usageMap(file, {}, &freeMap); // every page is full: nothing to offer for inserts
        const quint32 used = mapRows.append(usedMap);
        const quint32 free = mapRows.append(freeMap);
        const qsizetype rowCount = t == 0 ? catalog.rows.size() : database.tables[t - 1].rows.size();
        writeDefinition(file, placed[t].definitionPage,
                        encoders[t].definition(quint32(rowCount), used, free, t == 0));
    }
    return writeHeaderPage(file.page(0), database.format, database.codePage, database.password, created);
}

} // namespace

QString typeName(ColumnType type)
{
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

QString checkCell(Format format, ColumnType type, const Cell& cell, const jetformat::CodePage& codePage)
{
    QByteArray bytes;
    return encodeCell(format, codePage, storedType(type), cell, &bytes);
}

QString checkName(Format format, const QString& name, const jetformat::CodePage& codePage)
{
    if (name.isEmpty())
        return QStringLiteral("a name cannot be empty");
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
    if (!encodeName(format, codePage, name, &bytes))
        return QStringLiteral("the name holds characters that code page %1 cannot store")
            .arg(QString::fromLatin1(codePage.name()));
    return QString();
}

QString checkPassword(Format format, const QString& password, const jetformat::CodePage& codePage)
{
    return jetformat::checkPassword(format == Format::Jet3, codePage, password);
}

QString writeDatabase(const Database& database, const QString& path)
{
    QString error = checkStructure(database);
    if (error.isEmpty()) {
        PageFile file{Layout(database.format, database.codePage)};
        error = buildImage(database, file);
        if (error.isEmpty()) {
            QSaveFile out(path);
            if (!out.open(QIODevice::WriteOnly))
                return QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
            if (out.write(file.bytes()) != file.bytes().size() || !out.commit())
                return QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
            return QString();
        }
    }
    return error;
}

} // namespace jet

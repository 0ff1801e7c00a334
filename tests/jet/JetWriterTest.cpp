// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/writer/JetWriter.h"

#include "jet/format/DatabaseHeader.h"
#include "jet/format/HeaderFormat.h"
#include "jet/writer/JetHeader.h"
#include "tests/jet/ReadBack.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

// Lets a whole database travel through the test tables as a QVariant, which addColumn() and QFETCH
// rely on.
Q_DECLARE_METATYPE(jet::Database)

namespace {

using jet::Cell;
using jet::ColumnType;

// The null cell. It holds no value of any type, which keeps it apart from an empty QString, a text
// of length zero.
const Cell null = std::monostate();

// The file layout a fixture is meant to produce. readsBack_data() stores it as an int, and
// readsBack() turns it back and lets hasShape() look for it in the written file.
enum class Shape
{
    Plain,
    MultiPageDefinition,
    IndirectUsageMap,
    LongJet3Rows,
    ManyTables
};

// Decides whether mdb-reader can be held to a Jet3 text or name. The empty text counts as ASCII.
bool isAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Comes to 4990 characters: 300 times 14 fixed ones plus 790 digits. Even at one byte a character
// that exceeds the 4096 bytes of a Jet4 page, so the memo cannot fit on one page in either format.
QString longMemo()
{
    QString memo;
    for (int i = 0; i < 300; ++i)
        memo += QStringLiteral("Protein 蛋白质 %1, ").arg(i);
    return memo;
}

// Has one column for each ColumnType. Every cell is valid in both formats, so the same table can
// be written as Jet3 and as Jet4.
jet::Table typesTable()
{
    // The limits are those of a 32-bit Long, but they are kept as qint64 because that is the
    // integer a Cell holds.
    const qint64 longMin = std::numeric_limits<qint32>::min();
    const qint64 longMax = std::numeric_limits<qint32>::max();
    jet::Table table{QStringLiteral("食物成分表"),
                     {{QStringLiteral("编号"), ColumnType::Long},
                      {QStringLiteral("名称"), ColumnType::Text},
                      {QStringLiteral("能量"), ColumnType::Single},
                      {QStringLiteral("蛋白质"), ColumnType::Double},
                      {QStringLiteral("备注"), ColumnType::Memo},
                      {QStringLiteral("素食"), ColumnType::Boolean},
                      {QStringLiteral("份数"), ColumnType::Integer}},
                     {}};
    // Row 2 has empty texts where row 3 has nulls, so a mix-up of the two shows. The others probe
    // limits: 32767 and -32768 for Integer, Singles near the largest float, a negative zero, and
    // 255 characters of Text. The 127 Chinese characters take 254 bytes in GBK, just within the
    // 255 bytes of a Jet3 Text. The Boolean column has no null because the writer refuses one.
    table.rows = {
        {qint64(1), QStringLiteral("苹果 (生)"), 52.1, 0.26, QStringLiteral("红富士"), true, qint64(3)},
        {qint64(2), QString(), null, null, QString(), false, null},
        {qint64(3), null, 3.4e38, 1e300, null, true, qint64(32767)},
        {longMin, QStringLiteral("Say \"hi\", then, go"), -3.4e38, -1e-300,
         QStringLiteral("a \"memo\", with\ncomma and newline"), false, qint64(-32768)},
        {longMax, QStringLiteral("lǜ chá ü é"), 1e-5, -0.0, QStringLiteral("short"), true, qint64(0)},
        {qint64(6), QString(255, QLatin1Char('x')), 0.0, 12345.6789, longMemo(), false, qint64(1)},
        {qint64(7), QString(127, QChar(0x83DC)), 1.5, -2.5, QString(2000, QChar(0x6C64)), true, qint64(-1)},
    };
    return table;
}

// The count decides what the table is good for: readsBack_data() asks for 20000 rows to force a
// layout, unfinishedWriteLeavesNothing() for 5000 to have a write well under way.
jet::Table manyRowsTable(int count)
{
    jet::Table table{QStringLiteral("大表"),
                     {{QStringLiteral("ID"), ColumnType::Long},
                      {QStringLiteral("名称"), ColumnType::Text},
                      {QStringLiteral("Value"), ColumnType::Double}},
                     {}};
    for (int i = 0; i < count; ++i) {
        // About 120 Chinese characters a row: enough pages to need an indirect usage map.
        const QString name = QStringLiteral("食物%1").arg(i) + QString(116, QChar(0x7C73 + i % 7));
        // Most sevenths have no exact binary form, so a Double that lost its last bits would no
        // longer compare equal.
        table.rows.append({qint64(i), name, i / 7.0});
    }
    return table;
}

jet::Table wideTable()
{
    jet::Table table{QStringLiteral("宽表"), {}, {}};
    const ColumnType types[] = {ColumnType::Long, ColumnType::Text, ColumnType::Single};
    for (int c = 0; c < 30; ++c) {
        // Names of 60 characters: the definition no longer fits on one page.
        const QString name = QStringLiteral("第%1列营养成分含量").arg(c + 1, 2, 10, QLatin1Char('0'));
        // The number is padded to two digits, so the start of each name has 10 characters and the
        // filler adds 50. At two bytes a character, the thirty names alone take 3600 bytes.
        table.columns.append({name + QString(60 - name.size(), QChar(0x8BF4)), types[c % 3]});
    }
    for (int r = 0; r < 5; ++r) {
        QList<Cell> row;
        for (int c = 0; c < 30; ++c) {
            // The value must follow types[c % 3] from above: Long, Text, Single. Text cells are
            // null where r + c is divisible by 4, in row 0 for columns 4, 16 and 28, so the nulls
            // move from row to row. The Single values are multiples of one half, which a float
            // holds exactly.
            if (c % 3 == 0)
                row.append(qint64(r * 100 + c));
            else if (c % 3 == 1)
                row.append((r + c) % 4 == 0 ? null : Cell(QStringLiteral("值%1-%2").arg(r).arg(c)));
            else
                row.append(r * 0.5 + c);
        }
        table.rows.append(row);
    }
    return table;
}

// Rows from under 256 to over 700 bytes, so Jet3 rows need jump tables with and without a filler entry.
jet::Table jet3RowsTable()
{
    jet::Table table{QStringLiteral("长行"),
                     {{QStringLiteral("ID"), ColumnType::Long},
                      {QStringLiteral("A"), ColumnType::Text},
                      {QStringLiteral("B"), ColumnType::Text},
                      {QStringLiteral("M"), ColumnType::Memo},
                      {QStringLiteral("C"), ColumnType::Text}},
                     {}};
    // The lengths run from 60 to 235 in steps of 7. B has half as many characters at two GBK bytes
    // each, so it adds about as many bytes as A. Length 60 is divisible by 3 and leaves C null: 60
    // + 60 + 40 = 160 bytes of text. Length 235 fills C: 235 + 234 + 40 + 235 = 744.
    for (int length = 60; length < 240; length += 7) {
        table.rows.append({qint64(length), QString(length, QLatin1Char('a')),
                           QString(length / 2, QChar(0x6C34)), QString(40, QLatin1Char('m')),
                           length % 3 ? Cell(QString(length, QLatin1Char('c'))) : null});
    }
    return table;
}

// Leaving out the password gives a null QString, which the tests use for a file without one.
jet::Database database(jet::Format format, const QList<jet::Table>& tables,
                       const QString& password = QString())
{
    jet::Database db;
    db.format = format;
    db.password = password;
    db.tables = tables;
    return db;
}

QString formatName(jet::Format format)
{
    return format == jet::Format::Jet3 ? QStringLiteral("jet3") : QStringLiteral("jet4");
}

// --- checks of the file's structure, so that each fixture really covers the layout it is named for

quint32 get32(const QByteArray& bytes, qsizetype at)
{
    // Reads a little-endian number: 01 02 00 00 gives 0x0201, or 513. Each byte goes through
    // quint8 first, because a signed char of 0x80 or more would spread its sign over the upper
    // bits. The caller must keep at + 3 inside the array.
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
           quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
}

// The 16-bit number is returned as quint32, so that the row arithmetic in hasShape() stays
// unsigned.
quint32 get16(const QByteArray& bytes, qsizetype at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8;
}

// Walks the pages of a written file and looks at the first byte of each, the page type. It returns
// as soon as the wanted feature is found; only the count of definitions needs the whole walk.
bool hasShape(const QByteArray& file, jet::Format format, Shape shape)
{
    const int pageSize = format == jet::Format::Jet3 ? 2048 : 4096;
    const int rowCountOffset = format == jet::Format::Jet3 ? 8 : 12;
    int definitions = 0;
    // Page 0 is skipped: it is the file header and has none of the page types tested here.
    for (qsizetype p = 1; p * pageSize < file.size(); ++p) {
        const qsizetype at = p * pageSize;
        const quint8 type = quint8(file[at]);
        // On a definition page, the number at offset 4 links to the page where the definition
        // continues. Anything but 0 means that it did not fit on one page.
        if (shape == Shape::MultiPageDefinition && type == 0x02 && get32(file, at + 4) != 0)
            return true;
        if (shape == Shape::IndirectUsageMap && type == 0x05)
            return true;
        // The last page of a definition has no further link, so counting those pages counts each
        // definition once, however many pages it spans.
        if (type == 0x02 && get32(file, at + 4) == 0)
            ++definitions;
        // On a data page, the number at offset 4 is the page of the owning table's definition.
        // Owners up to page 2 are left out, so a long row there cannot stand in for one from the
        // fixture.
        if (shape == Shape::LongJet3Rows && type == 0x01 && get32(file, at + 4) > 2) {
            const quint32 rows = get16(file, at + rowCountOffset);
            // Rows are packed from the end of the page towards its start, so the first row ends at
            // the page size and each later one ends where the row before it starts.
            quint32 previous = quint32(pageSize);
            for (quint32 r = 0; r < rows; ++r) {
                const quint32 start = get16(file, at + rowCountOffset + 2 + 2 * r);
                // A first row that starts at 1700 on a 2048-byte page is 348 bytes long and
                // passes. The limit of 300 lies above the 256 bytes from which a Jet3 row needs a
                // jump table.
                if (previous - start >= 300)
                    return true;
                previous = start;
            }
        }
    }
    // Plain asks for nothing in particular and accepts any file. For ManyTables the fixture writes
    // 41 tables, so more than 30 definitions must turn up.
    return shape == Shape::Plain || (shape == Shape::ManyTables && definitions > 30);
}

// --- comparisons with what the readers report

QString columnTypeWord(ColumnType type)
{
    // These have to be the words mdb-reader uses in its dump, where a Single is called "float";
    // compareWithReader() compares them literally.
    switch (type) {
    case ColumnType::Boolean:
        return QStringLiteral("boolean");
    case ColumnType::Integer:
        return QStringLiteral("integer");
    case ColumnType::Long:
        return QStringLiteral("long");
    case ColumnType::Single:
        return QStringLiteral("float");
    case ColumnType::Double:
        return QStringLiteral("double");
    case ColumnType::Text:
        return QStringLiteral("text");
    case ColumnType::Memo:
        return QStringLiteral("memo");
    }
    return QString();
}

// Gives a short form of a written cell for the failure messages; it takes no part in the
// comparisons.
QString describe(const Cell& cell)
{
    // The cases follow the order of the alternatives in Cell: bool, qint64, double, text. Null has
    // none of these indexes and falls through to the end.
    switch (cell.index()) {
    case 1:
        return std::get<bool>(cell) ? QStringLiteral("true") : QStringLiteral("false");
    case 2:
        return QString::number(std::get<qint64>(cell));
    case 3:
        // Seventeen significant digits tell any two doubles apart, so a difference in the last bit
        // is visible in the message.
        return QString::number(std::get<double>(cell), 'g', 17);
    case 4:
        return QStringLiteral("\"%1\"").arg(std::get<QString>(cell).left(40));
    }
    return QStringLiteral("null");
}

// mdb-reader keeps null and the empty text apart and gives numbers their full width.
QString compareReaderCell(jet::Format format, ColumnType type, const Cell& written, const QJsonValue& read)
{
    // Returns an empty string for a match and a short reason otherwise. Nulls are settled first,
    // because std::get below would throw on a cell without a value.
    if (std::holds_alternative<std::monostate>(written))
        return read.isNull() ? QString() : QStringLiteral("expected null");
    // A written empty text is not a null, so a JSON null is a mismatch for it as well.
    if (read.isNull())
        return QStringLiteral("got null");
    switch (type) {
    case ColumnType::Boolean:
        return read.isBool() && read.toBool() == std::get<bool>(written) ? QString()
                                                                         : QStringLiteral("boolean differs");
    case ColumnType::Integer:
    case ColumnType::Long:
        // JSON numbers arrive as doubles, which hold every 32-bit integer exactly, so the
        // conversion back loses nothing.
        return read.isDouble() && qint64(read.toDouble()) == std::get<qint64>(written)
                   ? QString()
                   : QStringLiteral("differs");
    case ColumnType::Single:
    case ColumnType::Double: {
        const double expected = std::get<double>(written);
        if (read.isString()) // -0 comes as text
            return read.toString() == QLatin1String("-0") && expected == 0 && std::signbit(expected)
                       ? QString()
                       : QStringLiteral("differs");
        const double value = read.toDouble();
        // The file keeps a Single as a float, so 52.1 comes back as roughly 52.099998. Narrowing
        // both sides gives the same float; a Double must match exactly.
        const bool same = type == ColumnType::Single ? float(value) == float(expected) : value == expected;
        // The signs are compared separately because 0.0 == -0.0 is true. The negations reduce both
        // results to plain true or false.
        return read.isDouble() && same && !std::signbit(value) == !std::signbit(expected)
                   ? QString()
                   : QStringLiteral("differs");
    }
    case ColumnType::Text:
    case ColumnType::Memo: {
        const QString expected = std::get<QString>(written);
        if (!read.isString())
            return QStringLiteral("not a text");
        // mdb-reader decodes Jet3 text as Windows-1252: it can check only ASCII there.
        if (format == jet::Format::Jet3 && !isAscii(expected))
            return QString();
        return read.toString() == expected ? QString() : QStringLiteral("text differs");
    }
    }
    return QStringLiteral("unknown type");
}

// Compares the dump from the outside in: tables, columns, rows, cells. Each count is checked
// before its items are indexed, and the first difference ends the comparison with its place in the
// message.
QString compareWithReader(jet::Format format, const QList<jet::Table>& tables, const QJsonObject& dump)
{
    const QJsonArray readTables = dump.value(QStringLiteral("tables")).toArray();
    if (readTables.size() != tables.size())
        return QStringLiteral("mdb-reader sees %1 tables, %2 written")
            .arg(readTables.size())
            .arg(tables.size());
    for (qsizetype t = 0; t < tables.size(); ++t) {
        const jet::Table& table = tables[t];
        const QJsonObject read = readTables[t].toObject();
        // A Jet3 name outside ASCII is not compared here for the same reason as the texts;
        // compareWithMdbTools() checks it instead.
        if ((format == jet::Format::Jet4 || isAscii(table.name)) &&
            read.value(QStringLiteral("name")).toString() != table.name)
            return QStringLiteral("table %1 reads back as %2")
                .arg(table.name, read.value(QStringLiteral("name")).toString());
        const QJsonArray columns = read.value(QStringLiteral("columns")).toArray();
        if (columns.size() != table.columns.size())
            return QStringLiteral("table %1: %2 columns read back").arg(table.name).arg(columns.size());
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QJsonObject column = columns[c].toObject();
            const bool checkName = format == jet::Format::Jet4 || isAscii(table.columns[c].name);
            // The type is checked even where the name cannot be.
            if ((checkName && column.value(QStringLiteral("name")).toString() != table.columns[c].name) ||
                column.value(QStringLiteral("type")).toString() != columnTypeWord(table.columns[c].type))
                return QStringLiteral("table %1: column %2 reads back as %3 %4")
                    .arg(table.name, table.columns[c].name, column.value(QStringLiteral("name")).toString(),
                         column.value(QStringLiteral("type")).toString());
        }
        const QJsonArray rows = read.value(QStringLiteral("rows")).toArray();
        if (rows.size() != table.rows.size())
            return QStringLiteral("table %1: %2 rows read back, %3 written")
                .arg(table.name)
                .arg(rows.size())
                .arg(table.rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QJsonArray row = rows[r].toArray();
            for (qsizetype c = 0; c < table.columns.size(); ++c) {
                // For a row that is too short, at() yields an undefined value, which is neither
                // null nor of an expected type, so the missing cell is reported as a mismatch.
                const QString mismatch =
                    compareReaderCell(format, table.columns[c].type, table.rows[r][c], row.at(c));
                if (!mismatch.isEmpty())
                    return QStringLiteral("mdb-reader, table %1, row %2, column %3: %4 (wrote %5, read %6)")
                        .arg(table.name)
                        .arg(r + 1)
                        .arg(table.columns[c].name, mismatch, describe(table.rows[r][c]),
                             QString::fromUtf8(
                                 QJsonDocument(QJsonArray{row.at(c)}).toJson(QJsonDocument::Compact))
                                 .left(60));
            }
        }
    }
    return QString();
}

// mdb-export prints null and the empty text alike (an empty, unquoted field), Single with 8 and Double
// with 16 significant digits.
QString compareExportCell(ColumnType type, const Cell& written, const mkdb::CsvField& field)
{
    const bool empty = std::holds_alternative<std::monostate>(written) ||
                       (std::holds_alternative<QString>(written) && std::get<QString>(written).isEmpty());
    // The quotes matter: an empty field in quotes would be something other than what the tool
    // prints for null or an empty text.
    if (empty)
        return field.bytes.isEmpty() && !field.quoted ? QString() : QStringLiteral("expected an empty field");
    const QByteArray text = field.bytes;
    switch (type) {
    case ColumnType::Boolean:
        return text == (std::get<bool>(written) ? "1" : "0") ? QString() : QStringLiteral("boolean differs");
    case ColumnType::Integer:
    case ColumnType::Long: {
        bool ok = false;
        // A failed conversion returns 0, which would pass for a written 0 if ok were not tested
        // too. It is tested after the call that sets it.
        return text.toLongLong(&ok) == std::get<qint64>(written) && ok ? QString()
                                                                       : QStringLiteral("differs");
    }
    case ColumnType::Single:
    case ColumnType::Double: {
        bool ok = false;
        const double value = text.toDouble(&ok);
        // A Single is first rounded to the float that the file can hold, so the tolerance has to
        // cover only the rounding of the printed digits.
        const double expected =
            type == ColumnType::Single ? double(float(std::get<double>(written))) : std::get<double>(written);
        // The tolerance is relative. For 52.1 as a Single it is about 5.2e-6, while printing
        // 52.099998 is off by about 5e-7. For an expected 0 it is 0, so the field must then read
        // as exactly zero.
        const double tolerance = (type == ColumnType::Single ? 1e-7 : 1e-15) * std::fabs(expected);
        return ok && std::fabs(value - expected) <= tolerance ? QString() : QStringLiteral("differs");
    }
    case ColumnType::Text:
    case ColumnType::Memo:
        return field.quoted && QString::fromUtf8(text) == std::get<QString>(written)
                   ? QString()
                   : QStringLiteral("text differs");
    }
    return QStringLiteral("unknown type");
}

// Checks the file with mdb-tables and mdb-export. Unlike the comparison with mdb-reader, it also
// holds Jet3 names and texts outside ASCII to what was written.
QString compareWithMdbTools(const QString& path, jet::Format format, const QList<jet::Table>& tables)
{
    const bool jet3 = format == jet::Format::Jet3;
    QStringList names;
    QString error = readback::mdbTables(path, jet3, &names);
    if (!error.isEmpty())
        return error;
    QStringList expectedNames;
    for (const jet::Table& table : tables)
        expectedNames.append(table.name);
    // The list must match in order as well as in content, so an extra table in the listing fails
    // too.
    if (names != expectedNames)
        return QStringLiteral("mdb-tables lists %1").arg(names.join(QLatin1Char('|')));
    for (const jet::Table& table : tables) {
        QList<mkdb::CsvRecord> records;
        error = readback::mdbExport(path, table.name, jet3, &records);
        if (!error.isEmpty())
            return error;
        // The first record holds the column names, so there is one more record than there are
        // rows.
        if (records.size() != table.rows.size() + 1)
            return QStringLiteral("mdb-export, table %1: %2 rows").arg(table.name).arg(records.size() - 1);
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            // value() gives an empty field where the header record is too short, so a missing
            // column is reported as a wrong name.
            if (QString::fromUtf8(records[0].fields.value(c).bytes) != table.columns[c].name)
                return QStringLiteral("mdb-export, table %1: column %2 is named %3")
                    .arg(table.name, table.columns[c].name,
                         QString::fromUtf8(records[0].fields.value(c).bytes));
        }
        for (qsizetype r = 0; r < table.rows.size(); ++r) {
            const mkdb::CsvRecord& record = records[r + 1];
            // The number of fields must be right before the loop below indexes them.
            if (record.fields.size() != table.columns.size())
                return QStringLiteral("mdb-export, table %1, row %2: %3 fields")
                    .arg(table.name)
                    .arg(r + 1)
                    .arg(record.fields.size());
            for (qsizetype c = 0; c < table.columns.size(); ++c) {
                const QString mismatch =
                    compareExportCell(table.columns[c].type, table.rows[r][c], record.fields[c]);
                if (!mismatch.isEmpty())
                    return QStringLiteral("mdb-export, table %1, row %2, column %3: %4 (wrote %5, read %6)")
                        .arg(table.name)
                        .arg(r + 1)
                        .arg(table.columns[c].name, mismatch, describe(table.rows[r][c]),
                             QString::fromUtf8(record.fields[c].bytes.left(60)));
            }
        }
    }
    return QString();
}

/// What a file holds before a write that must leave it alone.
const QByteArray oldContent = QByteArrayLiteral("old content");

// Returns true only if every byte was accepted. The file is closed when the function returns,
// before a writer touches the path.
bool writeOldFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(oldContent) == oldContent.size();
}

// A file that cannot be opened gives empty content. That differs from oldContent, so a vanished
// file fails the comparison.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Most tests write a small database into a temporary directory and look at the result from outside
// the writer: two independent tools and the program's own header reader read it back. The others
// check that a refused, failed or abandoned write reports its reason and leaves the directory as
// it was. The creation date test works on a header page in memory.
class JetWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void readsBack_data();
    void readsBack();
    void password_data();
    void password();
    void passwordForAnyCreationDate_data();
    void passwordForAnyCreationDate();
    void rejects_data();
    void rejects();
    void failedWriteKeepsExistingFile();
    void unfinishedWriteLeavesNothing_data();
    void unfinishedWriteLeavesNothing();
};

void JetWriterTest::readsBack_data()
{
    QTest::addColumn<jet::Database>("db");
    QTest::addColumn<int>("shape");
    // Both formats get the same tables, since page size, text encoding and row layout differ
    // between them.
    for (jet::Format format : {jet::Format::Jet4, jet::Format::Jet3}) {
        const QString f = formatName(format);
        QTest::addRow("%s: every type, nulls, empty texts, extremes, long memo", qPrintable(f))
            << database(format, {typesTable()}) << int(Shape::Plain);
        QTest::addRow("%s: 20000 rows on an indirect usage map", qPrintable(f))
            << database(format, {manyRowsTable(20000)}) << int(Shape::IndirectUsageMap);
        QTest::addRow("%s: 30 columns with long Chinese names over two definition pages", qPrintable(f))
            << database(format, {wideTable()}) << int(Shape::MultiPageDefinition);
        QList<jet::Table> tables;
        for (int i = 0; i < 40; ++i) {
            // Each table has a row of its own values, so rows filed under the wrong table would
            // show, and a second row with a null and an empty text.
            tables.append(
                {QStringLiteral("表%1").arg(i),
                 {{QStringLiteral("N"), ColumnType::Integer}, {QStringLiteral("T"), ColumnType::Text}},
                 {{qint64(i), QStringLiteral("行%1").arg(i)}, {null, QString()}}});
        }
        tables.append({QStringLiteral("Empty"), {{QStringLiteral("N"), ColumnType::Long}}, {}});
        QTest::addRow("%s: 41 tables, one of them empty", qPrintable(f))
            << database(format, tables) << int(Shape::ManyTables);
    }
    // This fixture is written only as Jet3, the format whose rows use jump tables.
    QTest::addRow("jet3: rows of 256 bytes and more use jump tables")
        << database(jet::Format::Jet3, {jet3RowsTable()}) << int(Shape::LongJet3Rows);
}

void JetWriterTest::readsBack()
{
    QFETCH(jet::Database, db);
    QFETCH(int, shape);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.mdb"));
    QString error;
    QVERIFY2(jet::writeDatabase(db, path, &error), qPrintable(error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The layout is checked before the content. If a fixture became too small to force its layout,
    // the readers would still agree and the case would be tested no longer.
    QVERIFY2(hasShape(file.readAll(), db.format, Shape(shape)),
             "the file does not have the layout under test");

    QString mismatch = compareWithMdbTools(path, db.format, db.tables);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QJsonObject dump;
    const QString readerError = readback::dumpWithMdbReader(path, &dump);
    QVERIFY2(readerError.isEmpty(), qPrintable(readerError));
    mismatch = compareWithReader(db.format, db.tables, dump);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void JetWriterTest::password_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("password");
    QTest::newRow("jet4: no password") << int(jet::Format::Jet4) << QString();
    QTest::newRow("jet4: ASCII") << int(jet::Format::Jet4) << QStringLiteral("secret");
    // Twenty characters is the longest password Jet4 takes; rejects_data() tries 21.
    QTest::newRow("jet4: Chinese, 20 characters")
        << int(jet::Format::Jet4) << QStringLiteral("食物营养成分数据库密码是二十个字符长度的");
    QTest::newRow("jet4: case and symbols") << int(jet::Format::Jet4) << QStringLiteral("Pa$$ w0rd'\"");
    QTest::newRow("jet3: no password") << int(jet::Format::Jet3) << QString();
    // Jet3 counts bytes: twenty ASCII characters fill the limit, while the four Chinese ones below
    // take eight bytes in GBK.
    QTest::newRow("jet3: ASCII, 20 bytes")
        << int(jet::Format::Jet3) << QStringLiteral("abcdefghij0123456789");
    QTest::newRow("jet3: Chinese in GBK") << int(jet::Format::Jet3) << QStringLiteral("营养密码");
}

void JetWriterTest::password()
{
    QFETCH(int, format);
    QFETCH(QString, password);
    const jet::Format f = jet::Format(format);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pw.mdb"));
    const jet::Table table{QStringLiteral("T"), {{QStringLiteral("A"), ColumnType::Long}}, {{qint64(1)}}};
    QString error;
    QVERIFY2(jet::writeDatabase(database(f, {table}, password), path, &error), qPrintable(error));

    QString headerError;
    const auto header = jet::DatabaseHeader::read(path, &headerError);
    QVERIFY2(header.has_value(), qPrintable(headerError));
    // The program's own reader must return every password unchanged, including Chinese ones in
    // either format.
    QCOMPARE(header->password, password);

    QJsonObject dump;
    const QString readerError = readback::dumpWithMdbReader(path, &dump);
    QVERIFY2(readerError.isEmpty(), qPrintable(readerError));
    const QJsonValue read = dump.value(QStringLiteral("password"));
    // Without a password the dump must hold null, not an empty text. A Jet3 password outside ASCII
    // is left to the header check above.
    if (password.isEmpty())
        QVERIFY2(read.isNull(), "mdb-reader sees a password in a file without one");
    else if (f == jet::Format::Jet4 || isAscii(password))
        QCOMPARE(read.toString(), password);
}

void JetWriterTest::passwordForAnyCreationDate_data()
{
    // A Jet4 password is masked with the creation date's whole days; the writer and the reader must
    // round the same way where truncation and floor differ and where the days leave 32 bits.
    QTest::addColumn<double>("created");
    QTest::addColumn<QString>("password");
    const QString password = QStringLiteral("营养QQ:731904825,x");
    QTest::newRow("an ordinary date") << 45000.75 << password;
    // Truncation gives day 0 here, floor gives day -1. For the -1.5 below they give -1 and -2.
    QTest::newRow("half a day before 1899-12-30") << -0.5 << password;
    QTest::newRow("a day and a half before") << -1.5 << password;
    QTest::newRow("year 100, negative with a time") << -657434.25 << password;
    // Truncation gives -2147483648, which still fits into 32 bits; floor gives -2147483649, which
    // does not.
    QTest::newRow("just below the 32-bit range") << -2147483648.5 << password;
    QTest::newRow("far below the 32-bit range") << -1e300 << password;
    QTest::newRow("just above the 32-bit range") << 2147483648.25 << password;
    QTest::newRow("far above the 32-bit range") << 1e300 << password;
    // The infinities and the NaN have no whole number of days, and C++ leaves a direct conversion
    // of them to an integer undefined.
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << password;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << password;
    QTest::newRow("not a number") << std::nan("") << password;
    // A file without a password must read back as one without, whatever its date.
    QTest::newRow("no password, negative date") << -1.5 << QString();
    QTest::newRow("longest password, out of range") << -3e9 << QString(20, u'密');
}

void JetWriterTest::passwordForAnyCreationDate()
{
    QFETCH(double, created);
    QFETCH(QString, password);
    // One Jet4 page in memory is enough, as only the header is written and parsed; no file is
    // involved.
    QByteArray page(4096, '\0');
    const QString error =
        jet::detail::writeHeaderPage(page.data(), jet::Format::Jet4, jet::CodePage(), password, created);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QString readError;
    const auto header = jet::DatabaseHeader::parse(page, &readError);
    QVERIFY2(header.has_value(), qPrintable(readError));
    QCOMPARE(header->password, password);
    QString refusal;
    QVERIFY(jet::checkCredentials(*header, QStringLiteral("admin"), password, &refusal));
    // One extra character must be refused. For the longest password that makes 21 characters, so
    // an implementation that cut the input to 20 would be caught.
    if (!password.isEmpty())
        QVERIFY(
            !jet::checkCredentials(*header, QStringLiteral("admin"), password + QLatin1Char('x'), &refusal));
}

void JetWriterTest::rejects_data()
{
    QTest::addColumn<jet::Database>("db");
    // Each part must occur somewhere in the error message: where the problem is, then a word that
    // tells what it is.
    QTest::addColumn<QStringList>("expected");
    // Supplies an acceptable cell for the first row, so that an error naming row 2 proves that the
    // right row was blamed.
    const auto valid = [](ColumnType type) {
        switch (type) {
        case ColumnType::Boolean:
            return Cell(true);
        case ColumnType::Integer:
        case ColumnType::Long:
            return Cell(qint64(1));
        case ColumnType::Single:
        case ColumnType::Double:
            return Cell(1.0);
        default:
            return Cell(QStringLiteral("ok"));
        }
    };
    // A table whose first row is fine and whose second row holds the cell under test.
    const auto one = [&valid](jet::Format format, ColumnType type, const Cell& cell) {
        return database(format, {{QStringLiteral("食物"),
                                  {{QStringLiteral("ID"), ColumnType::Long}, {QStringLiteral("值"), type}},
                                  {{qint64(1), valid(type)}, {qint64(2), cell}}}});
    };
    const QStringList rowTwo{QStringLiteral("食物"), QStringLiteral("row 2"), QStringLiteral("值")};
    QTest::newRow("text in a Long column") << one(jet::Format::Jet4, ColumnType::Long, QStringLiteral("12"))
                                           << rowTwo + QStringList{QStringLiteral("integer")};
    // One more than the largest 32-bit integer, 2147483647. The Integer case below goes one under
    // -32768.
    QTest::newRow("Long above its range") << one(jet::Format::Jet4, ColumnType::Long, qint64(2147483648LL))
                                          << rowTwo + QStringList{QStringLiteral("out of range")};
    QTest::newRow("Integer below its range") << one(jet::Format::Jet3, ColumnType::Integer, qint64(-32769))
                                             << rowTwo + QStringList{QStringLiteral("out of range")};
    // 1e39 is a finite double, but the largest float is about 3.4e38.
    QTest::newRow("Single overflow") << one(jet::Format::Jet4, ColumnType::Single, 1e39)
                                     << rowTwo + QStringList{QStringLiteral("Single")};
    QTest::newRow("not a finite number") << one(jet::Format::Jet4, ColumnType::Double, std::nan(""))
                                         << rowTwo + QStringList{QStringLiteral("finite")};
    // The writer expects the cell type that belongs to the column and does not convert, even where
    // 3 could become 3.0 without loss.
    QTest::newRow("integer in a Double column") << one(jet::Format::Jet4, ColumnType::Double, qint64(3))
                                                << rowTwo + QStringList{QStringLiteral("floating-point")};
    QTest::newRow("null Boolean") << one(jet::Format::Jet4, ColumnType::Boolean, null)
                                  << rowTwo + QStringList{QStringLiteral("null")};
    QTest::newRow("Text of 256 characters")
        << one(jet::Format::Jet4, ColumnType::Text, QString(256, QLatin1Char('a')))
        << rowTwo + QStringList{QStringLiteral("Memo")};
    // With 128 characters the text is far below 255 characters, but at two bytes each it needs 256
    // bytes.
    QTest::newRow("jet3 Text over 255 GBK bytes")
        << one(jet::Format::Jet3, ColumnType::Text, QString(128, QChar(0x83DC)))
        << rowTwo + QStringList{QStringLiteral("bytes")};
    QTest::newRow("jet3 text GBK cannot hold")
        << one(jet::Format::Jet3, ColumnType::Memo, QStringLiteral("smile 😀"))
        << rowTwo + QStringList{QStringLiteral("GBK")};
    jet::Database tooLong = one(jet::Format::Jet4, ColumnType::Text, QString());
    tooLong.tables[0].columns.clear();
    tooLong.tables[0].rows = {{}};
    for (int c = 0; c < 20; ++c) {
        tooLong.tables[0].columns.append({QStringLiteral("C%1").arg(c), ColumnType::Text});
        // Each cell is allowed by itself, with 255 characters. Twenty of them at two bytes a
        // character make 10200 bytes, more than a 4096-byte page.
        tooLong.tables[0].rows[0].append(QString(255, QChar(0x4E01)));
    }
    QTest::newRow("row longer than a page")
        << tooLong << QStringList{QStringLiteral("食物"), QStringLiteral("row 1"), QStringLiteral("bytes")};
    jet::Database shortRow = one(jet::Format::Jet4, ColumnType::Text, QString());
    shortRow.tables[0].rows[1].removeLast();
    // Only the table and the row are expected in the message, since no single column is to blame;
    // one value is left of two.
    QTest::newRow("row with too few values")
        << shortRow << rowTwo.mid(0, 2) + QStringList{QStringLiteral("1 values")};
    jet::Database twice = one(jet::Format::Jet4, ColumnType::Text, QString());
    twice.tables.append(twice.tables[0]);
    twice.tables[1].name = QStringLiteral("食物");
    twice.tables[0].name = QStringLiteral("Foods");
    twice.tables[1].name = QStringLiteral("FOODS");
    // "Foods" and "FOODS" count as the same name, and the error names the second one.
    QTest::newRow("table named twice, other case")
        << twice << QStringList{QStringLiteral("FOODS"), QStringLiteral("twice")};
    jet::Database columnTwice = one(jet::Format::Jet4, ColumnType::Text, QString());
    // The first column is called "ID", so this differs from it in case alone.
    columnTwice.tables[0].columns[1].name = QStringLiteral("id");
    QTest::newRow("column named twice")
        << columnTwice << QStringList{QStringLiteral("id"), QStringLiteral("twice")};
    jet::Database badName = one(jet::Format::Jet4, ColumnType::Text, QString());
    badName.tables[0].name = QStringLiteral("a.b");
    QTest::newRow("table name with a dot") << badName << QStringList{QStringLiteral("a.b")};
    jet::Database longPassword = one(jet::Format::Jet4, ColumnType::Text, QString());
    longPassword.password = QString(21, QLatin1Char('p'));
    QTest::newRow("jet4 password of 21 characters")
        << longPassword << QStringList{QStringLiteral("password"), QStringLiteral("21")};
    jet::Database longGbkPassword = one(jet::Format::Jet3, ColumnType::Text, QString());
    // Eleven characters are fewer than twenty, but in GBK they take 22 bytes, and the message must
    // give that number.
    longGbkPassword.password = QString(11, QChar(0x5BC6));
    QTest::newRow("jet3 password of 22 GBK bytes")
        << longGbkPassword << QStringList{QStringLiteral("password"), QStringLiteral("22")};
}

void JetWriterTest::rejects()
{
    QFETCH(jet::Database, db);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.mdb"));
    QString error;
    QVERIFY2(!jet::writeDatabase(db, path, &error), "the database was accepted");
    for (const QString& part : expected)
        QVERIFY2(error.contains(part), qPrintable(QStringLiteral("\"%1\" lacks \"%2\"").arg(error, part)));
    QVERIFY2(!QFile::exists(path), "a file was left behind");
    // The listing also shows a visible temporary file left under a name other than the target's.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void JetWriterTest::failedWriteKeepsExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.mdb"));
    QVERIFY(writeOldFile(path));
    jet::Database db = database(jet::Format::Jet4, {typesTable()});
    // The text stands in a Long column of the last row, so the rows before it are all valid.
    db.tables[0].rows.last()[0] = QStringLiteral("not a number");
    QString error;
    QVERIFY(!jet::writeDatabase(db, path, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(fileContent(path), oldContent);
    // The directory "missing" does not exist, so this write fails because of the path and not
    // because of the data.
    QVERIFY(!jet::writeDatabase(database(jet::Format::Jet4, {typesTable()}), dir.filePath("missing/out.mdb"),
                                &error));
    QVERIFY(!error.isEmpty());
}

// The two ways to leave a write unfinished: the writer goes away without commit(), or commit()
// itself refuses.
void JetWriterTest::unfinishedWriteLeavesNothing_data()
{
    QTest::addColumn<int>("announced"); // tables announced to the writer; one is added
    QTest::addColumn<bool>("commit");
    QTest::newRow("dropped before commit") << 1 << false;
    QTest::newRow("fewer tables than announced") << 2 << true;
}

void JetWriterTest::unfinishedWriteLeavesNothing()
{
    QFETCH(int, announced);
    QFETCH(bool, commit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.mdb"));
    QVERIFY(writeOldFile(path));
    {
        // The inner block makes sure that the writer is destroyed, and has cleaned up, before the
        // directory is examined below.
        jet::DatabaseWriter writer(path, jet::Format::Jet4, QString(), {}, announced);
        const jet::Table table = manyRowsTable(5000); // rows over many pages, some already on disk
        QString error;
        QVERIFY2(writer.addTable(table.name, table.columns, &error), qPrintable(error));
        for (const QList<Cell>& row : table.rows)
            QVERIFY2(writer.appendRow(row, &error), qPrintable(error));
        if (commit) {
            // Two tables were announced and one was added, so commit() must fail and say so.
            QVERIFY(!writer.commit(&error));
            QVERIFY(error.contains(QLatin1String("announced")));
        }
    }
    // Hidden files are included in the listing, so a temporary file whose name starts with a dot
    // would show up too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.mdb"});
    QCOMPARE(fileContent(path), oldContent);
}

QTEST_GUILESS_MAIN(JetWriterTest)
#include "JetWriterTest.moc"

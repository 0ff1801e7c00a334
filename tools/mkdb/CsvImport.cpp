// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/mkdb/CsvImport.h"

#include "tools/mkdb/CsvReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace mkdb {

namespace {

// Turns CSV files into typed tables: the file name gives the table name, the first record the
// columns, and each later record a row of cells. Records come from CsvReader one at a time and
// every checked row goes straight to a TableSink, so a sink may already hold part of a table when
// a later record fails. The internal functions return a message that is empty on success; the
// exported ones turn it into a bool and an error string through succeeded. The in-memory variants
// take the same path with a TableCollector as the sink.
struct TypeWord
{
    const char* word;
    jet::ColumnType type;
};

const TypeWord typeWords[] = {
    {"text", jet::ColumnType::Text},       {"memo", jet::ColumnType::Memo},
    {"long", jet::ColumnType::Long},       {"integer", jet::ColumnType::Integer},
    {"single", jet::ColumnType::Single},   {"double", jet::ColumnType::Double},
    {"boolean", jet::ColumnType::Boolean},
};

// The keys are lower case because toCell lowers the value before the lookup: "Yes" is found as
// "yes".
const QHash<QString, bool> booleanWords = {
    {QStringLiteral("true"), true}, {QStringLiteral("false"), false}, {QStringLiteral("1"), true},
    {QStringLiteral("0"), false},   {QStringLiteral("yes"), true},    {QStringLiteral("no"), false},
};

// Builds the messages for one file, e.g. "foods.csv:3: column 2 (Name): invalid UTF-8". The column
// is the field number from 1, not a character position.
class Located
{
public:
    explicit Located(const QString& file) : m_file(file) {}

    QString at(int line, int column, const QString& columnName, const QString& message) const
    {
        const QString where = columnName.isEmpty()
                                  ? QStringLiteral("column %1").arg(column)
                                  : QStringLiteral("column %1 (%2)").arg(column).arg(columnName);
        // The last two texts go in with one call, so a "%4" inside a column name is not taken for
        // the place of the message.
        return QStringLiteral("%1:%2: %3: %4").arg(m_file).arg(line).arg(where, message);
    }

private:
    QString m_file;
};

// False on malformed input, when *text is not to be used. Stateless makes a sequence cut off at
// the end of the field an error instead of a remainder kept for a next call.
bool decodeUtf8(const QByteArray& bytes, QString* text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder.decode(bytes);
    // Asked only after the assignment above, because decode() converts when its result is turned
    // into a QString.
    return !decoder.hasError();
}

// Compares the whole word without regard to case; *type stays as it was when no word matches.
bool parseType(const QString& word, jet::ColumnType* type)
{
    for (const TypeWord& candidate : typeWords) {
        if (word.compare(QLatin1String(candidate.word), Qt::CaseInsensitive) == 0) {
            *type = candidate.type;
            return true;
        }
    }
    return false;
}

// Converts one field to the cell its column type takes; returns an error message or "".
QString toCell(jet::ColumnType type, const CsvField& field, const QString& text, jet::Cell* cell)
{
    const bool isTextual = type == jet::ColumnType::Text || type == jet::ColumnType::Memo;
    // Quoting separates nothing from an empty text: the record a,,"" gives "a", an empty cell and
    // an empty string. Text keeps its surrounding spaces.
    if (isTextual) {
        *cell = (text.isEmpty() && !field.quoted) ? jet::Cell() : jet::Cell(text);
        return QString();
    }
    // For the other types surrounding spaces do not count, and a blank field is an empty cell even
    // when it was quoted.
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        *cell = jet::Cell();
        return QString();
    }
    switch (type) {
    case jet::ColumnType::Boolean: {
        const auto found = booleanWords.constFind(value.toLower());
        if (found == booleanWords.constEnd())
            return QStringLiteral("\"%1\" is not a boolean (true, false, 1, 0, yes, no)").arg(value);
        *cell = found.value();
        return QString();
    }
    case jet::ColumnType::Integer:
    case jet::ColumnType::Long: {
        // Tested before the conversion so that "12.5" or "abc" gets its own message; a failure of
        // toLongLong below can then only mean overflow.
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
        if (!digits.match(value).hasMatch())
            return QStringLiteral("\"%1\" is not a whole number").arg(value);
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        // Catches only what exceeds 64 bits, such as 9223372036854775808. A value like 40000 in an
        // Integer column passes here, and tableImportError hands the cell to jet::checkCell next.
        if (!ok)
            return QStringLiteral("%1 is out of range for %2").arg(value, jet::typeName(type));
        *cell = number;
        return QString();
    }
    case jet::ColumnType::Single:
    case jet::ColumnType::Double: {
        bool ok = false;
        const double number = value.toLatin1().toDouble(&ok);
        // A space within the number, as in "1 000", is refused; those around it were trimmed
        // above.
        if (!ok || value.contains(QLatin1Char(' ')))
            return QStringLiteral("\"%1\" is not a number (write it like 52.1, -3 or 1e-5)").arg(value);
        // A Single cannot hold every Double: one that would turn into 0 or infinity is refused.
        if (type == jet::ColumnType::Single) {
            // The narrowed copy serves only this test; the cell keeps the double.
            const float single = static_cast<float>(number);
            // For example, 1e-50 narrows to 0 and 1e39 to infinity. A value that is 0 or infinite
            // to begin with passes.
            if ((single == 0 && number != 0) || (std::isinf(single) && !std::isinf(number)))
                return QStringLiteral("\"%1\" is out of range for Single").arg(value);
        }
        *cell = number;
        return QString();
    }
    // Every type in typeWords has its own branch above; here *cell stays as the caller passed it.
    default:
        return QString();
    }
}

// Parses fields of the form "name" or "name:type" and appends a column for each. It stops at the
// first fault, with the columns before it already in *columns.
QString readHeader(const Located& where, const CsvRecord& header, jet::Format format,
                   const jet::CodePage& codePage, QList<jet::Column>* columns)
{
    QSet<QString> names;
    for (qsizetype i = 0; i < header.fields.size(); ++i) {
        const int number = int(i) + 1;
        QString text;
        if (!decodeUtf8(header.fields[i].bytes, &text))
            return where.at(header.line, number, QString(), QStringLiteral("invalid UTF-8"));
        jet::Column parsed;
        // Splitting at the last colon lets a name contain colons if a type follows: "a:b:long" is
        // the column "a:b" of type long, while "a:b" alone fails with the unknown type "b".
        // Without a colon the type stays the default of jet::Column.
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        parsed.name = (colon < 0 ? text : text.left(colon)).trimmed();
        if (colon >= 0) {
            const QString word = text.mid(colon + 1).trimmed();
            if (!parseType(word, &parsed.type))
                return where.at(
                    header.line, number, parsed.name,
                    QStringLiteral("unknown type \"%1\" (text, memo, long, integer, single, double, "
                                   "boolean)")
                        .arg(word));
        }
        if (QString error; !jet::checkName(format, parsed.name, &error, codePage))
            return where.at(header.line, number, parsed.name, error);
        // Compares case-folded names, so "Name" and "NAME" clash.
        if (names.contains(parsed.name.toCaseFolded()))
            return where.at(header.line, number, parsed.name,
                            QStringLiteral("the column name is used twice (names ignore case)"));
        names.insert(parsed.name.toCaseFolded());
        columns->append(parsed);
    }
    return QString();
}

// Orders file names by Unicode code point.
bool codePointLess(const QString& a, const QString& b)
{
    // Comparing the QStrings directly would go by UTF-16 units, where U+1F600 (first unit D83D)
    // sorts before U+FF21; by code point it comes after.
    const QList<uint> ua = a.toUcs4();
    const QList<uint> ub = b.toUcs4();
    return std::lexicographical_compare(ua.begin(), ua.end(), ub.begin(), ub.end());
}

// Keeps every table in memory.
class TableCollector : public TableSink
{
public:
    explicit TableCollector(QList<jet::Table>* tables) : m_tables(tables) {}

    void beginTable(const QString& name, const QList<jet::Column>& columns) override
    {
        m_tables->append({name, columns, {}});
    }
    // Needs a beginTable call first, since last() must not be called on an empty list.
    void appendRow(const QList<jet::Cell>& row) override { m_tables->last().rows.append(row); }

private:
    // Not owned; the list must outlive the collector.
    QList<jet::Table>* m_tables;
};

// Removes the suffix in any case, so "Foods.CSV" gives "Foods"; a name without it is kept whole.
QString tableName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? fileName.chopped(4) : fileName;
}

// Reads one file from an open device into the sink. The table name and the header are checked
// before the sink hears of the table, and endTable follows only if the whole input was read
// without a fault. On a later fault the rows passed on before it stay with the sink.
QString tableImportError(const QString& fileName, QIODevice* device, jet::Format format,
                         const jet::CodePage& codePage, TableSink* sink, const InputProgress& progress = {})
{
    const Located where(fileName);
    const QString name = tableName(fileName);
    QString error;
    if (!jet::checkName(format, name, &error, codePage))
        return QStringLiteral("%1: table name \"%2\": %3").arg(fileName, name, error);
    CsvReader reader(device);
    CsvRecord record;
    CsvError csvError;
    // next() returns false both at the end and on an error; only the message tells them apart. A
    // file of nothing but empty lines ends here too, as the reader skips them.
    if (!reader.next(&record, &csvError)) {
        if (!csvError.message.isEmpty())
            return where.at(csvError.line, csvError.column, QString(), csvError.message);
        return QStringLiteral("%1: the file is empty; its first line must name the columns").arg(fileName);
    }
    QList<jet::Column> columns;
    error = readHeader(where, record, format, codePage, &columns);
    if (!error.isEmpty())
        return error;
    sink->beginTable(name, columns);
    const qsizetype columnCount = columns.size();
    QString text;
    QList<jet::Cell> row;
    qint64 rows = 0;
    while (reader.next(&record, &csvError)) {
        if (record.fields.size() != columnCount) {
            // Points at the first missing or surplus field: with 3 columns, a row of 2 fields
            // reports column 3 and a row of 5 reports column 4.
            const int column = int(qMin(record.fields.size(), columnCount)) + 1;
            return where.at(record.line, column, QString(),
                            QStringLiteral("the row has %1 fields; the header names %2 columns")
                                .arg(record.fields.size())
                                .arg(columnCount));
        }
        // The same list serves every record, and toCell overwrites its cells, so a sink that keeps
        // a row must copy it.
        row.resize(columnCount);
        for (qsizetype c = 0; c < columnCount; ++c) {
            const jet::Column& column = columns[c];
            if (!decodeUtf8(record.fields[c].bytes, &text))
                return where.at(record.line, int(c) + 1, column.name, QStringLiteral("invalid UTF-8"));
            error = toCell(column.type, record.fields[c], text, &row[c]);
            // checkCell runs only on a cell that toCell could convert; both leave their message in
            // error.
            if (!error.isEmpty() || !jet::checkCell(format, column.type, row[c], &error, codePage))
                return where.at(record.line, int(c) + 1, column.name, error);
        }
        sink->appendRow(row);
        // bytesRead() counts what the reader has buffered, so the figure moves in steps of a chunk
        // and runs ahead of the rows.
        sink->progress(name, ++rows, progress.done + reader.bytesRead(), progress.total);
    }
    // The loop also ends on a fault, so this must be ruled out before endTable.
    if (!csvError.message.isEmpty())
        return where.at(csvError.line, csvError.column, QString(), csvError.message);
    sink->endTable();
    return QString();
}

// Fills *table even on a fault: with the rows before it, or with just the table name if the fault
// came before beginTable.
QString contentImportError(const QString& fileName, const QByteArray& content, jet::Format format,
                           jet::Table* table, const jet::CodePage& codePage)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QList<jet::Table> tables;
    TableCollector collector(&tables);
    const QString error = tableImportError(fileName, &buffer, format, codePage, &collector);
    *table = tables.isEmpty() ? jet::Table{tableName(fileName), {}, {}} : tables.first();
    return error;
}

QString folderListError(const QString& folder, CsvFolder* input)
{
    const QDir dir(folder);
    if (!dir.exists())
        return QStringLiteral("%1: no such folder").arg(folder);
    // The old contents are replaced only once the folder is known to exist; a missing folder
    // leaves *input untouched.
    input->folder = folder;
    input->files.clear();
    input->totalBytes = 0;
    // Hidden files count as input as well; files without read access are left out.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Readable | QDir::Hidden)) {
        if (info.fileName().endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
            input->files.append(info.fileName());
            input->totalBytes += info.size();
        }
    }
    if (input->files.isEmpty())
        return QStringLiteral("%1: no .csv files").arg(folder);
    // Sorting here makes the order of the tables independent of how the directory is listed.
    std::sort(input->files.begin(), input->files.end(), codePointLess);
    return QString();
}

QString folderImportError(const CsvFolder& input, jet::Format format, const jet::CodePage& codePage,
                          TableSink* sink)
{
    const QDir dir(input.folder);
    // Maps the case-folded table name to the file that took it, so that the message can name that
    // file.
    QHash<QString, QString> fileOfTable;
    InputProgress progress{0, input.totalBytes};
    for (const QString& fileName : input.files) {
        QFile file(dir.filePath(fileName));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1: %2").arg(fileName, file.errorString());
        const QString error = tableImportError(fileName, &file, format, codePage, sink, progress);
        if (!error.isEmpty())
            return error;
        // After a complete read the position is the number of bytes in this file, which becomes
        // the base for the next file's progress.
        progress.done += file.pos();
        const QString name = tableName(fileName);
        const QString key = name.toCaseFolded();
        // Where file names differ by case, "Foods.csv" and "foods.csv" both give a table and meet
        // here. The test follows the import, so a fault inside the second file is reported before
        // the clash, and its rows have reached the sink by then.
        if (fileOfTable.contains(key))
            return QStringLiteral("%1: table name \"%2\" is already used by %3 (table names ignore case)")
                .arg(fileName, name, fileOfTable.value(key));
        fileOfTable.insert(key, fileName);
    }
    return QString();
}

QString databaseImportError(const QString& folder, jet::Format format, jet::Database* database)
{
    // Drops the old tables first, even if the folder then cannot be listed. database->codePage is
    // an input and must be set before the call.
    database->tables.clear();
    CsvFolder input;
    QString error = folderListError(folder, &input);
    if (!error.isEmpty())
        return error;
    TableCollector collector(&database->tables);
    return folderImportError(input, format, database->codePage, &collector);
}

/// Passes a message that is empty on success on as the error; true when it is empty.
bool succeeded(const QString& message, QString* error)
{
    // error may be null. On success it is set to "", so callers need not clear it beforehand.
    if (error)
        *error = message;
    return message.isEmpty();
}

} // namespace

bool listFolder(const QString& folder, CsvFolder* input, QString* error)
{
    return succeeded(folderListError(folder, input), error);
}

bool importTable(const QString& fileName, QIODevice* device, jet::Format format,
                 const jet::CodePage& codePage, TableSink* sink, QString* error,
                 const InputProgress& progress)
{
    return succeeded(tableImportError(fileName, device, format, codePage, sink, progress), error);
}

bool importFolder(const CsvFolder& input, jet::Format format, const jet::CodePage& codePage, TableSink* sink,
                  QString* error)
{
    return succeeded(folderImportError(input, format, codePage, sink), error);
}

bool importTable(const QString& fileName, const QByteArray& content, jet::Format format, jet::Table* table,
                 QString* error, const jet::CodePage& codePage)
{
    return succeeded(contentImportError(fileName, content, format, table, codePage), error);
}

bool importFolder(const QString& folder, jet::Format format, jet::Database* database, QString* error)
{
    return succeeded(databaseImportError(folder, format, database), error);
}

} // namespace mkdb

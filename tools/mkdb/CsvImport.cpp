#include "CsvImport.h"

#include "CsvReader.h"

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

const QHash<QString, bool> booleanWords = {
    {QStringLiteral("true"), true}, {QStringLiteral("false"), false}, {QStringLiteral("1"), true},
    {QStringLiteral("0"), false},   {QStringLiteral("yes"), true},    {QStringLiteral("no"), false},
};

class Located
{
public:
    explicit Located(const QString& file) : m_file(file) {}

    QString at(int line, int column, const QString& columnName, const QString& message) const
    {
        const QString where = columnName.isEmpty()
                                  ? QStringLiteral("column %1").arg(column)
                                  : QStringLiteral("column %1 (%2)").arg(column).arg(columnName);
        return QStringLiteral("%1:%2: %3: %4").arg(m_file).arg(line).arg(where, message);
    }

private:
    QString m_file;
};

bool decodeUtf8(const QByteArray& bytes, QString* text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder.decode(bytes);
    return !decoder.hasError();
}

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
    if (isTextual) {
        *cell = (text.isEmpty() && !field.quoted) ? jet::Cell() : jet::Cell(text);
        return QString();
    }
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
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
        if (!digits.match(value).hasMatch())
            return QStringLiteral("\"%1\" is not a whole number").arg(value);
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok)
            return QStringLiteral("%1 is out of range for %2").arg(value, jet::typeName(type));
        *cell = number;
        return QString();
    }
    case jet::ColumnType::Single:
    case jet::ColumnType::Double: {
        bool ok = false;
        const double number = value.toLatin1().toDouble(&ok);
        if (!ok || value.contains(QLatin1Char(' ')))
            return QStringLiteral("\"%1\" is not a number (write it like 52.1, -3 or 1e-5)").arg(value);
        // A Single cannot hold every Double: one that would turn into 0 or infinity is refused.
        if (type == jet::ColumnType::Single) {
            const float single = static_cast<float>(number);
            if ((single == 0 && number != 0) || (std::isinf(single) && !std::isinf(number)))
                return QStringLiteral("\"%1\" is out of range for Single").arg(value);
        }
        *cell = number;
        return QString();
    }
    default:
        return QString();
    }
}

QString readHeader(const Located& where, const CsvRecord& header, jet::Format format,
                   const jetformat::CodePage& codePage, QList<jet::Column>* columns)
{
    QSet<QString> names;
    for (qsizetype i = 0; i < header.fields.size(); ++i) {
        const int number = int(i) + 1;
        QString text;
        if (!decodeUtf8(header.fields[i].bytes, &text))
            return where.at(header.line, number, QString(), QStringLiteral("invalid UTF-8"));
        jet::Column parsed;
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
        const QString error = jet::checkName(format, parsed.name, codePage);
        if (!error.isEmpty())
            return where.at(header.line, number, parsed.name, error);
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
    const QList<uint> ua = a.toUcs4();
    const QList<uint> ub = b.toUcs4();
    return std::lexicographical_compare(ua.begin(), ua.end(), ub.begin(), ub.end());
}

} // namespace

QString importTable(const QString& fileName, const QByteArray& content, jet::Format format, jet::Table* table,
                    const jetformat::CodePage& codePage)
{
    const Located where(fileName);
    table->name =
        fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? fileName.chopped(4) : fileName;
    table->columns.clear();
    table->rows.clear();
    QString error = jet::checkName(format, table->name, codePage);
    if (!error.isEmpty())
        return QStringLiteral("%1: table name \"%2\": %3").arg(fileName, table->name, error);
    QList<CsvRecord> records;
    CsvError csvError;
    if (!parseCsv(content, &records, &csvError))
        return where.at(csvError.line, csvError.column, QString(), csvError.message);
    if (records.isEmpty())
        return QStringLiteral("%1: the file is empty; its first line must name the columns").arg(fileName);
    error = readHeader(where, records.first(), format, codePage, &table->columns);
    if (!error.isEmpty())
        return error;
    const qsizetype columnCount = table->columns.size();
    table->rows.reserve(records.size() - 1);
    QString text;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        if (record.fields.size() != columnCount) {
            const int column = int(qMin(record.fields.size(), columnCount)) + 1;
            return where.at(record.line, column, QString(),
                            QStringLiteral("the row has %1 fields; the header names %2 columns")
                                .arg(record.fields.size())
                                .arg(columnCount));
        }
        QList<jet::Cell> row;
        row.reserve(columnCount);
        for (qsizetype c = 0; c < columnCount; ++c) {
            const jet::Column& column = table->columns[c];
            if (!decodeUtf8(record.fields[c].bytes, &text))
                return where.at(record.line, int(c) + 1, column.name, QStringLiteral("invalid UTF-8"));
            jet::Cell cell;
            error = toCell(column.type, record.fields[c], text, &cell);
            if (error.isEmpty())
                error = jet::checkCell(format, column.type, cell, codePage);
            if (!error.isEmpty())
                return where.at(record.line, int(c) + 1, column.name, error);
            row.append(std::move(cell));
        }
        table->rows.append(std::move(row));
    }
    return QString();
}

QString importFolder(const QString& folder, jet::Format format, jet::Database* database)
{
    const QDir dir(folder);
    if (!dir.exists())
        return QStringLiteral("%1: no such folder").arg(folder);
    QStringList files;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Readable | QDir::Hidden)) {
        if (info.fileName().endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
            files.append(info.fileName());
    }
    if (files.isEmpty())
        return QStringLiteral("%1: no .csv files").arg(folder);
    std::sort(files.begin(), files.end(), codePointLess);
    QHash<QString, QString> fileOfTable;
    database->tables.clear();
    for (const QString& fileName : files) {
        QFile file(dir.filePath(fileName));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1: %2").arg(fileName, file.errorString());
        jet::Table table;
        const QString error = importTable(fileName, file.readAll(), format, &table, database->codePage);
        if (!error.isEmpty())
            return error;
        const QString key = table.name.toCaseFolded();
        if (fileOfTable.contains(key))
            return QStringLiteral("%1: table name \"%2\" is already used by %3 (table names ignore case)")
                .arg(fileName, table.name, fileOfTable.value(key));
        fileOfTable.insert(key, fileName);
        database->tables.append(std::move(table));
    }
    return QString();
}

} // namespace mkdb

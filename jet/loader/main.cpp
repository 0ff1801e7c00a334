// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// platewise-loader: reads every user table of a Jet file with libmdb and writes them to standard
// output as a table stream (jet/load/TableStream.h). It runs as a separate process because libmdb can hang
// or crash on damaged files; it limits its own memory, CPU time and output.
//
// It reads the file the program opened, on a descriptor it inherits (--fd N), and opens no file itself.
// With --part K/N it streams only the K-th of N runs of tables (TableParts.h), so that several helpers
// can share one file.
//
// Exit codes: 0 success, 2 usage, 3 the file does not open, 4 the catalog cannot be read,
// 5 a table cannot be read, 6 the output is over its cap or cannot be written, 7 the sandbox cannot
// be set up, 8 (TableStream::damagedExitCode) a table holds more or fewer rows than its definition
// says: the stream then ends with the reason.

#include "jet/format/TextDecoder.h"
#include "jet/load/TableParts.h"
#include "jet/load/TableStream.h"
#include "jet/loader/CappedOutput.h"
#include "jet/loader/Sandbox.h"
#include "jet/loader/Sanitizers.h"

#include <QList>
#include <QStringList>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mdbtools.h>
#include <memory>
#include <optional>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace jet {
namespace {

constexpr rlim_t memoryLimit = 1024ULL * 1024 * 1024;
constexpr rlim_t cpuSeconds = 60;
constexpr qint64 outputCap = 512LL * 1024 * 1024;
constexpr size_t maxLongValue = 64 * 1024 * 1024;

void limitSelf()
{
#ifndef PLATEWISE_ADDRESS_SANITIZER
    // Left out in sanitizer builds: AddressSanitizer reserves terabytes of address space for its shadow.
    const rlimit memory{memoryLimit, memoryLimit};
    setrlimit(RLIMIT_AS, &memory);
#endif
    const rlimit cpu{cpuSeconds, cpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Do not outlive a program that gave up on us.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

struct MdbCloser
{
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFreer
{
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

Value::Type streamType(int colType)
{
    switch (colType) {
    case MDB_BOOL:
        return Value::Type::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return Value::Type::Integer;
    case MDB_MONEY:
        return Value::Type::Currency;
    case MDB_FLOAT:
        return Value::Type::Single;
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return Value::Type::Double;
    case MDB_DATETIME:
        return Value::Type::Date;
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
        return Value::Type::Text;
    default:
        return Value::Type::Bytes;
    }
}

template <typename T>
T readLittle(const unsigned char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Reads a memo or OLE value through its 12-byte header: inline, on one LVAL row, or on a chain of them.
QByteArray readLongValue(MdbHandle* mdb, MdbColumn* col, const MdbField& field, bool* ok)
{
    *ok = true;
    if (field.siz < MDB_MEMO_OVERHEAD) {
        *ok = field.siz == 0;
        return QByteArray();
    }
    unsigned char header[MDB_MEMO_OVERHEAD];
    std::memcpy(header, field.value, MDB_MEMO_OVERHEAD);
    const quint32 lengthWord = readLittle<quint32>(header);
    const size_t declared = lengthWord & 0x3FFFFFFF;
    if (declared > maxLongValue) {
        *ok = false;
        return QByteArray();
    }

    std::vector<char> chunk(2 * MDB_PGSIZE + 16);
    col->bind_ptr = chunk.data();
    col->cur_value_start = field.start;
    col->cur_value_len = field.siz;
    QByteArray result;
    size_t length = mdb_ole_read(mdb, col, header, chunk.size());
    result.append(chunk.data(), static_cast<qsizetype>(qMin(length, chunk.size())));
    while (static_cast<size_t>(result.size()) < declared) {
        length = mdb_ole_read_next(mdb, col, header);
        if (length == 0)
            break;
        result.append(chunk.data(), static_cast<qsizetype>(qMin(length, chunk.size())));
        if (static_cast<size_t>(result.size()) > maxLongValue)
            break;
    }
    col->bind_ptr = nullptr;
    if (static_cast<size_t>(result.size()) > declared)
        result.truncate(static_cast<qsizetype>(declared));
    return result;
}

// Jet's Numeric: a sign byte, then a 96..128-bit magnitude as four little-endian 32-bit words, the
// most significant word first; scaled by 10^scale. (libmdb 1.0.0 keeps the scale in col_prec.)
double numericValue(const unsigned char* p, int scale)
{
    long double magnitude = 0;
    for (int word = 0; word < 4; ++word)
        magnitude = magnitude * 4294967296.0L + readLittle<quint32>(p + 1 + 4 * word);
    for (int i = 0; i < scale; ++i)
        magnitude /= 10;
    return static_cast<double>((p[0] & 0x80) ? -magnitude : magnitude);
}

QString uuidText(const unsigned char* p)
{
    return QString::asprintf("{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", p[3],
                             p[2], p[1], p[0], p[5], p[4], p[7], p[6], p[8], p[9], p[10], p[11], p[12], p[13],
                             p[14], p[15]);
}

Value fieldValue(MdbHandle* mdb, MdbColumn* col, const MdbField& field, const CodePage* jet3, bool* ok)
{
    *ok = true;
    if (col->col_type == MDB_BOOL)
        return Value::fromBoolean(!field.is_null); // the null bit holds a Yes/No value
    if (field.is_null)
        return Value();
    const auto* p = static_cast<const unsigned char*>(field.value);
    const int size = field.siz;
    const auto need = [&](int bytes) {
        if (size < bytes)
            *ok = false;
        return size >= bytes;
    };
    switch (col->col_type) {
    case MDB_BYTE:
        return need(1) ? Value::fromInteger(p[0]) : Value();
    case MDB_INT:
        return need(2) ? Value::fromInteger(readLittle<qint16>(p)) : Value();
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return need(4) ? Value::fromInteger(readLittle<qint32>(p)) : Value();
    case MDB_MONEY:
        return need(8) ? Value::fromCurrency(readLittle<qint64>(p)) : Value();
    case MDB_FLOAT:
        return need(4) ? Value::fromSingle(readLittle<float>(p)) : Value();
    case MDB_DOUBLE:
        return need(8) ? Value::fromDouble(readLittle<double>(p)) : Value();
    case MDB_DATETIME:
        return need(8) ? Value::fromDate(readLittle<double>(p)) : Value();
    case MDB_NUMERIC:
        return need(17) ? Value::fromDouble(numericValue(p, col->col_prec)) : Value();
    case MDB_REPID:
        return need(16) ? Value::fromText(uuidText(p)) : Value();
    case MDB_TEXT:
        return Value::fromText(decodeJetText(QByteArrayView(p, size), jet3));
    case MDB_MEMO: {
        const QByteArray raw = readLongValue(mdb, col, field, ok);
        return Value::fromText(decodeJetText(raw, jet3));
    }
    case MDB_OLE:
        return Value::fromBytes(readLongValue(mdb, col, field, ok));
    default:
        return Value::fromBytes(QByteArray(reinterpret_cast<const char*>(p), size));
    }
}

// The data pages a table's usage map names, or -1 when one lies outside the file: libmdb reads a page
// past the end of the file as the end of the table, so a cut-off file would load short without a word.
qint64 dataPages(MdbHandle* mdb, MdbTableDef* table, quint64 pageCount)
{
    qint64 pages = 0;
    gint32 page = 0;
    while (true) {
        const gint32 next = mdb_map_find_next(mdb, table->usage_map, static_cast<unsigned>(table->map_sz),
                                              static_cast<guint32>(page));
        if (next <= page)
            return pages;
        if (static_cast<quint64>(next) >= pageCount)
            return -1;
        ++pages;
        page = next;
    }
}

// libmdb hands Jet3 names over as Latin-1 (see main), so that they keep their bytes for our decoder.
QString objectName(const char* name, const CodePage* jet3)
{
    const QString text = QString::fromUtf8(name);
    return jet3 ? jet3->decode(text.toLatin1()) : text;
}

enum class Written
{
    Whole,
    Unreadable,   ///< libmdb could not read the table
    OutputFailed, ///< over the output cap, or standard output failed
    Damaged,      ///< the rows read are not as many as the definition says; see the reason
};

Written writeTable(MdbHandle* mdb, MdbCatalogEntry* entry, quint64 pageCount, const CodePage& codePage,
                   TableStreamWriter* writer, CappedOutput* output, QString* damage)
{
    std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(entry));
    if (!table)
        return Written::Unreadable;
    if (!mdb_read_columns(table.get()))
        return Written::Unreadable;
    if (dataPages(mdb, table.get(), pageCount) < 0)
        return Written::Unreadable;
    mdb_rewind_table(table.get());

    const CodePage* jet3 = mdb->f->jet_version == MDB_VER_JET3 ? &codePage : nullptr;
    QList<StreamColumn> columns;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        columns.append({objectName(col->name, jet3), streamType(col->col_type)});
    }
    const QString name = objectName(entry->object_name, jet3);
    writer->beginTable(name, columns);

    std::vector<MdbField> fields(table->num_cols + 1);
    QList<Value> row(columns.size());
    quint64 rows = 0;
    while (mdb_fetch_row(table.get())) {
        // mdb_fetch_row leaves the row's data page in pg_buf; crack it again for the null flags.
        int rowStart = 0;
        size_t rowSize = 0;
        if (mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &rowStart, &rowSize) != 0)
            return Written::Unreadable;
        rowStart &= 0x1FFF;
        if (mdb_crack_row(table.get(), rowStart, rowSize, fields.data()) < 0)
            return Written::Unreadable;
        for (unsigned i = 0; i < table->num_cols; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, fields[i].colnum));
            bool ok = true;
            row[fields[i].colnum] = fieldValue(mdb, col, fields[i], jet3, &ok);
            if (!ok)
                return Written::Unreadable;
        }
        writer->writeRow(row);
        ++rows;
        if (output->failed())
            return Written::OutputFailed;
    }
    writer->endTable();
    if (output->failed())
        return Written::OutputFailed;
    // Jet keeps the count of a table's live rows in its definition (deleted rows are not counted, and
    // libmdb skips them): a data page that is damaged or lost reads as rows gone or rows too many.
    if (rows != table->num_rows) {
        *damage = QStringLiteral("table '%1': %2 rows read, but its definition says %3")
                      .arg(name)
                      .arg(rows)
                      .arg(table->num_rows);
        return Written::Damaged;
    }
    return Written::Whole;
}

// The user tables of the catalog in its order, and of them the ones part `part` of `parts` streams.
std::vector<MdbCatalogEntry*> tablesOfPart(MdbHandle* mdb, int part, int parts)
{
    std::vector<MdbCatalogEntry*> tables;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            tables.push_back(entry);
    }
    if (parts <= 1)
        return tables;
    std::vector<quint64> weights;
    for (MdbCatalogEntry* entry : tables) {
        // The row count its definition keeps: walking every table's usage map instead took seconds on a
        // large file before the first row. A table that cannot be read weighs nothing here; the helper that
        // streams it reports it.
        std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(entry));
        weights.push_back(table ? quint64(table->num_rows) : 0);
    }
    const std::vector<int> partOf = partOfTables(weights, parts);
    std::vector<MdbCatalogEntry*> mine;
    for (size_t i = 0; i < tables.size(); ++i) {
        if (partOf[i] == part)
            mine.push_back(tables[i]);
    }
    return mine;
}

// Where libmdb's stream reads: the inherited descriptor, by position, and the file's size at the start.
struct PageSource
{
    int descriptor = -1;
    off64_t size = 0;
    off64_t offset = 0;
};

ssize_t readPages(void* cookie, char* buffer, size_t size)
{
    auto* source = static_cast<PageSource*>(cookie);
    const ssize_t got = ::pread(source->descriptor, buffer, size, source->offset);
    if (got > 0)
        source->offset += got;
    return got;
}

int seekPages(void* cookie, off64_t* position, int whence)
{
    auto* source = static_cast<PageSource*>(cookie);
    const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? source->offset : source->size;
    if (*position < -base)
        return -1;
    source->offset = base + *position;
    *position = source->offset;
    return 0;
}

int closePages(void* cookie)
{
    delete static_cast<PageSource*>(cookie);
    return 0;
}

// libmdb opens a file by its name only (mdb_open), or sets itself up from a copy in memory
// (mdb_open_buffer). It is given the first page in memory, and then, in place of that memory stream,
// a stream that reads the inherited descriptor by position (pread): helpers that share the descriptor
// share its file offset, which libmdb's own fseeko and fread would move under one another.
MdbHandle* openDescriptor(int descriptor, off64_t size)
{
    std::vector<char> first(MDB_PGSIZE);
    const ssize_t got = ::pread(descriptor, first.data(), first.size(), 0);
    if (got <= 0)
        return nullptr;
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open_buffer(first.data(), size_t(got), MDB_NOFLAGS));
    if (!mdb)
        return nullptr;
    auto source = std::make_unique<PageSource>(PageSource{descriptor, size, 0});
    FILE* stream = fopencookie(source.get(), "r", {readPages, nullptr, seekPages, closePages});
    if (!stream)
        return nullptr;
    source.release(); // closePages frees it with the stream
    std::fclose(mdb->f->stream);
    mdb->f->stream = stream;
    return mdb.release();
}

struct Arguments
{
    CodePage codePage;
    int part = 0;
    int parts = 1;
    int descriptor = -1;
};

// platewise-loader [--codepage NAME] [--part K/N] --fd N: the file is open for reading on descriptor N;
// Jet3 text is in the code page given (default 936, GBK), whatever the header's code page field says;
// with --part, only the K-th (1..N) of N runs of tables of about equal size is streamed.
std::optional<Arguments> parseArguments(int argc, char** argv)
{
    Arguments arguments;
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--codepage") == 0) {
            const auto codePage = CodePage::fromSetting(QString::fromUtf8(argv[i + 1]), nullptr);
            if (!codePage)
                return std::nullopt;
            arguments.codePage = *codePage;
        } else if (std::strcmp(argv[i], "--part") == 0) {
            const QStringList numbers = QString::fromLatin1(argv[i + 1]).split(QLatin1Char('/'));
            bool partOk = false;
            bool partsOk = false;
            const int part = numbers.value(0).toInt(&partOk);
            const int parts = numbers.value(1).toInt(&partsOk);
            if (numbers.size() != 2 || !partOk || !partsOk || parts < 1 || parts > maxTableParts ||
                part < 1 || part > parts)
                return std::nullopt;
            arguments.part = part - 1;
            arguments.parts = parts;
        } else if (std::strcmp(argv[i], "--fd") == 0) {
            bool ok = false;
            arguments.descriptor = QString::fromLatin1(argv[i + 1]).toInt(&ok);
            // Not standard input, output or error.
            if (!ok || arguments.descriptor <= STDERR_FILENO)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (i != argc || arguments.descriptor < 0)
        return std::nullopt;
    return arguments;
}

} // namespace
} // namespace jet

int main(int argc, char** argv)
{
    using namespace jet;
    limitSelf();
    const std::optional<Arguments> arguments = parseArguments(argc, argv);
    if (!arguments) {
        std::fputs("usage: platewise-loader [--codepage NAME] [--part K/N] --fd N\n", stderr);
        return 2;
    }
    struct stat file;
    if (fstat(arguments->descriptor, &file) != 0 || !S_ISREG(file.st_mode))
        return 3;
    setenv("MDB_JET3_CHARSET", "ISO-8859-1", 1);
    std::unique_ptr<MdbHandle, MdbCloser> mdb(openDescriptor(arguments->descriptor, file.st_size));
    if (!mdb)
        return 3;
    if (!enterSandbox(arguments->descriptor, arguments->codePage))
        return 7;
    // Every Jet file lists at least its system tables; an empty catalog was cut off or damaged.
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE) || mdb->num_catalog == 0)
        return 4;
    const quint64 pageCount = static_cast<quint64>(file.st_size) / mdb->fmt->pg_size;

    CappedOutput output(1, outputCap);
    TableStreamWriter writer(&output);
    for (MdbCatalogEntry* entry : tablesOfPart(mdb.get(), arguments->part, arguments->parts)) {
        QString damage;
        switch (writeTable(mdb.get(), entry, pageCount, arguments->codePage, &writer, &output, &damage)) {
        case Written::Whole:
            break;
        case Written::Unreadable:
            return 5;
        case Written::OutputFailed:
            return 6;
        case Written::Damaged:
            writer.finishDamaged(damage);
            return output.flushAll() ? TableStream::damagedExitCode : 6;
        }
    }
    writer.finish();
    return output.flushAll() ? 0 : 6;
}

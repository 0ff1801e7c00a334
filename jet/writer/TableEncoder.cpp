// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/writer/TableEncoder.h"

#include "jet/writer/JetText.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace jet::detail {

namespace {

// Memo values up to this many bytes stay in the row; longer ones go to long-value pages.
constexpr int maxInlineMemo = 64;
// Three 32-bit words, as memoField() writes them: length with flags, address of the long value,
// and zero.
constexpr int memoHeaderSize = 12;
// The length has to fit in 24 bits because memoField() puts its flags in the top byte of the same
// word.
constexpr quint32 maxMemoBytes = 0xFFFFFF;
// The number Jet4 table definitions and their column entries share.
constexpr quint32 jet4DefinitionMagic = 1625;
constexpr quint16 generalSortOrder = 0x409;

// Bytes a value takes in the fixed part of a row. 0 stands both for variable-length types and for
// Boolean, so isFixed() has to test Boolean by itself.
int fixedLength(StoredType type)
{
    switch (type) {
    case TypeInteger:
        return 2;
    case TypeLong:
    case TypeSingle:
        return 4;
    case TypeDouble:
    case TypeDate:
        return 8;
    default:
        return 0;
    }
}

bool isFixed(StoredType type)
{
    return type == TypeBoolean || fixedLength(type) > 0;
}

bool isTextual(StoredType type)
{
    return type == TypeText || type == TypeMemo;
}

QString storedTypeName(StoredType type)
{
    switch (type) {
    case TypeBoolean:
        return typeName(ColumnType::Boolean);
    case TypeInteger:
        return typeName(ColumnType::Integer);
    case TypeLong:
        return typeName(ColumnType::Long);
    case TypeSingle:
        return typeName(ColumnType::Single);
    case TypeDouble:
        return typeName(ColumnType::Double);
    case TypeDate:
        return QStringLiteral("Date");
    case TypeText:
        return typeName(ColumnType::Text);
    case TypeOle:
        return QStringLiteral("OLE");
    case TypeMemo:
        return typeName(ColumnType::Memo);
    }
    return QString();
}

// The case numbers are the positions of the alternatives in Cell, so reordering that variant means
// changing them here.
QString cellKind(const Cell& cell)
{
    switch (cell.index()) {
    case 1:
        return QStringLiteral("a boolean");
    case 2:
        return QStringLiteral("an integer");
    case 3:
        return QStringLiteral("a floating-point number");
    case 4:
        return QStringLiteral("a text");
    }
    return QStringLiteral("null");
}

QString mismatch(StoredType type, const Cell& cell, const char* expected)
{
    return QStringLiteral("a %1 column takes %2, not %3")
        .arg(storedTypeName(type), QLatin1String(expected), cellKind(cell));
}

// Shifting makes the result independent of the host's byte order. Negative integers arrive as
// two's complement, so -2 in two bytes becomes FE FF.
void appendLittleEndian(QByteArray* bytes, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes->append(char((value >> (8 * i)) & 0xFF));
}

QString encodeInteger(StoredType type, const Cell& cell, QByteArray* bytes)
{
    const qint64* value = std::get_if<qint64>(&cell);
    if (!value)
        return mismatch(type, cell, "an integer");
    const bool isLong = type == TypeLong;
    const qint64 low = isLong ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint16>::min();
    const qint64 high = isLong ? std::numeric_limits<qint32>::max() : std::numeric_limits<qint16>::max();
    // Must come before the value is cut to 2 or 4 bytes, since appendLittleEndian() drops the
    // higher bytes silently.
    if (*value < low || *value > high)
        return QStringLiteral("%1 is out of range for %2 (%3 to %4)")
            .arg(*value)
            .arg(storedTypeName(type))
            .arg(low)
            .arg(high);
    appendLittleEndian(bytes, quint64(*value), isLong ? 4 : 2);
    return QString();
}

QString encodeFloating(StoredType type, const Cell& cell, QByteArray* bytes)
{
    const double* value = std::get_if<double>(&cell);
    if (!value)
        return mismatch(type, cell, "a floating-point number");
    if (!std::isfinite(*value))
        return QStringLiteral("%1 is not a finite number").arg(*value);
    if (type == TypeSingle) {
        // A finite double can still be too large for a float: 1e39 turns into infinity and is
        // refused. Mere loss of precision is accepted.
        const float single = float(*value);
        if (!std::isfinite(single))
            return QStringLiteral("%1 is out of range for Single").arg(*value);
        quint32 bits;
        std::memcpy(&bits, &single, sizeof bits);
        appendLittleEndian(bytes, bits, 4);
    } else {
        quint64 bits;
        std::memcpy(&bits, value, sizeof bits);
        appendLittleEndian(bytes, bits, 8);
    }
    return QString();
}

QString encodeString(Format format, const jet::CodePage& codePage, StoredType type, const Cell& cell,
                     QByteArray* bytes)
{
    const QString* text = std::get_if<QString>(&cell);
    if (!text)
        return mismatch(type, cell, "text");
    if (text->contains(QChar(0)))
        return QStringLiteral("the text holds a NUL character");
    // Counted in UTF-16 units, so a character outside the basic plane counts as two. Jet3 needs
    // the second check below as well, because a code page may use more than one byte for a
    // character and the limit there is in bytes.
    if (type == TypeText && text->size() > maxTextLength)
        return QStringLiteral("the text has %1 characters, more than the %2 a Text column holds; use a Memo "
                              "column")
            .arg(text->size())
            .arg(maxTextLength);
    if (!encodeText(format, codePage, *text, bytes))
        return format == Format::Jet3 ? QStringLiteral("the text holds characters that code page %1 cannot "
                                                       "store")
                                            .arg(QString::fromLatin1(codePage.name()))
                                      : QStringLiteral("the text cannot be stored");
    if (type == TypeText && bytes->size() > maxTextLength && format == Format::Jet3)
        return QStringLiteral("the text takes %1 bytes in code page %2, more than the %3 a Text column "
                              "holds; use a Memo column")
            .arg(bytes->size())
            .arg(QString::fromLatin1(codePage.name()))
            .arg(maxTextLength);
    if (type == TypeMemo && quint32(bytes->size()) > maxMemoBytes)
        return QStringLiteral("the memo takes %1 bytes, more than the %2 a Memo value holds")
            .arg(bytes->size())
            .arg(maxMemoBytes);
    return QString();
}

} // namespace

StoredType storedType(ColumnType type)
{
    switch (type) {
    case ColumnType::Boolean:
        return TypeBoolean;
    case ColumnType::Integer:
        return TypeInteger;
    case ColumnType::Long:
        return TypeLong;
    case ColumnType::Single:
        return TypeSingle;
    case ColumnType::Double:
        return TypeDouble;
    case ColumnType::Text:
        return TypeText;
    case ColumnType::Memo:
        return TypeMemo;
    }
    return TypeText;
}

// Turns one cell into the bytes of its stored type and returns an empty string on success,
// otherwise the reason. The buffer is cleared first, so callers can reuse it. A null gives no
// bytes and no error; encodeRow() therefore asks the cell itself, not the buffer, whether the
// value is null.
QString encodeCell(Format format, const jet::CodePage& codePage, StoredType type, const Cell& cell,
                   QByteArray* bytes)
{
    bytes->clear();
    if (std::holds_alternative<std::monostate>(cell)) {
        // The null mask bit of a Boolean is its value, so there is no bit left to mark a null.
        if (type == TypeBoolean)
            return QStringLiteral("a Boolean column cannot hold null");
        return QString();
    }
    switch (type) {
    case TypeBoolean:
        if (!std::holds_alternative<bool>(cell))
            return mismatch(type, cell, "a boolean");
        bytes->append(std::get<bool>(cell) ? '\1' : '\0');
        return QString();
    case TypeInteger:
    case TypeLong:
        return encodeInteger(type, cell, bytes);
    case TypeSingle:
    case TypeDouble:
    case TypeDate:
        return encodeFloating(type, cell, bytes);
    case TypeText:
    case TypeMemo:
        return encodeString(format, codePage, type, cell, bytes);
    case TypeOle:
        return QStringLiteral("OLE columns hold only null");
    }
    return QStringLiteral("unknown column type");
}

// Gives each column its place in a row, which encodeRow() and definition() must both use. Fixed
// columns get consecutive byte offsets, the others consecutive variable indexes. For Long, Text,
// Double the fixed offsets are 0 and 4, Text has variable index 0, and the fixed part takes 12
// bytes. A Boolean is fixed with length 0, so it moves no offset.
TableEncoder::TableEncoder(const Layout& layout, const QList<StoredColumn>& columns)
    : m_layout(layout), m_columns(columns)
{
    for (const StoredColumn& column : columns) {
        Slot slot{column.type, isFixed(column.type), 0, 0, fixedLength(column.type)};
        // The declared length is in bytes: 255 in Jet3 and 510 in Jet4, at two bytes a character.
        // A Memo keeps 0.
        if (column.type == TypeText)
            slot.length = layout.jet3 ? maxTextLength : 2 * maxTextLength;
        if (slot.fixed) {
            slot.fixedOffset = m_fixedSize;
            m_fixedSize += slot.length;
        } else {
            slot.varIndex = m_varCount++;
        }
        m_slots.append(slot);
    }
}

// Builds what a row holds for a non-null memo: a header alone, or a header and the data. Up to 64
// bytes stay inline, flagged 0x80000000; data that fits in one long-value row is flagged
// 0x40000000; anything longer becomes a chain with no flag. An empty memo still takes the 12
// header bytes.
QByteArray TableEncoder::memoField(const QByteArray& data, RowPages& lval) const
{
    QByteArray field;
    field.reserve(memoHeaderSize + maxInlineMemo);
    const quint32 length = quint32(data.size());
    if (data.size() <= maxInlineMemo) {
        append32(field, length | 0x80000000u);
        append32(field, 0);
        append32(field, 0);
        field.append(data);
        return field;
    }
    const int capacity = lval.emptyPageCapacity();
    if (data.size() <= capacity) {
        append32(field, length | 0x40000000u);
        append32(field, lval.append(data));
        append32(field, 0);
        return field;
    }
    // A chain of long-value rows, each starting with the address of the next one. Written from the
    // last piece back so that every row knows where its successor is.
    const int piece = capacity - 4;
    // Each piece leaves 4 bytes for the address of the next. In Jet4 a piece is 4076 bytes, so a
    // memo of 10000 bytes starts its pieces at 0, 4076 and 8152, the last one holding 1848 bytes.
    QList<int> starts;
    for (int start = 0; start < data.size(); start += piece)
        starts.append(start);
    // 0 marks the end of the chain. After the loop the variable holds the address of the first
    // piece, which is what the field needs.
    quint32 next = 0;
    QByteArray row;
    for (qsizetype i = starts.size() - 1; i >= 0; --i) {
        row.clear();
        append32(row, next);
        row.append(data.constData() + starts[i], qMin(piece, int(data.size()) - starts[i]));
        next = lval.append(row);
    }
    append32(field, length);
    append32(field, next);
    append32(field, 0);
    return field;
}

// Lays a row out as column count, fixed part, variable data, offsets of the variable data, and
// null mask. The cells must match the columns in number and order, as they are indexed without a
// check. Long memos go to lval on the way, and only their header lands in the row.
QString TableEncoder::encodeRow(const QList<Cell>& cells, RowPages& lval, QByteArray* row)
{
    const int columnCount = int(m_columns.size());
    row->clear();
    if (m_layout.jet3)
        row->append(char(columnCount));
    else
        append16(*row, quint32(columnCount));
    const int fixedStart = int(row->size());
    // Reserved in full and zeroed, so a null fixed column keeps its space and later offsets do not
    // move.
    row->append(m_fixedSize, '\0');
    QByteArray nullMask((columnCount + 7) / 8, '\0');
    QList<int> varOffsets;
    varOffsets.reserve(m_varCount);
    for (int i = 0; i < columnCount; ++i) {
        const Slot& slot = m_slots[i];
        const QString error =
            encodeCell(m_layout.format, m_layout.codePage, slot.type, cells[i], &m_cellBytes);
        if (!error.isEmpty())
            return QStringLiteral("column %1: %2").arg(m_columns[i].name, error);
        const bool isNull = std::holds_alternative<std::monostate>(cells[i]);
        // A Boolean keeps its value in the null mask.
        const bool bit = slot.type == TypeBoolean ? std::get<bool>(cells[i]) : !isNull;
        // A set bit means not null. Column 10 is bit 2 of byte 1.
        if (bit)
            nullMask[i / 8] = char(nullMask[i / 8] | (1 << (i % 8)));
        if (slot.type == TypeBoolean)
            continue;
        if (slot.fixed) {
            if (!isNull)
                std::memcpy(row->data() + fixedStart + slot.fixedOffset, m_cellBytes.constData(),
                            size_t(m_cellBytes.size()));
            continue;
        }
        // Recorded for nulls too, so that each variable index has an entry; a null then starts
        // where the next value starts and has length 0. Offsets count from the start of the row,
        // column count included.
        varOffsets.append(int(row->size()));
        if (isNull)
            continue;
        if (slot.type == TypeMemo)
            row->append(memoField(m_cellBytes, lval));
        else
            row->append(m_cellBytes);
    }
    // Without variable columns the row has neither offsets nor a variable count, only the mask.
    if (m_varCount > 0) {
        if (m_layout.jet3) {
            const QString error = finishJet3(row, varOffsets, nullMask);
            if (!error.isEmpty())
                return error;
        } else {
            // Taken before anything is appended, since it marks the end of the data. A Jet4 row
            // with a Long and a Text of 4 bytes has the text at 6 and its end at 10, so 10, 6, the
            // count 1 and the mask 0x03 follow.
            const quint32 end = quint32(row->size());
            append16(*row, end);
            for (qsizetype i = varOffsets.size() - 1; i >= 0; --i)
                append16(*row, quint32(varOffsets[i]));
            append16(*row, quint32(m_varCount));
            row->append(nullMask);
        }
    } else {
        row->append(nullMask);
    }
    // Tested last because the offsets, the count and the mask use up page space too.
    if (row->size() > m_layout.maxRowSize)
        return QStringLiteral(
                   "the row takes %1 bytes, more than the %2 a page holds; keep long texts in Memo "
                   "columns")
            .arg(row->size())
            .arg(m_layout.maxRowSize);
    return QString();
}

// Jet3 stores offsets in one byte. For rows of 256 bytes and more, a jump table names, for each
// further 256 bytes, the first offset entry (the end of data counting as the last) that lies there.
// Its length follows from the row length, so the last entry may be a filler.
QString TableEncoder::finishJet3(QByteArray* row, const QList<int>& varOffsets,
                                 const QByteArray& nullMask) const
{
    QList<int> entries = varOffsets;
    const int end = int(row->size());
    entries.append(end);
    // One byte for each offset, one for the variable count, then the mask.
    const int trailer = int(entries.size()) + 1 + int(nullMask.size());
    int jumps = 0;
    // The jump table lengthens the row and may push it over another 256-byte boundary, so the
    // count is repeated until it settles. With one variable column, a 1-byte mask and data ending
    // at 253, the trailer is 4: (253 + 4 - 1) / 256 = 1, and with that jump added the result is
    // still 1.
    while (true) {
        const int needed = (end + trailer + jumps - 1) / 256;
        if (needed == jumps)
            break;
        jumps = needed;
    }
    // This difference is the number of jumps beyond the end of the data, which have no entry to
    // name. One such filler is accepted, more are not.
    if (jumps - end / 256 > 1)
        return QStringLiteral("the row has too many variable-length columns for a Jet3 row");
    QByteArray jumpTable(jumps, '\xFF');
    int entry = 0;
    for (int j = 0; j < jumps; ++j) {
        // The entries ascend, so the search goes on from where the previous jump stopped. For
        // offsets 5 and 300 and data ending at 600 there are two jumps: the first names entry 1
        // (300), the second entry 2 (600). If no entry is left, the 0xFF filler stays.
        while (entry < entries.size() && entries[entry] < 256 * (j + 1))
            ++entry;
        if (entry < entries.size())
            jumpTable[j] = char(entry);
    }
    // Only the low byte is stored; the jump table supplies the rest. Offsets and jumps are both
    // written last to first.
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        row->append(char(entries[i] & 0xFF));
    for (int j = jumps - 1; j >= 0; --j)
        row->append(jumpTable[j]);
    row->append(char(m_varCount));
    row->append(nullMask);
    return QString();
}

// Builds the whole table definition as one block, however many pages it will need. Column numbers,
// variable indexes and fixed offsets come from the same slots that encodeRow() uses; if the two
// disagreed, the rows could not be read back.
QByteArray TableEncoder::definition(quint32 rowCount, quint32 usedPagesMap, quint32 freePagesMap,
                                    bool system) const
{
    const quint8 tableType = system ? 0x53 : 0x4E;
    const quint32 columnCount = quint32(m_columns.size());
    QByteArray d;
    d.append('\x02');
    d.append('\x01');
    if (m_layout.jet3)
        d.append("VC", 2);
    else
        append16(d, 0);
    append32(d, 0); // next definition page, filled in when split into pages
    append32(d, 0); // definition length, filled in below
    if (m_layout.jet3) {
        append32(d, rowCount);
        append32(d, 0); // next autonumber
    } else {
        append32(d, jet4DefinitionMagic);
        append32(d, rowCount);
        append32(d, 0); // next autonumber
        d.append('\x01');
        d.append(15, '\0');
    }
    d.append(char(tableType));
    append16(d, columnCount); // most columns a row has
    append16(d, quint32(m_varCount));
    append16(d, columnCount);
    append32(d, 0); // indexes
    append32(d, 0); // index entries
    append32(d, usedPagesMap);
    append32(d, freePagesMap);
    for (quint32 i = 0; i < columnCount; ++i) {
        const Slot& slot = m_slots[qsizetype(i)];
        const quint8 flags = slot.fixed ? 0x03 : 0x02;
        d.append(char(slot.type));
        // An entry takes 18 bytes in Jet3 and 25 in Jet4. Only Jet3 names the code page, and only
        // for Text and Memo columns.
        if (m_layout.jet3) {
            append16(d, i);
            append16(d, quint32(slot.varIndex));
            append16(d, i);
            append16(d, isTextual(slot.type) ? generalSortOrder : 0);
            append16(d, isTextual(slot.type) ? m_layout.codePage.number() : 0);
            append16(d, 0);
            d.append(char(flags));
        } else {
            append32(d, jet4DefinitionMagic);
            append16(d, i);
            append16(d, quint32(slot.varIndex));
            append16(d, i);
            append16(d, isTextual(slot.type) ? generalSortOrder : 0);
            append16(d, 0);
            d.append(char(flags));
            d.append(isTextual(slot.type) ? '\x01' : '\0'); // compressed unicode allowed
            append32(d, 0);
        }
        append16(d, quint32(slot.fixedOffset));
        append16(d, quint32(slot.length));
    }
    // The names follow after all the column entries, in the same order, each preceded by its
    // length in bytes: one byte wide in Jet3, two in Jet4.
    QByteArray name;
    for (const StoredColumn& column : m_columns) {
        encodeName(m_layout.format, m_layout.codePage, column.name, &name);
        if (m_layout.jet3)
            d.append(char(name.size()));
        else
            append16(d, quint32(name.size()));
        d.append(name);
    }
    d.append("\xFF\xFF", 2); // no per-column usage maps follow
    // Has to come after the last append. The length leaves out the first 8 bytes, which end with
    // the next-page number, and is stored right behind them.
    put32(d.data() + 8, quint32(d.size() - 8));
    return d;
}

} // namespace jet::detail

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/writer/JetWriter.h"
#include "jet/writer/PageFile.h"

namespace jet::detail {

/// Column type codes as stored in table definitions.
enum StoredType : quint8
{
    TypeBoolean = 0x01,
    TypeInteger = 0x03,
    TypeLong = 0x04,
    TypeSingle = 0x06,
    TypeDouble = 0x07,
    TypeDate = 0x08,
    TypeText = 0x0A,
    TypeOle = 0x0B,
    TypeMemo = 0x0C,
};

StoredType storedType(ColumnType type);

/// Checks one cell and encodes it as its column stores it (memo: the text only); returns an error or "".
QString encodeCell(Format format, const jet::CodePage& codePage, StoredType type, const Cell& cell,
                   QByteArray* bytes);

struct StoredColumn
{
    QString name;
    StoredType type;
};

/// Packs the rows and the table definition of one table.
class TableEncoder
{
public:
    TableEncoder(const Layout& layout, const QList<StoredColumn>& columns);

    /// Packs one row into *row, long memo values into lval; returns an error naming the column or "".
    QString encodeRow(const QList<Cell>& cells, RowPages& lval, QByteArray* row);
    /// The table definition from its page header on, before it is split into pages.
    QByteArray definition(quint32 rowCount, quint32 usedPagesMap, quint32 freePagesMap, bool system) const;

private:
    struct Slot
    {
        StoredType type;
        bool fixed;
        int fixedOffset;
        int varIndex;
        int length;
    };

    QByteArray memoField(const QByteArray& data, RowPages& lval) const;
    QString finishJet3(QByteArray* row, const QList<int>& varOffsets, const QByteArray& nullMask) const;

    Layout m_layout;
    QList<StoredColumn> m_columns;
    QList<Slot> m_slots;
    int m_fixedSize = 0;
    int m_varCount = 0;
    QByteArray m_cellBytes;
};

} // namespace jet::detail

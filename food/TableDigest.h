// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/Table.h"
#include "store/Value.h"

#include <QCryptographicHash>
#include <QList>
#include <QString>
#include <QStringList>

/// The SHA-256 of one table's column names and rows, computed over the values as the program reads them
/// back: platewise-mkdb stores it in the table Schema::ZhaiY, the program compares it on opening.
class TableDigest
{
public:
    explicit TableDigest(const QStringList& columns);
    /// Adds the next row, a value for every column.
    void addRow(const QList<Value>& row);
    /// The digest in 64 lower-case hexadecimal digits.
    QString hex() const;
    /// The digest of a table held whole.
    static QString of(const Table& table);

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qsizetype m_columns = 0;
};

/// What the digest table of a file says of its tables.
struct DigestVerdict
{
    enum class State
    {
        Absent,  ///< no digest table: a file made elsewhere
        Holds,   ///< every table as it was written
        Differs, ///< some tables changed since (differing)
    };
    State state = State::Absent;
    /// The tables whose rows differ, are missing or were added, in the digest's order then the file's;
    /// the digest table itself when it cannot be read.
    QStringList differing;
};

namespace TableDigests {
/// Compares every table of the snapshot with the digest table, when there is one.
DigestVerdict verify(const Snapshot& snapshot);
} // namespace TableDigests

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/PackedTexts.h"
#include "store/Value.h"

#include <QList>
#include <QString>

#include <vector>

/// The values of one table column, stored by kind: a column whose values are all of one kind keeps
/// them in one plain array (floats for Single, 64-bit words for the other numbers, the texts packed in
/// one buffer) with a bitmap of its nulls; a column of mixed kinds, or of bytes, keeps Values.
class TableColumn
{
public:
    enum class Storage
    {
        Nulls,   ///< no value but nulls so far
        Texts,   ///< every value is text or null
        Singles, ///< every value is Single or null
        Words,   ///< every value is of kind() (Integer, Double, Currency, Date, Boolean) or null
        Values   ///< anything else
    };

    /// Adds the value of the next row.
    void append(const Value& value);
    /// Frees the room reserved beyond the rows.
    void squeeze();

    qsizetype size() const { return m_size; }
    Storage storage() const { return m_storage; }
    /// The one kind of the non-null values in Texts, Singles and Words storage.
    Value::Type kind() const { return m_kind; }

    bool isNull(qsizetype row) const
    {
        return m_storage == Storage::Values ? m_values[row].isNull()
                                            : (m_nulls[size_t(row) / 64] >> (row % 64) & 1) != 0;
    }
    /// True when the row holds a text (not null).
    bool isText(qsizetype row) const
    {
        return m_storage == Storage::Values ? m_values[size_t(row)].isText()
                                            : m_storage == Storage::Texts && !isNull(row);
    }
    Value value(qsizetype row) const;
    /// The texts of every row in Texts storage (a null reads as the empty text).
    const PackedTexts& texts() const { return m_texts; }
    /// The number of a row in Singles storage; row in range.
    float single(qsizetype row) const { return m_singles[size_t(row)]; }
    /// The number of a row in Words storage that holds Double values; row in range.
    double wordAsDouble(qsizetype row) const;

private:
    void store(const Value& value);
    void becomeValues();

    Storage m_storage = Storage::Nulls;
    Value::Type m_kind = Value::Type::Null;
    qsizetype m_size = 0;
    std::vector<quint64> m_nulls; // one bit per row, set for a null; not used in Values storage
    PackedTexts m_texts;
    std::vector<float> m_singles;
    std::vector<qint64> m_words;
    std::vector<Value> m_values;
};

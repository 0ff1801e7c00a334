// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/TableColumn.h"

#include <bit>

namespace {

// Packs a number into the 64 bits that m_words holds. Double and Date keep their bit pattern
// instead of being converted, so fractions survive: 1.5 is stored as 0x3FF8000000000000.
qint64 wordOf(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Integer:
        return value.integer();
    case Value::Type::Currency:
        return value.currency();
    case Value::Type::Boolean:
        return value.toDouble() != 0 ? 1 : 0;
    default: // Double and Date
        return std::bit_cast<qint64>(value.toDouble());
    }
}

// Undoes wordOf(). The word does not carry its kind, so the caller must pass the kind it was
// packed with: the word 1 is the integer 1 or true, depending on kind.
Value valueOfWord(Value::Type kind, qint64 word)
{
    switch (kind) {
    case Value::Type::Integer:
        return Value::fromInteger(word);
    case Value::Type::Currency:
        return Value::fromCurrency(word);
    case Value::Type::Boolean:
        return Value::fromBoolean(word != 0);
    case Value::Type::Date:
        return Value::fromDate(std::bit_cast<double>(word));
    default:
        return Value::fromDouble(std::bit_cast<double>(word));
    }
}

TableColumn::Storage storageFor(Value::Type type)
{
    switch (type) {
    case Value::Type::Text:
        return TableColumn::Storage::Texts;
    case Value::Type::Single:
        return TableColumn::Storage::Singles;
    case Value::Type::Integer:
    case Value::Type::Double:
    case Value::Type::Currency:
    case Value::Type::Date:
    case Value::Type::Boolean:
        return TableColumn::Storage::Words;
    case Value::Type::Null:
    case Value::Type::Bytes:
        break;
    }
    return TableColumn::Storage::Values;
}

} // namespace

void TableColumn::append(const Value& value)
{
    // The first non-null value decides the storage. After null, null, 7 the words are resized to
    // two zeros, and store() puts 7 at index 2; the null bits of rows 0 and 1 were set when those
    // rows came in.
    if (m_storage == Storage::Nulls && !value.isNull()) {
        m_storage = storageFor(value.type());
        m_kind = value.type();
        // The rows before this one are nulls: give them their place in the new storage.
        if (m_storage == Storage::Values)
            m_values.resize(size_t(m_size));
        else if (m_storage == Storage::Texts)
            for (qsizetype row = 0; row < m_size; ++row)
                m_texts.append(QStringView());
        else if (m_storage == Storage::Singles)
            m_singles.resize(size_t(m_size));
        else
            m_words.resize(size_t(m_size));
    } else if (m_storage != Storage::Nulls && m_storage != Storage::Values && !value.isNull() &&
               value.type() != m_kind) {
        // A second kind has arrived, such as a text among integers. The rows so far must be
        // converted before store() runs, so that it already sees Values storage.
        becomeValues();
    }
    // store() takes m_size as the number of the new row, so the count goes up only afterwards.
    store(value);
    ++m_size;
}

void TableColumn::store(const Value& value)
{
    if (m_storage == Storage::Values) {
        m_values.push_back(value);
        return;
    }
    // Each bitmap word covers 64 rows, so row 64 opens the second one; row 70 is bit 6 of word 1.
    if (m_size % 64 == 0)
        m_nulls.push_back(0);
    if (value.isNull())
        m_nulls.back() |= quint64(1) << (m_size % 64);
    switch (m_storage) {
    case Storage::Texts:
        // A null still takes a place in the array, here and in the cases below, so that the row
        // number stays the index.
        m_texts.append(value.isNull() ? QString() : value.toText());
        break;
    case Storage::Singles:
        m_singles.push_back(value.isNull() ? 0.0f : float(value.toDouble()));
        break;
    case Storage::Words:
        m_words.push_back(value.isNull() ? 0 : wordOf(value));
        break;
    case Storage::Nulls:
    case Storage::Values:
        break;
    }
}

void TableColumn::becomeValues()
{
    std::vector<Value> values;
    values.reserve(size_t(m_size) + 1);
    // value() reads through the present storage and kind, so all rows are collected before either
    // changes. The reserve leaves room for the value append() is about to add.
    for (qsizetype row = 0; row < m_size; ++row)
        values.push_back(value(row));
    m_storage = Storage::Values;
    m_kind = Value::Type::Null;
    m_values = std::move(values);
    m_nulls = {};
    m_texts = {};
    m_singles = {};
    m_words = {};
}

void TableColumn::squeeze()
{
    m_nulls.shrink_to_fit();
    m_texts.squeeze();
    m_singles.shrink_to_fit();
    m_words.shrink_to_fit();
    m_values.shrink_to_fit();
}

Value TableColumn::value(qsizetype row) const
{
    if (m_storage == Storage::Values)
        return m_values[size_t(row)];
    if (isNull(row))
        return Value();
    switch (m_storage) {
    case Storage::Texts:
        return Value::fromText(m_texts.at(row).toString());
    case Storage::Singles:
        return Value::fromSingle(m_singles[size_t(row)]);
    case Storage::Words:
        return valueOfWord(m_kind, m_words[size_t(row)]);
    case Storage::Nulls:
    case Storage::Values:
        break;
    }
    return Value();
}

double TableColumn::wordAsDouble(qsizetype row) const
{
    // Looks at neither the kind nor the null bitmap: a null row gives 0.0, and the word of an
    // Integer would come out as an unrelated number.
    return std::bit_cast<double>(m_words[size_t(row)]);
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/TableDigest.h"

#include "food/Schema.h"

#include <QHash>
#include <QtEndian>

#include <cstring>

namespace {

void addNumber(QCryptographicHash& hash, quint64 bits)
{
    const quint64 little = qToLittleEndian(bits);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&little), sizeof little));
}

void addText(QCryptographicHash& hash, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    addNumber(hash, quint64(bytes.size()));
    hash.addData(bytes);
}

} // namespace

TableDigest::TableDigest(const QStringList& columns) : m_columns(columns.size())
{
    addNumber(m_hash, quint64(columns.size()));
    for (const QString& column : columns)
        addText(m_hash, column);
}

void TableDigest::addRow(const QList<Value>& row)
{
    for (qsizetype c = 0; c < m_columns; ++c) {
        const Value value = c < row.size() ? row[c] : Value();
        const char type = char(value.type());
        m_hash.addData(QByteArrayView(&type, 1));
        switch (value.type()) {
        case Value::Type::Null:
            break;
        case Value::Type::Text:
            addText(m_hash, value.toText());
            break;
        case Value::Type::Bytes: {
            const QByteArray bytes = value.bytes();
            addNumber(m_hash, quint64(bytes.size()));
            m_hash.addData(bytes);
            break;
        }
        case Value::Type::Integer:
            addNumber(m_hash, quint64(value.integer()));
            break;
        case Value::Type::Currency:
            addNumber(m_hash, quint64(value.currency()));
            break;
        default: { // single (exact as a double), double, date, boolean
            const double number = value.toDouble();
            quint64 bits = 0;
            std::memcpy(&bits, &number, sizeof bits);
            addNumber(m_hash, bits);
            break;
        }
        }
    }
}

QString TableDigest::hex() const
{
    return QString::fromLatin1(m_hash.resultView().toByteArray().toHex());
}

QString TableDigest::of(const Table& table)
{
    TableDigest digest(table.columnNames());
    QList<Value> row(table.columnNames().size());
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < row.size(); ++c)
            row[c] = table.value(r, c);
        digest.addRow(row);
    }
    return digest.hex();
}

DigestVerdict TableDigests::verify(const Snapshot& snapshot)
{
    DigestVerdict verdict;
    const std::shared_ptr<const Table> digests = snapshot.table(Schema::ZhaiY);
    if (!digests)
        return verdict;
    verdict.state = DigestVerdict::State::Holds;
    const int name = digests->columnIndex(Schema::BiaoM);
    const int hash = digests->columnIndex(Schema::HaXi);
    if (name < 0 || hash < 0) {
        verdict.state = DigestVerdict::State::Differs;
        verdict.differing.append(digests->name());
        return verdict;
    }
    QHash<QString, bool> listed; // by the name case-folded
    for (qsizetype row = 0; row < digests->rowCount(); ++row) {
        const QString table = digests->value(row, name).toText();
        listed.insert(table.toCaseFolded(), true);
        const std::shared_ptr<const Table> found = snapshot.table(table);
        if (!found || TableDigest::of(*found) != digests->value(row, hash).toText())
            verdict.differing.append(table);
    }
    for (const QString& table : snapshot.tableNames()) {
        if (table.compare(Schema::ZhaiY, Qt::CaseInsensitive) != 0 && !listed.contains(table.toCaseFolded()))
            verdict.differing.append(table);
    }
    if (!verdict.differing.isEmpty())
        verdict.state = DigestVerdict::State::Differs;
    return verdict;
}

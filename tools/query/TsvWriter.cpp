// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/query/TsvWriter.h"

#include "store/TextTable.h"

#include <QStringList>

// Works in a single pass, so the backslashes it adds are not escaped again. A tab becomes \t,
// while a backslash followed by the letter t becomes \\t, which keeps the two apart for the
// reader.
QString tsvCell(const QString& text)
{
    QString cell;
    cell.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\')
            cell += QLatin1String("\\\\");
        else if (c == u'\t')
            cell += QLatin1String("\\t");
        else if (c == u'\n')
            cell += QLatin1String("\\n");
        else if (c == u'\r')
            cell += QLatin1String("\\r");
        else
            cell += c;
    }
    return cell;
}

QString toTsv(RecordSet& records, const QString& nullText)
{
    const QStringList columns = records.columnNames();
    // Starts with one empty row, which front() below fills with the header.
    TextTable::Rows rows{{}};
    for (const QString& column : columns)
        rows.front().append(tsvCell(column));
    for (records.moveFirst(); !records.isPastEnd(); records.moveNext()) {
        QStringList& cells = rows.emplace_back();
        for (const QString& column : columns) {
            const Value value = records.field(column);
            // nullText goes in as it is, so a null can be told from an empty text only when
            // nullText is not empty.
            cells.append(value.isNull() ? nullText : tsvCell(value.toText()));
        }
    }
    return TextTable::toTsv(rows);
}

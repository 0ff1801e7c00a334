// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/TextTable.h"

namespace TextTable {

// Each character gives at most one, so the reserved size is enough. The six characters a, CR, LF,
// b, tab, c become the five of "a b c".
QString tsvField(const QString& cell)
{
    QString field;
    field.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell[i];
        if (c == u'\r' && i + 1 < cell.size() && cell[i + 1] == u'\n')
            continue; // CR LF is one line break: its LF gives the blank
        if (c == u'\t' || c == u'\n' || c == u'\r')
            field += QLatin1Char(' ');
        else
            field += c;
    }
    return field;
}

QString toTsv(const Rows& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += QLatin1Char('\t');
            text += tsvField(row[i]);
        }
        // The last row gets its LF too, and a row without cells becomes an empty line.
        text += QLatin1Char('\n');
    }
    return text;
}

QString csvField(const QString& cell)
{
    // The isEmpty() test must come before front() and back(), which need at least one character.
    const bool quoted = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) ||
                        cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r')) ||
                        (!cell.isEmpty() && (cell.front().isSpace() || cell.back().isSpace()));
    if (!quoted)
        return cell;
    QString escaped = cell;
    // Doubling comes before the outer quotes are added, or those would be doubled too: say "hi"
    // becomes "say ""hi""".
    escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QByteArray toCsv(const Rows& rows)
{
    // The mark is written once, ahead of the rows, so no rows at all still gives these three
    // bytes.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += QLatin1Char(',');
            line += csvField(row[i]);
        }
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

} // namespace TextTable

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rows of cells written out as TSV (the clipboard) and as CSV (the export file), byte for byte.

#include "store/TextTable.h"

#include <QTest>

// Feeds rows of cells to TextTable::toTsv and TextTable::toCsv and compares the bytes that come
// out. Each data function lists the cells next to the expected TSV and CSV, and the test function
// of the same name runs both conversions on them. The TSV side expects tabs and line breaks in a
// cell to become blanks and no quoting at all; the CSV side expects the cell's text kept, quoted
// where needed, with CRLF after each row and a byte order mark in front.
class TextTableTest : public QObject
{
    Q_OBJECT

private slots:
    void oneRow_data();
    void oneRow();
    void severalRows_data();
    void severalRows();
};

void TextTableTest::oneRow_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QByteArray>("tsv"); // UTF-8 of the TSV text
    QTest::addColumn<QByteArray>("csv"); // the whole file, byte order mark included

    // The literal is split after the byte order mark because a hexadecimal escape takes in all hex
    // digits that follow: \xBF written directly before "Beef" would swallow B, e, e and f.
    QTest::newRow("plain") << QStringList{"Beef"} << QByteArray("Beef\n")
                           << QByteArray("\xEF\xBB\xBF"
                                         "Beef\r\n");
    QTest::newRow("comma") << QStringList{"a,b"} << QByteArray("a,b\n")
                           << QByteArray("\xEF\xBB\xBF\"a,b\"\r\n");
    QTest::newRow("quote") << QStringList{"Chef's \"big\" salad"} << QByteArray("Chef's \"big\" salad\n")
                           << QByteArray("\xEF\xBB\xBF\"Chef's \"\"big\"\" salad\"\r\n");
    // In CSV a single quote character becomes four: the enclosing pair and the character itself
    // doubled. TSV passes it through.
    QTest::newRow("quote alone") << QStringList{"\""} << QByteArray("\"\n")
                                 << QByteArray("\xEF\xBB\xBF\"\"\"\"\r\n");
    // Blanks at either end make the CSV cell quoted, while a blank between letters, as in the next
    // row, does not.
    QTest::newRow("blanks at the ends")
        << QStringList{"  rice "} << QByteArray("  rice \n") << QByteArray("\xEF\xBB\xBF\"  rice \"\r\n");
    QTest::newRow("blank inside only") << QStringList{"a b"} << QByteArray("a b\n")
                                       << QByteArray("\xEF\xBB\xBF"
                                                     "a b\r\n");
    // A tab would start a new TSV cell, so it becomes a blank there. Inside a CSV cell it stays
    // and needs no quotes; at the end of one, as in the next row, it counts like a blank at the
    // end.
    QTest::newRow("tab") << QStringList{"a\tb"} << QByteArray("a b\n")
                         << QByteArray("\xEF\xBB\xBF"
                                       "a\tb\r\n");
    QTest::newRow("tab at the end") << QStringList{"a\t"} << QByteArray("a \n")
                                    << QByteArray("\xEF\xBB\xBF\"a\t\"\r\n");
    QTest::newRow("line break LF") << QStringList{"a\nb"} << QByteArray("a b\n")
                                   << QByteArray("\xEF\xBB\xBF\"a\nb\"\r\n");
    // CRLF is one line break and gives one blank in TSV, not two.
    QTest::newRow("line break CRLF") << QStringList{"a\r\nb"} << QByteArray("a b\n")
                                     << QByteArray("\xEF\xBB\xBF\"a\r\nb\"\r\n");
    QTest::newRow("line break CR") << QStringList{"a\rb"} << QByteArray("a b\n")
                                   << QByteArray("\xEF\xBB\xBF\"a\rb\"\r\n");
    // LF followed by CRLF makes two breaks, hence two blanks; LF, CR, LF taken one by one would
    // give three.
    QTest::newRow("two line breaks, two blanks")
        << QStringList{"a\n\r\nb"} << QByteArray("a  b\n") << QByteArray("\xEF\xBB\xBF\"a\n\r\nb\"\r\n");
    // U+2028 is not treated as a line break: both formats keep its three UTF-8 bytes, and CSV does
    // not quote for it.
    QTest::newRow("line separator kept") << QStringList{QStringLiteral("a\u2028b")}
                                         << QByteArray("a\xE2\x80\xA8"
                                                       "b\n")
                                         << QByteArray("\xEF\xBB\xBF"
                                                       "a\xE2\x80\xA8"
                                                       "b\r\n");
    QTest::newRow("empty") << QStringList{""} << QByteArray("\n") << QByteArray("\xEF\xBB\xBF\r\n");
    // A row without cells comes out the same as a row with one empty cell: just the line ending.
    QTest::newRow("no cells") << QStringList{} << QByteArray("\n") << QByteArray("\xEF\xBB\xBF\r\n");
    QTest::newRow("Chinese") << QStringList{QStringLiteral("鸡蛋")}
                             << QByteArray("\xE9\xB8\xA1\xE8\x9B\x8B\n")
                             << QByteArray("\xEF\xBB\xBF\xE9\xB8\xA1\xE8\x9B\x8B\r\n");
    QTest::newRow("Chinese with a full-width comma, not quoted")
        << QStringList{QStringLiteral("蛋，白")} << QByteArray("\xE8\x9B\x8B\xEF\xBC\x8C\xE7\x99\xBD\n")
        << QByteArray("\xEF\xBB\xBF\xE8\x9B\x8B\xEF\xBC\x8C\xE7\x99\xBD\r\n");
    // Of these five cells CSV quotes just "a,b", for its comma, and TSV alters just "x\ty". The
    // empty third cell shows as two separators in a row.
    QTest::newRow("several cells") << QStringList{"盐", "a,b", "", "x\ty", "4113.25"}
                                   << QByteArray("\xE7\x9B\x90\ta,b\t\tx y\t4113.25\n")
                                   << QByteArray("\xEF\xBB\xBF\xE7\x9B\x90,\"a,b\",,x\ty,4113.25\r\n");
    QTest::newRow("several empty cells")
        << QStringList{"", "", ""} << QByteArray("\t\t\n") << QByteArray("\xEF\xBB\xBF,,\r\n");
    // In TSV the tab and the CRLF become one blank each and the quotes stay single. In CSV the
    // whole cell is quoted, its two quotes are doubled, and the tab and CRLF stay as they are.
    QTest::newRow("everything in one cell")
        << QStringList{"盐\t\"海\",\r\n粗"} << QByteArray("\xE7\x9B\x90 \"\xE6\xB5\xB7\", \xE7\xB2\x97\n")
        << QByteArray("\xEF\xBB\xBF\"\xE7\x9B\x90\t\"\"\xE6\xB5\xB7\"\",\r\n\xE7\xB2\x97\"\r\n");
}

void TextTableTest::oneRow()
{
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, tsv);
    QFETCH(QByteArray, csv);
    // The inner braces wrap the cells as the one row of the table.
    QCOMPARE(TextTable::toTsv({cells}).toUtf8(), tsv);
    QCOMPARE(TextTable::toCsv({cells}), csv);
}

void TextTableTest::severalRows_data()
{
    QTest::addColumn<TextTable::Rows>("rows");
    QTest::addColumn<QByteArray>("tsv");
    QTest::addColumn<QByteArray>("csv");

    // With no rows the TSV is empty, but the CSV still carries its byte order mark.
    QTest::newRow("no rows") << TextTable::Rows{} << QByteArray() << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("header and rows") << TextTable::Rows{{"Name", "Iron"}, {"Beef", "1313.25"}, {"a\nb", "1"}}
                                     << QByteArray("Name\tIron\nBeef\t1313.25\na b\t1\n")
                                     << QByteArray("\xEF\xBB\xBFName,Iron\r\nBeef,1313.25\r\n\"a\nb\",1\r\n");
    // Short rows are not padded to the longest one, and the row without cells still takes a line.
    QTest::newRow("rows of different lengths")
        << TextTable::Rows{{"a"}, {"b", "c"}, {}} << QByteArray("a\nb\tc\n\n")
        << QByteArray("\xEF\xBB\xBF"
                      "a\r\nb,c\r\n\r\n");
}

void TextTableTest::severalRows()
{
    QFETCH(TextTable::Rows, rows);
    QFETCH(QByteArray, tsv);
    QFETCH(QByteArray, csv);
    QCOMPARE(TextTable::toTsv(rows).toUtf8(), tsv);
    QCOMPARE(TextTable::toCsv(rows), csv);
}

QTEST_GUILESS_MAIN(TextTableTest)
#include "TextTableTest.moc"

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table stream between the loading helper and the program: round trip and damaged streams.

#include "jet/load/ReceivedStream.h"
#include "jet/load/TableStream.h"

#include <QBuffer>
#include <QCborStreamWriter>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// One value for each case the stream has to carry: null, plain and empty text, the extremes of
// 64-bit integers, fractions, and bytes that include a zero. The same list serves as a row and,
// through columnsFor(), as the source of the column types. The bytes are given with their length,
// since a plain C string would end at the leading zero.
const QList<Value> everyKind = {
    Value(),
    Value::fromText(QStringLiteral("GBK编码 \t\n'")),
    Value::fromText(QString()),
    Value::fromInteger(-2147483648LL),
    Value::fromInteger(std::numeric_limits<qint64>::max()),
    Value::fromInteger(std::numeric_limits<qint64>::min()),
    Value::fromInteger(-1),
    Value::fromSingle(52.1f),
    Value::fromDouble(0.035),
    Value::fromCurrency(-12345),
    Value::fromDate(29932.75),
    Value::fromBoolean(true),
    Value::fromBoolean(false),
    Value::fromBytes(QByteArray("\x00\x01\xff", 3)),
};

// Column i is named "c" plus i and takes the type of value i, so the list itself can be written as
// a row of the table.
QList<jet::StreamColumn> columnsFor(const QList<Value>& values)
{
    QList<jet::StreamColumn> columns;
    for (qsizetype i = 0; i < values.size(); ++i)
        columns.append({QStringLiteral("c%1").arg(i), values[i].type()});
    return columns;
}

// Builds an undamaged stream with the real writer. The first table has two equal rows, so that
// reading the second one right depends on the first having been consumed exactly; the second table
// has a column but no rows.
QByteArray goodStream()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    jet::TableStreamWriter writer(&buffer);
    writer.beginTable(QStringLiteral("蔬菜"), columnsFor(everyKind));
    writer.writeRow(everyKind);
    writer.writeRow(everyKind);
    writer.endTable();
    writer.beginTable(QStringLiteral("Empty"), {{QStringLiteral("Name"), Value::Type::Text}});
    writer.endTable();
    // The table has to be ended before finish(), and finish() has to run before the buffer is
    // taken, as the reader demands an end marker and a table count.
    writer.finish();
    return buffer.data();
}

using Body = std::function<void(QCborStreamWriter&)>;

// Writes a stream by hand so that each test can break one rule.
QByteArray handMade(const Body& body)
{
    QByteArray bytes;
    QCborStreamWriter w(&bytes);
    // Without a length this starts a CBOR array of indefinite length, so the body may write as
    // many items as its test wants; endArray() then adds the closing break.
    w.startArray();
    body(w);
    w.endArray();
    return bytes;
}

// Writes the two items that open a stream. The tests that break the magic or the version write
// those items themselves instead.
void header(QCborStreamWriter& w)
{
    w.append(QLatin1String(jet::TableStream::magic));
    w.append(jet::TableStream::version);
}

// Writes a two-item list: the name, then a list of [column name, type] pairs. The type goes out as
// a bare number, which lets a test announce one that does not exist, such as 99.
void tableHead(QCborStreamWriter& w, int columns, quint64 type = 0)
{
    w.startArray(2);
    w.append(QStringLiteral("T"));
    w.startArray(columns);
    for (int i = 0; i < columns; ++i) {
        w.startArray(2);
        w.append(QStringLiteral("c%1").arg(i));
        w.append(type);
        w.endArray();
    }
    w.endArray();
    w.endArray();
}

// A whole stream of one table named T: `row` writes what stands where its one row belongs, and the
// table and the stream announce the counts given.
QByteArray oneTable(const Body& row, int columns = 1, quint64 rowCount = 1, quint64 type = 0)
{
    // Capturing by reference is fine here because handMade() runs the body before it returns.
    return handMade([&](QCborStreamWriter& w) {
        header(w);
        tableHead(w, columns, type);
        w.startArray();
        row(w);
        w.endArray();
        // The row count comes after the rows, and the table count after the end marker, so either
        // can be made to contradict what was written before it.
        w.append(rowCount);
        w.append(QLatin1String(jet::TableStream::endMarker));
        w.append(quint64(1));
    });
}

// One row of the given cells.
Body cells(const Body& values, quint64 count = 1)
{
    // The captures must be copies: the returned body is called later, inside oneTable(), when the
    // parameters of cells() are gone.
    return [=](QCborStreamWriter& w) {
        w.startArray(count);
        values(w);
        w.endArray();
    };
}

} // namespace

// Streams from the real writer check the round trip, truncation and arrival in pieces; streams put
// together item by item check that each broken rule gives its own message. Qt Test runs the
// private slots as test functions, and a slot ending in _data supplies the rows for the slot of
// the same name.
class DbStreamTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void damaged_data();
    void damaged();
    void everyTruncationFails();
    void streamArrivingInChunks_data();
    void streamArrivingInChunks();
    void bytesAfterTheEndOfAReceivedStream();
    void readBlocksAreFreed();
};

void DbStreamTest::roundTrip()
{
    QString error;
    const auto snapshot = jet::TableStreamReader::read(goodStream(), &error);
    QVERIFY2(snapshot.has_value(), qPrintable(error));
    QCOMPARE(snapshot->tableNames(), QStringList({"蔬菜", "Empty"}));
    const auto table = snapshot->table(QStringLiteral("蔬菜"));
    QCOMPARE(table->rowCount(), 2);
    for (int c = 0; c < everyKind.size(); ++c) {
        // The type is compared apart from the value, so a value that comes back equal but as
        // another kind is still caught.
        QCOMPARE(table->value(1, c).type(), everyKind[c].type());
        QVERIFY2(table->value(1, c) == everyKind[c], qPrintable(everyKind[c].toText()));
    }
    // The table was written as "Empty": the lookup has to ignore case, and a table without rows
    // must still exist.
    QCOMPARE(snapshot->table(QStringLiteral("empty"))->rowCount(), 0);
}

// Each row pairs a stream with a part of the message expected for it, so a stream refused for the
// wrong reason fails the test too.
void DbStreamTest::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const auto text = [](QCborStreamWriter& w) { w.append(QStringLiteral("a")); };
    QTest::newRow("nothing") << QByteArray() << "malformed stream";
    // The first byte, 0x13, is valid CBOR for the integer 19, so the complaint is about the
    // content and not about malformed data.
    QTest::newRow("random bytes") << QByteArray("\x13\x37\xde\xad\xbe\xef", 6) << "not a table stream";
    QTest::newRow("wrong magic") << handMade([](QCborStreamWriter& w) {
        w.append(QStringLiteral("other-tables"));
    }) << "not a table stream";
    QTest::newRow("future version") << handMade([](QCborStreamWriter& w) {
        w.append(QLatin1String(jet::TableStream::magic));
        w.append(jet::TableStream::version + 1);
    }) << "unsupported table stream version";
    QTest::newRow("no end marker") << handMade(header) << "the stream is cut off";
    // The stream holds no table but announces one.
    QTest::newRow("table count too high") << handMade([](QCborStreamWriter& w) {
        header(w);
        w.append(QLatin1String(jet::TableStream::endMarker));
        w.append(quint64(1));
    }) << "table count does not match";
    QTest::newRow("row count does not match")
        << oneTable(cells(text), 1, 2) << "row count of table 'T' does not match";
    // The row has one cell under a head with two columns.
    QTest::newRow("row shorter than the columns")
        << oneTable(cells(text), 2) << "a list has the wrong length";
    QTest::newRow("unknown tag") << oneTable(cells([](QCborStreamWriter& w) {
        w.append(QCborTag(12345));
        w.append(quint64(1));
    })) << "unknown tag";
    // A tag applies to the item after it, so this is still a single cell, wrapped 500,000 levels
    // deep. A reader that called itself for each level would run out of stack; the test expects an
    // ordinary error.
    QTest::newRow("currency tags nested far deeper than the stack")
        << oneTable(cells([](QCborStreamWriter& w) {
               for (int i = 0; i < 500000; ++i)
                   w.append(QCborTag(jet::TableStream::currencyTag));
               w.append(quint64(1));
           }))
        << "bad currency value";
    QTest::newRow("date that is not a number") << oneTable(cells([](QCborStreamWriter& w) {
        w.append(QCborTag(jet::TableStream::dateTag));
        w.append(QStringLiteral("yesterday"));
    })) << "bad date value";
    // The map is written without cells(), which would have put a list around it.
    QTest::newRow("a map where a row belongs") << oneTable([](QCborStreamWriter& w) {
        w.startMap(0);
        w.endMap();
    }) << "expected a list";
    // No row is written and none is announced, so only the column type 99 can be at fault.
    QTest::newRow("unknown column type")
        << oneTable([](QCborStreamWriter&) {}, 1, 0, 99) << "unknown column type";
    // 18446744073709551615 is a valid CBOR integer, but the largest qint64 is 9223372036854775807.
    QTest::newRow("integer beyond 64-bit signed")
        << oneTable(cells([](QCborStreamWriter& w) { w.append(std::numeric_limits<quint64>::max()); }))
        << "integer out of range";
    QTest::newRow("bytes after the end") << goodStream() + QByteArray(1, '\0') << "data after the end marker";
    // A helper that finds the file damaged ends its stream with the reason, which is the error.
    QTest::newRow("damaged, with the reason") << handMade([](QCborStreamWriter& w) {
        header(w);
        w.append(QLatin1String(jet::TableStream::damagedMarker));
        w.append(QStringLiteral("table 'T': 1 rows read, but its definition says 152"));
    }) << "table 'T': 1 rows read, but its definition says 152";
    // An empty reason needs a message of its own, or the caller would be left with a failure and
    // no text.
    QTest::newRow("damaged, with an empty reason") << handMade([](QCborStreamWriter& w) {
        header(w);
        w.append(QLatin1String(jet::TableStream::damagedMarker));
        w.append(QString());
    }) << "damaged without a reason";
}

void DbStreamTest::damaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QString error;
    QVERIFY(!jet::TableStreamReader::read(bytes, &error).has_value());
    QVERIFY2(error.contains(message), qPrintable(error));
}

void DbStreamTest::everyTruncationFails()
{
    const QByteArray full = goodStream();
    // The whole stream must be readable, or the failures in the loop would prove nothing. This
    // call also passes no error string.
    QVERIFY(jet::TableStreamReader::read(full, nullptr).has_value());
    // The cuts run from an empty stream to one that lacks just its last byte.
    for (qsizetype length = 0; length < full.size(); ++length) {
        QString error;
        QVERIFY2(!jet::TableStreamReader::read(full.left(length), &error).has_value(),
                 qPrintable(QStringLiteral("cut at %1 of %2").arg(length).arg(full.size())));
        QVERIFY(!error.isEmpty());
    }
}

namespace {

// One table "鸡蛋类" of 60,000 rows (name, energy), over a mebibyte of stream.
QByteArray largeStream()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    jet::TableStreamWriter writer(&buffer);
    writer.beginTable(QStringLiteral("鸡蛋类"), {{QStringLiteral("Name"), Value::Type::Text},
                                                 {QStringLiteral("RiNeng"), Value::Type::Single}});
    for (int i = 0; i < 60000; ++i)
        writer.writeRow(
            {Value::fromText(QStringLiteral("鸡蛋第%1号").arg(i)), Value::fromSingle(float(i % 700))});
    writer.endTable();
    writer.finish();
    return buffer.data();
}

} // namespace

// An empty last name marks the rows for which streamArrivingInChunks() leaves out the check of the
// last row.
void DbStreamTest::streamArrivingInChunks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<QString>("table");
    QTest::addColumn<qsizetype>("rows");
    QTest::addColumn<QString>("lastName");
    // Chunks of one byte split every item longer than a byte across blocks.
    QTest::newRow("every kind of value, a byte at a time")
        << goodStream() << 1 << "蔬菜" << qsizetype(2) << QString();
    QTest::newRow("every kind of value, in odd chunks")
        << goodStream() << 5 << "蔬菜" << qsizetype(2) << QString();
    QTest::newRow("over a mebibyte, in odd chunks")
        << largeStream() << 4099 << "鸡蛋类" << qsizetype(60000) << "鸡蛋第59999号";
    // The chunk of 1 << 30 bytes is larger than the stream, so mid() returns all of it and the
    // loop appends once.
    QTest::newRow("over a mebibyte, in one chunk")
        << largeStream() << (1 << 30) << "鸡蛋类" << qsizetype(60000) << "鸡蛋第59999号";
}

void DbStreamTest::streamArrivingInChunks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, chunk);
    QFETCH(QString, table);
    QFETCH(qsizetype, rows);
    QFETCH(QString, lastName);
    jet::ReceivedStream stream;
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        stream.append(bytes.mid(at, chunk));
    QCOMPARE(stream.bytesAvailable(), bytes.size());
    QString error;
    const auto tables = jet::TableStreamReader::readTables(&stream, &error);
    QVERIFY2(tables.has_value(), qPrintable(error));
    QCOMPARE(tables->front().name(), table);
    QCOMPARE(tables->front().rowCount(), rows);
    if (!lastName.isEmpty()) {
        QCOMPARE(tables->front().value(rows - 1, 0).toText(), lastName);
        // The energy is the row number modulo 700: 59999 = 85 * 700 + 499.
        QCOMPARE(tables->front().value(rows - 1, 1).toDouble(), 499.0);
    }
    // Reading to the end must also release the blocks, not only the bytes inside them.
    QCOMPARE(stream.heldBytes(), 0);
}

void DbStreamTest::bytesAfterTheEndOfAReceivedStream()
{
    jet::ReceivedStream stream;
    stream.append(goodStream());
    // The extra byte is a block of its own, so the reader has to look past the block in which the
    // stream ends.
    stream.append(QByteArray(1, '\0'));
    QString error;
    QVERIFY(!jet::TableStreamReader::readTables(&stream, &error).has_value());
    QVERIFY2(error.contains(QStringLiteral("data after the end marker")), qPrintable(error));
}

void DbStreamTest::readBlocksAreFreed()
{
    jet::ReceivedStream stream;
    const qsizetype mebibyte = 1024 * 1024;
    // A different letter in each block shows where a byte read later came from.
    for (char fill : {'a', 'b', 'c', 'd'})
        stream.append(QByteArray(mebibyte, fill));
    QCOMPARE(stream.heldBytes(), 4 * mebibyte);
    // Two and a half mebibytes end in the middle of the third block, so one read crosses two block
    // borders.
    const QByteArray read = stream.read(2 * mebibyte + mebibyte / 2);
    QCOMPARE(read.size(), 2 * mebibyte + mebibyte / 2);
    QCOMPARE(read.at(0), 'a');
    QCOMPARE(read.at(2 * mebibyte), 'c');
    // The first two blocks are gone; half of the third is read.
    QCOMPARE(stream.heldBytes(), 2 * mebibyte);
    QCOMPARE(stream.readAll(), QByteArray(mebibyte / 2, 'c') + QByteArray(mebibyte, 'd'));
    QCOMPARE(stream.heldBytes(), 0);
}

// The test needs an event-capable application object but no display, so the variant without a GUI
// is enough.
QTEST_GUILESS_MAIN(DbStreamTest)
#include "DbStreamTest.moc"

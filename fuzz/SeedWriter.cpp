// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// platewise-fuzz-seeds FOLDER: writes small databases made by our writer (Jet3 and Jet4, with and
// without a password, texts, numbers, memos and nulls) and the table streams they load to, as seeds for
// the fuzz targets: FOLDER/header, FOLDER/open (one password byte first) and FOLDER/stream.

#include "jet/load/TableStream.h"
#include "jet/writer/JetWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

jet::Database sampleDatabase(jet::Format format, const QString& password, int foods)
{
    jet::Table paix{
        QStringLiteral("PaiX"),
        {{QStringLiteral("ZhongL"), jet::ColumnType::Text}, {QStringLiteral("YinY"), jet::ColumnType::Text}},
        {{QStringLiteral("谷物类"), QStringLiteral("蛋白质")}, {QStringLiteral("空类"), std::monostate()}}};
    jet::Table grain{QStringLiteral("谷物类"),
                     {{QStringLiteral("Name"), jet::ColumnType::Text},
                      {QStringLiteral("DanBZ"), jet::ColumnType::Single},
                      {QStringLiteral("Tie"), jet::ColumnType::Double},
                      {QStringLiteral("Count"), jet::ColumnType::Long},
                      {QStringLiteral("Small"), jet::ColumnType::Integer},
                      {QStringLiteral("Fresh"), jet::ColumnType::Boolean},
                      {QStringLiteral("Note"), jet::ColumnType::Memo}},
                     {}};
    for (int i = 0; i < foods; ++i) {
        grain.rows.append({QStringLiteral("大米 %1").arg(i), double(i) + 0.25,
                           i % 3 ? jet::Cell(i / 8.0) : std::monostate(), qint64(i * 1000), qint64(i),
                           i % 2 == 0, QStringLiteral("memo ").repeated(i % 5)});
    }
    jet::Table empty{QStringLiteral("空类"), {{QStringLiteral("Name"), jet::ColumnType::Text}}, {}};
    return jet::Database{format, password, {paix, grain, empty}};
}

void writeStream(const QString& path, int rows)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    jet::TableStreamWriter writer(&buffer);
    writer.beginTable(QStringLiteral("PaiX"), {{QStringLiteral("ZhongL"), Value::Type::Text},
                                               {QStringLiteral("YinY"), Value::Type::Text}});
    writer.writeRow({Value::fromText(QStringLiteral("谷物类")), Value()});
    writer.endTable();
    writer.beginTable(QStringLiteral("谷物类"), {{QStringLiteral("Name"), Value::Type::Text},
                                                 {QStringLiteral("A"), Value::Type::Single},
                                                 {QStringLiteral("B"), Value::Type::Currency},
                                                 {QStringLiteral("C"), Value::Type::Date},
                                                 {QStringLiteral("D"), Value::Type::Boolean},
                                                 {QStringLiteral("E"), Value::Type::Bytes},
                                                 {QStringLiteral("F"), Value::Type::Integer}});
    for (int i = 0; i < rows; ++i) {
        writer.writeRow({Value::fromText(QStringLiteral("米%1").arg(i)), Value::fromSingle(i * 0.5f),
                         Value::fromCurrency(i * 12345), Value::fromDate(36526.5 + i),
                         Value::fromBoolean(i % 2), Value::fromBytes(QByteArray(i % 4, 'z')),
                         Value::fromInteger(-i)});
    }
    writer.endTable();
    writer.finish();
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(buffer.data());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: platewise-fuzz-seeds FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const char* sub : {"header", "open", "stream"})
        folder.mkpath(QLatin1String(sub));

    int written = 0;
    for (const auto format : {jet::Format::Jet3, jet::Format::Jet4}) {
        for (const QString& password : {QString(), QStringLiteral("pw:秘密")}) {
            for (const int foods : {0, 3, 40}) {
                const QString name =
                    QStringLiteral("writer-%1-%2-%3")
                        .arg(format == jet::Format::Jet3 ? QStringLiteral("jet3") : QStringLiteral("jet4"))
                        .arg(password.isEmpty() ? QStringLiteral("open") : QStringLiteral("pw"))
                        .arg(foods);
                const QString mdb = folder.filePath(QStringLiteral("open/") + name + QStringLiteral(".mdb"));
                // Jet3 passwords are stored in the code page: keep them ASCII there.
                const QString usable =
                    format == jet::Format::Jet3 && !password.isEmpty() ? QStringLiteral("pw:3") : password;
                QString error;
                if (!jet::writeDatabase(sampleDatabase(format, usable, foods), mdb + QStringLiteral(".tmp"),
                                        &error)) {
                    std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
                    return 1;
                }
                QFile raw(mdb + QStringLiteral(".tmp"));
                raw.open(QIODevice::ReadOnly);
                const QByteArray bytes = raw.readAll();
                raw.close();
                raw.remove();
                QFile open(mdb);
                open.open(QIODevice::WriteOnly);
                open.write(QByteArray(1, '\0') + bytes); // the right password
                QFile header(folder.filePath(QStringLiteral("header/") + name));
                header.open(QIODevice::WriteOnly);
                header.write(bytes.left(4096));
                ++written;
            }
        }
    }
    writeStream(folder.filePath(QStringLiteral("stream/writer-1")), 1);
    writeStream(folder.filePath(QStringLiteral("stream/writer-9")), 9);
    std::printf("%d databases\n", written);
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/userdata/UserDataFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

/// The program killed (SIGKILL) in the middle of a burst of changes: the database it leaves passes
/// SQLite's integrity check, holds every change the program said it stored, and no row half-changed.
class CrashTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedInTheMiddle_data();
    void killedInTheMiddle();
};

namespace {

// What the burst writer said it stored.
struct Said
{
    int added = 0;
    QSet<int> units;
    QSet<int> starred;
    int lines = 0;
};

Said parse(const QByteArray& output)
{
    Said said;
    static const QRegularExpression line(QStringLiteral("^(added|unit|starred) (\\d+)$"));
    // A line cut off by the kill was not said.
    const QList<QByteArray> lines = output.left(output.lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray& text : lines) {
        if (text.isEmpty())
            continue;
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(text));
        if (!match.hasMatch()) {
            qWarning("unexpected line: %s", text.constData());
            said.lines = -1;
            return said;
        }
        const int n = match.captured(2).toInt();
        if (match.captured(1) == QLatin1String("added"))
            said.added = n + 1;
        else if (match.captured(1) == QLatin1String("unit"))
            said.units.insert(n);
        else
            said.starred.insert(n);
        ++said.lines;
    }
    return said;
}

} // namespace

void CrashTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void CrashTest::killedInTheMiddle_data()
{
    QTest::addColumn<int>("killAfter");
    QTest::newRow("killed after 20 changes") << 20;
    QTest::newRow("killed after 301 changes") << 301;
    QTest::newRow("killed after 602 changes") << 602;
}

void CrashTest::killedInTheMiddle()
{
    QFETCH(int, killAfter);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("user.db"));

    QProcess writer;
    writer.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-userdata-burst"));
    writer.setArguments({path});
    writer.setProcessChannelMode(QProcess::SeparateChannels);
    writer.start();
    QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
    QByteArray output;
    while (output.count('\n') < killAfter) {
        QVERIFY2(writer.state() == QProcess::Running, writer.readAllStandardError().constData());
        writer.waitForReadyRead(30000);
        output += writer.readAllStandardOutput();
    }
    writer.kill(); // SIGKILL
    QVERIFY(writer.waitForFinished(30000));
    output += writer.readAllStandardOutput();
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

    const Said said = parse(output);
    QVERIFY(said.lines >= killAfter);

    {
        RawConnection raw(path);
        QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    Owners owners(path);
    QCOMPARE(owners.database.writeFailure(), UserDataError{});
    QVERIFY(!owners.database.setAside());
    const Plate& plate = owners.plate.plate();
    // The change the kill came after may be stored without being said: one more at most.
    QVERIFY2(plate.size() == said.added || plate.size() == said.added + 1,
             qPrintable(QStringLiteral("%1 rows, %2 said").arg(plate.size()).arg(said.added)));
    int stored = int(plate.size());
    for (int n = 0; n < plate.size(); ++n) {
        const PlateItem& row = plate[n];
        QCOMPARE(row.category, QStringLiteral("蔬菜类"));
        QCOMPARE(row.name, QStringLiteral("菜 %1").arg(n));
        QCOMPARE(row.basis, AmountBasis::Edible);
        // Either as added or with its unit: never a mix of the two.
        const bool withUnit = row.unit == QStringLiteral("份");
        if (withUnit) {
            QCOMPARE(row.amount, 4.0);
            QCOMPARE(row.unitGrams, 25.0);
            ++stored;
        } else {
            QCOMPARE(row.unit, QString());
            QCOMPARE(row.amount, 100.0);
            QCOMPARE(row.unitGrams, 1.0);
        }
        QVERIFY2(withUnit || !said.units.contains(n), qPrintable(row.name));
    }
    const QList<FoodKey>& starred = owners.lists.starred();
    for (int n = 0; n < starred.size(); ++n)
        QCOMPARE(starred[n], (FoodKey{QStringLiteral("蔬菜类"), QStringLiteral("菜 %1").arg(n)}));
    for (const int n : said.starred)
        QVERIFY2(n < starred.size(), qPrintable(QStringLiteral("菜 %1 was starred").arg(n)));
    stored += int(starred.size());
    QVERIFY2(stored == said.lines || stored == said.lines + 1,
             qPrintable(QStringLiteral("%1 changes stored, %2 said").arg(stored).arg(said.lines)));

    // And the database takes changes again.
    const qsizetype rows = plate.size();
    QCOMPARE(owners.plate.add({QStringLiteral("谷物类"), QStringLiteral("米饭")}), UserDataError{});
    QCOMPARE(owners.plate.plate().size(), rows + 1);
    QCOMPARE(owners.plate.plate().last().name, QStringLiteral("米饭"));
}

QTEST_GUILESS_MAIN(CrashTest)
#include "CrashTest.moc"

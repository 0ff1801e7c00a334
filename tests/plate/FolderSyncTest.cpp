// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

/// A user file written lasts a power cut: after the new file is renamed into place, its folder is
/// opened and synced, seen in the system calls the writing program makes (strace).
class FolderSyncTest : public QObject
{
    Q_OBJECT

private slots:
    void folderSyncedAfterTheRename_data();
    void folderSyncedAfterTheRename();
};

void FolderSyncTest::folderSyncedAfterTheRename_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("new file in a new folder") << false;
    QTest::newRow("replacing a file") << true;
}

void FolderSyncTest::folderSyncedAfterTheRename()
{
    QFETCH(bool, existing);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    // A machine that forbids tracing (a container without the capability) cannot show the calls.
    QProcess trial;
    trial.start(strace, {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("/bin/true")});
    if (!trial.waitForFinished(60000) || trial.exitStatus() != QProcess::NormalExit || trial.exitCode() != 0)
        QSKIP("strace cannot trace a program on this machine");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/exports");
    const QString path = folder + QStringLiteral("/plate.csv");
    if (existing) {
        QVERIFY(QDir().mkpath(folder));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }
    const QString log = dir.path() + QStringLiteral("/calls.log");
    QProcess probe;
    // The leak checker of a sanitizer build refuses to run under a tracer.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    probe.setProcessEnvironment(environment);
    probe.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), log, QStringLiteral("-e"),
                         QStringLiteral("trace=openat,fsync,fdatasync,rename,renameat,renameat2,linkat"),
                         QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-write-probe"),
                         path, QStringLiteral("new")});
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitCode(), 0);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("new"));

    QFile calls(log);
    QVERIFY(calls.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(calls.readAll()).split(QLatin1Char('\n'));
    // The last call that puts a name on the new file.
    qsizetype renamed = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("\"%1\"").arg(path)) &&
            QRegularExpression(QStringLiteral("\\b(rename|renameat|renameat2|linkat)\\("))
                .match(lines[i])
                .hasMatch() &&
            lines[i].contains(QStringLiteral(") = 0")))
            renamed = i;
    }
    QVERIFY2(renamed >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    // Then the folder is opened as a folder, and that descriptor synced.
    const QRegularExpression openFolder(
        QStringLiteral("openat\\(AT_FDCWD, \"%1\", O_RDONLY\\|.*O_DIRECTORY.*\\) = (\\d+)")
            .arg(QRegularExpression::escape(folder)));
    bool synced = false;
    for (qsizetype i = renamed + 1; i < lines.size() && !synced; ++i) {
        const QRegularExpressionMatch opened = openFolder.match(lines[i]);
        if (!opened.hasMatch())
            continue;
        const QString fsync = QStringLiteral("fsync(%1)").arg(opened.captured(1));
        for (qsizetype j = i + 1; j < lines.size() && !synced; ++j)
            synced =
                lines[j].contains(fsync + QStringLiteral(" ")) && lines[j].endsWith(QStringLiteral("= 0"));
    }
    QVERIFY2(synced, qPrintable(lines.mid(renamed).join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(FolderSyncTest)
#include "FolderSyncTest.moc"

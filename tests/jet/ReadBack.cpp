// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/jet/ReadBack.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace readback {

namespace {

// Runs external command-line readers on an .mdb file and turns their standard output into JSON,
// table names or CSV records. The three public functions each build an argument list and pass it
// to run(), which finds the program on the PATH, waits for it and fills the caller's byte array.
// Errors travel as text: an empty string means success, and anything else is a message to show, so
// check it before using the results.
QString run(const QString& program, const QStringList& arguments, bool jet3, QByteArray* out)
{
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return QStringLiteral("%1 is not installed (scripts/setup.sh installs it)").arg(program);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other locale variables, so the tools' output doesn't depend on the
    // machine's locale and suits the UTF-8 decoding below.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Jet 3 files hold text in a code page, not Unicode, so mdbtools must be told which one to
    // convert from.
    if (jet3)
        environment.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP936"));
    process.setProcessEnvironment(environment);
    process.start(executable, arguments);
    // The limit is 120000 ms, two minutes. A program that could not start also ends here.
    if (!process.waitForFinished(120000))
        return QStringLiteral("%1 did not finish").arg(program);
    *out = process.readAllStandardOutput();
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString();
}

} // namespace

QString dumpWithMdbReader(const QString& path, QJsonObject* dump)
{
    const QString npmDir = QStringLiteral(PLATEWISE_NPM_DIR);
    // Checked up front so that a missing package gives a setup hint instead of node's own module
    // error.
    if (!QFileInfo::exists(npmDir + QStringLiteral("/node_modules/mdb-reader/package.json")))
        return QStringLiteral("mdb-reader is not installed in %1 (run scripts/setup.sh)").arg(npmDir);
    QByteArray out;
    const QString error =
        run(QStringLiteral("node"), {npmDir + QStringLiteral("/dump-mdb.mjs"), path}, false, &out);
    if (!error.isEmpty())
        return error;
    QJsonParseError parseError;
    *dump = QJsonDocument::fromJson(out, &parseError).object();
    if (parseError.error != QJsonParseError::NoError)
        return QStringLiteral("mdb-reader dump is not JSON: %1").arg(parseError.errorString());
    return QString();
}

QString mdbTables(const QString& path, bool jet3, QStringList* names)
{
    QByteArray out;
    // With -1 each name is on its own line, so names containing spaces stay whole.
    const QString error = run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), path}, jet3, &out);
    *names = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return error;
}

QString mdbExport(const QString& path, const QString& table, bool jet3, QList<mkdb::CsvRecord>* records)
{
    QByteArray out;
    // %F writes dates as year-month-day, such as 2026-01-31.
    const QString error = run(
        QStringLiteral("mdb-export"),
        {QStringLiteral("-q"), QStringLiteral("\""), QStringLiteral("-D"), QStringLiteral("%F"), path, table},
        jet3, &out);
    if (!error.isEmpty())
        return error;
    mkdb::CsvError csvError;
    if (!mkdb::parseCsv(out, records, &csvError))
        return QStringLiteral("mdb-export output is not CSV: line %1: %2")
            .arg(csvError.line)
            .arg(csvError.message);
    return QString();
}

} // namespace readback

#include "CsvImport.h"
#include "JetWriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace {

const char* helpText = R"(Builds an Access database (.mdb) from a folder of CSV files.

Every *.csv file in INPUT_DIR becomes one table, named after the file without ".csv" (Chinese
names are fine); tables are written in file-name order. Files are UTF-8 (an optional BOM), comma
separated, RFC 4180 quoting: "a, b" holds a comma, "say ""hi""" a quote, quoted fields may span
lines; CRLF or LF; empty lines are skipped.

The first line names the columns as Name:type, type one of text, memo, long, integer, single,
double, boolean (any case; without :type a column is text). Text holds up to 255 characters
(Jet3: 255 GBK bytes); longer texts need memo. An empty unquoted field is null, "" is the empty
text. Numbers are written like 52.1, -3, 1e-5; booleans as true/false, 1/0 or yes/no
and never empty (a boolean cannot be null).

The password comes from --password, or from [database] password= in the --settings file;
the environment variable PLATEWISE_DB_PASSWORD overrides both. At most 20 characters.

Example:
  foods/食物.csv:
    编号:long,名称:text,能量:single,备注:memo
    1,苹果,52.1,"红富士, 生"
    2,香蕉,89,
  platewise-mkdb --jet4 --password secret foods mcm.mdb

On bad input it names the file, line and column, exits with status 1 and writes no file.)";

int fail(const QString& message)
{
    std::fprintf(stderr, "platewise-mkdb: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("platewise-mkdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(helpText));
    parser.addHelpOption();
    const QCommandLineOption jet3(QStringLiteral("jet3"), QStringLiteral("Write an Access 97 (Jet3) file."));
    const QCommandLineOption jet4(QStringLiteral("jet4"),
                                  QStringLiteral("Write an Access 2000 (Jet4) file (default)."));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("The database password."),
                                      QStringLiteral("TEXT"));
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("Take the password from [database] password= of this INI file."),
        QStringLiteral("FILE.ini"));
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Replace an existing OUTPUT."));
    parser.addOptions({jet3, jet4, password, settings, force});
    parser.addPositionalArgument(QStringLiteral("INPUT_DIR"), QStringLiteral("Folder of .csv files."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT.mdb"), QStringLiteral("The database to write."));
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2)
        return fail(QStringLiteral("expected INPUT_DIR and OUTPUT.mdb (see --help)"));
    if (parser.isSet(jet3) && parser.isSet(jet4))
        return fail(QStringLiteral("--jet3 and --jet4 exclude each other"));
    if (parser.isSet(password) && parser.isSet(settings))
        return fail(QStringLiteral("--password and --settings exclude each other"));

    jet::Database database;
    database.format = parser.isSet(jet3) ? jet::Format::Jet3 : jet::Format::Jet4;
    if (parser.isSet(password))
        database.password = parser.value(password);
    if (parser.isSet(settings)) {
        const QString file = parser.value(settings);
        if (!QFileInfo(file).isFile())
            return fail(QStringLiteral("%1: no such settings file").arg(file));
        QSettings ini(file, QSettings::IniFormat);
        if (ini.status() != QSettings::NoError)
            return fail(QStringLiteral("%1: cannot read the settings").arg(file));
        database.password = ini.value(QStringLiteral("database/password")).toString();
    }
    if (qEnvironmentVariableIsSet("PLATEWISE_DB_PASSWORD"))
        database.password = qEnvironmentVariable("PLATEWISE_DB_PASSWORD");

    const QString output = arguments.at(1);
    if (QFileInfo::exists(output) && !parser.isSet(force))
        return fail(QStringLiteral("%1 exists; add --force to replace it").arg(output));
    if (QFileInfo(output).isDir())
        return fail(QStringLiteral("%1 is a folder").arg(output));
    QString error = jet::checkPassword(database.format, database.password);
    if (error.isEmpty())
        error = mkdb::importFolder(arguments.at(0), database.format, &database);
    if (error.isEmpty())
        error = jet::writeDatabase(database, output);
    if (!error.isEmpty())
        return fail(error);
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "food/FoodCheckReport.h"
#include "food/Schema.h"
#include "jet/writer/JetWriter.h"
#include "settings/DatabaseSettings.h"
#include "tools/mkdb/CsvImport.h"
#include "tools/mkdb/DatabaseSink.h"
#include "tools/mkdb/ProgressLine.h"
#include "tools/mkdb/TableSnapshot.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

// The description that --help prints above the parser's own option list. It is a raw string in
// UTF-8: quotes and backslashes stand as written, main() converts it with QString::fromUtf8, and a
// closing parenthesis directly followed by a double quote would end it early. It states rules that
// main() enforces, such as the refusal to write without a password, so a change to one of them
// belongs in both places.
const char* helpText = R"(Builds an Access database (.mdb) from a folder of CSV files.

Every *.csv file in INPUT_DIR becomes one table, named after the file without ".csv" (Chinese
names are fine); tables are written in file-name order. The files' encoding, line ends and
quoting are the ones "CSV layout" in data/README.md of the Platewise sources describes: RFC 4180
CSV in UTF-8.

The first line names the columns as Name:type, type one of text, memo, long, integer, single,
double, boolean (any case; without :type a column is text). Text holds up to 255 characters
(Jet3: 255 GBK bytes); longer texts need memo. An empty unquoted field is null, "" is the empty
text. Numbers are written like 52.1, -3, 1e-5; booleans as true/false, 1/0 or yes/no
and never empty (a boolean cannot be null).

The password is taken from the first of: --password, the environment variable
PLATEWISE_DB_PASSWORD, the line password= in the [database] section of the --settings file. The
password on the command line is visible to other users in the process list: prefer the
environment variable or a settings file. It is written exactly as given, or not at all: at most
20 characters (Jet3: 20 bytes in its code page), no NUL. A --settings file that has no password=
line in its [database] section is an error. With no password from any of them, or an empty one,
nothing is written: --no-password writes a file that anyone can open (and is refused beside a
password).

The settings file (the program's platewise.ini) is read literally, UTF-8:
  [database]
  user = admin
  password = pa, ss;word        (the text after the first '=', blanks around it removed)
  password = "  blanks kept  "  (double quotes keep everything between them, also ; and #)
  codepage = 936
  ; a line starting with ; or # is a comment; other lines are ignored

The result is checked to be a food table the program can use, and nothing is written when it is
not: a table PaiX with the text columns ZhongL and YinY, each category named once and each YinY a
nutrient the program knows; every table that a ZhongL row names present, with a text column Name;
its nutrient columns (RiNeng, WeiE, XuiF or ShuiF, DanGC, DanBZ, Jia, ZhiF, Na, TangL, Gai,
QiangWS or WeiSS, Mei, HuLBS, Tie, VA, Meng, ShiHC, Xing, WeiB1, Tong, WeiB2, Ling, WeiPP, Xi,
SheB) holding numbers; and values a food can have: a name for every food, no negative amount, at
most 105 g of water, protein, fat, carbohydrate or fibre in 100 g and of the first four together
(measured tables overshoot 100 g a little; fibre is part of the carbohydrate), at most 106 g with the
minerals and vitamins counted in grams, no more energy (RiNeng) than protein, fat and carbohydrate
give (17, 37 and 17 kJ/g, with 37 kJ for each gram of the rest of the weight and 5 g more), no mineral
or vitamin above its ceiling per 100 g, an edible portion (SheB) from 0 to 100 %. Each fault names its table and column, a value fault also its row and
food. A missing nutrient column is only a warning: the program shows that value empty.
--no-check writes any tables.

After the tables of the folder, mkdb writes the table ZhaiY: for each table its name (BiaoM) and
the SHA-256 of its columns and rows (HaXi), by which the program and platewise-query --check tell a
file changed or damaged since it was made. A folder with a ZhaiY.csv is refused.

Rows are read and written one at a time, so memory use stays small whatever the size of the input.
The file is written under a temporary name next to OUTPUT.mdb and takes that name only when all went
well. On a terminal, one line on standard error shows the table being written, its rows so far and
the share of the input read; nothing of it is written when standard error is a file or a pipe.

--jet3 files store text, names and the password in a code page: --codepage, else
PLATEWISE_DB_CODEPAGE, else codepage= of the settings file, else 936 (GBK). It takes a Windows
code page number (936, 950, 932, 949, 874, 1250 to 1258) or an encoding name ("windows-1252").
Jet4 files store Unicode and ignore it.

Example (warns about the nutrient columns the table lacks):
  foods/PaiX.csv:
    ZhongL,YinY
    水果类,热能
  foods/水果类.csv:
    Name,RiNeng:single,DanBZ:single,SheB:long,Note:memo
    苹果,218,0.2,76,"红富士, 生"
    香蕉,389,1.4,59,
  platewise-mkdb --jet4 --password secret foods mcm.mdb

On bad input it names the file, line and column, exits with status 1 and writes no file.)";

// True when output names (or links to) one of the .csv files of the input folder.
bool isInputFile(const QString& inputFolder, const QString& output)
{
    // canonicalFilePath() resolves links but gives an empty text for a file that does not exist,
    // so an output still to be created is compared by its absolute path.
    const QFileInfo target(output);
    const QString outputPath = target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
    const QDir folder(inputFolder);
    // Hidden files have to be asked for; without the flag an input such as .foods.csv would be
    // passed over. A folder that cannot be listed gives an empty list and so the answer false.
    for (const QFileInfo& input : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        // Comparing resolved paths catches an output that is a link: with out.mdb linking to
        // foods/a.csv, both sides become the path of a.csv. The extension is compared without
        // regard to case, so A.CSV counts too.
        if (input.fileName().endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) &&
            (input.canonicalFilePath() == outputPath || input.absoluteFilePath() == outputPath))
            return true;
    }
    return false;
}

// Prints the message to standard error and returns 1, so that main() can report and leave in one
// step with return fail(...). Each refusal main() makes itself goes through here and gets the same
// exit status.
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
        QStringLiteral("Read password= and codepage= from the [database] section of this settings file."),
        QStringLiteral("FILE.ini"));
    const QCommandLineOption codePage(QStringLiteral("codepage"),
                                      QStringLiteral("The code page of --jet3 text (default 936, GBK)."),
                                      QStringLiteral("CODEPAGE"));
    const QCommandLineOption noPassword(
        QStringLiteral("no-password"),
        QStringLiteral("Write a file without a password, which anyone can open (without a password from any "
                       "source, mkdb refuses)."));
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Replace an existing OUTPUT."));
    const QCommandLineOption noCheck(
        QStringLiteral("no-check"),
        QStringLiteral("Write any tables, not only a food table the program can use."));
    parser.addOptions({jet3, jet4, password, noPassword, settings, codePage, force, noCheck});
    parser.addPositionalArgument(QStringLiteral("INPUT_DIR"), QStringLiteral("Folder of .csv files."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT.mdb"), QStringLiteral("The database to write."));
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2)
        return fail(QStringLiteral("expected INPUT_DIR and OUTPUT.mdb (see --help)"));
    if (parser.isSet(jet3) && parser.isSet(jet4))
        return fail(QStringLiteral("--jet3 and --jet4 exclude each other"));

    DatabaseSettings options;
    if (parser.isSet(password))
        options.password = parser.value(password);
    if (parser.isSet(codePage))
        options.codePage = parser.value(codePage);
    std::optional<SettingsFile> file;
    if (parser.isSet(settings)) {
        QString error;
        file = SettingsFile::read(parser.value(settings), &error);
        if (!file)
            return fail(error);
    }
    const DatabaseSettings chosen = DatabaseSettings::resolve(options, file ? &*file : nullptr);
    // Where the password comes from, for the messages.
    QString source;
    switch (chosen.origins.password) {
    case DatabaseSettings::Origin::Option:
        source = QStringLiteral("--password");
        break;
    case DatabaseSettings::Origin::Environment:
        source = QStringLiteral("PLATEWISE_DB_PASSWORD");
        break;
    case DatabaseSettings::Origin::File:
        source = parser.value(settings);
        break;
    case DatabaseSettings::Origin::None:
        break;
    }
    const bool protectedFile = !chosen.password.value_or(QString()).isEmpty();
    if (parser.isSet(noPassword)) {
        if (protectedFile)
            return fail(QStringLiteral("--no-password, but %1 gives a password").arg(source));
    } else if (file && !chosen.password) {
        // A misspelt section or key must not silently give a database without a password.
        const QString path = parser.value(settings);
        return fail(file->hasSection(QStringLiteral("database"))
                        ? QStringLiteral("%1: the [database] section has no password= line").arg(path)
                        : QStringLiteral("%1: no [database] section with a password= line").arg(path));
    } else if (!protectedFile) {
        // A file anyone can open is written only when asked for.
        const QString reason = chosen.password ? QStringLiteral("the password %1 gives is empty").arg(source)
                                               : QStringLiteral("no password from --password, "
                                                                "PLATEWISE_DB_PASSWORD or a --settings file");
        return fail(reason +
                    QStringLiteral("; --no-password writes a file without one, which anyone can open"));
    }

    jet::Database database; // the settings only: the tables are streamed
    database.format = parser.isSet(jet3) ? jet::Format::Jet3 : jet::Format::Jet4;
    database.password = chosen.password.value_or(QString());
    if (chosen.codePage) {
        QString error;
        const auto known = jet::CodePage::fromSetting(*chosen.codePage, &error);
        if (!known)
            return fail(error);
        database.codePage = *known;
    }

    const QString output = arguments.at(1);
    if (QFileInfo::exists(output) && !parser.isSet(force))
        return fail(QStringLiteral("%1 exists; add --force to replace it").arg(output));
    if (QFileInfo(output).isDir())
        return fail(QStringLiteral("%1 is a folder").arg(output));
    if (isInputFile(arguments.at(0), output))
        return fail(QStringLiteral("%1 is one of the input files").arg(output));
    QString error;
    if (!jet::checkPassword(database.format, database.password, &error, database.codePage))
        return fail(error);
    mkdb::CsvFolder input;
    if (!mkdb::listFolder(arguments.at(0), &input, &error))
        return fail(error);

    // Rows go to a temporary file as they are read; it replaces OUTPUT only once all went well.
    for (const QString& csvFile : input.files) {
        if (QFileInfo(csvFile).completeBaseName().compare(Schema::ZhaiY, Qt::CaseInsensitive) == 0)
            return fail(QStringLiteral("%1: %2 is the name of the table in which mkdb stores the digest of "
                                       "the others")
                            .arg(csvFile, Schema::ZhaiY));
    }
    // The tables of the folder, then the digest table.
    jet::DatabaseWriter writer(output, database.format, database.password, database.codePage,
                               input.files.size() + 1);
    TableSnapshot checked;
    ProgressLine progress(stderr, isatty(STDERR_FILENO) == 1);
    DatabaseSink sink(&writer, parser.isSet(noCheck) ? nullptr : &checked, &progress);
    const bool imported = mkdb::importFolder(input, database.format, database.codePage, &sink, &error);
    progress.finish();
    if (!imported)
        return fail(error);
    const auto valueProblems = checked.valueProblems();
    if (!parser.isSet(noCheck) && printProblems(FoodTableCheck::run(checked.take(), valueProblems),
                                                QCoreApplication::applicationName()) > 0)
        return fail(QStringLiteral("%1 would not be a food table the program can use; nothing written "
                                   "(--no-check writes it anyway)")
                        .arg(output));
    sink.writeDigests();
    error = sink.error();
    if (!error.isEmpty() || !writer.commit(&error))
        return fail(error);
    return 0;
}

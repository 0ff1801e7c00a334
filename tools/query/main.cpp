// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// platewise-query: runs one statement on a Jet file and prints the header and rows as TSV.

#include "food/FoodCatalogue.h"
#include "food/FoodCheckReport.h"
#include "food/Schema.h"
#include "food/TableDigest.h"
#include "settings/DatabaseSettings.h"
#include "settings/SearchSettings.h"
#include "sql/Database.h"
#include "sql/NameSearch.h"
#include "store/TextTable.h"
#include "tools/query/TsvWriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// The description that --help prints above the option list. Being a raw string, it shows \t and \n
// as typed instead of as control characters, which the explanation of the escapes relies on. The
// exit statuses listed at its end are the ones main() and printSearch() return, so they have to
// change together.
const char* helpText = R"(Runs one select statement on an Access (Jet) .mdb file and prints the rows as TSV:
a header line with the column names, then one line per row; tab, newline, carriage return and
backslash in a value are written as \t \n \r \\.

Statements (one select, nothing else: no joins, expressions or other commands):
  select * | COLUMN[, COLUMN...] from TABLE
         [where COLUMN = 'text' | where COLUMN like '%text%'
          | where COLUMN matches 'text' [using pinyin[, variants]]]
         [order by COLUMN [asc|desc]]
* prints every column in table order; a column list prints those columns in its order. Names
match without regard to case; names that are not plain words go in [brackets]; a quote inside a
text is doubled; like takes % (any text), _ (one character) and [a-z] (one of a set); matches is
the name search: like '%text%', plus the pinyin and variants matching that --search uses; a
trailing ; is allowed.

--check FILE.mdb (no statement) checks that the file is a food table the program can use: a
table PaiX with the text columns ZhongL and YinY, each category named once and each YinY a
nutrient the program knows; every table a ZhongL row names present with a text column Name (and a
text column BieM, the other names, when it has one), and nutrient columns that hold numbers; and
values a food can have: a name for every food, no negative amount, at most 105 g of water,
protein, fat, carbohydrate or fibre in 100 g and of the first four together, an edible portion
(SheB) from 0 to 100 %, at most 106 g with the minerals and vitamins, no more energy than protein,
fat and carbohydrate give (17, 37 and 17 kJ/g, with 37 kJ for each gram of the rest of the weight and
5 g more), no mineral or vitamin above its ceiling per 100 g. It prints each fault, naming table and
column (and for a value the row and the food), and each missing nutrient column as a warning. A file
platewise-mkdb made holds the SHA-256 of every table in the table ZhaiY: --check fails naming the
tables that no longer match it, and says whether the file has a digest and whether it holds. A file whose tables do not read as many
rows as their definitions count is damaged: it does not open.

With --search TEXT, runs the program's name search instead of a statement and prints the foods
the program's window lists for TEXT, in its order: one line "category<TAB>name<TAB>other name"
each (escaped as above), the third cell the other name (BieM, or the word of the built-in
thesaurus) that matched for a food found only by one, with its region when it is another region's
word for the food (牛舌（台湾）), empty for a food found by its name. When nothing is found, the foods
whose names read like TEXT (a slip of a pinyin keyboard: 香焦 for 香蕉) or hold it with variant
characters replaced (苹菓 for 苹果) are printed, each with 按读音相近 as its third cell. It follows the [search] settings (pinyin=, variants=,
aliases=, best_first=) of the --settings file, else of the platewise.ini in this program's folder,
as the window does; a value they do not take is a warning naming the file and line, and the
setting keeps its default.

Settings, each from the first of: the option, the environment variable, the --settings file
([database] section):
  user      --user      PLATEWISE_DB_USER      user=      (default: admin)
  password  --password  PLATEWISE_DB_PASSWORD  password=  (default: none)
  code page --codepage  PLATEWISE_DB_CODEPAGE  codepage=  (default: 936)
A password on the command line is visible to other users in the process list: prefer the
environment variable or a settings file. The settings file (like the program's platewise.ini) is
read literally: the value is the text after the first '=', blanks around it removed; a value in
double quotes keeps everything between them; lines starting with ; or # are comments.

The code page is the one Jet3 (Access 97) text and names are stored in: a Windows code page
number (936, 950, 932, 949, 874, 1250 to 1258) or an encoding name ("windows-1252"). Jet4 files
store Unicode and ignore it.

Exit status: 0 success, 1 the file does not open, the statement fails, --check finds a fault or
the search text is empty,
2 bad usage.)";

// Messages and warnings go to standard error, so standard output carries only the TSV that a
// script reads.
void printError(const QString& message)
{
    std::fprintf(stderr, "platewise-query: %s\n", qPrintable(message));
}

/// The [search] settings of the --settings file, else of the platewise.ini in this program's folder;
/// a value a setting does not take is a warning, and the setting keeps its default.
SearchSettings searchSettings(const std::optional<SettingsFile>& given)
{
    // given is empty only for a run without --settings, since main() leaves when that file cannot
    // be read. The fallback passes no error pointer: a missing platewise.ini is a normal case and
    // is not reported.
    const std::optional<SettingsFile> file =
        given ? given
              : SettingsFile::read(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise.ini"),
                                   nullptr);
    // Neither file is there, so the defaults apply without a message.
    if (!file)
        return SearchSettings();
    // fromFile() returns usable settings even when some values are bad, and lists the bad ones
    // here. They are reported one by one, and the search still runs.
    QList<BadSetting> bad;
    const SearchSettings settings = SearchSettings::fromFile(*file, &bad);
    for (const BadSetting& setting : bad) {
        // One arg() call with all the texts replaces the markers in a single pass, so a setting
        // whose value contains something like %2 is printed as it stands. This form takes strings
        // only, hence QString::number for the line.
        printError(QStringLiteral("warning: %1:%2: [%3] %4=%5 is none of %6; using %7")
                       .arg(setting.file, QString::number(setting.line), setting.section, setting.key,
                            setting.value, setting.accepted.join(QStringLiteral(", ")),
                            setting.defaultValue));
    }
    return settings;
}

/// Prints the hits of the name search; the exit status.
int printSearch(Database& database, const QString& text, const SearchSettings& settings)
{
    const NameSearch::Result result = NameSearch::run(database, text, settings);
    switch (result.status) {
    case NameSearch::Result::Status::EmptyText:
        printError(QStringLiteral("the search text is empty"));
        return 1;
    case NameSearch::Result::Status::NotText:
        printError(QStringLiteral("a ZhongL or Name value is not text"));
        return 1;
    case NameSearch::Result::Status::Done:
        break;
    }
    TextTable::Rows rows;
    for (const NameSearch::Hit& hit : result.hits)
        rows.append({tsvCell(hit.category), tsvCell(hit.name),
                     tsvCell(hit.soundsLike ? SearchNotes::soundsLike()
                                            : SearchNotes::otherName(hit.otherName, hit.region))});
    const QByteArray bytes = TextTable::toTsv(rows).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("platewise-query"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(helpText));
    parser.addHelpOption();
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("The database user."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption passwordOption(
        QStringLiteral("password"),
        QStringLiteral("The database password (visible in the process list; see above)."),
        QStringLiteral("TEXT"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Read the [database] settings of this file."),
                                            QStringLiteral("FILE.ini"));
    const QCommandLineOption codePageOption(QStringLiteral("codepage"),
                                            QStringLiteral("The code page of Jet3 text (default 936)."),
                                            QStringLiteral("CODEPAGE"));
    const QCommandLineOption nullOption(QStringLiteral("null"),
                                        QStringLiteral("Print a null as TEXT (default: an empty field)."),
                                        QStringLiteral("TEXT"));
    parser.addOptions({userOption, passwordOption, settingsOption, codePageOption, nullOption});
    const QCommandLineOption checkOption(
        QStringLiteral("check"), QStringLiteral("Check that FILE is a food table the program can use."));
    parser.addOption(checkOption);
    const QCommandLineOption searchOption(
        QStringLiteral("search"), QStringLiteral("Print the foods the window's name search lists for TEXT."),
        QStringLiteral("TEXT"));
    parser.addOption(searchOption);
    parser.addPositionalArgument(QStringLiteral("FILE.mdb"), QStringLiteral("The database file."));
    parser.addPositionalArgument(QStringLiteral("STATEMENT"),
                                 QStringLiteral("The select statement, quoted."));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const bool search = parser.isSet(searchOption);
    if (search && args.size() != 1) {
        printError(QStringLiteral("expected FILE.mdb and no STATEMENT with --search (see --help)"));
        return 2;
    }
    if (parser.isSet(checkOption) && args.size() != 1) {
        printError(QStringLiteral("--check takes FILE.mdb and no statement"));
        return 2;
    }
    if (!parser.isSet(checkOption) && !search && args.size() != 2) {
        printError(QStringLiteral("expected FILE.mdb and one STATEMENT (see --help)"));
        return 2;
    }

    DatabaseSettings options;
    if (parser.isSet(userOption))
        options.user = parser.value(userOption);
    if (parser.isSet(passwordOption))
        options.password = parser.value(passwordOption);
    if (parser.isSet(codePageOption))
        options.codePage = parser.value(codePageOption);
    std::optional<SettingsFile> settingsFile;
    if (parser.isSet(settingsOption)) {
        QString error;
        settingsFile = SettingsFile::read(parser.value(settingsOption), &error);
        if (!settingsFile) {
            printError(error);
            return 2;
        }
    }
    const DatabaseSettings settings =
        DatabaseSettings::resolve(options, settingsFile ? &*settingsFile : nullptr);

    Database database;
    database.setCodePage(settings.codePage.value_or(QString()));
    const Credentials credentials = settings.credentials();
    if (!database.open(args[0], credentials.user, credentials.password)) {
        printError(database.lastError());
        return 1;
    }
    if (parser.isSet(checkOption)) {
        const int errors =
            printProblems(FoodTableCheck::run(*database.snapshot()), QCoreApplication::applicationName());
        const DigestVerdict digest = TableDigests::verify(*database.snapshot());
        if (digest.state == DigestVerdict::State::Differs) {
            printError(QStringLiteral("error: the digest in table %1 does not hold for %2: the file was "
                                      "changed or damaged since platewise-mkdb made it")
                           .arg(Schema::ZhaiY, QStringLiteral("'") +
                                                   digest.differing.join(QStringLiteral("', '")) +
                                                   QStringLiteral("'")));
        }
        if (errors > 0 || digest.state == DigestVerdict::State::Differs)
            return 1;
        std::printf("%s: a food table the program can use\n", qPrintable(args[0]));
        if (digest.state == DigestVerdict::State::Holds)
            std::printf("%s: the digest in table %s holds: every table as platewise-mkdb made it\n",
                        qPrintable(args[0]), qPrintable(Schema::ZhaiY));
        else
            std::printf("%s: no digest (table %s): not made by platewise-mkdb, its tables cannot be told "
                        "from what was written\n",
                        qPrintable(args[0]), qPrintable(Schema::ZhaiY));
        return 0;
    }
    if (search)
        return printSearch(database, parser.value(searchOption), searchSettings(settingsFile));
    QString statement = args[1].trimmed();
    if (statement.endsWith(QLatin1Char(';')))
        statement.chop(1);
    RecordSet records = database.query(statement);
    if (!database.lastError().isEmpty()) {
        printError(database.lastError());
        return 1;
    }
    const QByteArray out = toTsv(records, parser.value(nullOption)).toUtf8();
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return 0;
}

// platewise-query: runs one statement on a Jet file and prints the header and rows as TSV.

#include "Database.h"
#include "TsvWriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

void printError(const QString& message)
{
    std::fprintf(stderr, "platewise-query: %s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("platewise-query"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Runs one select statement on an Access (Jet) .mdb file and prints the rows as TSV.\n"
                       "Credentials: --user/--password, else PLATEWISE_DB_USER/PLATEWISE_DB_PASSWORD,\n"
                       "else the user admin with no password."));
    parser.addHelpOption();
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("The database user."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption passwordOption(QStringLiteral("password"),
                                            QStringLiteral("The database password."), QStringLiteral("TEXT"));
    parser.addOption(userOption);
    parser.addOption(passwordOption);
    parser.addPositionalArgument(QStringLiteral("FILE.mdb"), QStringLiteral("The database file."));
    parser.addPositionalArgument(QStringLiteral("STATEMENT"),
                                 QStringLiteral("The select statement, quoted."));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 2) {
        printError(QStringLiteral("expected FILE.mdb and one STATEMENT (see --help)"));
        return 2;
    }

    QString user = QStringLiteral("admin");
    QString password;
    if (qEnvironmentVariableIsSet("PLATEWISE_DB_USER"))
        user = qEnvironmentVariable("PLATEWISE_DB_USER");
    if (qEnvironmentVariableIsSet("PLATEWISE_DB_PASSWORD"))
        password = qEnvironmentVariable("PLATEWISE_DB_PASSWORD");
    if (parser.isSet(userOption))
        user = parser.value(userOption);
    if (parser.isSet(passwordOption))
        password = parser.value(passwordOption);

    Database database;
    if (!database.open(args[0], user, password)) {
        printError(database.lastError());
        return 1;
    }
    RecordSet records = database.query(args[1]);
    if (!database.lastError().isEmpty()) {
        printError(database.lastError());
        return 1;
    }
    const QByteArray out = toTsv(records).toUtf8();
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return 0;
}

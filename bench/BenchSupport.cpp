// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/BenchSupport.h"

#include "food/Schema.h"
#include "settings/DatabaseSettings.h"
#include "sql/Statements.h"

#include <cstring>

// Takes the benchmark programs' own options off the command line, opens the database and picks
// categories and foods to measure with. The functions that take a category or list them need a
// database that is already open, and largestCategory() walks the names that categories() returns.
QString BenchSupport::takeOption(int& argc, char** argv, const char* name)
{
    const QByteArray prefix = QByteArray("--") + name + '=';
    QString value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // For "folder" the prefix is the nine characters "--folder=", so "--folder=/data" yields
        // "/data"; if the option is repeated, the last value wins.
        if (std::strncmp(argv[i], prefix.constData(), size_t(prefix.size())) == 0)
            value = QString::fromLocal8Bit(argv[i] + prefix.size());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // argv must still end in a null pointer after the arguments that were kept.
    argv[argc] = nullptr;
    return value;
}

bool BenchSupport::openFolder(Database& database, const QString& folder, QString* error)
{
    const Credentials credentials = DatabaseSettings::inFolder(folder).credentials();
    if (database.open(folder + QStringLiteral("/mcm.mdb"), credentials.user, credentials.password))
        return true;
    *error = database.lastError();
    return false;
}

QStringList BenchSupport::categories(Database& database)
{
    QStringList names;
    RecordSet records = database.query(Statements::categories());
    for (records.moveFirst(); !records.isPastEnd(); records.moveNext())
        names.append(records.field(Schema::ZhongL).toText());
    return names;
}

QString BenchSupport::largestCategory(Database& database)
{
    QString largest;
    // Below zero, so that even a category without foods can be chosen; on a tie the first one
    // stays.
    qsizetype most = -1;
    for (const QString& category : categories(database)) {
        const qsizetype rows = database.query(Statements::categoryFoods(category)).rowCount();
        if (rows > most) {
            most = rows;
            largest = category;
        }
    }
    return largest;
}

QString BenchSupport::middleFood(Database& database, const QString& category)
{
    RecordSet records = database.query(Statements::categoryFoods(category));
    // Seven rows give 3: three steps from the first row reach the fourth.
    const qsizetype middle = records.rowCount() / 2;
    records.moveFirst();
    for (qsizetype i = 0; i < middle && !records.isPastEnd(); ++i)
        records.moveNext();
    return records.field(Schema::Name).toText();
}

#pragma once

#include "JetWriter.h"

#include <QByteArray>
#include <QString>

namespace mkdb {

/// Reads one CSV file's bytes into a table named after the file; returns "" or an error naming file,
/// line and column.
QString importTable(const QString& fileName, const QByteArray& content, jet::Format format, jet::Table* table,
                    const jetformat::CodePage& codePage = {});

/// Reads every *.csv file of a folder, in file-name order, into database->tables (Jet3 text in
/// database->codePage); returns "" or an error.
QString importFolder(const QString& folder, jet::Format format, jet::Database* database);

} // namespace mkdb

#include "settings/Credentials.h"

#include "settings/DatabaseSettings.h"

#include <QDir>

Credentials loadCredentials(const QString& programFolder)
{
    DatabaseSettings settings = DatabaseSettings::fromEnvironment();
    const auto file =
        SettingsFile::read(QDir(programFolder).filePath(QStringLiteral("platewise.ini")), nullptr);
    if (file)
        settings.fillFrom(DatabaseSettings::fromFile(*file));
    return {settings.userOrDefault(), settings.password.value_or(QString()),
            settings.codePage.value_or(QString())};
}

#include "Credentials.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// Far more than two settings need; QSettings would read a larger file whole into memory.
constexpr qint64 maxSettingsFileSize = 64 * 1024;

// QSettings reads an unquoted value with a comma as a list; a password may well hold one.
QString settingText(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

Credentials loadCredentials(const QString& programFolder)
{
    Credentials credentials;
    const QString path = QDir(programFolder).filePath(QStringLiteral("platewise.ini"));
    // A pipe or a device would block or never end: only a regular file of a sane size is read.
    const QFileInfo info(path);
    if (info.isFile() && info.size() <= maxSettingsFileSize) {
        QSettings settings(path, QSettings::IniFormat);
        credentials.user = settingText(settings, QStringLiteral("database/user"));
        credentials.password = settingText(settings, QStringLiteral("database/password"));
    }
    if (qEnvironmentVariableIsSet("PLATEWISE_DB_USER"))
        credentials.user = qEnvironmentVariable("PLATEWISE_DB_USER");
    if (qEnvironmentVariableIsSet("PLATEWISE_DB_PASSWORD"))
        credentials.password = qEnvironmentVariable("PLATEWISE_DB_PASSWORD");
    return credentials;
}

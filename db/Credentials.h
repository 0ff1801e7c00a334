#pragma once

#include <QString>

/// The user name and password the database is opened with.
struct Credentials
{
    QString user;
    QString password;
};

/// Reads `[database] user=` / `password=` from <folder>/platewise.ini (QSettings IniFormat; ignored
/// unless a regular file of at most 64 KiB), overridden by the environment variables PLATEWISE_DB_USER /
/// PLATEWISE_DB_PASSWORD.
Credentials loadCredentials(const QString& programFolder);

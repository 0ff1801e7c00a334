// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "userdata/FoodLists.h"
#include "userdata/MealPlate.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserTargets.h"
#include "userdata/UserUnits.h"

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

/// A test's clock: noon of the day, whatever the test machine's clock says.
inline UserDatabase::Clock noonOf(const QDate& day = QDate(2027, 1, 4))
{
    return [day] { return QDateTime(day, QTime(12, 0)); };
}

/// One copy of the program's user data: the database and an owner of each thing over it.
struct Owners
{
    /// The day is before the label NRV changes, whatever the test machine's clock says; it is noon, so the
    /// plate is that day's 午餐.
    explicit Owners(const QString& path, const QDate& today = QDate(2027, 1, 4))
        : database(path, noonOf(today)), plate(database, nullptr), targets(database, today), units(database),
          lists(database)
    {}
    UserDatabase database;
    MealPlate plate;
    UserTargets targets;
    UserUnits units;
    FoodLists lists;
};

inline FoodKey food(const char* category, const char* name)
{
    return {QString::fromUtf8(category), QString::fromUtf8(name)};
}

/// A plate row: grams when unit is empty.
inline PlateItem item(const char* category, const char* name, double amount, const char* unit = "",
                      double unitGrams = 1, AmountBasis basis = AmountBasis::Edible)
{
    PlateItem row;
    row.category = QString::fromUtf8(category);
    row.name = QString::fromUtf8(name);
    row.amount = amount;
    row.unit = QString::fromUtf8(unit);
    row.unitGrams = unitGrams;
    row.basis = basis;
    return row;
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

/// A connection of its own to a database file, as another program (or SQLite's shell) has, closed and
/// removed when it goes.
class RawConnection
{
public:
    explicit RawConnection(const QString& path, const QString& options = {})
        : m_name(QStringLiteral("raw-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
        database.setConnectOptions(options);
        database.open();
    }
    ~RawConnection()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(m_name, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    /// Runs statements in turn; false at the first that fails, with its reason in lastError().
    bool exec(std::initializer_list<const char*> statements)
    {
        for (const char* statement : statements) {
            QSqlQuery query(database());
            if (!query.exec(QString::fromUtf8(statement))) {
                m_lastError = query.lastError().text();
                return false;
            }
        }
        return true;
    }
    /// The first column of the first row, or an invalid value (with the reason in lastError()).
    QVariant value(const QString& statement)
    {
        QSqlQuery query(database());
        if (!query.exec(statement) || !query.next()) {
            m_lastError = query.lastError().text();
            return {};
        }
        return query.value(0);
    }
    const QString& lastError() const { return m_lastError; }

private:
    QString m_name;
    QString m_lastError;
};

/// A plate row as one text: "蛋类/鸡蛋 2 个 (50 g) as bought".
inline QString rowText(const PlateItem& row)
{
    return QStringLiteral("%1/%2 %3 %4 (%5 g) %6")
        .arg(row.category, row.name)
        .arg(row.amount)
        .arg(row.unit.isEmpty() ? QStringLiteral("g") : row.unit)
        .arg(row.unitGrams)
        .arg(row.basis == AmountBasis::Edible ? QStringLiteral("edible") : QStringLiteral("as bought"));
}

// What QCOMPARE prints for the values the owners hold.
inline char* toString(const PlateItem& row)
{
    return QTest::toString(rowText(row));
}

inline char* toString(const FoodKey& key)
{
    return QTest::toString(key.category + QLatin1Char('/') + key.name);
}

inline char* toString(const FoodUnit& unit)
{
    return QTest::toString(QStringLiteral("%1 = %2 g").arg(unit.name).arg(unit.grams));
}

inline char* toString(UserDataError::Kind kind)
{
    static const char* const names[] = {
        "None",        "Busy",      "Refused",          "TooManyFoods", "TooManyUnits", "TooManyStarred",
        "CannotWrite", "NameTaken", "TooManyUserFoods", "DishCycle",    "DishTooDeep"};
    return qstrdup(names[int(kind)]);
}

inline char* toString(const UserDataError& error)
{
    return QTest::toString(
        QStringLiteral("%1 (code %2: %3)")
            .arg(QString::fromLatin1(QScopedArrayPointer<char>(toString(error.kind)).data()))
            .arg(error.code)
            .arg(error.detail));
}

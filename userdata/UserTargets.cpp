// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "userdata/UserTargets.h"

#include "userdata/UserDatabase.h"

#include <QSqlQuery>

namespace {

const QString ReferenceSetting = QStringLiteral("reference");

bool storeReference(QSqlQuery& query, DailyReference reference)
{
    return UserDatabase::run(query,
                             QStringLiteral("INSERT OR REPLACE INTO setting (key, value) VALUES (?, ?)"),
                             {ReferenceSetting, QString(DailyTargets::referenceKey(reference))});
}

// A value that is not a valid target takes the column's own target away.
bool storeOwn(QSqlQuery& query, const QString& column, double value)
{
    if (DailyTargets::isValidTarget(value))
        return UserDatabase::run(
            query, QStringLiteral("INSERT OR REPLACE INTO own_target (nutrient, amount) VALUES (?, ?)"),
            {column, value});
    return UserDatabase::run(query, QStringLiteral("DELETE FROM own_target WHERE nutrient = ?"), {column});
}

} // namespace

UserTargets::UserTargets(UserDatabase& database, const QDate& today, QObject* parent)
    : QObject(parent), m_database(database), m_today(today)
{
    reload();
    connect(&m_database, &UserDatabase::changed, this, &UserTargets::reload);
}

UserDataError UserTargets::setReference(DailyReference reference)
{
    const UserDataError error =
        m_database.write([reference](QSqlQuery& query) { return storeReference(query, reference); });
    if (error.ok())
        reload();
    return error;
}

UserDataError UserTargets::setOwn(const QString& column, double value)
{
    const QString key = DailyReferences::canonicalColumn(column);
    if (key.isEmpty())
        return {UserDataError::Kind::Refused, 0, {}};
    const UserDataError error =
        m_database.write([key, value](QSqlQuery& query) { return storeOwn(query, key, value); });
    if (error.ok())
        reload();
    return error;
}

bool UserTargets::storeTargets(QSqlQuery& query, const DailyTargets& targets)
{
    if (!storeReference(query, targets.reference))
        return false;
    const QMap<QString, double>& own = targets.own();
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (!storeOwn(query, it.key(), it.value()))
            return false;
    }
    return true;
}

void UserTargets::reload()
{
    DailyTargets targets;
    targets.labelReference = DailyReferences::labelReference(m_today);
    // A reference the user chose stays theirs, whatever the date.
    targets.reference = DailyReferences::defaultReference(m_today);
    QSqlQuery query(m_database.connection());
    if (query.exec(QStringLiteral("SELECT value FROM setting WHERE key = '%1'").arg(ReferenceSetting)) &&
        query.next())
        targets.reference = DailyTargets::referenceOf(query.value(0).toString()).value_or(targets.reference);
    if (query.exec(QStringLiteral("SELECT nutrient, amount FROM own_target"))) {
        while (query.next())
            targets.setOwn(query.value(0).toString(), query.value(1).toDouble());
    }
    if (targets == m_targets)
        return;
    m_targets = targets;
    emit changed();
}

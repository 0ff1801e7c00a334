// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/DailyTargets.h"
#include "userdata/UserDataError.h"

#include <QDate>
#include <QObject>

class QSqlQuery;

class UserDatabase;

/// The only copy of the reference the user chose and of their own daily targets.
class UserTargets : public QObject
{
    Q_OBJECT

public:
    /// The user's targets as stored; the reference of a user who has chosen none, and the NRV their own
    /// targets not set are, are those of the label in force on the given day.
    explicit UserTargets(UserDatabase& database, const QDate& today = QDate::currentDate(),
                         QObject* parent = nullptr);

    const DailyTargets& targets() const { return m_targets; }
    DailyReference reference() const { return m_targets.reference; }

    UserDataError setReference(DailyReference reference);
    /// Sets the user's own target for a nutrient column; a value that is not positive goes back to the NRV's.
    UserDataError setOwn(const QString& column, double value);

    void reload();

    /// Within a write: stores the reference chosen and every own target of targets.
    static bool storeTargets(QSqlQuery& query, const DailyTargets& targets);

signals:
    void changed();

private:
    UserDatabase& m_database;
    QDate m_today;
    DailyTargets m_targets;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class DiaryDay;
class LookupHandlers;
class MainWindow;
class UserTargets;

/// The details panel's values as shares of the daily reference the user chose for the plate, in each
/// value's tooltip: per 100 g, and per the food's amount on the plate when it is there
/// ("蛋白质 12.7 g = 21% NRV"). Only tooltips change: no control moves, no caption changes.
class NutrientTips : public QObject
{
    Q_OBJECT

public:
    NutrientTips(MainWindow& window, LookupHandlers& handlers, const DiaryDay& plate,
                 const UserTargets& targets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QString& category, const QString& food);
    void update();

    MainWindow& m_window;
    const DiaryDay& m_plate;
    const UserTargets& m_targets;
    QString m_category;
    QString m_food;
};

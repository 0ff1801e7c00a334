// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Meals.h"
#include "plate/Pagoda.h"
#include "plate/PeriodMath.h"

#include <QDate>
#include <QWidget>

class Diary;
class PagodaModel;
class PeriodChart;
class PlateTotalsModel;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;
class UserPagoda;
class UserTargets;
struct PeriodReport;

/// 一段时间的饮食: the days of a period (the last 7 or 30, or a range picked), each nutrient's average per
/// recorded day against the daily reference, the pagoda's groups and a chart of a nutrient per day. Days
/// without a record are left out of the averages and shown as gaps.
class PeriodWindow : public QWidget
{
    Q_OBJECT

public:
    PeriodWindow(Diary& diary, UserTargets& targets, const UserPagoda& pagoda, QWidget* parent);
    ~PeriodWindow() override;

    /// Shows the days days up to and including last.
    void showDaysUpTo(const QDate& last, int days = 7);
    QDate first() const;
    QDate last() const;
    const PeriodSummary& summary() const { return m_summary; }
    /// The period as exported and printed.
    PeriodReport report() const;
    /// Where the food table's data come from, as printed pages say it.
    void setDataSource(const QString& text);

private:
    void build();
    void chooseRange(int index);
    void refresh();
    void showChart();
    void exportCsv();
    void exportPdf();
    void printPeriod();

    Diary& m_diary;
    UserTargets& m_targets;
    const UserPagoda& m_pagoda;
    PeriodSummary m_summary;
    QList<DayRecord> m_days;
    PlateTotalsModel* m_averagesModel = nullptr;
    PagodaModel* m_pagodaModel = nullptr;
    QComboBox* m_range = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLabel* m_periodText = nullptr;
    QLabel* m_referenceLabel = nullptr;
    QLabel* m_energyShares = nullptr;
    QTableView* m_averages = nullptr;
    QTableView* m_pagodaTable = nullptr;
    QComboBox* m_chartNutrient = nullptr;
    PeriodChart* m_chart = nullptr;
    QLabel* m_status = nullptr;
    QString m_dataSource;
};

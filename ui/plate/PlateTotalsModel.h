// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/PlateTotals.h"

#include <QAbstractTableModel>

class QTableView;
class UserTargets;
struct Nutrient;

/// Totals (a meal's, a day's, a period's average) against the daily reference the user chose: one row
/// per nutrient the foods' tables hold, the label's seven first (energy in kJ, then in kcal), the total, the
/// unit, the daily amount, the share and its bar. Under the user's own targets the daily amounts are
/// editable; they go to the targets.
class PlateTotalsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NutrientColumn,
        TotalValueColumn,
        TotalUnitColumn,
        ReferenceColumn,
        ShareColumn,
        BarColumn,
        ColumnCount,
    };
    /// The daily amount as a number in the unit shown; setData with this role sets an own target.
    static constexpr int DailyRole = Qt::UserRole;
    /// The cell's number alone, as a spreadsheet takes it ("52.13", "87"); empty where there is none.
    static constexpr int NumberRole = Qt::UserRole + 10;
    /// The mark that goes with the number ("≥", "≤"); empty for none.
    static constexpr int MarkRole = Qt::UserRole + 11;

    PlateTotalsModel(UserTargets& targets, QObject* parent);

    /// Shows these totals, listing the nutrients the foods' tables hold; with no food, nothing is recorded
    /// and no total is shown (—), rather than totals of 0.
    void show(const PlateTotals& totals, const QList<std::optional<FoodValues>>& foods);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    /// The totals shown.
    const PlateTotals& totals() const { return m_totals; }
    /// What the totals are, as the column says: 合计, or 每日平均 for a period.
    void setValueHeader(const QString& header) { m_valueHeader = header; }
    /// The column's width in the window.
    static int columnWidth(int column);

    /// A table showing model: right-aligned numbers, bars, own targets typed in the reference column.
    static QTableView* createView(PlateTotalsModel* model, QWidget* parent);

signals:
    /// A change was not stored: the message says why.
    void changeFailed(const QString& message);

private:
    /// What one row shows: a nutrient, in its stored unit or (energy) in kcal.
    struct Row
    {
        const Nutrient* nutrient;
        int index;
        bool kilocalories;
        bool operator==(const Row&) const = default;
    };
    Row rowAt(int row) const;
    /// The row's nutrient and unit in words: "热能（千焦）".
    static QString rowName(const Row& row);
    /// The daily amount in the row's unit; empty when the reference sets none.
    std::optional<double> daily(const Row& row) const;
    void refresh();

    UserTargets& m_targets;
    PlateTotals m_totals;
    bool m_unrecorded = true;
    QString m_valueHeader;
    /// The nutrients listed: every one a food's table has, the label's first.
    QList<Row> m_rows;
    QList<Row> listedRows(const QList<std::optional<FoodValues>>& foods) const;
};

// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Pagoda.h"

#include <QAbstractTableModel>

class QTableView;

/// A day's or a period's edible grams per group of the food pagoda, against the pagoda's daily range:
/// one row per group, then the foods in no group when there are any.
class PagodaModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        GroupColumn,
        AmountColumn,
        RangeColumn,
        StatusColumn,
        ColumnCount,
    };

    explicit PagodaModel(QObject* parent = nullptr);

    /// Shows these totals; why the food table's foods are not grouped, when that is so, goes with the
    /// foods in no group.
    void show(const PagodaTotals& totals, const QString& notGroupedReason = {});
    const PagodaTotals& totals() const { return m_totals; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// A table showing model, read only, its columns sized for the groups' names and ranges.
    static QTableView* createView(PagodaModel* model, QWidget* parent);

    /// The table's texts, a header row first: what the window shows, for reports.
    QList<QStringList> rows() const;

private:
    QString text(int row, int column) const;
    QString toolTip(int row) const;

    PagodaTotals m_totals;
    QString m_notGroupedReason;
};

// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodCatalogue.h"

#include <QAbstractListModel>

/// The hits of a search box as a list: each food's name with its category, how it was found as its
/// tooltip. A search can find tens of thousands of foods; they are listed without an item each.
class FoodHitsModel : public QAbstractListModel
{
public:
    explicit FoodHitsModel(QObject* parent = nullptr);

    /// The hits to list; with none, the one row whenNone when it is given (a row of no food).
    void setHits(QList<FoodSearchHit> hits, const QString& whenNone = {});
    const QList<FoodSearchHit>& hits() const { return m_hits; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<FoodSearchHit> m_hits;
    QString m_whenNone;
};

// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/FoodHitsModel.h"

FoodHitsModel::FoodHitsModel(QObject* parent) : QAbstractListModel(parent) {}

void FoodHitsModel::setHits(QList<FoodSearchHit> hits)
{
    beginResetModel();
    m_hits = std::move(hits);
    endResetModel();
}

int FoodHitsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

QVariant FoodHitsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_hits.size())
        return {};
    const FoodSearchHit& hit = m_hits[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return foodLabel(hit.category, hit.name, hit.source);
    case Qt::ToolTipRole: {
        const QString note = hit.note();
        return note.isEmpty() ? QVariant() : QVariant(note);
    }
    default:
        return {};
    }
}

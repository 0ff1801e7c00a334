// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/FoodHitsModel.h"

FoodHitsModel::FoodHitsModel(QObject* parent) : QAbstractListModel(parent) {}

void FoodHitsModel::setHits(QList<FoodSearchHit> hits, const QString& whenNone)
{
    beginResetModel();
    m_hits = std::move(hits);
    m_whenNone = whenNone;
    endResetModel();
}

int FoodHitsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_hits.isEmpty() && !m_whenNone.isEmpty() ? 1 : int(m_hits.size());
}

QVariant FoodHitsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.row() >= m_hits.size())
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(m_whenNone) : QVariant();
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

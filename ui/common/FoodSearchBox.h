// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "food/FoodKey.h"

#include <QWidget>

class FoodCatalogue;
class FoodHitsModel;
class QLabel;
class QLineEdit;
class QListView;

/// A search box over a food catalogue and its hits: Enter searches, Enter on a hit chooses it. The
/// texts say what choosing does ("加入早餐").
class FoodSearchBox : public QWidget
{
    Q_OBJECT

public:
    FoodSearchBox(const FoodCatalogue& catalogue, QWidget* parent);

    /// What Enter on a hit does, as the hints and status say it: "加入早餐".
    void setAction(const QString& action);
    QLineEdit* textEdit() const { return m_text; }
    QListView* hitsView() const { return m_hits; }
    /// The last search's outcome: how many foods were found, or why none.
    QString status() const;

signals:
    void foodChosen(const FoodKey& food);
    void statusChanged(const QString& status);

private:
    void search();
    void setStatus(const QString& status);

    const FoodCatalogue& m_catalogue;
    FoodHitsModel* m_hitsModel;
    QLineEdit* m_text;
    QListView* m_hits;
    QString m_action;
    QString m_status;
};

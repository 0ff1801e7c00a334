// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/Plate.h"

#include <QAbstractTableModel>
#include <QStringList>

class MealPlate;
class UserUnits;
struct UserDataError;

/// The plate's foods as the window lists them: one row per food, its amount, unit and 毛重/净重 editable.
/// Edits go to the current plate and the units; what is shown is always what they hold.
class PlateRowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        CategoryColumn,
        NameColumn,
        AmountColumn,
        UnitColumn,
        BasisColumn,
        EdibleColumn,
        ColumnCount,
    };
    /// The unit column's unit as the chooser offers it ("g", "个=50"); setData with this role picks one.
    static constexpr int UnitChoiceRole = Qt::UserRole;
    /// The cell as a spreadsheet takes it: the name without its mark, the edible grams a number, empty
    /// when they are not known.
    static constexpr int SheetRole = Qt::UserRole + 10;

    PlateRowsModel(MealPlate& plate, UserUnits& units, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    /// The units offered for a row's food: "g" first, then the food's remembered units as "个=50".
    QStringList unitChoices(int row) const;
    /// The column's width in the window.
    static int columnWidth(int column);

signals:
    /// A change was not stored: the message says why.
    void changeFailed(const QString& message);

private:
    void plateChanged();
    bool stored(const QString& what, const UserDataError& error);
    bool changeUnit(int row, const QString& text);

    MealPlate& m_plate;
    UserUnits& m_units;
    int m_rows = 0;
    /// The rows as last shown, to tell which rows a change changed.
    Plate m_shown;
};

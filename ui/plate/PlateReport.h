// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/TextTable.h"

#include <QString>

#include <optional>

class QPagedPaintDevice;

/// The plate as it is printed and exported: the window's texts, cell for cell.
struct PlateReport
{
    /// One nutrient's share of the daily reference, drawn as a bar on paper.
    struct Share
    {
        double percent = 0;
        bool limit = false;
    };

    QString title;
    /// The reference the shares are of, as the window names it.
    QString reference;
    /// The number of foods and their edible weight.
    QString summary;
    /// The foods, a header row first.
    TextTable::Rows foods;
    /// The totals, a header row first.
    TextTable::Rows totals;
    /// For each totals row after the header, its share; empty where the reference sets no value.
    QList<std::optional<Share>> shares;

    /// The report as a CSV file: the title lines, the foods, a blank line, the totals.
    QByteArray toCsv() const;
    /// Draws the report on pages of device (a printer or a PDF), in Chinese fonts; false when the device
    /// cannot be painted on.
    bool print(QPagedPaintDevice* device) const;
};

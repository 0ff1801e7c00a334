// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store/TextTable.h"
#include "ui/common/ReportPages.h"

#include <QString>

#include <optional>

class QPagedPaintDevice;

/// The plate as it is printed and exported: the window's texts, cell for cell.
struct PlateReport
{
    /// One nutrient's share of the daily reference, drawn as a bar on paper.
    using Share = ReportShare;

    QString title;
    /// The reference the shares are of, as the window names it.
    QString reference;
    /// The number of foods and their edible weight.
    QString summary;
    /// The foods, a header row first.
    TextTable::Rows foods;
    /// The foods for a spreadsheet: the names without marks, the edible grams numbers (empty when not
    /// known), and a last column saying why (数据库中没有, 可食部分无法得知).
    TextTable::Rows foodsCsv;
    /// The totals, a header row first.
    TextTable::Rows totals;
    /// The totals for a spreadsheet, a header row first: numbers alone in their cells, the marks (≥, ≤)
    /// and the notes (无数值, 超出上限) in columns of their own.
    TextTable::Rows totalsCsv;
    /// The columns of foods and totals whose cells are numbers, drawn right-aligned on paper.
    QList<int> foodNumberColumns;
    QList<int> totalNumberColumns;
    /// What the foods without a value make of the totals: one line per nutrient.
    QStringList notes;
    /// On every page beside its number: the date, the reference and where the data come from.
    QString date;
    QString referenceShort;
    QString dataSource;
    /// For each totals row after the header, its share; empty where the reference sets no value.
    QList<std::optional<Share>> shares;

    /// The report as a CSV file: the title lines, the foods, a blank line, the totals, the notes.
    QByteArray toCsv() const;
    /// Sets up a printer or a PDF as the report is laid out on it: A4 with margins of 15 mm, so that the
    /// print preview shows the pages the PDF holds.
    static void setUpPage(QPagedPaintDevice& device);
    /// Draws the report on pages of device (a printer or a PDF), in Chinese fonts; false when the device
    /// cannot be painted on.
    bool print(QPagedPaintDevice* device) const;
};

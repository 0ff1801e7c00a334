// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPainter;

/// A share of a daily reference, drawn as a bar in a report's table.
struct ReportShare
{
    double percent = 0;
    bool limit = false;
};

/// Lays out a printed report's lines, tables and pictures down the pages of a device, starting a page when
/// one is full: a table's header row again at the top of each page it goes on to, the running head (when
/// there is one) at the top of every page, and at the foot of every page its number and the footer.
class ReportPages
{
public:
    /// Sets up a printer or a PDF as the reports are laid out on it: A4 with margins of 15 mm, so that the
    /// print preview shows the pages the PDF holds.
    static void setUpPage(QPagedPaintDevice& device);
    /// The reports' Chinese font at this size.
    static QFont font(double points, bool bold = false);

    ReportPages(QPagedPaintDevice& device, QPainter& painter, QString footer, QString head = {});

    /// The width lines and pictures are laid out in, in the device's pixels.
    int width() const { return m_page.width(); }

    void text(const QString& line, const QFont& font);
    void space(double lines);
    /// Starts a new page unless this many lines of the font still fit: a heading stays with what follows it.
    void keepTogether(double lines, const QFont& font);

    /// Starts a table: its columns as fractions of the width, those drawn right-aligned, its header row.
    void startTable(const QList<double>& fractions, const QList<int>& numberColumns,
                    const QStringList& header);
    void endTable() { m_header.clear(); }
    /// One row of the table; the bar, when given, is drawn in the last column.
    void row(const QStringList& cells, const std::optional<ReportShare>& bar = std::nullopt);

    /// A picture height pixels tall across the width, on a new page when it does not fit this one; draw
    /// paints it in the rectangle given.
    void picture(int height, const std::function<void(QPainter& painter, const QRect& area)>& draw);

    /// Ends the last page; false when a page could not be added.
    bool finish();

private:
    QString footerText() const;
    void drawRow(const QStringList& cells, bool header, const std::optional<ReportShare>& bar);
    void drawHead();
    void drawFooter();
    /// Starts a new page when the height does not fit; true when it did.
    bool makeRoom(int height);

    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    QRect m_page;
    QString m_footer;
    QString m_head;
    int m_footerHeight = 0;
    int m_top = 0;
    int m_bottom = 0;
    int m_y = 0;
    int m_pageNumber = 1;
    bool m_failed = false;
    QList<double> m_fractions;
    QList<int> m_numberColumns;
    QStringList m_header;
};

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/plate/PlateReport.h"

#include "ui/common/ReportPages.h"

#include <QPagedPaintDevice>
#include <QPainter>

QByteArray PlateReport::toCsv() const
{
    TextTable::Rows rows{{title}, {reference}, {summary}, {}};
    rows += foodsCsv;
    rows.append(QStringList());
    rows += totalsCsv;
    if (!notes.isEmpty()) {
        rows.append(QStringList());
        for (const QString& note : notes)
            rows.append({note});
    }
    return TextTable::toCsv(rows);
}

void PlateReport::setUpPage(QPagedPaintDevice& device)
{
    ReportPages::setUpPage(device);
}

bool PlateReport::print(QPagedPaintDevice* device) const
{
    QPainter painter;
    if (!device || !painter.begin(device))
        return false;
    QStringList footer;
    for (const QString& part : {date, referenceShort, dataSource}) {
        if (!part.isEmpty())
            footer << part;
    }
    ReportPages page(*device, painter, footer.join(QStringLiteral("　")));
    page.text(title, ReportPages::font(16, true));
    page.text(summary, ReportPages::font(10));
    page.space(0.5);
    // 食品种类 食品名称 数量 单位 毛重/净重 可食部分(g)
    if (!foods.isEmpty()) {
        // With the meal first when the foods are a day's.
        const QList<double> fractions = foods.first().size() > 6
                                            ? QList<double>{0.08, 0.14, 0.30, 0.09, 0.15, 0.11, 0.13}
                                            : QList<double>{0.15, 0.33, 0.10, 0.16, 0.12, 0.14};
        page.startTable(fractions, foodNumberColumns, foods.first());
        for (qsizetype i = 1; i < foods.size(); ++i)
            page.row(foods[i]);
        page.endTable();
    }
    page.space(1);
    page.text(reference, ReportPages::font(10));
    page.space(0.5);
    // 营养素 合计 单位 每日参考 占参考, then the bar.
    if (!totals.isEmpty()) {
        page.startTable({0.16, 0.15, 0.09, 0.14, 0.18, 0.28}, totalNumberColumns, totals.first());
        for (qsizetype i = 1; i < totals.size(); ++i)
            page.row(totals[i], shares.value(i - 1));
        page.endTable();
    }
    if (!notes.isEmpty()) {
        page.space(1);
        for (const QString& note : notes)
            page.text(note, ReportPages::font(9));
    }
    const bool finished = page.finish();
    return painter.end() && finished;
}

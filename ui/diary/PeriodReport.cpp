// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/diary/PeriodReport.h"

#include "plate/PlateTotals.h"
#include "plate/UserFile.h"
#include "store/TextTable.h"
#include "ui/common/ReportPages.h"

#include <QBuffer>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <map>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");

/// A shown text taken apart for a spreadsheet: the mark before the number (≥, ≤, <), the number without
/// its per cent sign, and the words after it (超出上限) or 无数值 for "—".
struct SheetCell
{
    QString mark;
    QString number;
    QString note;
};

SheetCell sheetCell(const QString& shown)
{
    SheetCell cell;
    QString text = shown.trimmed();
    for (const QString& mark : {QStringLiteral("≥"), QStringLiteral("≤"), QStringLiteral("<")}) {
        if (text.startsWith(mark)) {
            cell.mark = mark;
            text = text.mid(mark.size()).trimmed();
            break;
        }
    }
    if (text == QStringLiteral("—")) {
        cell.note = QStringLiteral("无数值");
        return cell;
    }
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    cell.number = blank < 0 ? text : text.left(blank);
    if (blank >= 0)
        cell.note = text.mid(blank + 1).trimmed();
    if (cell.number.endsWith(QLatin1Char('%')))
        cell.number.chop(1);
    return cell;
}

QString unitText(const PlateItem& item)
{
    if (item.unit.isEmpty())
        return QStringLiteral("g");
    return QStringLiteral("%1（%2 g）").arg(item.unit, PlateMath::formatNumber(item.unitGrams, 2));
}

/// One food eaten as the report lists it.
struct FoodLine
{
    Meal meal;
    QString food;
    QString amount;
    QString unit;
    QString basis;
    QString edible;
    QString note;
};

QList<FoodLine> foodLines(const DayRecord& day)
{
    QList<FoodLine> lines;
    for (const Meal meal : Meals::all) {
        const Plate& plate = day.meal(meal);
        const QList<std::optional<FoodValues>>& values = day.values[size_t(meal)];
        for (qsizetype row = 0; row < plate.size(); ++row) {
            const PlateItem& item = plate[row];
            const std::optional<FoodValues> food = values.value(row);
            const std::optional<double> edible = PlateMath::edibleGrams(item, food);
            lines.append(
                {meal, PlateMath::foodLabel(item), PlateMath::formatNumber(item.amount, 2), unitText(item),
                 item.basis == AmountBasis::AsBought ? QStringLiteral("毛重") : QStringLiteral("净重"),
                 edible ? PlateMath::formatNumber(*edible, 1) : QString(),
                 !food     ? QStringLiteral("数据库中没有")
                 : !edible ? QStringLiteral("可食部分无法得知")
                           : QString()});
        }
    }
    return lines;
}

/// The recorded days of the period, first to last.
std::map<QDate, const DayRecord*> recordedDays(const PeriodReport& report)
{
    std::map<QDate, const DayRecord*> days;
    for (const DayRecord& day : report.days) {
        if (day.isRecorded() && day.day >= report.first && day.day <= report.last)
            days[day.day] = &day;
    }
    return days;
}

} // namespace

int PeriodReport::dayCount() const
{
    return first.isValid() && last.isValid() && last >= first ? int(first.daysTo(last)) + 1 : 0;
}

int PeriodReport::recordedDays() const
{
    return int(::recordedDays(*this).size());
}

QString PeriodReport::period() const
{
    if (dayCount() == 0)
        return {};
    return QStringLiteral("%1 至 %2（%3 天，有记录 %4 天）")
        .arg(first.toString(dateFormat), last.toString(dateFormat))
        .arg(dayCount())
        .arg(recordedDays());
}

QString PeriodReport::heading() const
{
    const QString shown = period();
    return shown.isEmpty() ? QStringLiteral("膳食记录") : QStringLiteral("膳食记录 ") + shown;
}

QByteArray PeriodReport::toCsv() const
{
    TextTable::Rows rows{{heading()}};
    if (!reference.isEmpty())
        rows.append({reference});
    if (!averagesNote.isEmpty())
        rows.append({averagesNote});
    rows.append(QStringList());
    rows.append({QStringLiteral("日期"), QStringLiteral("餐次"), QStringLiteral("食物"),
                 QStringLiteral("数量"), QStringLiteral("单位"), QStringLiteral("毛重/净重"),
                 QStringLiteral("可食部（克）"), QStringLiteral("说明")});
    for (const auto& [when, day] : ::recordedDays(*this)) {
        for (const FoodLine& line : foodLines(*day))
            rows.append({when.toString(dateFormat), Meals::name(line.meal), line.food, line.amount, line.unit,
                         line.basis, line.edible, line.note});
    }
    rows.append(QStringList());
    rows.append({QStringLiteral("营养素"), QStringLiteral("平均标记"), QStringLiteral("平均"),
                 QStringLiteral("单位"), QStringLiteral("每日参考标记"), QStringLiteral("每日参考"),
                 QStringLiteral("占参考标记"), QStringLiteral("占参考(%)"), QStringLiteral("说明")});
    for (const Average& average : averages) {
        const SheetCell value = sheetCell(average.average);
        const SheetCell daily = sheetCell(average.reference);
        const SheetCell share = sheetCell(average.share);
        QStringList notes;
        for (const QString& note : {value.note, daily.note, share.note}) {
            if (!note.isEmpty() && !notes.contains(note))
                notes << note;
        }
        rows.append({average.caption, value.mark, value.number, average.unit, daily.mark, daily.number,
                     share.mark, share.number, notes.join(QStringLiteral("；"))});
    }
    return TextTable::toCsv(rows);
}

bool PeriodReport::print(QPagedPaintDevice* device) const
{
    QPainter painter;
    if (!device || !painter.begin(device))
        return false;
    QStringList footer;
    for (const QString& part : {date, referenceShort, dataSource}) {
        if (!part.isEmpty())
            footer << part;
    }
    ReportPages page(*device, painter, footer.join(QStringLiteral("　")), heading());
    page.text(QStringLiteral("膳食记录"), ReportPages::font(16, true));
    if (!period().isEmpty())
        page.text(period(), ReportPages::font(10));
    page.space(0.5);

    page.text(QStringLiteral("每日饮食"), ReportPages::font(12, true));
    const std::map<QDate, const DayRecord*> recorded = ::recordedDays(*this);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    if (recorded.empty())
        page.text(QStringLiteral("这段时间没有记录。"), ReportPages::font(10));
    for (int offset = 0; offset < dayCount(); ++offset) {
        const QDate when = first.addDays(offset);
        const QString name = chinese.toString(when, QStringLiteral("yyyy-MM-dd dddd"));
        const auto day = recorded.find(when);
        page.space(0.3);
        if (day == recorded.end()) {
            page.text(name + QStringLiteral("　未记录"), ReportPages::font(10));
            continue;
        }
        page.text(name, ReportPages::font(10, true));
        page.startTable({0.10, 0.36, 0.10, 0.16, 0.10, 0.18}, {2, 5},
                        {QStringLiteral("餐次"), QStringLiteral("食物"), QStringLiteral("数量"),
                         QStringLiteral("单位"), QStringLiteral("毛重/净重"),
                         QStringLiteral("可食部（克）")});
        std::optional<Meal> shownMeal;
        for (const FoodLine& line : foodLines(*day->second)) {
            page.row({line.meal == shownMeal ? QString() : Meals::name(line.meal),
                      line.note.isEmpty() ? line.food : line.food + QStringLiteral("（%1）").arg(line.note),
                      line.amount, line.unit, line.basis,
                      line.edible.isEmpty() ? QStringLiteral("?") : line.edible});
            shownMeal = line.meal;
        }
        page.endTable();
    }

    page.space(1);
    // The heading, its two notes, the table's header and a few of its rows on one page.
    page.keepTogether(10, ReportPages::font(10));
    page.text(QStringLiteral("平均每日摄入"), ReportPages::font(12, true));
    for (const QString& line : {reference, averagesNote}) {
        if (!line.isEmpty())
            page.text(line, ReportPages::font(9));
    }
    page.space(0.3);
    // 营养素 平均 单位 每日参考 占参考, then the share as the plate's bar.
    page.startTable({0.18, 0.15, 0.09, 0.15, 0.18, 0.25}, {1, 3, 4},
                    {QStringLiteral("营养素"), QStringLiteral("平均"), QStringLiteral("单位"),
                     QStringLiteral("每日参考"), QStringLiteral("占参考")});
    for (const Average& average : averages) {
        bool isNumber = false;
        const double percent = sheetCell(average.share).number.toDouble(&isNumber);
        page.row({average.caption, average.average, average.unit, average.reference, average.share},
                 isNumber ? std::optional<ReportShare>(ReportShare{
                                percent, sheetCell(average.reference).mark == QStringLiteral("≤")})
                          : std::nullopt);
    }
    page.endTable();

    if (!pagoda.isEmpty()) {
        page.space(1);
        page.keepTogether(8, ReportPages::font(10));
        page.text(QStringLiteral("平衡膳食宝塔"), ReportPages::font(12, true));
        page.space(0.3);
        // The grams right-aligned, a gap, then the range: they do not read as one number.
        page.startTable({0.28, 0.20, 0.06, 0.22, 0.24}, {1},
                        {QStringLiteral("食物类别"), QStringLiteral("平均每日（克）"), QString(),
                         QStringLiteral("宝塔建议（克）"), QStringLiteral("评价")});
        for (const PagodaRow& row : pagoda)
            page.row({row.group, row.grams, QString(), row.range, row.status});
        page.endTable();
        if (!pagodaNote.isEmpty())
            page.text(pagodaNote, ReportPages::font(9));
    }

    for (const PeriodChartData& chart : charts) {
        page.space(1);
        const double zoom = double(page.width()) / PeriodChart::chartSize.width();
        page.picture(int(PeriodChart::chartSize.height() * zoom), [&](QPainter& on, const QRect& area) {
            on.translate(area.topLeft());
            on.scale(zoom, zoom);
            PeriodChart::render(on, chart);
        });
    }

    const bool finished = page.finish();
    return painter.end() && finished;
}

QByteArray PeriodReport::toPdf(const QString& title) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        ReportPages::setUpPage(pdf);
        pdf.setResolution(300);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Platewise"));
        if (!print(&pdf))
            return {};
    }
    return buffer.data();
}

bool PeriodReport::writeCsv(const QString& path, PlateFileError* error) const
{
    return UserFile::replace(path, toCsv(), error);
}

bool PeriodReport::writePdf(const QString& path, const QString& title, PlateFileError* error) const
{
    const QByteArray pdf = toPdf(title);
    if (pdf.isEmpty()) {
        if (error)
            *error = {PlateFileError::Kind::CannotWrite, 0, 0, {}, QStringLiteral("无法生成 PDF")};
        return false;
    }
    return UserFile::replace(path, pdf, error);
}

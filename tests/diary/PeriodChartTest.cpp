// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/diary/PeriodChart.h"

#include "ui/common/Toolkit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QXmlStreamReader>

/// The period's chart drawn into images and SVG, read back pixel by pixel and text by text, and used by
/// keyboard as the period window's user does.
class PeriodChartTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void unrecordedDaysAreGapsNotZeros();
    void theReferenceLineIsAtItsAmount_data();
    void theReferenceLineIsAtItsAmount();
    void theScaleEndsAtARoundNumber_data();
    void theScaleEndsAtARoundNumber();
    void theDescriptionStatesTheFigures_data();
    void theDescriptionStatesTheFigures();
    void dateLabelsAreThinnedOut_data();
    void dateLabelsAreThinnedOut();
    void anEmptyPeriodSaysSo();
    void aDaysTooltipStatesItsAmount();
    void copiedAndExportedByKeyboard();
    void aFailedExportNamesTheFile();
};

namespace {

/// 2027-01-04 (a Monday) to 01-10: energy in kcal, 01-06 and 01-09 not recorded.
PeriodChartData week()
{
    PeriodChartData data;
    data.first = QDate(2027, 1, 4);
    data.values = {1850, 2100, std::nullopt, 1900, 2400, std::nullopt, 2000};
    data.caption = QStringLiteral("热能");
    data.unit = QStringLiteral("kcal");
    data.reference = 2000;
    data.referenceName = QStringLiteral("NRV 2011");
    return data;
}

PeriodChartData days(QDate first, int count)
{
    PeriodChartData data = week();
    data.first = first;
    data.values.clear();
    for (int day = 0; day < count; ++day)
        data.values << 1800.0 + day % 5 * 100;
    return data;
}

QImage draw(const PeriodChartData& data)
{
    PeriodChart chart(nullptr);
    chart.setData(data);
    return chart.toImage();
}

bool dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 100;
}

int darkIn(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += dark(image, x, y);
    }
    return count;
}

QStringList svgTexts(const QByteArray& svg, QString* error)
{
    QXmlStreamReader reader(svg);
    QStringList texts;
    QString text;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters && !reader.isWhitespace())
            text += reader.text();
        else if (token == QXmlStreamReader::EndElement && !text.isEmpty())
            texts << std::exchange(text, QString());
    }
    *error = reader.hasError() ? reader.errorString() : QString();
    return texts;
}

} // namespace

void PeriodChartTest::cleanup()
{
    Toolkit::setSaveFileHandler({});
    Toolkit::setMessageBoxHandler({});
}

void PeriodChartTest::unrecordedDaysAreGapsNotZeros()
{
    // Columns 80 px wide from x = 64: day centres at 104, 184, 264, 344, 424, 504, 584. The scale ends at
    // 2500 kcal over 200 px above y = 240: 1850 at y 92, 2100 at 72, 1900 at 88, 2400 at 48, 2000 at 80.
    const QImage image = draw(week());
    QCOMPARE(image.size(), QSize(640, 300));
    for (const QPoint mark :
         {QPoint(104, 92), QPoint(184, 72), QPoint(344, 88), QPoint(424, 48), QPoint(584, 80)}) {
        QVERIFY2(dark(image, mark.x(), mark.y()),
                 qPrintable(QStringLiteral("%1,%2").arg(mark.x()).arg(mark.y())));
        // A round mark, wider than the line.
        QVERIFY(dark(image, mark.x() - 3, mark.y()) && dark(image, mark.x() + 3, mark.y()));
    }
    // The line joins neighbouring days: half way from 01-04 to 01-05, and from 01-07 to 01-08.
    QVERIFY(darkIn(image, QRect(144, 80, 1, 5)) > 0);
    QVERIFY(darkIn(image, QRect(384, 66, 1, 5)) > 0);
    // 01-06 (x 224 to 303) and 01-09 (464 to 543) hold no mark, no line and nothing at zero: below the
    // word 未记录 at their top, only the reference's dashes on row 80 (and on 01-09 the reference's label
    // above them).
    QCOMPARE(darkIn(image, QRect(226, 60, 76, 20)), 0);
    QCOMPARE(darkIn(image, QRect(226, 81, 76, 158)), 0);
    QCOMPARE(darkIn(image, QRect(466, 81, 76, 158)), 0);
    // They are hatched grey across the plot and marked at the top.
    const auto greyIn = [&image](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(image.pixel(x, y)) > 140 && qGray(image.pixel(x, y)) < 200;
        }
        return count;
    };
    QVERIFY2(greyIn(QRect(226, 100, 76, 138)) > 500,
             qPrintable(QString::number(greyIn(QRect(226, 100, 76, 138)))));
    QVERIFY(greyIn(QRect(466, 100, 76, 138)) > 500);
    QVERIFY(darkIn(image, QRect(226, 41, 76, 17)) > 20);
    // A recorded day's column is white where the line is not.
    QCOMPARE(greyIn(QRect(66, 150, 30, 88)), 0);
}

void PeriodChartTest::theReferenceLineIsAtItsAmount_data()
{
    QTest::addColumn<PeriodChartData>("data");
    QTest::addColumn<int>("row");

    // Up to 2400 kcal: the scale ends at 2500; 2000 is 160 px above y = 240.
    QTest::newRow("a target under the highest day") << week() << 80;
    // Sodium up to 500 mg under a limit of 700: the scale ends at 800; 700 is 175 px up.
    PeriodChartData sodium = week();
    sodium.caption = QStringLiteral("钠");
    sodium.unit = QStringLiteral("mg");
    sodium.values = {300, 450, std::nullopt, 500, 420, std::nullopt, 380};
    sodium.reference = 700;
    sodium.limit = true;
    QTest::newRow("a limit above every day") << sodium << 65;
}

void PeriodChartTest::theReferenceLineIsAtItsAmount()
{
    QFETCH(PeriodChartData, data);
    QFETCH(int, row);
    const QImage image = draw(data);
    // Across the unrecorded 01-06 (x 224 to 303) nothing else is drawn: dashes of 6 px every 10 px.
    const int dashes = darkIn(image, QRect(224, row, 80, 1));
    QVERIFY2(dashes >= 40 && dashes <= 56, qPrintable(QString::number(dashes)));
    QCOMPARE(darkIn(image, QRect(224, row - 3, 80, 2)), 0);
    QCOMPARE(darkIn(image, QRect(224, row + 2, 80, 2)), 0);
}

void PeriodChartTest::theScaleEndsAtARoundNumber_data()
{
    QTest::addColumn<QList<std::optional<double>>>("values");
    QTest::addColumn<std::optional<double>>("reference");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("step");

    QTest::newRow("the highest day") << QList<std::optional<double>>{1850, 2400}
                                     << std::optional<double>(2000) << 2500.0 << 500.0;
    QTest::newRow("the reference") << QList<std::optional<double>>{300, 500} << std::optional<double>(700)
                                   << 800.0 << 200.0;
    QTest::newRow("kilojoules") << QList<std::optional<double>>{9100, std::nullopt}
                                << std::optional<double>(8400) << 10000.0 << 2000.0;
    QTest::newRow("room above a day just under a tick")
        << QList<std::optional<double>>{99, 40} << std::optional<double>() << 120.0 << 20.0;
    QTest::newRow("small amounts") << QList<std::optional<double>>{0.3, 0.12} << std::optional<double>()
                                   << 0.4 << 0.1;
    // A reference that is no number is none.
    QTest::newRow("a reference of no number")
        << QList<std::optional<double>>{1850, 2400} << std::optional<double>(qQNaN()) << 2500.0 << 500.0;
    QTest::newRow("nothing recorded")
        << QList<std::optional<double>>{std::nullopt, std::nullopt} << std::optional<double>() << 1.0 << 0.2;
}

void PeriodChartTest::theScaleEndsAtARoundNumber()
{
    QFETCH(QList<std::optional<double>>, values);
    QFETCH(std::optional<double>, reference);
    QFETCH(double, top);
    QFETCH(double, step);
    PeriodChartData data = week();
    data.values = values;
    data.reference = reference;
    const auto [shownTop, shownStep] = PeriodChart::scale(data);
    QCOMPARE(shownTop, top);
    QCOMPARE(shownStep, step);
}

void PeriodChartTest::theDescriptionStatesTheFigures_data()
{
    QTest::addColumn<PeriodChartData>("data");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("a week with two gaps")
        << week() << QStringLiteral("每日热能图表")
        << QStringLiteral(
               "热能（kcal）每日摄入，2027-01-04 至 2027-01-10，共 7 天，有记录 5 天，未记录 2 天："
               "1月6日、1月9日。每日参考 2000 kcal（NRV 2011）。1月4日 1850；1月5日 2100；1月6日 未记录；"
               "1月7日 1900；1月8日 2400；1月9日 未记录；1月10日 2000。");
    PeriodChartData sodium;
    sodium.first = QDate(2027, 1, 30);
    sodium.values = {1500.5, std::nullopt, 2600};
    sodium.caption = QStringLiteral("钠");
    sodium.unit = QStringLiteral("mg");
    sodium.decimals = 1;
    sodium.reference = 2000;
    sodium.limit = true;
    QTest::newRow("a limit over a month's end")
        << sodium << QStringLiteral("每日钠图表")
        << QStringLiteral(
               "钠（mg）每日摄入，2027-01-30 至 2027-02-01，共 3 天，有记录 2 天，未记录 1 天：1月31日。"
               "上限 2000 mg，超过上限 1 天。1月30日 1500.5；1月31日 未记录；2月1日 2600。");
    PeriodChartData newYear = sodium;
    newYear.first = QDate(2026, 12, 31);
    newYear.values = {1200, std::nullopt};
    QTest::newRow("over a year's end: the years named")
        << newYear << QStringLiteral("每日钠图表")
        << QStringLiteral(
               "钠（mg）每日摄入，2026-12-31 至 2027-01-01，共 2 天，有记录 1 天，未记录 1 天："
               "2027年1月1日。上限 2000 mg，超过上限 0 天。2026年12月31日 1200；2027年1月1日 未记录。");
    PeriodChartData full = week();
    full.values = {1850, 2100};
    full.reference.reset();
    QTest::newRow("every day recorded, no reference")
        << full << QStringLiteral("每日热能图表")
        << QStringLiteral(
               "热能（kcal）每日摄入，2027-01-04 至 2027-01-05，共 2 天，有记录 2 天。1月4日 1850；"
               "1月5日 2100。");
    PeriodChartData none = week();
    none.values = {std::nullopt, std::nullopt, std::nullopt};
    QTest::newRow("nothing recorded")
        << none << QStringLiteral("每日热能图表")
        << QStringLiteral("热能（kcal）每日摄入，2027-01-04 至 2027-01-06，共 3 天，都没有记录。");
    PeriodChartData empty = week();
    empty.values.clear();
    QTest::newRow("no days") << empty << QStringLiteral("每日热能图表")
                             << QStringLiteral("热能（kcal）每日摄入：这段时间没有记录。");
}

void PeriodChartTest::theDescriptionStatesTheFigures()
{
    QFETCH(PeriodChartData, data);
    QFETCH(QString, name);
    QFETCH(QString, description);
    PeriodChart chart(nullptr);
    chart.setData(data);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chart);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Chart);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

void PeriodChartTest::dateLabelsAreThinnedOut_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("a week: every day")
        << 7 << QStringList{"01-01", "01-02", "01-03", "01-04", "01-05", "01-06", "01-07"}
        << QStringList{"01-08"};
    QTest::newRow("30 days: every week") << 30 << QStringList{"01-01", "01-08", "01-15", "01-22", "01-29"}
                                         << QStringList{"01-02", "01-03", "01-07", "01-09", "01-30"};
    QTest::newRow("a year: every month") << 365 << QStringList{"2027年", "2月", "3月", "6月", "12月"}
                                         << QStringList{"01-01", "01-08", "2027-01-01", "1月", "2028年"};
    // 30 years: a year is 18.7 px wide, narrower than its label, so the next year's label is left out.
    QTest::newRow("30 years: some years")
        << 10957 << QStringList{"2027年"} << QStringList{"2028年", "2月", "2027-01-01"};
}

void PeriodChartTest::dateLabelsAreThinnedOut()
{
    QFETCH(int, days);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, left);
    PeriodChart chart(nullptr);
    chart.setData(::days(QDate(2027, 1, 1), days));
    QString error;
    const QStringList texts = svgTexts(chart.toSvg(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (const QString& label : shown)
        QVERIFY2(texts.contains(label), qPrintable(label + QLatin1Char(' ') + texts.join(QLatin1Char('|'))));
    for (const QString& label : left)
        QVERIFY2(!texts.contains(label), qPrintable(label));
}

void PeriodChartTest::anEmptyPeriodSaysSo()
{
    PeriodChartData none = week();
    none.values = {std::nullopt, std::nullopt, std::nullopt};
    PeriodChartData empty = week();
    empty.values.clear();
    for (const PeriodChartData& data : {none, empty}) {
        PeriodChart chart(nullptr);
        chart.setData(data);
        QString error;
        const QStringList texts = svgTexts(chart.toSvg(), &error);
        QVERIFY2(texts.contains(QStringLiteral("这段时间没有记录。")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // No line and no mark: a column's middle is white or hatched, never black, below the box saying so.
        const QImage image = chart.toImage();
        QCOMPARE(darkIn(image, QRect(70, 160, 550, 78)), 0);
    }
}

void PeriodChartTest::aDaysTooltipStatesItsAmount()
{
    QWidget window;
    auto* chart = new PeriodChart(&window);
    chart->setData(week());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto hover = [chart](QPoint point) {
        QHelpEvent help(QEvent::ToolTip, point, chart->mapToGlobal(point));
        QApplication::sendEvent(chart, &help);
    };
    // Columns 80 px wide from x = 64: 01-04 from 64, 01-06 from 224, 01-10 from 544; the date labels too.
    const QList<std::pair<QPoint, QString>> days{
        {QPoint(70, 200), QStringLiteral("2027年1月4日 1850 kcal")},
        {QPoint(250, 100), QStringLiteral("2027年1月6日 未记录")},
        {QPoint(600, 250), QStringLiteral("2027年1月10日 2000 kcal")},
    };
    for (const auto& [point, text] : days) {
        hover(point);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);
    }
    // Over the title, the scale or the legend: none.
    for (const QPoint point : {QPoint(300, 20), QPoint(30, 100), QPoint(300, 280)}) {
        hover(days.first().first);
        QVERIFY(QToolTip::isVisible());
        hover(point);
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

void PeriodChartTest::copiedAndExportedByKeyboard()
{
    QTemporaryDir dir;
    QWidget window;
    auto* chart = new PeriodChart(&window);
    chart->setData(week());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(chart->focusPolicy(), Qt::StrongFocus);
    chart->setFocus();
    QTRY_VERIFY(chart->hasFocus());
    QStringList messages;
    connect(chart, &PeriodChart::done, this, [&messages](const QString& message) { messages << message; });

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(640, 300));
    QVERIFY(dark(copied, 104, 92));
    QCOMPARE(messages, QStringList{QStringLiteral("图表已复制为图片。")});

    QString proposed;
    QString path = dir.filePath(QStringLiteral("热能.png"));
    Toolkit::setSaveFileHandler([&](const QString& wanted) {
        proposed = wanted;
        return path;
    });
    const auto pick = [&](Qt::Key key) {
        QTest::keyClick(chart, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QTest::keyClick(menu, key);
    };
    pick(Qt::Key_P);
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY2(proposed.endsWith(QStringLiteral("/每日热能图表.png")), qPrintable(proposed));
    QImage image;
    QVERIFY(image.load(path, "PNG"));
    QCOMPARE(image.size(), QSize(640, 300));
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
    QVERIFY(dark(image, 424, 48));
    QCOMPARE(messages.last(), QStringLiteral("图表已导出到 %1。").arg(path));

    path = dir.filePath(QStringLiteral("热能.svg"));
    pick(Qt::Key_S);
    QTRY_VERIFY(QFile::exists(path));
    QVERIFY2(proposed.endsWith(QStringLiteral("/每日热能图表.svg")), qPrintable(proposed));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    const QStringList texts = svgTexts(file.readAll(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Qt writes a text as runs of one font each: the Latin and the Chinese letters apart.
    const QString all = texts.join(QString());
    for (const char* text : {"热能（kcal）每日摄入　2027-01-04 至 2027-01-10（7 天，有记录 5 天）",
                             "每日参考 2000 kcal（NRV 2011）", "未记录（不计为 0）"})
        QVERIFY2(all.contains(QString::fromUtf8(text)),
                 qPrintable(QString::fromUtf8(text) + texts.join('|')));
    for (const char* text : {"未记录", "01-04", "01-10", "2500", "每日热能"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)),
                 qPrintable(QString::fromUtf8(text) + texts.join('|')));
    // Two gaps, each marked.
    QCOMPARE(texts.count(QStringLiteral("未记录")), 2);
}

void PeriodChartTest::aFailedExportNamesTheFile()
{
    PeriodChart chart(nullptr);
    chart.setData(week());
    QStringList messages;
    Toolkit::setMessageBoxHandler([&messages](const QString& text, const QString&) { messages << text; });
    Toolkit::setSaveFileHandler([](const QString&) { return QStringLiteral("/proc/platewise/热能.svg"); });
    QCOMPARE(chart.exportSvg(), QString());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("无法导出 /proc/platewise/热能.svg。\n")),
             qPrintable(messages.first()));
    QVERIFY(!QFile::exists(QStringLiteral("/proc/platewise/热能.svg")));
}

QTEST_MAIN(PeriodChartTest)
#include "PeriodChartTest.moc"

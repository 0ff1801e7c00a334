// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SecondaryWindows.h"
#include "tests/lookup/FoodFixture.h"
#include "tests/lookup/UserInput.h"
#include "tests/support/ProgramHarness.h"
#include "ui/common/Toolkit.h"
#include "ui/diary/PeriodChart.h"
#include "ui/diary/PeriodWindow.h"
#include "ui/main/Layout.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/plate/PlateWindow.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

/// The plate window as a day of meals, kept by keyboard: the fixture's foods (FoodFixture.h: food n holds
/// n x 100 + c + 0.25 of nutrient c, energy being c = 0 and protein c = 4, and an edible portion of
/// n x 10 + 0.5; 大米 is food 1, 空格米 food 7 without a protein value, 鸡肉 food 11). The program's
/// clock says 2027-01-04 at noon, so foods go to 午餐 until another meal is chosen.
class DayWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aDayOfFourMeals();
    void aSearchHitGoesToTheMealGoneTo();
    void movingBetweenDays();
    void copyingAMealAndADay();
    void movingAFoodToAnotherMeal();
    void aWeekWithTwoDaysUnrecorded();
    void aDayAgainstThePagoda();

private:
    PlateWindow* day() const { return m_program->windows().plate(); }
    QTableView* meal(const char* name) const { return day()->findChild<QTableView*>(QLatin1String(name)); }
    QString mealLabel(const char* name) const
    {
        return day()->findChild<QLabel*>(QLatin1String(name))->text();
    }
    QDateEdit* dayEdit() const { return day()->findChild<QDateEdit*>(QStringLiteral("dayEdit")); }
    QString total(const QString& caption, const QString& unit = {}) const;
    QString summary() const { return day()->findChild<QLabel*>(QStringLiteral("summary"))->text(); }
    void openDay();
    /// Alt+digit goes to a meal's table, Alt+F to the search box; the text is searched and the first hit
    /// taken with Enter.
    void addByName(int mealKey, const QString& name);
    /// Answers the copy dialog about to open: Alt+M to its meal chooser, End or Home there, then Enter.
    void answerCopy(std::optional<Qt::Key> mealKey);

    std::unique_ptr<FoodFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_userFolder;
    std::unique_ptr<Program> m_program;
    QStringList m_messages;
};

namespace {

using UserInput::type;
using UserInput::typeChinese;

enum RowColumn
{
    CategoryColumn,
    NameColumn,
    AmountColumn,
    UnitColumn,
    BasisColumn,
    EdibleColumn
};

QString cell(QTableView* table, int row, int column)
{
    return table->model()->index(row, column).data().toString();
}

QStringList names(QTableView* table)
{
    QStringList shown;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        shown << cell(table, row, NameColumn).trimmed();
    return shown;
}

void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
    QCoreApplication::processEvents();
}

} // namespace

void DayWindowTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("platewise-day-test"));
    applyLayoutFonts();
    Toolkit::installChineseStandardTexts();
}

void DayWindowTest::init()
{
    m_userFolder = std::make_unique<QTemporaryDir>();
    m_messages.clear();
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString&) { m_messages << text; });
    m_fixture = std::make_unique<FoodFixture>();
    m_program = ProgramHarness::start(*m_fixture, m_userFolder->path());
    QVERIFY(QTest::qWaitForWindowExposed(&m_program->window()));
    openDay();
}

void DayWindowTest::cleanup()
{
    m_program.reset();
    m_fixture.reset();
    Toolkit::setMessageBoxHandler({});
    m_userFolder.reset();
}

void DayWindowTest::openDay()
{
    UserInput::activate(&m_program->window());
    QTest::keyClick(&m_program->window(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(day() && day()->isVisible());
    UserInput::activate(day());
}

void DayWindowTest::addByName(int mealKey, const QString& name)
{
    press(day(), Qt::Key(Qt::Key_0 + mealKey), Qt::AltModifier);
    press(day(), Qt::Key_F, Qt::AltModifier);
    auto* search = day()->findChild<QLineEdit*>(QStringLiteral("searchText"));
    QCOMPARE(QApplication::focusWidget(), search);
    search->clear();
    typeChinese(name);
    press(search, Qt::Key_Return);
    auto* hits = day()->findChild<QListView*>(QStringLiteral("searchHits"));
    QCOMPARE(QApplication::focusWidget(), hits);
    press(hits, Qt::Key_Return);
}

void DayWindowTest::answerCopy(std::optional<Qt::Key> mealKey)
{
    QTimer::singleShot(0, this, [mealKey] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        UserInput::activate(dialog);
        if (mealKey) {
            press(dialog, Qt::Key_M, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("copyMeal"));
            press(QApplication::focusWidget(), *mealKey);
        }
        press(QApplication::focusWidget(), Qt::Key_Return);
        if (QApplication::activeModalWidget() == dialog)
            dialog->reject();
    });
}

QString DayWindowTest::total(const QString& caption, const QString& unit) const
{
    auto* totals = day()->findChild<QTableView*>(QStringLiteral("plateTotals"));
    for (int row = 0; row < totals->model()->rowCount(); ++row) {
        if (cell(totals, row, 0) == caption && (unit.isEmpty() || cell(totals, row, 2) == unit))
            return cell(totals, row, 1);
    }
    return QStringLiteral("(no row)");
}

void DayWindowTest::aDayOfFourMeals()
{
    // 早餐: 200 g of 大米.
    addByName(1, QStringLiteral("大米"));
    QCOMPARE(names(meal("breakfastRows")), QStringList{QStringLiteral("大米")});
    QCOMPARE(cell(meal("breakfastRows"), 0, CategoryColumn), QStringLiteral("谷物类"));
    type(QStringLiteral("200"));
    press(QApplication::focusWidget(), Qt::Key_Return);
    // 午餐: 100 g of 大米 as bought, of which 10.5 % is eaten.
    addByName(2, QStringLiteral("大米"));
    QTableView* lunch = meal("lunchRows");
    QCOMPARE(QApplication::focusWidget(), lunch);
    press(lunch, Qt::Key_Right);
    press(lunch, Qt::Key_Right);
    QCOMPARE(lunch->currentIndex().column(), int(BasisColumn));
    press(lunch, Qt::Key_Space);
    QCOMPARE(cell(lunch, 0, BasisColumn), QStringLiteral("毛重"));
    // 晚餐: 鸡肉, 100 g becoming 2 份 of 50 g.
    addByName(3, QStringLiteral("鸡肉"));
    QTableView* dinner = meal("dinnerRows");
    QCOMPARE(names(dinner), QStringList{QStringLiteral("鸡肉")});
    press(dinner, Qt::Key_Right);
    press(dinner, Qt::Key_F2);
    press(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeChinese(QStringLiteral("份"));
    type(QStringLiteral("=50"));
    press(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(cell(dinner, 0, AmountColumn), QStringLiteral("2"));
    // 加餐: 50 g of 空格米, which has no protein value.
    addByName(4, QStringLiteral("空格米"));
    type(QStringLiteral("50"));
    press(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m_messages, QStringList());

    // Each meal's line: 200.5 kJ; 100.25 x 0.105 = 10.52625 kJ from 10.5 g; 1100.25 kJ; 350.125 kJ.
    QCOMPARE(mealLabel("breakfastLabel"),
             QStringLiteral("早餐(&1)：1 种食物，可食部分 200 g，热能 200.5 kJ"));
    QCOMPARE(mealLabel("lunchLabel"), QStringLiteral("午餐(&2)：1 种食物，可食部分 10.5 g，热能 10.53 kJ"));
    QCOMPARE(mealLabel("dinnerLabel"), QStringLiteral("晚餐(&3)：1 种食物，可食部分 100 g，热能 1100.25 kJ"));
    QCOMPARE(mealLabel("snackLabel"),
             QStringLiteral("加餐(&4)：1 种食物，可食部分 50 g，热能 350.13 kJ　← 食物加入这一餐"));
    // The day: 1661.40125 kJ; protein 208.5 + 10.94625 + 1104.25, at least, as 空格米 has none.
    QCOMPARE(summary(), QStringLiteral("共 4 种食物，可食部分合计 360.5 g"));
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("1661.4"));
    QCOMPARE(total(QStringLiteral("蛋白质")), QStringLiteral("≥ 1323.7"));

    // The totals of one meal: Alt+T, then down to 晚餐.
    press(day(), Qt::Key_T, Qt::AltModifier);
    auto* scope = day()->findChild<QComboBox*>(QStringLiteral("totalsScope"));
    QCOMPARE(QApplication::focusWidget(), scope);
    for (int i = 0; i < 3; ++i)
        press(scope, Qt::Key_Down);
    QCOMPARE(scope->currentText(), QStringLiteral("晚餐"));
    QCOMPARE(summary(), QStringLiteral("晚餐共 1 种食物，可食部分合计 100 g"));
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("1100.25"));
    QCOMPARE(total(QStringLiteral("蛋白质")), QStringLiteral("1104.25"));
}

void DayWindowTest::aSearchHitGoesToTheMealGoneTo()
{
    // Noon: 午餐 until the user goes to another meal.
    auto* chooser = day()->findChild<QComboBox*>(QStringLiteral("mealChooser"));
    QCOMPARE(chooser->currentText(), QStringLiteral("午餐"));
    press(day(), Qt::Key_F, Qt::AltModifier);
    typeChinese(QStringLiteral("鸡肉"));
    press(QApplication::focusWidget(), Qt::Key_Return);
    press(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(names(meal("lunchRows")), QStringList{QStringLiteral("鸡肉")});
    // The meal chooser picks 加餐 (Alt+A, End); the main window's 加入餐盘 adds there too.
    press(day(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), chooser);
    press(chooser, Qt::Key_End);
    QCOMPARE(chooser->currentText(), QStringLiteral("加餐"));
    press(day(), Qt::Key_F, Qt::AltModifier);
    press(QApplication::focusWidget(), Qt::Key_Return);
    press(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(names(meal("snackRows")), QStringList{QStringLiteral("鸡肉")});
    UserInput::activate(&m_program->window());
    UserInput::clickRow(m_program->window().control<ListBox>(MainControl::列表框1), 0);
    UserInput::clickRow(m_program->window().control<ListBox>(MainControl::列表框2), 0);
    QTest::keyClick(m_program->window().control<ListBox>(MainControl::列表框2), Qt::Key_D,
                    Qt::ControlModifier);
    QCOMPARE(names(meal("snackRows")), (QStringList{QStringLiteral("鸡肉"), QStringLiteral("大米")}));
    QCOMPARE(names(meal("lunchRows")), QStringList{QStringLiteral("鸡肉")});
}

void DayWindowTest::movingBetweenDays()
{
    addByName(1, QStringLiteral("大米"));
    QCOMPARE(dayEdit()->date(), QDate(2027, 1, 4));
    // The day before holds nothing: no record, not a day of no intake.
    press(day(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(dayEdit()->date(), QDate(2027, 1, 3));
    QCOMPARE(names(meal("breakfastRows")), QStringList());
    QCOMPARE(summary(), QStringLiteral("这一天没有记录（不是没有进食）"));
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("—"));
    press(day(), Qt::Key_Right, Qt::AltModifier);
    press(day(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(dayEdit()->date(), QDate(2027, 1, 5));
    press(day(), Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(dayEdit()->date(), QDate(2027, 1, 4));
    QCOMPARE(names(meal("breakfastRows")), QStringList{QStringLiteral("大米")});
    // The calendar marks the day with foods, not the others.
    QCalendarWidget* calendar = dayEdit()->calendarWidget();
    QCOMPARE(calendar->dateTextFormat(QDate(2027, 1, 4)).fontWeight(), int(QFont::Bold));
    QVERIFY(calendar->dateTextFormat(QDate(2027, 1, 3)).fontWeight() != int(QFont::Bold));
    // A day typed into the date: its year, then its month, then its day, as the date's sections take them.
    press(day(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), dayEdit());
    press(dayEdit(), Qt::Key_Home);
    press(dayEdit(), Qt::Key_Down);
    QCOMPARE(dayEdit()->date(), QDate(2026, 1, 4));
    QCOMPARE(names(meal("breakfastRows")), QStringList());
    // Alt+Down opens the calendar at the date; Escape closes it; in it a day is chosen by the arrows and
    // Enter.
    press(dayEdit(), Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* shown = dayEdit()->calendarWidget();
    QTRY_VERIFY(shown->isVisible());
    QCOMPARE(shown->selectedDate(), QDate(2026, 1, 4));
    press(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!shown->isVisible());
    QCOMPARE(dayEdit()->date(), QDate(2026, 1, 4));
    press(dayEdit(), Qt::Key_F4);
    QTRY_VERIFY(shown->isVisible());
    press(QApplication::focusWidget(), Qt::Key_Down);
    press(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!shown->isVisible());
    QCOMPARE(dayEdit()->date(), QDate(2026, 1, 11));
}

void DayWindowTest::copyingAMealAndADay()
{
    addByName(1, QStringLiteral("大米"));
    addByName(1, QStringLiteral("鸡肉"));
    addByName(3, QStringLiteral("空格米"));
    // 早餐 to the next day's 加餐.
    press(day(), Qt::Key_1, Qt::AltModifier);
    answerCopy(Qt::Key_End);
    QTest::mouseClick(day()->findChild<QPushButton*>(QStringLiteral("copyMealButton")), Qt::LeftButton);
    UserInput::activate(day());
    press(day(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(names(meal("snackRows")), (QStringList{QStringLiteral("大米"), QStringLiteral("鸡肉")}));
    QCOMPARE(names(meal("breakfastRows")), QStringList());
    // The whole of 2027-01-04 to 2027-01-05: each meal after the same meal's foods there.
    press(day(), Qt::Key_Left, Qt::AltModifier);
    answerCopy(std::nullopt);
    QTest::mouseClick(day()->findChild<QPushButton*>(QStringLiteral("copyDayButton")), Qt::LeftButton);
    UserInput::activate(day());
    press(day(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(names(meal("breakfastRows")), (QStringList{QStringLiteral("大米"), QStringLiteral("鸡肉")}));
    QCOMPARE(names(meal("dinnerRows")), QStringList{QStringLiteral("空格米")});
    QCOMPARE(names(meal("snackRows")), (QStringList{QStringLiteral("大米"), QStringLiteral("鸡肉")}));
    QCOMPARE(summary(), QStringLiteral("共 5 种食物，可食部分合计 500 g"));
    // The day copied from is as it was.
    press(day(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(summary(), QStringLiteral("共 3 种食物，可食部分合计 300 g"));
    QCOMPARE(m_messages, QStringList());
}

void DayWindowTest::movingAFoodToAnotherMeal()
{
    addByName(2, QStringLiteral("大米"));
    addByName(2, QStringLiteral("鸡肉"));
    QTableView* lunch = meal("lunchRows");
    press(lunch, Qt::Key_Up);
    press(lunch, Qt::Key_Left);
    QCOMPARE(lunch->currentIndex().row(), 0);
    // 移到… opens its menu of meals; Down goes to 早餐, then past 午餐, where the food is, to 晚餐.
    auto* moveTo = day()->findChild<QPushButton*>(QStringLiteral("moveToMealButton"));
    QTimer::singleShot(0, this, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(!menu->actions()[1]->isEnabled());
        press(menu, Qt::Key_Down);
        press(menu, Qt::Key_Down);
        press(menu, Qt::Key_Return);
    });
    QTest::mouseClick(moveTo, Qt::LeftButton);
    QCOMPARE(names(lunch), QStringList{QStringLiteral("鸡肉")});
    QCOMPARE(names(meal("dinnerRows")), QStringList{QStringLiteral("大米")});
    QCOMPARE(day()->findChild<QComboBox*>(QStringLiteral("mealChooser"))->currentText(),
             QStringLiteral("晚餐"));
}

void DayWindowTest::aWeekWithTwoDaysUnrecorded()
{
    // 大米 on five of the seven days up to 2027-01-04: 100, 200, 100, 300 and 100 g; nothing on
    // 2026-12-30 and 2027-01-02.
    const QList<std::pair<int, QString>> days{{0, QStringLiteral("100")},
                                              {1, QStringLiteral("200")},
                                              {3, QStringLiteral("100")},
                                              {4, QStringLiteral("300")},
                                              {6, QStringLiteral("100")}};
    for (const auto& [back, grams] : days) {
        press(day(), Qt::Key_Home, Qt::AltModifier);
        for (int i = 0; i < back; ++i)
            press(day(), Qt::Key_Left, Qt::AltModifier);
        addByName(1, QStringLiteral("大米"));
        type(grams);
        press(QApplication::focusWidget(), Qt::Key_Return);
    }
    press(day(), Qt::Key_Home, Qt::AltModifier);
    press(day(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    PeriodWindow* period = m_program->windows().period();
    QVERIFY(period && period->isVisible());
    UserInput::activate(period);
    const auto text = [period](const char* name) {
        return period->findChild<QLabel*>(QLatin1String(name))->text();
    };
    QCOMPARE(text("periodDays"),
             QStringLiteral("2026-12-29 至 2027-01-04，共 7 天，其中 5 天有记录；平均值只计有记录的 "
                            "5 天，未记录的 2 天不计入（不当作没有进食）。"));
    // 800 g of 大米 over five days: 160 g a day, 160.4 kJ and 166.8 g of protein.
    auto* averages = period->findChild<QTableView*>(QStringLiteral("periodAverages"));
    QCOMPARE(averages->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("每日平均"));
    const auto average = [averages](const QString& caption, const QString& unit) {
        for (int row = 0; row < averages->model()->rowCount(); ++row) {
            if (cell(averages, row, 0) == caption && cell(averages, row, 2) == unit)
                return cell(averages, row, 1);
        }
        return QStringLiteral("(no row)");
    };
    QCOMPARE(average(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("160.4"));
    QCOMPARE(average(QStringLiteral("蛋白质"), QStringLiteral("g")), QStringLiteral("166.8"));
    // The chart's days in kcal, the unrecorded two as gaps: 100.25 kJ x 1, 3, 1, 2, 1 / 4.184.
    const PeriodChartData& chart = period->findChild<PeriodChart*>(QStringLiteral("periodChart"))->data();
    QCOMPARE(chart.first, QDate(2026, 12, 29));
    QCOMPARE(chart.values.size(), 7);
    const QList<double> kcal{23.96, -1, 71.88, 23.96, -1, 47.92, 23.96};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(chart.values[i].has_value(), kcal[i] > 0);
        if (chart.values[i])
            QVERIFY2(std::abs(*chart.values[i] - kcal[i]) < 0.01,
                     qPrintable(QString::number(*chart.values[i])));
    }

    // The first day's calendar opens by keyboard too.
    press(period, Qt::Key_F, Qt::AltModifier);
    auto* from = period->findChild<QDateEdit*>(QStringLiteral("periodFrom"));
    QCOMPARE(QApplication::focusWidget(), from);
    press(from, Qt::Key_F4);
    QTRY_VERIFY(from->calendarWidget()->isVisible());
    QCOMPARE(from->calendarWidget()->selectedDate(), QDate(2026, 12, 29));
    press(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!from->calendarWidget()->isVisible());

    // The last 30 days: the same five recorded, 25 left out.
    press(period, Qt::Key_P, Qt::AltModifier);
    auto* range = period->findChild<QComboBox*>(QStringLiteral("periodRange"));
    QCOMPARE(QApplication::focusWidget(), range);
    press(range, Qt::Key_Down);
    QCOMPARE(range->currentText(), QStringLiteral("最近 30 天"));
    QCOMPARE(text("periodDays"),
             QStringLiteral("2026-12-06 至 2027-01-04，共 30 天，其中 5 天有记录；平均值只计有记录的 "
                            "5 天，未记录的 25 天不计入（不当作没有进食）。"));
    QCOMPARE(average(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("160.4"));

    // Exported as CSV: a row per food eaten, then the averages.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("week.csv"));
    Toolkit::setSaveFileHandler([path](const QString&) { return path; });
    QTest::mouseClick(period->findChild<QPushButton*>(QStringLiteral("exportCsvButton")), Qt::LeftButton);
    Toolkit::setSaveFileHandler({});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    QVERIFY2(lines.contains(QStringLiteral("日期,餐次,食物,数量,单位,毛重/净重,可食部（克）,说明")),
             qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains(QStringLiteral("2026-12-31,早餐,大米（谷物类）,300,g,净重,300,")),
             qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("2027-01-04,早餐,大米（谷物类）,100,g,净重,100,")));
    QVERIFY(!lines.join('\n').contains(QStringLiteral("2027-01-02,")));
    QVERIFY2(lines.contains(QStringLiteral("热能,,160.4,kJ,,8400,,2,")), qPrintable(lines.join('\n')));
}

void DayWindowTest::aDayAgainstThePagoda()
{
    // The fixture's own mapping: 谷物类 are grains, 肉类 meat, 鸡米花 a tuber; 鱼类 is in none.
    m_program.reset();
    QFile mapping(m_fixture->folder() + QStringLiteral("/pagoda-groups.csv"));
    QVERIFY(mapping.open(QIODevice::WriteOnly));
    mapping.write("category,food,group\n谷物类,,grains\n谷物类,鸡米花,tubers\n肉类,,meat_poultry\n");
    mapping.close();
    m_program = ProgramHarness::start(*m_fixture, m_userFolder->path());
    openDay();
    addByName(1, QStringLiteral("大米"));
    type(QStringLiteral("200"));
    press(QApplication::focusWidget(), Qt::Key_Return);
    addByName(2, QStringLiteral("鸡肉"));
    addByName(3, QStringLiteral("鲈鱼"));
    addByName(4, QStringLiteral("鸡米花"));
    type(QStringLiteral("50"));
    press(QApplication::focusWidget(), Qt::Key_Return);

    press(day(), Qt::Key_G, Qt::AltModifier);
    auto* pagoda = day()->findChild<QTableView*>(QStringLiteral("pagoda"));
    QVERIFY(pagoda->isVisible());
    const auto group = [pagoda](const QString& name) {
        for (int row = 0; row < pagoda->model()->rowCount(); ++row) {
            if (cell(pagoda, row, 0) == name)
                return QStringList{cell(pagoda, row, 1), cell(pagoda, row, 2), cell(pagoda, row, 3)};
        }
        return QStringList{QStringLiteral("(no row)")};
    };
    QCOMPARE(group(QStringLiteral("谷类")), (QStringList{"200 克", "200～300 克", "适宜"}));
    QCOMPARE(group(QStringLiteral("薯类")), (QStringList{"50 克", "50～100 克", "适宜"}));
    QCOMPARE(group(QStringLiteral("畜禽肉")), (QStringList{"100 克", "40～75 克", "偏高"}));
    QCOMPARE(group(QStringLiteral("动物性食物合计")), (QStringList{"100 克", "120～200 克", "偏低"}));
    QCOMPARE(group(QStringLiteral("水产品")), (QStringList{"0 克", "40～75 克", "偏低"}));
    // Sodium 214.5 + 1107.25 + 2107.25 + 153.625 mg: 9.1 g of salt, estimated.
    QCOMPARE(group(QStringLiteral("盐")), (QStringList{"约 9.1 克（由钠估算）", "不超过 5 克", "偏高"}));
    // 鲈鱼's category has no group: not guessed.
    QCOMPARE(group(QStringLiteral("未分组")), (QStringList{"100 克", "—", ""}));
}

QTEST_MAIN(DayWindowTest)
#include "DayWindowTest.moc"

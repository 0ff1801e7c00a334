// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SecondaryWindows.h"
#include "tests/lookup/FoodFixture.h"
#include "tests/lookup/UserInput.h"
#include "tests/plate/FileSizeLimit.h"
#include "tests/support/ProgramHarness.h"
#include "ui/common/Toolkit.h"
#include "ui/main/Layout.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReportList.h"
#include "ui/plate/PlateWindow.h"
#include "userdata/FoodLists.h"
#include "userdata/UserDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

/// What brings the user back to foods and what the numbers mean: the recent and starred foods, the
/// values' shares of the daily reference in the details' tooltips, and the ranking per 100 kcal. On the
/// fixture database, whose food n stores nutrient number c as n x 100 + c + 0.25 (FoodFixture.h):
/// 谷物类 holds 大米 (food 1) to 空格米 (food 7, without protein), 肉类 鸡肉 (11), 大米 (12) and Beef (13).
class ComingBackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shownFoodsAreRecentLastFirst();
    void starredFoodsSurviveARestart();
    void theThousandAndFirstStarIsRefused();
    void aFoodTheDatabaseLostIsMarkedAndRemoved();
    void aDamagedHistoryFileIsKeptAside();
    void aHistoryThatCannotBeWrittenSaysSoWhenTheUserActs();
    void valuesTellTheirShareOfTheReference();
    void rankingPerHundredKilocalories();
    void rankingByAnyNutrientOfTheCatalogue();

private:
    void startProgram();
    void stopProgram();
    void showFood(int categoryRow, int foodRow);
    QListWidget* historyList(const char* name) const
    {
        return m_program->windows().history()->findChild<QListWidget*>(QLatin1String(name));
    }
    QStringList itemTexts(QListWidget* list) const;
    QLabel* valueLabel(ControlName name) const { return m_window->control<QLabel>(name); }
    ListBox* categoryList() const { return m_window->control<ListBox>(MainControl::列表框1); }
    ListBox* foodList() const { return m_window->control<ListBox>(MainControl::列表框2); }
    ReportList* rankingList() const { return m_window->control<ReportList>(MainControl::超级列表框1); }
    QString shownName() const { return m_window->control<QLabel>(MainControl::标签4)->text(); }

    std::unique_ptr<FoodFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_userFolder;
    std::unique_ptr<Program> m_program;
    MainWindow* m_window = nullptr;
    QString m_userDatabase;
    /// The file an earlier version kept the lists in.
    QString m_historyFile;
    QStringList m_messages;
};

using M = MainControl;
using namespace UserInput;

void ComingBackTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("platewise-coming-back-test"));
    applyLayoutFonts();
}

void ComingBackTest::init()
{
    m_userFolder = std::make_unique<QTemporaryDir>();
    const UserPaths paths = UserPaths::inFolder(m_userFolder->path());
    m_userDatabase = paths.database;
    m_historyFile = paths.legacy.history;
    m_messages.clear();
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString&) { m_messages << text; });
    m_fixture = std::make_unique<FoodFixture>();
    startProgram();
}

void ComingBackTest::cleanup()
{
    stopProgram();
    m_fixture.reset();
    m_userFolder.reset();
    Toolkit::setMessageBoxHandler({});
}

void ComingBackTest::startProgram()
{
    m_program = ProgramHarness::start(*m_fixture, m_userFolder->path());
    m_window = &m_program->window();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    activate(m_window);
}

void ComingBackTest::stopProgram()
{
    m_window = nullptr;
    m_program.reset();
}

void ComingBackTest::showFood(int categoryRow, int foodRow)
{
    clickRow(categoryList(), categoryRow);
    clickRow(foodList(), foodRow);
}

QStringList ComingBackTest::itemTexts(QListWidget* list) const
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

void ComingBackTest::shownFoodsAreRecentLastFirst()
{
    showFood(0, 0); // 大米 of 谷物类
    showFood(1, 0); // 鸡肉
    showFood(0, 2); // 鸡米花
    showFood(1, 1); // 大米 of 肉类: another food of the same name
    showFood(0, 0); // 大米 of 谷物类 again: first, once
    QTest::keyClick(m_window, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(m_program->windows().history() && m_program->windows().history()->isVisible());
    QListWidget* recent = historyList("recentFoods");
    QCOMPARE(itemTexts(recent),
             (QStringList{QStringLiteral("大米（谷物类）"), QStringLiteral("大米（肉类）"),
                          QStringLiteral("鸡米花（谷物类）"), QStringLiteral("鸡肉（肉类）")}));
    activate(m_program->windows().history());
    QCOMPARE(QApplication::focusWidget(), recent);

    // Down and Enter: 大米 of 肉类 in the details, its category and row picked in the lists.
    QTest::keyClick(recent, Qt::Key_Down);
    QTest::keyClick(recent, Qt::Key_Return);
    QCOMPARE(shownName(), QStringLiteral("食品名称:  大米"));
    QCOMPARE(m_window->control<QLabel>(M::标签5)->text(), QStringLiteral("食品种类:  肉类"));
    QCOMPARE(categoryList()->selectedRows(), QList<int>{1});
    QCOMPARE(foodList()->selectedRows(), QList<int>{1});
    // 大米 of 肉类 is food 12: energy 1200.25.
    QCOMPARE(valueLabel(M::标签32)->text(), QStringLiteral("1200.25"));
    // Showing it made it the most recent; it stays the current row.
    QCOMPARE(recent->item(0)->text(), QStringLiteral("大米（肉类）"));
    QCOMPARE(recent->currentRow(), 0);
}

void ComingBackTest::starredFoodsSurviveARestart()
{
    showFood(1, 0); // 鸡肉
    QTest::keyClick(foodList(), Qt::Key_B, Qt::ControlModifier);
    // Ctrl+B says what it did.
    QCOMPARE(QToolTip::text(), QStringLiteral("已收藏 鸡肉（肉类）（再按 Ctrl+B 取消收藏）"));
    showFood(0, 2); // 鸡米花, starred from the details' menu
    QLabel* energy = valueLabel(M::标签32);
    rightClick(energy, energy->rect().center());
    pickFromMenu(QStringLiteral("收藏"));
    stopProgram();
    QVERIFY(QFile::exists(m_userDatabase));

    startProgram();
    QTest::keyClick(m_window, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QListWidget* starred = historyList("starredFoods");
    QCOMPARE(m_program->windows().history()->findChild<QTabWidget*>()->currentWidget(), starred);
    QCOMPARE(itemTexts(starred),
             (QStringList{QStringLiteral("鸡肉（肉类）"), QStringLiteral("鸡米花（谷物类）")}));
    QCOMPARE(itemTexts(historyList("recentFoods")),
             (QStringList{QStringLiteral("鸡米花（谷物类）"), QStringLiteral("鸡肉（肉类）")}));
    // Ctrl+B on a starred food takes its star away.
    activate(m_window);
    showFood(1, 0);
    QTest::keyClick(foodList(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(itemTexts(starred), QStringList{QStringLiteral("鸡米花（谷物类）")});
    QCOMPARE(QToolTip::text(), QStringLiteral("已取消收藏 鸡肉（肉类）"));
    QCOMPARE(m_messages, QStringList());
}

void ComingBackTest::theThousandAndFirstStarIsRefused()
{
    stopProgram();
    {
        UserDatabase database(m_userDatabase);
        QVERIFY(database
                    .write([](QSqlQuery& query) {
                        for (int i = 0; i < 1000; ++i) {
                            if (!FoodLists::storeStar(
                                    query, {QStringLiteral("蔬菜类"), QStringLiteral("菜%1").arg(i)}))
                                return false;
                        }
                        return true;
                    })
                    .ok());
    }
    startProgram();
    showFood(1, 0); // 鸡肉
    QTest::keyClick(foodList(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(m_messages,
             QStringList{QStringLiteral(
                 "最多收藏 1000 种食物；鸡肉（肉类） 没有收藏。请先在收藏夹（Ctrl+Shift+B）中移除一种。")});
    QTest::keyClick(m_window, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QListWidget* starred = historyList("starredFoods");
    QCOMPARE(starred->count(), 1000);
    QCOMPARE(starred->item(999)->text(), QStringLiteral("菜999（蔬菜类） 数据库中没有"));
}

void ComingBackTest::aFoodTheDatabaseLostIsMarkedAndRemoved()
{
    showFood(1, 2); // Beef
    QTest::keyClick(foodList(), Qt::Key_B, Qt::ControlModifier);
    showFood(1, 0); // 鸡肉
    stopProgram();
    // The next database has no Beef.
    m_fixture->database().tables[2].rows.removeLast();
    startProgram();
    QTest::keyClick(m_window, Qt::Key_H, Qt::ControlModifier);
    QListWidget* recent = historyList("recentFoods");
    QCOMPARE(itemTexts(recent),
             (QStringList{QStringLiteral("鸡肉（肉类）"), QStringLiteral("Beef（肉类） 数据库中没有")}));
    // Enter on it shows nothing else; Delete takes it off.
    showFood(0, 0);
    activate(m_program->windows().history());
    QCOMPARE(QApplication::focusWidget(), recent);
    QTest::keyClick(recent, Qt::Key_End);
    QCOMPARE(recent->currentItem()->text(), QStringLiteral("Beef（肉类） 数据库中没有"));
    QTest::keyClick(recent, Qt::Key_Return);
    QCOMPARE(shownName(), QStringLiteral("食品名称:  大米"));
    QTest::keyClick(recent, Qt::Key_Delete);
    QCOMPARE(itemTexts(recent),
             (QStringList{QStringLiteral("大米（谷物类）"), QStringLiteral("鸡肉（肉类）")}));
    QTest::keyClick(m_program->windows().history(), Qt::Key_S, Qt::AltModifier);
    QListWidget* starred = historyList("starredFoods");
    QCOMPARE(itemTexts(starred), QStringList{QStringLiteral("Beef（肉类） 数据库中没有")});
    QTest::keyClick(starred, Qt::Key_Delete);
    QCOMPARE(starred->count(), 0);
    stopProgram();
    startProgram();
    QTest::keyClick(m_window, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(itemTexts(historyList("recentFoods")),
             (QStringList{QStringLiteral("大米（谷物类）"), QStringLiteral("鸡肉（肉类）")}));
    QCOMPARE(historyList("starredFoods")->count(), 0);
}

// An earlier version's lists that cannot be read are kept aside and said at the start; the lists start
// empty and are kept from then on.
void ComingBackTest::aDamagedHistoryFileIsKeptAside()
{
    stopProgram();
    QFile file(m_historyFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"platewise-history\", \"version\": 1, \"recent\": [{\"name\": 5}]");
    file.close();
    startProgram();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(m_historyFile + QStringLiteral(".damaged")),
             qPrintable(m_messages.first()));
    QVERIFY(!QFile::exists(m_historyFile));
    showFood(0, 0);
    QTest::keyClick(m_window, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(itemTexts(historyList("recentFoods")), QStringList{QStringLiteral("大米（谷物类）")});
    QFile aside(m_historyFile + QStringLiteral(".damaged"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QVERIFY(aside.readAll().contains("\"name\": 5"));
}

void ComingBackTest::aHistoryThatCannotBeWrittenSaysSoWhenTheUserActs()
{
    {
        // The disk takes no more: the food shown is not kept, and recording what the user looks at is no
        // reason to interrupt them.
        const FileSizeLimit diskFull(1024);
        QVERIFY(diskFull.isSet());
        showFood(0, 0);
        QCOMPARE(m_messages, QStringList());
        // Opening the lists writes nothing: the message is the recent list's failure, kept until now.
        QTest::keyClick(m_window, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().startsWith(QStringLiteral("最近查看的修改无法保存：")),
                 qPrintable(m_messages.first()));
        QCOMPARE(historyList("recentFoods")->count(), 0);
        // A star's failure is said at once.
        activate(m_window);
        QTest::keyClick(foodList(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(m_messages.size(), 2);
        QVERIFY2(m_messages.last().startsWith(QStringLiteral("收藏的修改无法保存：")),
                 qPrintable(m_messages.last()));
        QCOMPARE(historyList("starredFoods")->count(), 0);
    }
    // With room again, the next star is kept.
    QTest::keyClick(foodList(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(itemTexts(historyList("starredFoods")), QStringList{QStringLiteral("大米（谷物类）")});
}

void ComingBackTest::valuesTellTheirShareOfTheReference()
{
    showFood(0, 0); // 大米: protein 104.25 g, sodium 107.25 mg, water 102.25 g
    // Protein 104.25 of the NRV's 60 g: 174 %; sodium 107.25 of 2000 mg: 5 %; the NRV sets no water.
    QCOMPARE(valueLabel(M::标签36)->toolTip(),
             QStringLiteral("蛋白质 104.25 g = 174% NRV 2011（每 100 克）"));
    QCOMPARE(valueLabel(M::标签39)->toolTip(), QStringLiteral("钠 107.25 mg = 5% NRV 2011（每 100 克）"));
    QCOMPARE(valueLabel(M::标签34)->toolTip(), QStringLiteral("水份 102.25 g（每 100 克）"));
    // A screen reader reaches the same text: the value's description goes on with its share.
    QCOMPARE(valueLabel(M::标签36)->accessibleDescription(),
             QStringLiteral("104.25；蛋白质 104.25 g = 174% NRV 2011（每 100 克）"));
    QCOMPARE(valueLabel(M::标签34)->accessibleDescription(), QStringLiteral("102.25"));
    // 空格米 has no protein: no tooltip.
    showFood(0, 6);
    QCOMPARE(valueLabel(M::标签36)->toolTip(), QString());

    // 50 g of 大米 on the plate, the DRIs of women 18 to 29 chosen: protein 55 g (2013), 52.125 g of it 95 %.
    showFood(0, 0);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    PlateWindow* plate = m_program->windows().plate();
    activate(plate);
    // The first key opens the amount's editor, the next goes into it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    auto* chooser = plate->findChild<QComboBox*>(QStringLiteral("referenceChooser"));
    chooser->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(chooser, Qt::Key_Down);
    activate(m_window);
    // The mouse rests on the value: its tooltip follows the plate and the reference as they are now.
    QLabel* protein = valueLabel(M::标签36);
    QHelpEvent hover(QEvent::ToolTip, protein->rect().center(),
                     protein->mapToGlobal(protein->rect().center()));
    QApplication::sendEvent(protein, &hover);
    QCOMPARE(
        protein->toolTip(),
        QStringLiteral(
            "蛋白质 104.25 g = 190% 成年女性 18～29 岁 DRIs 2013 版（每 100 克）\n餐盘中的 50 克：52.13 g = "
            "95% 成年女性 18～29 岁 DRIs 2013 版"));
    // No control moved and no caption changed: the label reads as before.
    QCOMPARE(valueLabel(M::标签36)->text(), QStringLiteral("104.25"));
    // A second row of 大米, 100 g: both rows count, 150 g, 156.375 g of protein, 284 % of 55 g.
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(m_window);
    QApplication::sendEvent(protein, &hover);
    QCOMPARE(protein->toolTip(), QStringLiteral("蛋白质 104.25 g = 190% 成年女性 18～29 岁 DRIs 2013 版（每 "
                                                "100 克）\n餐盘中 2 行共 150 克：156.38 g = "
                                                "284% 成年女性 18～29 岁 DRIs 2013 版"));
    QCOMPARE(protein->accessibleDescription(),
             QStringLiteral("104.25；蛋白质 104.25 g = 190% 成年女性 18～29 岁 DRIs 2013 版（每 100 "
                            "克）；餐盘中 2 行共 150 克：156.38 g = "
                            "284% 成年女性 18～29 岁 DRIs 2013 版"));
}

void ComingBackTest::rankingPerHundredKilocalories()
{
    // 鸡米花 (food 3) loses its energy value.
    stopProgram();
    m_fixture->database().tables[1].rows[2][2 + 0] = std::monostate();
    startProgram();
    auto* nutrients = m_window->control<QComboBox>(M::组合框1);
    nutrients->setFocus();
    QTest::keyClick(nutrients, Qt::Key_Down);
    QTest::keyClick(nutrients, Qt::Key_Up);
    QCOMPARE(nutrients->currentText(), QStringLiteral("蛋白质"));
    QVERIFY(rankingList()->isVisible());
    // Per 100 g: the most protein first, 空格米 without a value last.
    QCOMPARE(rankingList()->text(0, 0), QStringLiteral("[特]米"));
    rightClick(rankingList()->viewport(), rankingList()->rowRect(0).center());
    pickFromMenu(QStringLiteral("按每100千卡排行（营养密度）"));

    QCOMPARE(rankingList()->headerText(1), QStringLiteral("蛋白质（每100千卡）"));
    // protein x 418.4 / energy: 104.25 x 418.4 / 100.25 = 435.0943 for 大米, then 426.7576 (food 2),
    // 422.5814 (4), 421.7455 (5), 421.1882 (6); 空格米 has no protein, 鸡米花 no energy.
    const QList<QStringList> expected{
        {QStringLiteral("大米"), QStringLiteral("435.0943")},
        {QStringLiteral("Chef's salad"), QStringLiteral("426.7576")},
        {QStringLiteral("100%全麦"), QStringLiteral("422.5814")},
        {QStringLiteral("a_b 燕麦"), QStringLiteral("421.7455")},
        {QStringLiteral("[特]米"), QStringLiteral("421.1882")},
        {QStringLiteral("  空格米  "), QString()},
        {QStringLiteral("鸡米花"), QStringLiteral("无热能数值")},
    };
    QCOMPARE(rankingList()->rowCount(), int(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(rankingList()->text(i, 0), expected[i][0]);
        QCOMPARE(rankingList()->text(i, 1), expected[i][1]);
    }
    // Double-click on a ranked food shows it, as in the plain ranking.
    const QPoint second = rankingList()->rowRect(1).center();
    QTest::mouseClick(rankingList()->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(rankingList()->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(shownName(), QStringLiteral("食品名称:  Chef's salad"));
}

void ComingBackTest::rankingByAnyNutrientOfTheCatalogue()
{
    // 谷物类 holds vitamin C and saturated fat, 鱼类 vitamin C; the other tables neither.
    stopProgram();
    jet::Table& grains = m_fixture->database().tables[1];
    grains.columns.append({QStringLiteral("WeiC"), jet::ColumnType::Single});
    grains.columns.append({QStringLiteral("BaoHZF"), jet::ColumnType::Single});
    const QList<std::pair<jet::Cell, jet::Cell>> grainValues{{5.0, 2.0},
                                                             {40.0, 0.5},
                                                             {std::monostate(), 6.0},
                                                             {0.0, 1.0},
                                                             {12.0, std::monostate()},
                                                             {1.0, 3.0},
                                                             {std::monostate(), std::monostate()}};
    for (int row = 0; row < grains.rows.size(); ++row)
        grains.rows[row] << grainValues[row].first << grainValues[row].second;
    jet::Table& fish = m_fixture->database().tables[4];
    fish.columns.append({QStringLiteral("WeiC"), jet::ColumnType::Single});
    fish.rows[0] << 20.0;             // 鲈鱼
    fish.rows[1] << std::monostate(); // 鸡鱼
    startProgram();
    auto* nutrients = m_window->control<QComboBox>(M::组合框1);
    nutrients->setFocus();
    QTest::keyClick(nutrients, Qt::Key_Down);
    QTest::keyClick(nutrients, Qt::Key_Up);
    QVERIFY(rankingList()->isVisible());
    const auto listed = [this] {
        QList<QStringList> rows;
        for (int i = 0; i < rankingList()->rowCount(); ++i)
            rows.append({rankingList()->text(i, 0), rankingList()->text(i, 1)});
        return rows;
    };
    const auto choose = [this](const QString& entry) {
        rightClick(rankingList()->viewport(), rankingList()->rowRect(0).center());
        pickFromMenu(QStringLiteral("按营养素排行(&N)"));
        pickFromMenu(entry);
    };

    // Vitamin C, which the chooser does not offer, per 100 g: foods without a value last.
    choose(QStringLiteral("维生素C"));
    QCOMPARE(rankingList()->headerText(1), QStringLiteral("维生素C（每100克）"));
    QCOMPARE(shownName(), QStringLiteral("在类别 谷物类 中营养成分 维生素C 的排行"));
    QCOMPARE(listed(), (QList<QStringList>{{"Chef's salad", "40"},
                                           {"a_b 燕麦", "12"},
                                           {"大米", "5"},
                                           {"[特]米", "1"},
                                           {"100%全麦", "0"},
                                           {"鸡米花", ""},
                                           {"  空格米  ", ""}}));

    // Every category at once: those whose table has vitamin C, each food named with its category.
    rightClick(rankingList()->viewport(), rankingList()->rowRect(0).center());
    pickFromMenu(QStringLiteral("排行所有类别"));
    QCOMPARE(shownName(), QStringLiteral("在所有类别中营养成分 维生素C 的排行"));
    QCOMPARE(listed(), (QList<QStringList>{{"Chef's salad（谷物类）", "40"},
                                           {"鲈鱼（鱼类）", "20"},
                                           {"a_b 燕麦（谷物类）", "12"},
                                           {"大米（谷物类）", "5"},
                                           {"[特]米（谷物类）", "1"},
                                           {"100%全麦（谷物类）", "0"},
                                           {"鸡米花（谷物类）", ""},
                                           {"  空格米  （谷物类）", ""},
                                           {"鸡鱼（鱼类）", ""}}));
    // Double-click shows the food from its own category.
    const QPoint second = rankingList()->rowRect(1).center();
    QTest::mouseClick(rankingList()->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(rankingList()->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(shownName(), QStringLiteral("食品名称:  鲈鱼"));

    // Saturated fat per 100 kcal in 谷物类: value x 418.4 / kJ: 6 x 418.4 / 300.25 = 8.361 for 鸡米花,
    // 2 x 418.4 / 100.25 = 8.3471 for 大米, then 2.0911 (6), 1.0453 (4), 1.0447 (2).
    auto* categories = m_window->control<QComboBox>(M::组合框2);
    categories->setFocus();
    QTest::keyClick(categories, Qt::Key_Down);
    QTest::keyClick(categories, Qt::Key_Up);
    QVERIFY(rankingList()->isVisible());
    rightClick(rankingList()->viewport(), rankingList()->rowRect(0).center());
    pickFromMenu(QStringLiteral("排行所有类别"));
    rightClick(rankingList()->viewport(), rankingList()->rowRect(0).center());
    pickFromMenu(QStringLiteral("按每100千卡排行（营养密度）"));
    choose(QStringLiteral("饱和脂肪"));
    QCOMPARE(rankingList()->headerText(1), QStringLiteral("饱和脂肪（每100千卡）"));
    QCOMPARE(shownName(), QStringLiteral("在类别 谷物类 中营养成分 饱和脂肪 的排行"));
    QCOMPARE(listed(), (QList<QStringList>{{"鸡米花", "8.361"},
                                           {"大米", "8.3471"},
                                           {"[特]米", "2.0911"},
                                           {"100%全麦", "1.0453"},
                                           {"Chef's salad", "1.0447"},
                                           {"a_b 燕麦", ""},
                                           {"  空格米  ", ""}}));

    // The chooser's nutrient picked again ranks by it, as before.
    nutrients->setFocus();
    QTest::keyClick(nutrients, Qt::Key_Down);
    QTest::keyClick(nutrients, Qt::Key_Up);
    QCOMPARE(rankingList()->headerText(1), QStringLiteral("蛋白质（每100千卡）"));
}

QTEST_MAIN(ComingBackTest)
#include "ComingBackTest.moc"

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/plate/PlateWindow.h"

#include "app/SecondaryWindows.h"
#include "plate/PlateFile.h"
#include "tests/lookup/FoodFixture.h"
#include "tests/lookup/UserInput.h"
#include "tests/plate/FileSizeLimit.h"
#include "tests/support/ProgramHarness.h"
#include "tests/userdata/UserDataFixture.h"
#include "ui/common/Toolkit.h"
#include "ui/main/Layout.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReportList.h"
#include "userdata/UserDatabase.h"
#include "userdata/UserUnits.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <optional>

/// The plate window as the user reaches and uses it: from the main window's menus and keys, on the
/// fixture database. The fixture stores food n's nutrient number c as n x 100 + c + 0.25 and its
/// edible portion as n x 10 + 0.5 (FoodFixture.h): 大米 is food 1, 鸡肉 food 11, 鲈鱼 food 21.
class PlateWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the first test, then init and cleanup around each test
    // function, and around each data row where a test has a table. So every row starts with its
    // own program and fixture.
    void initTestCase();
    void init();
    void cleanup();

    void addFromTheDetailsMenu();
    void addFromTheFoodListMenuByTheMenuKey();
    void addFromTheRankingMenu();
    void ctrlDAddsTheShownFoodAndCtrlShiftPOpensThePlate();
    void focusComingBackToTheRankingSelectsNoRow_data();
    void focusComingBackToTheRankingSelectsNoRow();
    void amountsTypedAndAsBoughtConverted();
    void totalsOfTheFoodsServed_data();
    void totalsOfTheFoodsServed();
    void rowsRemovedAndReorderedByKeyboard();
    void aBlankValueShowsALowerBound();
    void aLimitPastItsReferenceIsMarked();
    void theLabelOf2025IsTheDefaultFromItsDay();
    void furtherNutrientsAreListedCopiedAndExported();
    void theReferenceIsChosenByKeyboard();
    void eachDriAmountSaysItsEdition_data();
    void eachDriAmountSaysItsEdition();
    void aChoiceOfAnEarlierVersionIsShownAsItsGroup();
    void thePlateSurvivesARestart();
    void anAmountStillBeingTypedWhenTheProgramEndsIsDropped();
    void aFoodTheDatabaseLacksStaysMarkedMissing();
    void damagedFilesLeaveThePlate_data();
    void damagedFilesLeaveThePlate();
    void saveAsWritesTheFormat();
    void aSavedPlateOpensAsItWasSaved();
    void aSaveThatFailsSaysSo_data();
    void aSaveThatFailsSaysSo();
    void aCurrentPlateThatCannotBeKeptSaysSoOnce();
    void tenThousandFoodsOpen();
    void aChangeNotStoredMarksTheTitleUntilOneIs();
    void closingWhileAChangeWaitsAsks_data();
    void closingWhileAChangeWaitsAsks();
    void anOpenThatFailsSaysWhy_data();
    void anOpenThatFailsSaysWhy();
    void anExportOverAPipeOrADeviceIsRefused();
    void theTenThousandAndFirstUnitIsRefused();
    void unitsAreTypedAndOfferedNextTime();
    void ownTargetsAreTypedAndKept();
    void exportedAsCsvAndPdf();
    void printPreviewIsChinese();
    void everyControlHasAChineseAccessibleName();
    void aTotalNoFoodHasAValueForReadsNoValue();
    void rowsAreHeadedByNutrientAndFood();
    void theEdibleWeightIsALowerBoundWhenOneIsUnknown();
    void escapeAndCtrlWCloseThePlate_data();
    void escapeAndCtrlWCloseThePlate();
    void aNumberTypedOnTheNameEditsTheAmount();
    void refusedUnitsSayWhy_data();
    void refusedUnitsSayWhy();
    void anAmountOverTheLimitSaysWhy();
    void anOwnTargetOverTheLimitSaysWhy();
    void openingAFileAsksReplaceOrAdd_data();
    void openingAFileAsksReplaceOrAdd();
    void dialogsStartInTheFolderLastUsedForTheKind();
    void sodiumUnderTheDrisIsATargetWithALimit();
    void aPrintedPlateOfThreeHundredFoods();
    void theWindowFitsTheScreen();

private:
    void startProgram(const QDate& today = ProgramHarness::testDay);
    void stopProgram();
    void commitEdit();
    void showFood(int categoryRow, int foodRow);
    /// Adds a food from the main window and types its amount; as bought, Space on its 毛重/净重 cell.
    void serve(int categoryRow, int foodRow, const QString& amount, bool asBought);
    PlateWindow* plateWindow() const { return m_program->windows().plate(); }
    QTableView* rows() const { return plateWindow()->findChild<QTableView*>(QStringLiteral("lunchRows")); }
    QTableView* totals() const
    {
        return plateWindow()->findChild<QTableView*>(QStringLiteral("plateTotals"));
    }
    static QModelIndex item(QTableView* table, int row, int column)
    {
        return table->model()->index(row, column);
    }
    static QString cell(QTableView* table, int row, int column)
    {
        return item(table, row, column).data().toString();
    }
    static int rowCount(QTableView* table) { return table->model()->rowCount(); }
    static int currentRow(QTableView* table) { return table->currentIndex().row(); }
    static int currentColumn(QTableView* table) { return table->currentIndex().column(); }
    /// The totals row of a nutrient by its caption and unit, as the user reads it.
    int totalsRow(const QString& caption, const QString& unit) const;
    QString total(const QString& caption, const QString& unit = {}) const;
    QString share(const QString& caption, const QString& unit = {}) const;
    /// The share's bar as drawn in its cell, scrolled into view.
    QImage bar(const QString& caption) const;

    ListBox* categoryList() const { return m_window->control<ListBox>(MainControl::列表框1); }
    ListBox* foodList() const { return m_window->control<ListBox>(MainControl::列表框2); }
    ReportList* rankingList() const { return m_window->control<ReportList>(MainControl::超级列表框1); }

    std::unique_ptr<FoodFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_userFolder;
    std::unique_ptr<Program> m_program;
    MainWindow* m_window = nullptr;
    /// Where the user database is.
    QString m_userDatabase;
    // The texts of the message boxes the program would have shown, in order. Tests compare it with
    // an empty list to prove that nothing was reported, or count it to prove that one failure gave
    // one message.
    QStringList m_messages;
};

namespace {

// The first header cell's name. Qt makes header cells anew on every call and keeps them nowhere: they
// are handed to its cache, which deletes them.
QString headerName(const QList<QAccessibleInterface*>& headers)
{
    const QString name = headers.isEmpty() ? QString() : headers.first()->text(QAccessible::Name);
    for (QAccessibleInterface* header : headers)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    return name;
}

using M = MainControl;
using namespace UserInput;

// The columns of the plate's own table from left to right. The keyboard tests depend on the order:
// from AmountColumn, one press of Right reaches UnitColumn and two reach BasisColumn. QCOMPARE
// wants both sides of one type, hence the int(...) around these names.
enum RowColumn
{
    CategoryColumn,
    NameColumn,
    AmountColumn,
    UnitColumn,
    BasisColumn,
    EdibleColumn
};
// The columns of the totals table from left to right. ReferenceColumn is the one the user can
// edit, and only while the own targets are chosen.
enum TotalColumn
{
    NutrientColumn,
    TotalValueColumn,
    TotalUnitColumn,
    ReferenceColumn,
    ShareColumn,
    BarColumn
};

/// How many pixels of the image, inside area when it is given, are of this colour.
int pixelsOf(const QImage& image, const QColor& color, QRect area = {})
{
    // A default QRect is null and stands for the whole image. An area given by the caller must lie
    // inside the image, since its pixels are read without clipping.
    if (area.isNull())
        area = image.rect();
    int count = 0;
    // Both loops include their end, because QRect's bottom() and right() are the last row and
    // column inside the rectangle: top 0 with height 10 gives bottom 9.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == color;
    }
    return count;
}

/// The smallest rectangle holding every pixel of this colour, or with other, of every other colour.
QRect boundsOf(const QImage& image, const QColor& color, bool other = false)
{
    // Starts null, and a null rectangle united with a pixel is that pixel alone, so the first
    // match sets the bounds and later ones widen them. With no match the result stays null and has
    // width 0.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Comparing the match with other flips the test: with other false a pixel counts when
            // it has the colour, with other true when it has not.
            if ((image.pixelColor(x, y) == color) != other)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

bool hasChinese(const QString& text)
{
    // One character from U+4E00 to U+9FFF, the main block of Chinese characters, is enough, so a
    // mixed text such as 营养素参考值 NRV passes. An empty text does not.
    for (const QChar c : text) {
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    }
    return false;
}

/// A food as the user puts it on the plate: where it is in the main window's lists, the amount typed,
/// and whether that is the food as bought.
struct Serving
{
    // Zero-based rows of the two lists, not food numbers: category 0, food 2 is 鸡米花, which the
    // fixture numbers 3.
    int category;
    int food;
    // Kept as text because it is typed key by key and then compared with what the cell shows. It
    // has to be written the way the table writes it, 12.5 and not 12.50.
    QString amount;
    bool asBought;
};
using Servings = QList<Serving>;

} // namespace

// Lets addColumn and QFETCH carry the list in a QVariant. The macro specialises a Qt template and
// so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Servings)

void PlateWindowTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("platewise-plate-test"));
    applyLayoutFonts();
    Toolkit::installChineseStandardTexts();
}

void PlateWindowTest::init()
{
    m_userFolder = std::make_unique<QTemporaryDir>();
    m_userDatabase = UserPaths::inFolder(m_userFolder->path()).database;
    m_messages.clear();
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString&) { m_messages << text; });
    m_fixture = std::make_unique<FoodFixture>();
    startProgram();
}

void PlateWindowTest::cleanup()
{
    stopProgram();
    m_fixture.reset();
    Toolkit::setMessageBoxHandler({});
    Toolkit::setOpenFileHandler({});
    Toolkit::setSaveFileHandler({});
    Toolkit::setChoiceHandler({});
    m_userFolder.reset();
}

void PlateWindowTest::startProgram(const QDate& today)
{
    m_program = ProgramHarness::start(*m_fixture, m_userFolder->path(), today);
    m_window = &m_program->window();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    activate(m_window);
}

void PlateWindowTest::stopProgram()
{
    m_window = nullptr;
    m_program.reset();
}

// Enter ends the edit; the view commits it from its event queue.
void PlateWindowTest::commitEdit()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Without this turn of the event loop the next line of a test would still read the cell's old
    // text.
    QCoreApplication::processEvents();
}

void PlateWindowTest::showFood(int categoryRow, int foodRow)
{
    // The category comes first because the second row number counts within the list of that
    // category. Category rows used here are 0 for 谷物类, 1 for 肉类 and 3 for 鱼类.
    clickRow(categoryList(), categoryRow);
    clickRow(foodList(), foodRow);
}

void PlateWindowTest::serve(int categoryRow, int foodRow, const QString& amount, bool asBought)
{
    activate(m_window);
    showFood(categoryRow, foodRow);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(plateWindow() && plateWindow()->isVisible());
    activate(plateWindow());
    rows()->setFocus();
    QCOMPARE(currentRow(rows()), rowCount(rows()) - 1);
    QCOMPARE(currentColumn(rows()), int(AmountColumn));
    type(amount);
    commitEdit();
    QCOMPARE(cell(rows(), currentRow(rows()), AmountColumn), amount);
    if (asBought) {
        QTest::keyClick(rows(), Qt::Key_Right);
        QTest::keyClick(rows(), Qt::Key_Right);
        QCOMPARE(currentColumn(rows()), int(BasisColumn));
        QTest::keyClick(rows(), Qt::Key_Space);
        QCOMPARE(cell(rows(), currentRow(rows()), BasisColumn), QStringLiteral("毛重"));
    }
}

int PlateWindowTest::totalsRow(const QString& caption, const QString& unit) const
{
    for (int row = 0; row < rowCount(totals()); ++row) {
        if (cell(totals(), row, NutrientColumn) == caption &&
            (unit.isEmpty() || cell(totals(), row, TotalUnitColumn) == unit))
            return row;
    }
    return -1;
}

QString PlateWindowTest::total(const QString& caption, const QString& unit) const
{
    const int row = totalsRow(caption, unit);
    // A missing row comes back as a text instead of stopping the program at a null item, so the
    // failed comparison prints which nutrient was not found.
    return row < 0 ? QStringLiteral("no row ") + caption : cell(totals(), row, TotalValueColumn);
}

QString PlateWindowTest::share(const QString& caption, const QString& unit) const
{
    const int row = totalsRow(caption, unit);
    return row < 0 ? QStringLiteral("no row ") + caption : cell(totals(), row, ShareColumn);
}

void PlateWindowTest::addFromTheDetailsMenu()
{
    showFood(0, 0); // 谷物类, 大米
    QLabel* energy = m_window->control<QLabel>(M::标签32);
    QCOMPARE(energy->text(), QStringLiteral("100.25"));
    rightClick(energy, energy->rect().center());
    pickFromMenu(QStringLiteral("加入餐盘"));
    QVERIFY(plateWindow() && plateWindow()->isVisible());
    QCOMPARE(rowCount(rows()), 1);
    QCOMPARE(cell(rows(), 0, CategoryColumn), QStringLiteral("谷物类"));
    QCOMPARE(cell(rows(), 0, NameColumn), QStringLiteral("大米"));
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("100"));
    QCOMPARE(cell(rows(), 0, BasisColumn), QStringLiteral("净重"));
    QCOMPARE(cell(rows(), 0, EdibleColumn), QStringLiteral("100"));
    // 100 g edible reads as the details panel: 100.25 kJ, protein 104.25 g; 100.25 / 4.184 = 23.96 kcal.
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("100.25"));
    QCOMPARE(total(QStringLiteral("蛋白质")), QStringLiteral("104.25"));
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kcal")), QStringLiteral("23.96"));
}

void PlateWindowTest::addFromTheFoodListMenuByTheMenuKey()
{
    showFood(1, 0); // 肉类, 鸡肉
    foodList()->setFocus();
    pressMenuKey();
    pickFromMenu(QStringLiteral("加入餐盘"));
    QVERIFY(plateWindow() && plateWindow()->isVisible());
    QCOMPARE(rowCount(rows()), 1);
    QCOMPARE(cell(rows(), 0, CategoryColumn), QStringLiteral("肉类"));
    QCOMPARE(cell(rows(), 0, NameColumn), QStringLiteral("鸡肉"));
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("1100.25"));
}

void PlateWindowTest::addFromTheRankingMenu()
{
    // Rank 鱼类 by 蛋白质: 鸡鱼 (food 22, 2204.25) before 鲈鱼 (food 21).
    auto* category = m_window->control<QComboBox>(M::组合框2);
    category->setFocus();
    QTest::keyClick(category, Qt::Key_Down);
    QTest::keyClick(category, Qt::Key_Down);
    QTest::keyClick(category, Qt::Key_Down);
    QCOMPARE(category->currentText(), QStringLiteral("鱼类"));
    QVERIFY(rankingList()->isVisible());
    QTest::mouseClick(rankingList()->viewport(), Qt::LeftButton, {}, rankingList()->rowRect(1).center());
    QCOMPARE(rankingList()->text(1, 0), QStringLiteral("鲈鱼"));
    rightClick(rankingList()->viewport(), rankingList()->rowRect(1).center());
    pickFromMenu(QStringLiteral("加入餐盘"));
    QVERIFY(plateWindow() && plateWindow()->isVisible());
    QCOMPARE(rowCount(rows()), 1);
    QCOMPARE(cell(rows(), 0, CategoryColumn), QStringLiteral("鱼类"));
    QCOMPARE(cell(rows(), 0, NameColumn), QStringLiteral("鲈鱼"));
    // 鱼类 spells water ShuiF: the plate reads it as the details panel does (2102.25).
    QCOMPARE(total(QStringLiteral("水份")), QStringLiteral("2102.25"));
}

void PlateWindowTest::ctrlDAddsTheShownFoodAndCtrlShiftPOpensThePlate()
{
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(plateWindow() && plateWindow()->isVisible());
    QCOMPARE(rowCount(rows()), 0);
    // An empty day is no record: no total, not a total of 0.
    QCOMPARE(total(QStringLiteral("蛋白质")), QStringLiteral("—"));
    plateWindow()->hide();
    activate(m_window);
    showFood(0, 0);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(plateWindow()->isVisible());
    activate(m_window);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(rowCount(rows()), 2);
    QCOMPARE(cell(rows(), 1, NameColumn), QStringLiteral("大米"));
    // Twice 100 g: 200.5 kJ.
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("200.5"));
}

void PlateWindowTest::focusComingBackToTheRankingSelectsNoRow_data()
{
    QTest::addColumn<bool>("throughThePlate");
    QTest::newRow("back from the plate window") << true;
    QTest::newRow("back from the ranking's menu") << false;
}

// The focus stays in the ranking while the user is in another window or a menu; coming back selects
// nothing, so Ctrl+D still adds the food shown, not the first ranked one.
void PlateWindowTest::focusComingBackToTheRankingSelectsNoRow()
{
    QFETCH(bool, throughThePlate);
    showFood(1, 0); // 肉类, 鸡肉
    auto* category = m_window->control<QComboBox>(M::组合框2);
    category->setFocus();
    QTest::keyClick(category, Qt::Key_Down);
    QCOMPARE(category->currentText(), QStringLiteral("肉类"));
    ReportList* ranking = rankingList();
    QVERIFY(ranking->isVisible());
    QVERIFY(ranking->text(0, 0) != QStringLiteral("鸡肉"));
    const QPoint below = ranking->rowRect(ranking->rowCount() - 1).bottomLeft() + QPoint(40, 20);
    QVERIFY(ranking->viewport()->rect().contains(below));
    QTest::mouseClick(ranking->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(QApplication::focusWidget(), ranking);
    QCOMPARE(ranking->selectedRow(), -1);

    if (throughThePlate) {
        QTest::keyClick(ranking, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(plateWindow() && plateWindow()->isVisible());
        activate(plateWindow());
        activate(m_window);
    } else {
        pressMenuKey();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
    }
    QCOMPARE(QApplication::focusWidget(), ranking);
    QCOMPARE(ranking->selectedRow(), -1);
    QTest::keyClick(ranking, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(plateWindow());
    QCOMPARE(rowCount(rows()), throughThePlate ? 2 : 1);
    QCOMPARE(cell(rows(), rowCount(rows()) - 1, CategoryColumn), QStringLiteral("肉类"));
    QCOMPARE(cell(rows(), rowCount(rows()) - 1, NameColumn), QStringLiteral("鸡肉"));
}

void PlateWindowTest::amountsTypedAndAsBoughtConverted()
{
    showFood(0, 0); // 大米: edible portion 10.5 %
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    QCOMPARE(currentColumn(rows()), int(AmountColumn));
    type(QStringLiteral("200"));
    commitEdit();
    QCOMPARE(plateWindow()->plate().first().amount, 200.0);
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("200"));
    // 100.25 x 2 = 200.5 kJ; 104.25 x 2 = 208.5 g protein.
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("200.5"));
    QCOMPARE(total(QStringLiteral("蛋白质")), QStringLiteral("208.5"));

    // Two cells right and Space: 200 g as bought at 10.5 % edible is 21 g edible.
    QTest::keyClick(rows(), Qt::Key_Right);
    QTest::keyClick(rows(), Qt::Key_Right);
    QCOMPARE(currentColumn(rows()), int(BasisColumn));
    QTest::keyClick(rows(), Qt::Key_Space);
    QCOMPARE(cell(rows(), 0, BasisColumn), QStringLiteral("毛重"));
    QCOMPARE(cell(rows(), 0, EdibleColumn), QStringLiteral("21"));
    // 100.25 x 0.21 = 21.0525; 104.25 x 0.21 = 21.8925.
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("21.05"));
    QCOMPARE(total(QStringLiteral("蛋白质")), QStringLiteral("21.89"));
    QCOMPARE(plateWindow()->findChild<QLabel*>(QStringLiteral("summary"))->text(),
             QStringLiteral("共 1 种食物，可食部分合计 21 g"));
}

void PlateWindowTest::totalsOfTheFoodsServed_data()
{
    QTest::addColumn<Servings>("servings");
    // One entry for each serving, in the order they are put on the plate, as the edible column
    // shows it.
    QTest::addColumn<QStringList>("edible");
    // The expected totals are texts as shown: at most two decimals, with zeros at the end dropped.
    // So 115.19625 is written 115.2 and 118.51125 is written 118.51.
    QTest::addColumn<QString>("energyKj");
    QTest::addColumn<QString>("energyKcal");
    QTest::addColumn<QString>("protein");
    QTest::addColumn<QString>("sodium");
    QTest::addColumn<QString>("summary");

    // Per 100 g edible, food n holds energy n x 100 + 0.25 kJ, protein n x 100 + 4.25 g and sodium
    // n x 100 + 7.25 mg; its edible portion is n x 10 + 0.5 %. 大米 is food 1 (谷物类, row 0), 鸡米花
    // food 3 (谷物类, row 2), 鸡肉 food 11 (肉类, row 0).

    // 100.25 x 1.2 + 1100.25 x 0.8 = 120.3 + 880.2 = 1000.5 kJ, / 4.184 = 239.1252 kcal;
    // protein 125.1 + 883.4 = 1008.5; sodium 128.7 + 885.8 = 1014.5.
    QTest::newRow("大米 120 g and 鸡肉 80 g edible")
        << Servings{{0, 0, "120", false}, {1, 0, "80", false}} << QStringList{"120", "80"} << "1000.5"
        << "239.13"
        << "1008.5"
        << "1014.5"
        << "共 2 种食物，可食部分合计 200 g";
    // 800 g as bought x 10.5 % = 84 g edible: 100.25 x 0.84 = 84.21 kJ, / 4.184 = 20.127 kcal;
    // protein 104.25 x 0.84 = 87.57; sodium 107.25 x 0.84 = 90.09.
    QTest::newRow("大米 800 g as bought") << Servings{{0, 0, "800", true}} << QStringList{"84"} << "84.21"
                                          << "20.13"
                                          << "87.57"
                                          << "90.09"
                                          << "共 1 种食物，可食部分合计 84 g";
    // 大米 60 g edible; 鸡米花 200 g as bought x 30.5 % = 61 g; 鸡肉 12.5 g edible.
    // Energy 60.15 + 300.25 x 0.61 + 1100.25 x 0.125 = 60.15 + 183.1525 + 137.53125 = 380.83375 kJ,
    // / 4.184 = 91.021 kcal; protein 62.55 + 185.5925 + 138.03125 = 386.17375;
    // sodium 64.35 + 187.4225 + 138.40625 = 390.17875.
    QTest::newRow("three foods, one as bought, an amount with a decimal")
        << Servings{{0, 0, "60", false}, {0, 2, "200", true}, {1, 0, "12.5", false}}
        << QStringList{"60", "61", "12.5"} << "380.83"
        << "91.02"
        << "386.17"
        << "390.18"
        << "共 3 种食物，可食部分合计 133.5 g";
    // The same food twice: 100 g edible and 100 g as bought (10.5 g edible), 110.5 g in all.
    // 100.25 x 1.105 = 110.77625 kJ, / 4.184 = 26.476 kcal; 104.25 x 1.105 = 115.19625;
    // 107.25 x 1.105 = 118.51125.
    QTest::newRow("大米 twice, edible and as bought")
        << Servings{{0, 0, "100", false}, {0, 0, "100", true}} << QStringList{"100", "10.5"} << "110.78"
        << "26.48"
        << "115.2"
        << "118.51"
        << "共 2 种食物，可食部分合计 110.5 g";
}

void PlateWindowTest::totalsOfTheFoodsServed()
{
    QFETCH(Servings, servings);
    QFETCH(QStringList, edible);
    QFETCH(QString, energyKj);
    QFETCH(QString, energyKcal);
    QFETCH(QString, protein);
    QFETCH(QString, sodium);
    QFETCH(QString, summary);
    for (const Serving& serving : servings) {
        serve(serving.category, serving.food, serving.amount, serving.asBought);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(rowCount(rows()), int(servings.size()));
    QStringList shownEdible;
    for (int row = 0; row < rowCount(rows()); ++row)
        shownEdible << cell(rows(), row, EdibleColumn);
    QCOMPARE(shownEdible, edible);
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), energyKj);
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kcal")), energyKcal);
    QCOMPARE(total(QStringLiteral("蛋白质")), protein);
    QCOMPARE(total(QStringLiteral("钠")), sodium);
    QCOMPARE(plateWindow()->findChild<QLabel*>(QStringLiteral("summary"))->text(), summary);
    QCOMPARE(m_messages, QStringList());
}

void PlateWindowTest::rowsRemovedAndReorderedByKeyboard()
{
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(m_window);
    showFood(1, 0); // 鸡肉
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(m_window);
    showFood(3, 0); // 鲈鱼
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    QCOMPARE(currentRow(rows()), 2);
    QTest::keyClick(rows(), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(rows(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(cell(rows(), 0, NameColumn), QStringLiteral("鲈鱼"));
    QCOMPARE(cell(rows(), 1, NameColumn), QStringLiteral("大米"));
    QCOMPARE(cell(rows(), 2, NameColumn), QStringLiteral("鸡肉"));
    QTest::keyClick(rows(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(cell(rows(), 1, NameColumn), QStringLiteral("鲈鱼"));
    QCOMPARE(currentRow(rows()), 1);
    QTest::keyClick(rows(), Qt::Key_Delete);
    QCOMPARE(rowCount(rows()), 2);
    QCOMPARE(cell(rows(), 0, NameColumn), QStringLiteral("大米"));
    QCOMPARE(cell(rows(), 1, NameColumn), QStringLiteral("鸡肉"));
    // 100.25 + 1100.25.
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("1200.5"));
}

QImage PlateWindowTest::bar(const QString& caption) const
{
    const QModelIndex bar = item(totals(), totalsRow(caption, {}), BarColumn);
    totals()->scrollTo(bar);
    return totals()->viewport()->grab(totals()->visualRect(bar)).toImage();
}

void PlateWindowTest::aBlankValueShowsALowerBound()
{
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(m_window);
    showFood(0, 6); // 空格米, food 7, has no protein value
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(total(QStringLiteral("蛋白质")), QStringLiteral("≥ 104.25"));
    const int row = totalsRow(QStringLiteral("蛋白质"), {});
    QVERIFY(item(totals(), row, TotalValueColumn)
                .data(Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("  空格米  （谷物类）")));
    // Energy is known for both: 100.25 + 700.25.
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("800.5"));
    QVERIFY(item(totals(), totalsRow(QStringLiteral("热能"), QStringLiteral("kJ")), TotalValueColumn)
                .data(Qt::ToolTipRole)
                .toString()
                .isEmpty());
    // Protein's share is a lower bound too: 104.25 / 60 = 174 %.
    QCOMPARE(share(QStringLiteral("蛋白质")), QStringLiteral("≥ 174%"));
}

void PlateWindowTest::theLabelOf2025IsTheDefaultFromItsDay()
{
    stopProgram();
    startProgram(QDate(2027, 3, 16));
    showFood(0, 0); // 大米: zinc 117.25 mg, copper 119.25 mg, cholesterol 103.25 mg per 100 g
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    auto* name = plateWindow()->findChild<QLabel*>(QStringLiteral("referenceName"));
    QVERIFY(name->text().contains(QStringLiteral("GB 28050-2025")));
    // Zinc 117.25 of 11 mg: 1066 %; copper 119.25 of 0.8 mg: 14906 %; no cholesterol NRV, and why.
    QCOMPARE(share(QStringLiteral("锌")), QStringLiteral("1066%"));
    QCOMPARE(share(QStringLiteral("铜")), QStringLiteral("14906%"));
    QCOMPARE(share(QStringLiteral("胆固醇")), QStringLiteral("—"));
    QCOMPARE(item(totals(), totalsRow(QStringLiteral("胆固醇"), {}), ReferenceColumn).data(Qt::ToolTipRole),
             QVariant(QStringLiteral("GB 28050-2025 取消了胆固醇的 NRV（2011 版为 ≤ 300 mg）")));

    // The user picks the 2011 table: it stays theirs on a later day.
    auto* chooser = plateWindow()->findChild<QComboBox*>(QStringLiteral("referenceChooser"));
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Home);
    QVERIFY(name->text().contains(QStringLiteral("GB 28050-2011")));
    stopProgram();
    startProgram(QDate(2027, 3, 17));
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    // Back to the day the food was eaten.
    QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("previousDayButton")),
                      Qt::LeftButton);
    // Zinc 117.25 of 15 mg: 782 %.
    QVERIFY(plateWindow()
                ->findChild<QLabel*>(QStringLiteral("referenceName"))
                ->text()
                .contains(QStringLiteral("GB 28050-2011")));
    QCOMPARE(share(QStringLiteral("锌")), QStringLiteral("782%"));
}

void PlateWindowTest::furtherNutrientsAreListedCopiedAndExported()
{
    // 蔬菜类 holds saturated fat, sugar and vitamins C and D too; the other tables do not.
    stopProgram();
    jet::Table& vegetables = m_fixture->database().tables[5];
    for (const char* column : {"BaoHZF", "ZongT", "WeiC", "WeiD"})
        vegetables.columns.append({QLatin1String(column), jet::ColumnType::Single});
    vegetables.rows[0] << 3.0 << 0.25 << 28.0 << std::monostate(); // 菠菜: no vitamin D value
    vegetables.rows[1] << 0.5 << 2.0 << 8.0 << 4.0;                // 芹菜
    startProgram();

    showFood(4, 0); // 菠菜
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(foodList(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.endsWith(QStringLiteral("\n硒\t3123.25 µg\n饱和脂肪\t3 g\n糖\t0.25 g\n维生素C\t28 mg\n"
                                            "维生素D\t\n")),
             qPrintable(copied));
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    QStringList captions;
    for (int row = 0; row < rowCount(totals()); ++row)
        captions << cell(totals(), row, NutrientColumn);
    QCOMPARE(captions.mid(0, 8),
             QStringList({"热能", "热能", "蛋白质", "脂肪", "饱和脂肪", "糖类", "糖", "钠"}));
    QCOMPARE(captions.size(), 29);
    QCOMPARE(captions.mid(27), QStringList({"维生素C", "维生素D"}));
    // 100 g: saturated fat 3 of ≤ 20 g, 15 %; sugar has no NRV; vitamin C 28 of 100 mg.
    QCOMPARE(total(QStringLiteral("饱和脂肪")), QStringLiteral("3"));
    QCOMPARE(cell(totals(), totalsRow(QStringLiteral("饱和脂肪"), {}), ReferenceColumn),
             QStringLiteral("≤ 20"));
    QCOMPARE(share(QStringLiteral("饱和脂肪")), QStringLiteral("15%"));
    QCOMPARE(share(QStringLiteral("糖")), QStringLiteral("—"));
    QCOMPARE(item(totals(), totalsRow(QStringLiteral("糖"), {}), ReferenceColumn).data(Qt::ToolTipRole),
             QVariant(QStringLiteral("GB 28050 不设糖的 NRV：标签上糖的 NRV% 留空")));
    QCOMPARE(share(QStringLiteral("维生素C")), QStringLiteral("28%"));
    QVERIFY(item(totals(), totalsRow(QStringLiteral("维生素D"), {}), TotalValueColumn)
                .data(Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("菠菜（蔬菜类）")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("晚餐.csv"));
    Toolkit::setSaveFileHandler([&path](const QString&) { return path; });
    QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("exportCsvButton")),
                      Qt::LeftButton);
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    for (const char* line : {"超出上限\r\n饱和脂肪,,3,g,≤,20,,15,\r\n糖类,", "\r\n糖,,0.25,g,,,,,\r\n钠,",
                             "\r\n维生素C,,28,mg,,100,,28,\r\n"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), qPrintable(text));

    // 大米's table has none of them: they stay, as lower bounds; without 菠菜 they go.
    activate(m_window);
    showFood(0, 0);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    QCOMPARE(rowCount(totals()), 29);
    QCOMPARE(total(QStringLiteral("饱和脂肪")), QStringLiteral("≥ 3"));
    QVERIFY(item(totals(), totalsRow(QStringLiteral("饱和脂肪"), {}), TotalValueColumn)
                .data(Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("大米（谷物类）")));
    rows()->setFocus();
    rows()->setCurrentIndex(rows()->model()->index(0, 0));
    QTest::keyClick(rows(), Qt::Key_Delete);
    QCOMPARE(rowCount(totals()), 25);
    QCOMPARE(totalsRow(QStringLiteral("饱和脂肪"), {}), -1);
}

void PlateWindowTest::aLimitPastItsReferenceIsMarked()
{
    showFood(0, 0); // 大米: fat 106.25 g, cholesterol 103.25 mg, sodium 107.25 mg per 100 g
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(plateWindow()
                ->findChild<QLabel*>(QStringLiteral("referenceName"))
                ->text()
                .contains(QStringLiteral("GB 28050-2011")));
    // NRV: fat ≤ 60 g: 177 %, past the limit; cholesterol ≤ 300 mg: 34 %; sodium ≤ 2000 mg: 5 %.
    QCOMPARE(share(QStringLiteral("脂肪")), QStringLiteral("177% 超出上限"));
    // A limit is shown with ≤ before its number, a target as the bare number. That sign in the
    // reference column tells the user which of the two a row has.
    QCOMPARE(cell(totals(), totalsRow(QStringLiteral("脂肪"), {}), ReferenceColumn), QStringLiteral("≤ 60"));
    QCOMPARE(share(QStringLiteral("胆固醇")), QStringLiteral("34%"));
    QCOMPARE(share(QStringLiteral("钠")), QStringLiteral("5%"));
    // A target past 100 % is not marked: protein 104.25 of 60 g.
    QCOMPARE(share(QStringLiteral("蛋白质")), QStringLiteral("174%"));
    // NRV has no value for water.
    QCOMPARE(share(QStringLiteral("水份")), QStringLiteral("—"));

    // Drawn: fat's bar is framed in red across the cell and hatched in red over a light red.
    const QColor red(0xc6, 0x28, 0x28);
    const QImage fat = bar(QStringLiteral("脂肪"));
    const QRect frame = boundsOf(fat, red);
    // The red frame has to span more than nine tenths of the cell. The width is printed on
    // failure, as it depends on how the table is laid out.
    QVERIFY2(frame.width() > fat.width() * 9 / 10, qPrintable(QString::number(frame.width())));
    // Three pixels are taken off each side so that the frame's own lines do not count as hatching.
    const QRect inside = frame.adjusted(3, 3, -3, -3);
    // With fewer lines inside the frame, the check of each line below would say little.
    QVERIFY(inside.height() >= 4);
    const int hatch = pixelsOf(fat, red, inside);
    const int area = inside.width() * inside.height();
    // Between a tenth and six tenths of the inside has to be red: less would hardly be seen as a
    // hatch, more would be close to a solid red bar.
    QVERIFY2(hatch > area / 10 && hatch < area * 6 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(hatch).arg(area)));
    // No white pixel may be left, which shows that the light red ground covers everything between
    // the hatch lines.
    QCOMPARE(pixelsOf(fat, Qt::white, inside), 0);
    // Each line of pixels needs red in more than a twentieth of its width, so a hatch that stops
    // part of the way down is noticed.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        QVERIFY2(pixelsOf(fat, red, QRect(inside.left(), y, inside.width(), 1)) > inside.width() / 20,
                 qPrintable(QString::number(y)));
    // Under their limits, cholesterol's and sodium's bars have no red: a bar of the limits' colour, 34 %
    // (103.25 / 300) and 5 % (107.25 / 2000) of the frame long. The target past 100 % fills its frame.
    const auto barShare = [](const QImage& image, const QColor& fill) {
        // The corner pixel is taken as the background, and whatever differs from it is the frame
        // with its contents. This needs a margin around the frame, so that the corner itself is
        // not drawn on.
        const QRect drawn = boundsOf(image, image.pixelColor(0, 0), true);
        // The length is given in per cent of the whole frame. If the fill colour does not occur
        // its bounds have width 0, and the result is 0 rather than an error.
        return 100.0 * boundsOf(image, fill).width() / drawn.width();
    };
    const QColor limit(0xd9, 0xa4, 0x41);
    const QImage cholesterol = bar(QStringLiteral("胆固醇"));
    QCOMPARE(pixelsOf(cholesterol, red), 0);
    // The result may be two points off, because a bar ends on a whole pixel and the frame's lines
    // count in the width. 103.25 / 300 is 34.4 %.
    QVERIFY2(std::abs(barShare(cholesterol, limit) - 34.4) < 2,
             qPrintable(QString::number(barShare(cholesterol, limit))));
    const QImage sodium = bar(QStringLiteral("钠"));
    QCOMPARE(pixelsOf(sodium, red), 0);
    QVERIFY2(std::abs(barShare(sodium, limit) - 5.4) < 2,
             qPrintable(QString::number(barShare(sodium, limit))));
    // Targets are drawn in a colour of their own, so a protein bar painted in the limits' colour
    // would measure 0 here and fail.
    const QColor target(0x4c, 0x9a, 0x5e);
    const QImage protein = bar(QStringLiteral("蛋白质"));
    QCOMPARE(pixelsOf(protein, red), 0);
    // Not quite 100, since the frame's lines belong to the drawn width but not to the fill.
    // Protein is at 174 %, so the bar has to stop at the frame instead of running past it.
    QVERIFY2(barShare(protein, target) > 97, qPrintable(QString::number(barShare(protein, target))));
}

void PlateWindowTest::theReferenceIsChosenByKeyboard()
{
    showFood(0, 0); // 大米: iron 113.25 mg, energy 100.25 kJ
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    auto* chooser = plateWindow()->findChild<QComboBox*>(QStringLiteral("referenceChooser"));
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Down);
    auto* name = plateWindow()->findChild<QLabel*>(QStringLiteral("referenceName"));
    QVERIFY(name->text().contains(QStringLiteral("GB 28050-2025")));
    QTest::keyClick(chooser, Qt::Key_Down);
    QVERIFY(name->text().contains(QStringLiteral("男性 18～29 岁")));
    QVERIFY(name->text().contains(QStringLiteral("2013")));
    // Man: iron 12 mg: 944 %; no fat value; sodium ≤ 1500: 107.25 / 1500 = 7 %.
    QCOMPARE(share(QStringLiteral("铁")), QStringLiteral("944%"));
    QCOMPARE(share(QStringLiteral("脂肪")), QStringLiteral("—"));
    QCOMPARE(share(QStringLiteral("钠")), QStringLiteral("7%"));
    QTest::keyClick(chooser, Qt::Key_Down);
    QVERIFY(name->text().contains(QStringLiteral("男性 30～49 岁")));
    QTest::keyClick(chooser, Qt::Key_Down);
    QVERIFY(name->text().contains(QStringLiteral("女性 18～29 岁")));
    // Woman: iron 20 mg: 566 %; energy 7530 kJ (1800 kcal): 100.25 / 7530 = 1 %.
    QCOMPARE(share(QStringLiteral("铁")), QStringLiteral("566%"));
    QCOMPARE(share(QStringLiteral("热能"), QStringLiteral("kcal")), QStringLiteral("1%"));
    QCOMPARE(cell(totals(), totalsRow(QStringLiteral("热能"), QStringLiteral("kcal")), ReferenceColumn),
             QStringLiteral("1799.7"));
}

void PlateWindowTest::eachDriAmountSaysItsEdition_data()
{
    QTest::addColumn<int>("downs"); // from the label NRV of 2011, the first choice
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("description");

    const QString dri2013 = QStringLiteral("；中国居民膳食营养素参考摄入量 2013 版（18～49 岁组）");
    QTest::newRow("men 18-29 iron 12 mg of 2013") << 2 << "中国居民膳食营养素参考摄入量 成年男性 18～29 岁"
                                                  << "铁"
                                                  << ""
                                                  << "12" << QStringLiteral("目标：宜达到") + dri2013;
    QTest::newRow("men 30-49 protein 65 g of 2013") << 3 << "中国居民膳食营养素参考摄入量 成年男性 30～49 岁"
                                                    << "蛋白质"
                                                    << ""
                                                    << "65" << QStringLiteral("目标：宜达到") + dri2013;
    QTest::newRow("women 18-29 energy 1800 kcal of 2013")
        << 4 << "中国居民膳食营养素参考摄入量 成年女性 18～29 岁"
        << "热能"
        << "kcal"
        << "1799.7" << QStringLiteral("目标：宜达到") + dri2013;
    QTest::newRow("women 30-49 sodium 1500 mg of 2013, its limit 2000 mg")
        << 5 << "中国居民膳食营养素参考摄入量 成年女性 30～49 岁"
        << "钠"
        << ""
        << "1500" << QStringLiteral("适宜摄入量（目标）；上限为 2000 mg（PI-NCD）") + dri2013;
    QTest::newRow("the label NRV of 2025 names no edition") << 1 << "营养素参考值 NRV（GB 28050-2025）"
                                                            << "铁"
                                                            << ""
                                                            << "15"
                                                            << "目标：宜达到";
}

void PlateWindowTest::eachDriAmountSaysItsEdition()
{
    QFETCH(int, downs);
    QFETCH(QString, choice);
    QFETCH(QString, caption);
    QFETCH(QString, unit);
    QFETCH(QString, amount);
    QFETCH(QString, description);
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    auto* chooser = plateWindow()->findChild<QComboBox*>(QStringLiteral("referenceChooser"));
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Home);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(chooser, Qt::Key_Down);
    QCOMPARE(chooser->currentText(), choice);
    const int row = totalsRow(caption, unit);
    QCOMPARE(cell(totals(), row, ReferenceColumn), amount);
    const QModelIndex reference = item(totals(), row, ReferenceColumn);
    QCOMPARE(reference.data(Qt::AccessibleDescriptionRole).toString(), description);
    QCOMPARE(reference.data(Qt::ToolTipRole).toString(), description);
    const bool dri = choice.startsWith(QStringLiteral("中国居民"));
    // The reference's name says where its figures are from; vitamin A's share says it is not converted.
    const QString name = plateWindow()->findChild<QLabel*>(QStringLiteral("referenceName"))->text();
    QCOMPARE(name.contains(QStringLiteral("各项数值均出自 2013 版的 18～49 岁组")), dri);
    const QString vitaminA =
        item(totals(), totalsRow(QStringLiteral("VA当量"), {}), ShareColumn).data(Qt::ToolTipRole).toString();
    QCOMPARE(vitaminA.contains(QStringLiteral("DRIs 为视黄醇活性当量（µg RAE），两者未换算")), dri);
}

void PlateWindowTest::aChoiceOfAnEarlierVersionIsShownAsItsGroup()
{
    // An earlier version stored the women's DRIs of 18 to 49 so.
    stopProgram();
    {
        RawConnection earlier(m_userDatabase);
        QVERIFY2(
            earlier.exec({"INSERT OR REPLACE INTO setting (key, value) VALUES ('reference', 'adult-woman')"}),
            qPrintable(earlier.lastError()));
    }
    startProgram();
    showFood(0, 0); // 大米: iron 113.25 mg
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    auto* chooser = plateWindow()->findChild<QComboBox*>(QStringLiteral("referenceChooser"));
    QCOMPARE(chooser->currentText(), QStringLiteral("中国居民膳食营养素参考摄入量 成年女性 18～29 岁"));
    // Women: iron 20 mg, 113.25 / 20 = 566 %, as before.
    QCOMPARE(cell(totals(), totalsRow(QStringLiteral("铁"), {}), ReferenceColumn), QStringLiteral("20"));
    QCOMPARE(share(QStringLiteral("铁")), QStringLiteral("566%"));
}

void PlateWindowTest::thePlateSurvivesARestart()
{
    showFood(0, 0);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    type(QStringLiteral("50"));
    commitEdit();
    QTest::keyClick(rows(), Qt::Key_Right);
    QTest::keyClick(rows(), Qt::Key_Right);
    QTest::keyClick(rows(), Qt::Key_Space);
    stopProgram();
    QVERIFY(QFile::exists(m_userDatabase));

    startProgram();
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(rowCount(rows()), 1);
    QCOMPARE(cell(rows(), 0, NameColumn), QStringLiteral("大米"));
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("50"));
    QCOMPARE(cell(rows(), 0, BasisColumn), QStringLiteral("毛重"));
    // 50 g x 10.5 % = 5.25 g edible.
    QCOMPARE(cell(rows(), 0, EdibleColumn), QStringLiteral("5.3"));
    QCOMPARE(m_messages, QStringList());
}

// The program ends with the amount's editor open: the typing was never kept (Enter keeps it), and the
// window going with its table does not take it up.
void PlateWindowTest::anAmountStillBeingTypedWhenTheProgramEndsIsDropped()
{
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    QCOMPARE(currentColumn(rows()), int(AmountColumn));
    type(QStringLiteral("485"));
    QVERIFY(qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget()));
    stopProgram();

    startProgram();
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(rowCount(rows()), 1);
    QCOMPARE(cell(rows(), 0, NameColumn), QStringLiteral("大米"));
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("100"));
    QCOMPARE(m_messages, QStringList());
}

void PlateWindowTest::aFoodTheDatabaseLacksStaysMarkedMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plate.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"platewise-plate\", \"version\": 1, \"foods\": ["
               "{\"category\": \"谷物类\", \"name\": \"黑米\", \"amount\": 80, \"basis\": \"edible\"},"
               "{\"category\": \"谷物类\", \"name\": \"大米\", \"amount\": 100, \"basis\": \"edible\"}]}");
    file.close();
    Toolkit::setOpenFileHandler([path](const QString&) { return path; });
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    activate(plateWindow());
    QTest::keyClick(plateWindow(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(rowCount(rows()), 2);
    QCOMPARE(cell(rows(), 0, NameColumn), QStringLiteral("黑米（数据库中没有）"));
    QCOMPARE(cell(rows(), 0, EdibleColumn), QStringLiteral("?"));
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("≥ 100.25"));
    // Kept as it was: saving the plate writes the missing food back.
    QCOMPARE(plateWindow()->plate().first().name, QStringLiteral("黑米"));
}

void PlateWindowTest::damagedFilesLeaveThePlate_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("cut off") << QByteArray(
                                    "{\n\"format\": \"platewise-plate\",\n\"version\": 1,\n\"foods\": [{\"na")
                             << QStringLiteral("第 4 行：文件已损坏或不完整");
    QTest::newRow("written by a newer version")
        << QByteArray("{\"format\": \"platewise-plate\", \"version\": 3, \"foods\": []}")
        << QStringLiteral("此文件由更新版本的 Platewise 写入（格式版本 3），本程序只能读取版本 1。");
    QTest::newRow("not UTF-8") << QByteArray(
                                      "{\"format\": \"platewise-plate\",\n\"version\": 1, \"foods\": [\xff]}")
                               << QStringLiteral("第 2 行含有不是 UTF-8 的字节。");
    QTest::newRow("amount as text")
        << QByteArray(
               "{\"format\": \"platewise-plate\", \"version\": 1, \"foods\": [{\"category\": \"谷物类\", "
               "\"name\": \"大米\", \"amount\": \"a lot\", \"basis\": \"edible\"}]}")
        << QStringLiteral("第 1 种食物的数量（amount）缺失或无效。");
    QTest::newRow("another program's file")
        << QByteArray("{\"name\": \"x\"}") << QStringLiteral("这不是 Platewise 的餐盘文件。");
    // One more than the 10,000 tenThousandFoodsOpen opens.
    QByteArray many = "{\"format\": \"platewise-plate\", \"version\": 1, \"foods\": [";
    for (int i = 0; i < 10001; ++i)
        many += QByteArray(i ? "," : "") +
                "{\"category\": \"谷物类\", \"name\": \"大米\", \"amount\": 100, \"basis\": \"edible\"}";
    QTest::newRow("10,001 foods") << many + "]}"
                                  << QStringLiteral("文件中有 10001 种食物，一个餐盘最多 10000 种。");
}

void PlateWindowTest::damagedFilesLeaveThePlate()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    showFood(0, 0);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    const Plate before = plateWindow()->plate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    Toolkit::setOpenFileHandler([path](const QString&) { return path; });
    activate(plateWindow());
    QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("openButton")), Qt::LeftButton);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(message), qPrintable(m_messages.first()));
    QVERIFY(m_messages.first().contains(path));
    QCOMPARE(plateWindow()->plate(), before);
    QCOMPARE(rowCount(rows()), 1);
}

void PlateWindowTest::anOpenThatFailsSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << QStringLiteral("午餐.json")
                                  << QStringLiteral(
                                         "无法读取文件：文件或文件夹不存在（No such file or directory）");
    QTest::newRow("a folder") << QStringLiteral("folder")
                              << QStringLiteral("不是普通文件（是文件夹），不能读写。");
    QTest::newRow("a named pipe") << QStringLiteral("pipe")
                                  << QStringLiteral("不是普通文件（是命名管道（FIFO）），不能读写。");
    QTest::newRow("a link to a device")
        << QStringLiteral("null") << QStringLiteral("不是普通文件（是设备），不能读写。");
    QTest::newRow("a link to a folder")
        << QStringLiteral("here") << QStringLiteral("不是普通文件（是文件夹），不能读写。");
}

void PlateWindowTest::anOpenThatFailsSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("null"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("here"))));
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {dir.filePath(QStringLiteral("pipe"))}), 0);
    const QString path = dir.filePath(name);
    Toolkit::setOpenFileHandler([path](const QString&) { return path; });
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    activate(plateWindow());
    QTest::keyClick(plateWindow(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_messages, QStringList{QStringLiteral("无法打开餐盘文件 %1。\n").arg(path) + reason});
    QCOMPARE(rowCount(rows()), 0);
}

void PlateWindowTest::anExportOverAPipeOrADeviceIsRefused()
{
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {pipe}), 0);
    const QString device = dir.filePath(QStringLiteral("null.csv"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), device));
    for (const QString& path : {pipe, device}) {
        Toolkit::setSaveFileHandler([path](const QString&) { return path; });
        QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("exportCsvButton")),
                          Qt::LeftButton);
    }
    QCOMPARE(m_messages,
             (QStringList{
                 QStringLiteral("无法导出 %1。\n不是普通文件（是命名管道（FIFO）），不能读写。").arg(pipe),
                 QStringLiteral("无法导出 %1。\n不是普通文件（是设备），不能读写。").arg(device)}));
    // Both stay what they were.
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    QCOMPARE(QFileInfo(device).symLinkTarget(), QStringLiteral("/dev/null"));
}

void PlateWindowTest::saveAsWritesTheFormat()
{
    showFood(0, 0);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("午餐.json"));
    Toolkit::setSaveFileHandler([path](const QString&) { return path; });
    activate(plateWindow());
    // Ctrl+S asks for a file name through the save handler, which here always answers with the
    // path above.
    QTest::keyClick(plateWindow(), Qt::Key_S, Qt::ControlModifier);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The checks are on the bytes as written, with the space after each colon, and not on parsed
    // JSON. Changing the writer's spacing makes them fail. The amount stands without quotes, as
    // the reader refuses an amount given as text.
    QVERIFY(bytes.contains("\"format\": \"platewise-plate\""));
    QVERIFY(bytes.contains("\"name\": \"大米\""));
    QVERIFY(bytes.contains("\"amount\": 100"));
    QVERIFY(bytes.contains("\"basis\": \"edible\""));
}

void PlateWindowTest::aSavedPlateOpensAsItWasSaved()
{
    serve(0, 0, QStringLiteral("250"), false); // 大米
    serve(0, 2, QStringLiteral("200"), true);  // 鸡米花, 30.5 % edible: 61 g
    serve(1, 0, QStringLiteral("150"), false); // 鸡肉, then counted in 个 of 50 g: 3 个
    QTest::keyClick(rows(), Qt::Key_Right);
    QCOMPARE(currentColumn(rows()), int(UnitColumn));
    QTest::keyClick(rows(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeChinese(QStringLiteral("个"));
    type(QStringLiteral("=50"));
    commitEdit();
    const QList<QStringList> saved{
        {"谷物类", "大米", "250", "g", "净重", "250"},
        {"谷物类", "鸡米花", "200", "g", "毛重", "61"},
        {"肉类", "鸡肉", "3", "个（50 g）", "净重", "150"},
    };
    const auto shownRows = [this] {
        QList<QStringList> shown;
        for (int row = 0; row < rowCount(rows()); ++row) {
            QStringList cells;
            for (int column = CategoryColumn; column <= EdibleColumn; ++column)
                cells << cell(rows(), row, column);
            shown << cells;
        }
        return shown;
    };
    QCOMPARE(shownRows(), saved);
    // 100.25 x 2.5 + 300.25 x 0.61 + 1100.25 x 1.5 = 250.625 + 183.1525 + 1650.375 = 2084.1525 kJ.
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("2084.15"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("午餐.json"));
    Toolkit::setSaveFileHandler([path](const QString&) { return path; });
    QTest::keyClick(plateWindow(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(path));

    // The plate changes: two rows deleted, the first's amount retyped, another food added.
    rows()->setFocus();
    QTest::keyClick(rows(), Qt::Key_Delete);
    QTest::keyClick(rows(), Qt::Key_Delete);
    QCOMPARE(rowCount(rows()), 1);
    rows()->setCurrentIndex(item(rows(), 0, AmountColumn));
    type(QStringLiteral("40"));
    commitEdit();
    serve(3, 0, QStringLiteral("90"), false); // 鲈鱼
    QCOMPARE(shownRows(), (QList<QStringList>{{"谷物类", "大米", "40", "g", "净重", "40"},
                                              {"鱼类", "鲈鱼", "90", "g", "净重", "90"}}));

    Toolkit::setOpenFileHandler([path](const QString&) { return path; });
    QStringList asked;
    Toolkit::setChoiceHandler([&asked](const QString& text, const QStringList& choices) {
        asked << text;
        return int(choices.indexOf(QStringLiteral("替换午餐")));
    });
    QTest::keyClick(plateWindow(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(shownRows(), saved);
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("2084.15"));
    QCOMPARE(plateWindow()->findChild<QLabel*>(QStringLiteral("summary"))->text(),
             QStringLiteral("共 3 种食物，可食部分合计 461 g"));
}

void PlateWindowTest::aSaveThatFailsSaysSo_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("reason"); // in Chinese, the system's own words after it in brackets
    // The file holds an earlier save of the plate: it stays whole.
    QTest::newRow("the disk fills while writing") << true << QStringLiteral("文件太大，磁盘写不下");
    // The user's own file: it stays as it is. A folder's permissions would not stop root; this stops anyone.
    QTest::newRow("a file stands where the folder should be") << false << QStringLiteral("不是文件夹");
}

void PlateWindowTest::aSaveThatFailsSaysSo()
{
    QFETCH(bool, diskFull);
    QFETCH(QString, reason);
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("no file");
    };
    serve(0, 0, QStringLiteral("250"), false); // 大米
    QTemporaryDir dir;
    QString path;
    QString kept;
    if (diskFull) {
        path = kept = dir.filePath(QStringLiteral("午餐.json"));
        Toolkit::setSaveFileHandler([path](const QString&) { return path; });
        QTest::keyClick(plateWindow(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(bytesOf(kept).contains("\"amount\": 250"));
        serve(1, 0, QStringLiteral("80"), false); // 鸡肉
    } else {
        kept = dir.filePath(QStringLiteral("笔记.txt"));
        QFile notes(kept);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("早餐：大米\n");
        notes.close();
        path = kept + QStringLiteral("/午餐.json");
    }
    const QByteArray before = bytesOf(kept);
    const Plate shown = plateWindow()->plate();
    QCOMPARE(m_messages, QStringList());

    Toolkit::setSaveFileHandler([path](const QString&) { return path; });
    // Nothing but the save runs under the limit: a log written to a file then would be cut short too.
    bool limited = !diskFull;
    {
        std::optional<FileSizeLimit> full;
        if (diskFull) {
            full.emplace(64);
            limited = full->isSet();
        }
        QTest::keyClick(plateWindow(), Qt::Key_S, Qt::ControlModifier);
    }
    QVERIFY(limited);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith(
                 QStringLiteral("无法保存餐盘文件 %1。\n无法写入文件：%2（").arg(path, reason)),
             qPrintable(m_messages.first()));
    QVERIFY2(m_messages.first().endsWith(QStringLiteral("）")), qPrintable(m_messages.first()));
    QCOMPARE(bytesOf(kept), before);
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QFileInfo(kept).fileName()});
    QCOMPARE(plateWindow()->plate(), shown);
}

// Every change is stored at once. A change the disk cannot take is refused with its reason, and the
// window shows what is stored; once the disk takes writes again, changes are stored again.
void PlateWindowTest::aCurrentPlateThatCannotBeKeptSaysSoOnce()
{
    serve(0, 0, QStringLiteral("250"), false);
    QCOMPARE(m_messages, QStringList());
    {
        const FileSizeLimit diskFull(1024);
        QVERIFY(diskFull.isSet());
        rows()->setFocus();
        QTest::keyClick(rows(), Qt::Key_Delete);
    }
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith(QStringLiteral("餐盘的修改无法保存：")),
             qPrintable(m_messages.first()));
    QVERIFY2(m_messages.first().endsWith(QStringLiteral("窗口显示的是已保存的内容。")),
             qPrintable(m_messages.first()));
    QCOMPARE(rowCount(rows()), 1);
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("250"));

    serve(1, 0, QStringLiteral("80"), true);
    QCOMPARE(m_messages.size(), 1);
    stopProgram();
    startProgram();
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(rowCount(rows()), 2);
    QCOMPARE(cell(rows(), 0, NameColumn), QStringLiteral("大米"));
    QCOMPARE(cell(rows(), 1, NameColumn), QStringLiteral("鸡肉"));
    QCOMPARE(cell(rows(), 1, BasisColumn), QStringLiteral("毛重"));
}

void PlateWindowTest::aChangeNotStoredMarksTheTitleUntilOneIs()
{
    serve(0, 0, QStringLiteral("250"), false); // 大米
    QCOMPARE(plateWindow()->windowTitle(), QStringLiteral("我的餐盘"));
    {
        const FileSizeLimit diskFull(1024);
        QVERIFY(diskFull.isSet());
        QTest::keyClick(rows(), Qt::Key_Delete);
    }
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(plateWindow()->windowTitle(), QStringLiteral("我的餐盘（未保存）"));
    QCOMPARE(rowCount(rows()), 1);
    // Another refused change keeps the mark.
    {
        const FileSizeLimit diskFull(1024);
        QVERIFY(diskFull.isSet());
        type(QStringLiteral("300"));
        commitEdit();
    }
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(plateWindow()->windowTitle(), QStringLiteral("我的餐盘（未保存）"));
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("250"));
    // Stored again: the mark goes.
    type(QStringLiteral("300"));
    commitEdit();
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("300"));
    QCOMPARE(plateWindow()->windowTitle(), QStringLiteral("我的餐盘"));
    QCOMPARE(m_messages.size(), 2);

    // A food the main window could not add marks the plate window too.
    activate(m_window);
    showFood(1, 0); // 鸡肉
    {
        const FileSizeLimit diskFull(1024);
        QVERIFY(diskFull.isSet());
        QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    }
    QCOMPARE(m_messages.size(), 3);
    QCOMPARE(rowCount(rows()), 1);
    QCOMPARE(plateWindow()->windowTitle(), QStringLiteral("我的餐盘（未保存）"));
}

void PlateWindowTest::closingWhileAChangeWaitsAsks_data()
{
    QTest::addColumn<int>("answer"); // 0 等待并保存, 1 不保存，退出, 2 取消
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("storedAmount"); // as the next run shows it
    QTest::newRow("wait and store") << 0 << true << QStringLiteral("300");
    QTest::newRow("quit without the change") << 1 << true << QStringLiteral("250");
    // The program goes on: the change is stored when the database is free, at the latest on quitting.
    QTest::newRow("go on") << 2 << false << QStringLiteral("300");
}

void PlateWindowTest::closingWhileAChangeWaitsAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, storedAmount);
    serve(0, 0, QStringLiteral("250"), false); // 大米
    auto other = std::make_unique<RawConnection>(m_userDatabase);
    // Another copy of the program holds the database past the wait.
    QVERIFY2(other->exec({"BEGIN IMMEDIATE"}), qPrintable(other->lastError()));
    type(QStringLiteral("300"));
    commitEdit();
    QCOMPARE(m_messages,
             QStringList{QStringLiteral(
                 "另一个正在运行的 Platewise 占用着用户数据库；这次修改已记下，数据库空闲时自动保存。")});
    QCOMPARE(plateWindow()->windowTitle(), QStringLiteral("我的餐盘（未保存）"));

    QStringList asked;
    Toolkit::setChoiceHandler([&](const QString& text, const QStringList& choices) {
        asked << text << choices;
        // The other copy is done by the time the user chooses.
        other.reset();
        return answer;
    });
    activate(m_window);
    m_window->close(); // as the window's close button does
    QCOMPARE(
        asked,
        (QStringList{QStringLiteral("另一个正在运行的 Platewise 占用着用户数据库，还有修改没有保存。\n"
                                    "等它空闲后保存这些修改，还是不保存就退出？"),
                     QStringLiteral("等待并保存"), QStringLiteral("不保存，退出"), QStringLiteral("取消")}));
    QCOMPARE(m_window->isVisible(), !closed);
    if (!closed) {
        // Stored when the database is free: the mark goes.
        QTRY_COMPARE_WITH_TIMEOUT(plateWindow()->windowTitle(), QStringLiteral("我的餐盘"), 20000);
        QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("300"));
    }

    stopProgram();
    startProgram();
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(rowCount(rows()), 1);
    QCOMPARE(cell(rows(), 0, AmountColumn), storedAmount);
}

void PlateWindowTest::tenThousandFoodsOpen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray bytes = "{\"format\": \"platewise-plate\", \"version\": 1, \"foods\": [";
    for (int i = 0; i < 10000; ++i)
        bytes += QByteArray(i ? "," : "") +
                 "{\"category\": \"谷物类\", \"name\": \"大米\", \"amount\": 100, \"basis\": \"edible\"}";
    file.write(bytes + "]}");
    file.close();
    Toolkit::setOpenFileHandler([path](const QString&) { return path; });
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    activate(plateWindow());
    QTest::keyClick(plateWindow(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(rowCount(rows()), 10000);
    // 10,000 x 100.25 kJ.
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("1002500"));

    // One food more is refused, with the reason.
    activate(m_window);
    showFood(1, 0); // 鸡肉
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(m_messages, QStringList{QStringLiteral("一个餐盘最多 10000 种食物。")});
    QCOMPARE(rowCount(rows()), 10000);
    QCOMPARE(cell(rows(), 9999, NameColumn), QStringLiteral("大米"));
}

void PlateWindowTest::theTenThousandAndFirstUnitIsRefused()
{
    stopProgram();
    {
        UserDatabase database(m_userDatabase);
        QVERIFY(database
                    .write([](QSqlQuery& query) {
                        for (int i = 0; i < 10000; ++i) {
                            if (!UserUnits::storeUnit(query, QStringLiteral("蔬菜类"),
                                                      QStringLiteral("菜%1").arg(i),
                                                      {QStringLiteral("棵"), 300}))
                                return false;
                        }
                        return true;
                    })
                    .ok());
    }
    startProgram();
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    QTest::keyClick(rows(), Qt::Key_Right);
    QTest::keyClick(rows(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeChinese(QStringLiteral("个"));
    type(QStringLiteral("=50"));
    commitEdit();
    QCOMPARE(m_messages, QStringList{QStringLiteral("最多记住 10000 个单位；这个单位没有记下。")});

    // Not offered next time: it was not kept.
    stopProgram();
    startProgram();
    showFood(0, 0);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    QTest::keyClick(rows(), Qt::Key_Down);
    QTest::keyClick(rows(), Qt::Key_Right);
    QTest::keyClick(rows(), Qt::Key_F2);
    auto* chooser = rows()->findChild<QComboBox*>();
    QVERIFY(chooser);
    QCOMPARE(chooser->count(), 1);
    QCOMPARE(chooser->itemText(0), QStringLiteral("g"));
}

void PlateWindowTest::unitsAreTypedAndOfferedNextTime()
{
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    QTest::keyClick(rows(), Qt::Key_Right);
    QCOMPARE(currentColumn(rows()), int(UnitColumn));
    QTest::keyClick(rows(), Qt::Key_F2);
    auto* chooser = rows()->findChild<QComboBox*>();
    QVERIFY(chooser);
    QVERIFY(chooser->isAncestorOf(QApplication::focusWidget()) || chooser->hasFocus());
    QCOMPARE(chooser->count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeChinese(QStringLiteral("个"));
    type(QStringLiteral("=50"));
    commitEdit();
    // 100 g are 2 个 of 50 g: the weight and the totals stay.
    QCOMPARE(cell(rows(), 0, UnitColumn), QStringLiteral("个（50 g）"));
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("2"));
    QCOMPARE(cell(rows(), 0, EdibleColumn), QStringLiteral("100"));
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("100.25"));
    // Three of them: 150 g, 150.375 kJ shown with the stored value's two decimals.
    QTest::keyClick(rows(), Qt::Key_Left);
    type(QStringLiteral("3"));
    commitEdit();
    QCOMPARE(cell(rows(), 0, EdibleColumn), QStringLiteral("150"));
    QCOMPARE(total(QStringLiteral("蛋白质")), QStringLiteral("156.38"));
    QTest::keyClick(rows(), Qt::Key_Delete);
    QCOMPARE(rowCount(rows()), 0);

    // Next run, the same food is offered its unit.
    stopProgram();
    startProgram();
    showFood(0, 0);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    QCOMPARE(cell(rows(), 0, UnitColumn), QStringLiteral("g"));
    QTest::keyClick(rows(), Qt::Key_Right);
    QTest::keyClick(rows(), Qt::Key_F2);
    chooser = rows()->findChild<QComboBox*>();
    QVERIFY(chooser);
    QVERIFY(chooser->isAncestorOf(QApplication::focusWidget()) || chooser->hasFocus());
    QCOMPARE(chooser->itemText(1), QStringLiteral("个=50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    commitEdit();
    QCOMPARE(cell(rows(), 0, UnitColumn), QStringLiteral("个（50 g）"));
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("2"));

    // A unit without its weight is refused with a hint; the row stays.
    QTest::keyClick(rows(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeChinese(QStringLiteral("碗"));
    commitEdit();
    QCOMPARE(m_messages, QStringList{QStringLiteral("单位请写成“个=50”（每个多少克），或 g。")});
    QCOMPARE(cell(rows(), 0, UnitColumn), QStringLiteral("个（50 g）"));
}

void PlateWindowTest::ownTargetsAreTypedAndKept()
{
    showFood(0, 0); // 大米: protein 104.25 g, energy 100.25 kJ
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    auto* chooser = plateWindow()->findChild<QComboBox*>(QStringLiteral("referenceChooser"));
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_End);
    QCOMPARE(chooser->currentText(), QStringLiteral("我的每日目标"));
    // Until the user sets one, a target is the NRV's: protein 60 g, 174 %.
    QCOMPARE(cell(totals(), totalsRow(QStringLiteral("蛋白质"), {}), ReferenceColumn), QStringLiteral("60"));
    QCOMPARE(share(QStringLiteral("蛋白质")), QStringLiteral("174%"));

    const auto typeTarget = [this](const QString& caption, const QString& unit, const QString& value) {
        const int row = totalsRow(caption, unit);
        QVERIFY(row >= 0);
        totals()->scrollTo(item(totals(), row, ReferenceColumn));
        const QRect rect = totals()->visualRect(item(totals(), row, ReferenceColumn));
        QTest::mouseClick(totals()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(currentRow(totals()), row);
        QTest::keyClick(totals(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        type(value);
        commitEdit();
        QCoreApplication::processEvents();
    };
    // 104.25 / 80 = 130 %.
    typeTarget(QStringLiteral("蛋白质"), {}, QStringLiteral("80"));
    QCOMPARE(cell(totals(), totalsRow(QStringLiteral("蛋白质"), {}), ReferenceColumn), QStringLiteral("80"));
    QCOMPARE(share(QStringLiteral("蛋白质")), QStringLiteral("130%"));
    // Energy typed in kcal is kept in kJ: 2000 kcal = 8368 kJ.
    typeTarget(QStringLiteral("热能"), QStringLiteral("kcal"), QStringLiteral("2000"));
    QCOMPARE(cell(totals(), totalsRow(QStringLiteral("热能"), QStringLiteral("kJ")), ReferenceColumn),
             QStringLiteral("8368"));
    // Under a published reference the cells are not editable.
    QTest::keyClick(chooser, Qt::Key_Up);
    QVERIFY(!(item(totals(), totalsRow(QStringLiteral("蛋白质"), {}), ReferenceColumn).flags() &
              Qt::ItemIsEditable));
    QTest::keyClick(chooser, Qt::Key_Down);

    // The choice and the targets survive a restart.
    stopProgram();
    startProgram();
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    chooser = plateWindow()->findChild<QComboBox*>(QStringLiteral("referenceChooser"));
    QCOMPARE(chooser->currentText(), QStringLiteral("我的每日目标"));
    QCOMPARE(share(QStringLiteral("蛋白质")), QStringLiteral("130%"));
    QCOMPARE(m_messages, QStringList());
}

void PlateWindowTest::exportedAsCsvAndPdf()
{
    showFood(0, 0); // 大米: protein 104.25 g
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    type(QStringLiteral("50"));
    commitEdit();
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("午餐.csv"));
    Toolkit::setSaveFileHandler([&path](const QString&) { return path; });
    QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("exportCsvButton")),
                      Qt::LeftButton);
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes);
    // 50 g of 大米: protein 52.125 g, shown with the stored value's two decimals; NRV 60 g: 87 %.
    QVERIFY2(text.contains(QStringLiteral("我的餐盘 2027-01-04\r\n")), qPrintable(text.left(40)));
    QVERIFY2(text.contains(QStringLiteral("食品种类,食品名称,数量,单位,毛重/净重,可食部分(g),说明\r\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("谷物类,大米,50,g,净重,50,\r\n")), qPrintable(text));
    // Numbers alone in their cells, the marks and notes in columns of their own.
    QVERIFY2(text.contains(QStringLiteral(
                 "营养素,合计标记,合计,单位,每日参考标记,每日参考,占参考标记,占参考(%),说明\r\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("蛋白质,,52.13,g,,60,,87,\r\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("钠,,53.63,mg,≤,2000,,3,\r\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("热能,,50.13,kJ,,8400,,1,\r\n")), qPrintable(text));

    path = dir.filePath(QStringLiteral("午餐.pdf"));
    QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("exportPdfButton")),
                      Qt::LeftButton);
    QCOMPARE(m_messages, QStringList());
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(30000),
             "pdftotext (poppler-utils) is needed: scripts/setup.sh installs it");
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString page = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* expected : {"我的餐盘", "大米", "谷物类", "营养素参考值 NRV", "蛋白质", "52.13", "87%"})
        QVERIFY2(page.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + page));
}

void PlateWindowTest::printPreviewIsChinese()
{
    showFood(0, 0);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    QString title;
    QStringList actions;
    QPageSize::PageSizeId pageSize = QPageSize::Letter;
    QMarginsF margins;
    QTimer::singleShot(0, this, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview)
            return;
        title = preview->windowTitle();
        for (const QAction* action : preview->findChildren<QAction*>())
            actions << action->text();
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(preview)) {
            const QPageLayout layout = dialog->printer()->pageLayout();
            pageSize = layout.pageSize().id();
            margins = layout.margins(QPageLayout::Millimeter);
        }
        preview->close();
    });
    QTest::keyClick(plateWindow(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(title, QStringLiteral("打印预览 - 我的餐盘"));
    // Qt's own buttons in Chinese.
    QVERIFY2(actions.contains(QStringLiteral("打印")), qPrintable(actions.join(u'|')));
    // The preview lays the pages out as the PDF does: A4, 15 mm all round.
    QCOMPARE(pageSize, QPageSize::A4);
    QCOMPARE(margins, QMarginsF(15, 15, 15, 15));
}

void PlateWindowTest::everyControlHasAChineseAccessibleName()
{
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    int checked = 0;
    const auto widgets = plateWindow()->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        if (!qobject_cast<QLabel*>(widget))
            QVERIFY2(hasChinese(widget->accessibleName()), qPrintable(widget->objectName()));
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(hasChinese(name), qPrintable(widget->objectName() + QStringLiteral(": ") + name));
        ++checked;
    }
    // The day's row (two day buttons, today, the date and its label, the reference chooser and its label),
    // the search box, its label and its hits, the meal chooser and its label, four meals' tables and
    // labels, fourteen buttons, the status, the summary, the reference's name, the energy shares, the
    // totals' scope and its label, the tabs of the totals and the pagoda with their scroll buttons, and
    // both tables.
    QCOMPARE(checked, 45);
    QVERIFY(hasChinese(QAccessible::queryAccessibleInterface(plateWindow())->text(QAccessible::Name)));
}

void PlateWindowTest::aTotalNoFoodHasAValueForReadsNoValue()
{
    showFood(0, 6); // 空格米, food 7, has no protein value
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(total(QStringLiteral("蛋白质")), QStringLiteral("—"));
    QCOMPARE(share(QStringLiteral("蛋白质")), QStringLiteral("—"));
    const int row = totalsRow(QStringLiteral("蛋白质"), {});
    QCOMPARE(item(totals(), row, TotalValueColumn).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("无数值"));
    QCOMPARE(item(totals(), row, ShareColumn).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("无数值"));
    QVERIFY(!item(totals(), row, BarColumn).data(Qt::UserRole).isValid());
    // As a screen reader reaches it: the cell's name and its description naming the food.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(totals());
    QAccessibleInterface* cellInterface = table->tableInterface()->cellAt(row, TotalValueColumn);
    QCOMPARE(cellInterface->text(QAccessible::Name), QStringLiteral("无数值"));
    QCOMPARE(cellInterface->text(QAccessible::Description),
             QStringLiteral("餐盘中的食物都没有这项数值：  空格米  （谷物类）"));
    // Energy is known: 700.25 kJ.
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("700.25"));
}

void PlateWindowTest::rowsAreHeadedByNutrientAndFood()
{
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(m_window);
    showFood(0, 6); // 空格米, without protein
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(totals());
    const auto rowHeader = [](QAccessibleInterface* tableInterface, int row, int column) {
        QAccessibleInterface* cellInterface = tableInterface->tableInterface()->cellAt(row, column);
        return headerName(cellInterface->tableCellInterface()->rowHeaderCells());
    };
    QCOMPARE(rowHeader(table, totalsRow(QStringLiteral("热能"), QStringLiteral("kJ")), TotalValueColumn),
             QStringLiteral("热能（千焦）"));
    QCOMPARE(rowHeader(table, totalsRow(QStringLiteral("热能"), QStringLiteral("kcal")), TotalValueColumn),
             QStringLiteral("热能（千卡）"));
    QCOMPARE(rowHeader(table, totalsRow(QStringLiteral("蛋白质"), {}), ShareColumn),
             QStringLiteral("蛋白质（克）"));
    QCOMPARE(rowHeader(table, totalsRow(QStringLiteral("硒"), {}), TotalValueColumn),
             QStringLiteral("硒（微克）"));
    // The food rows are headed by the food.
    QAccessibleInterface* foods = QAccessible::queryAccessibleInterface(rows());
    QCOMPARE(rowHeader(foods, 0, AmountColumn), QStringLiteral("大米"));
    QCOMPARE(rowHeader(foods, 1, AmountColumn), QStringLiteral("  空格米  "));
    // The lower bound's foods are the description of its cell, not only its tooltip.
    QAccessibleInterface* protein =
        table->tableInterface()->cellAt(totalsRow(QStringLiteral("蛋白质"), {}), TotalValueColumn);
    QCOMPARE(protein->text(QAccessible::Name), QStringLiteral("≥ 104.25"));
    QCOMPARE(protein->text(QAccessible::Description),
             QStringLiteral("以下食物没有这项数值，合计至少为此数：  空格米  （谷物类）"));
    // After Alt+Up the header of the moved row names the food now in it.
    activate(plateWindow());
    rows()->setFocus();
    rows()->setCurrentIndex(item(rows(), 1, AmountColumn));
    QTest::keyClick(rows(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(rowHeader(foods, 0, AmountColumn), QStringLiteral("  空格米  "));
    QCOMPARE(foods->tableInterface()->cellAt(0, NameColumn)->text(QAccessible::Name),
             QStringLiteral("  空格米  "));
}

void PlateWindowTest::theEdibleWeightIsALowerBoundWhenOneIsUnknown()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plate.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"platewise-plate\", \"version\": 1, \"foods\": ["
               "{\"category\": \"谷物类\", \"name\": \"黑米\", \"amount\": 80, \"basis\": \"as-bought\"},"
               "{\"category\": \"谷物类\", \"name\": \"大米\", \"amount\": 150, \"basis\": \"edible\"}]}");
    file.close();
    Toolkit::setOpenFileHandler([path](const QString&) { return path; });
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    activate(plateWindow());
    QTest::keyClick(plateWindow(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_messages, QStringList());
    auto* summary = plateWindow()->findChild<QLabel*>(QStringLiteral("summary"));
    QCOMPARE(summary->text(), QStringLiteral("共 2 种食物，可食部分合计 ≥ 150 g"));
    QCOMPARE(summary->accessibleDescription(),
             QStringLiteral("以下食物的可食部分无法得知，合计至少为此数：黑米（谷物类）"));
    // In the CSV: the missing food's name alone, its edible grams empty, the reason beside them; the
    // totals' marks in their own columns; the foods without a value named after the totals.
    QTemporaryDir exports;
    const QString csv = exports.filePath(QStringLiteral("午餐.csv"));
    Toolkit::setSaveFileHandler([csv](const QString&) { return csv; });
    QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("exportCsvButton")),
                      Qt::LeftButton);
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(exported.readAll());
    for (const QString& line :
         {QStringLiteral("共 2 种食物，可食部分合计 ≥ 150 g\r\n"),
          QStringLiteral("谷物类,黑米,80,g,毛重,,数据库中没有\r\n"),
          QStringLiteral("谷物类,大米,150,g,净重,150,\r\n"),
          // 104.25 x 1.5 = 156.375 g of protein: 156.38, 261 % of 60 g.
          QStringLiteral("蛋白质,≥,156.38,g,,60,≥,261,\r\n"),
          QStringLiteral("蛋白质：以下食物没有这项数值，合计至少为此数：黑米（谷物类）\r\n")})
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in ") + text));
}

void PlateWindowTest::escapeAndCtrlWCloseThePlate_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

void PlateWindowTest::escapeAndCtrlWCloseThePlate()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(plateWindow()->isVisible());
    activate(plateWindow());
    rows()->setFocus();
    QTest::keyClick(rows(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!plateWindow()->isVisible());
}

void PlateWindowTest::aNumberTypedOnTheNameEditsTheAmount()
{
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    rows()->setCurrentIndex(item(rows(), 0, NameColumn));
    type(QStringLiteral("75"));
    commitEdit();
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("75"));
    QCOMPARE(currentColumn(rows()), int(AmountColumn));
    // 100.25 x 0.75 = 75.1875 kJ.
    QCOMPARE(total(QStringLiteral("热能"), QStringLiteral("kJ")), QStringLiteral("75.19"));
}

void PlateWindowTest::refusedUnitsSayWhy_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("message");
    QTest::newRow("克=50") << QStringLiteral("克=50")
                           << QStringLiteral("“克=50”不能作单位：g（克）本身就是克，不能另定重量。"
                                             "单位请写成“个=50”（每个多少克），或 g。");
    QTest::newRow("g=50") << QStringLiteral("g=50")
                          << QStringLiteral("“g=50”不能作单位：g（克）本身就是克，不能另定重量。"
                                            "单位请写成“个=50”（每个多少克），或 g。");
    QTest::newRow("over 100,000 g") << QStringLiteral("车=100001")
                                    << QStringLiteral("“车=100001”太重：一个单位最多 100000 g。"
                                                      "单位请写成“个=50”（每个多少克），或 g。");
}

void PlateWindowTest::refusedUnitsSayWhy()
{
    QFETCH(QString, unit);
    QFETCH(QString, message);
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    rows()->setCurrentIndex(item(rows(), 0, UnitColumn));
    QTest::keyClick(rows(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeChinese(unit);
    commitEdit();
    QCOMPARE(m_messages, QStringList{message});
    QCOMPARE(cell(rows(), 0, UnitColumn), QStringLiteral("g"));
}

void PlateWindowTest::anAmountOverTheLimitSaysWhy()
{
    showFood(0, 0); // 大米, then counted in 个 of 50 g: 2 个
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    rows()->setFocus();
    rows()->setCurrentIndex(item(rows(), 0, UnitColumn));
    QTest::keyClick(rows(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeChinese(QStringLiteral("个"));
    type(QStringLiteral("=50"));
    commitEdit();
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("2"));
    // 30,000 个 of 50 g are 1,500,000 g: more than a row holds.
    rows()->setCurrentIndex(item(rows(), 0, AmountColumn));
    type(QStringLiteral("30000"));
    commitEdit();
    QCOMPARE(m_messages,
             QStringList{QStringLiteral(
                 "数量 30000 个 太多：一行最多 1000000 g（20000 个）。大米（谷物类） 的数量仍为 2 个。")});
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("2"));
    // In grams: 2,000,000 g.
    m_messages.clear();
    rows()->setCurrentIndex(item(rows(), 0, UnitColumn));
    QTest::keyClick(rows(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("g"));
    commitEdit();
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("100"));
    rows()->setCurrentIndex(item(rows(), 0, AmountColumn));
    type(QStringLiteral("2000000"));
    commitEdit();
    QCOMPARE(m_messages, QStringList{QStringLiteral(
                             "数量 2000000 g 太多：一行最多 1000000 g。大米（谷物类） 的数量仍为 100 g。")});
    QCOMPARE(cell(rows(), 0, AmountColumn), QStringLiteral("100"));
}

void PlateWindowTest::anOwnTargetOverTheLimitSaysWhy()
{
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    activate(plateWindow());
    auto* chooser = plateWindow()->findChild<QComboBox*>(QStringLiteral("referenceChooser"));
    chooser->setCurrentIndex(chooser->count() - 1);
    QCOMPARE(chooser->currentText(), QStringLiteral("我的每日目标"));
    const int protein = totalsRow(QStringLiteral("蛋白质"), {});
    totals()->setFocus();
    totals()->setCurrentIndex(item(totals(), protein, ReferenceColumn));
    type(QStringLiteral("2000000"));
    commitEdit();
    QCOMPARE(m_messages,
             QStringList{QStringLiteral("每日目标 2000000 g 太大：最多 1000000 g。蛋白质的目标没有改变。")});
    QCOMPARE(cell(totals(), protein, ReferenceColumn), QStringLiteral("60"));
}

void PlateWindowTest::openingAFileAsksReplaceOrAdd_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("加入") << QStringLiteral("加入午餐") << QStringList{"鸡肉", "大米", "鲈鱼"};
    QTest::newRow("替换") << QStringLiteral("替换午餐") << QStringList{"大米", "鲈鱼"};
    QTest::newRow("取消") << QStringLiteral("取消") << QStringList{"鸡肉"};
}

void PlateWindowTest::openingAFileAsksReplaceOrAdd()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plate.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"platewise-plate\", \"version\": 1, \"foods\": ["
               "{\"category\": \"谷物类\", \"name\": \"大米\", \"amount\": 100, \"basis\": \"edible\"},"
               "{\"category\": \"鱼类\", \"name\": \"鲈鱼\", \"amount\": 100, \"basis\": \"edible\"}]}");
    file.close();
    showFood(1, 0); // 鸡肉
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    Toolkit::setOpenFileHandler([path](const QString&) { return path; });
    QStringList asked;
    QStringList offered;
    Toolkit::setChoiceHandler([&](const QString& text, const QStringList& choices) {
        asked << text;
        offered = choices;
        return int(choices.indexOf(answer));
    });
    activate(plateWindow());
    QTest::keyClick(plateWindow(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(
        asked,
        QStringList{
            QStringLiteral("餐盘文件 %1 中有 2 种食物，午餐中有 1 种。\n"
                           "替换：午餐的食物被文件中的取代，无法撤销；加入：文件中的食物加在午餐的食物之后。")
                .arg(path)});
    QCOMPARE(offered, (QStringList{"加入午餐", "替换午餐", "取消"}));
    QStringList shown;
    for (int row = 0; row < rowCount(rows()); ++row)
        shown << cell(rows(), row, NameColumn);
    QCOMPARE(shown, names);
}

void PlateWindowTest::dialogsStartInTheFolderLastUsedForTheKind()
{
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plateWindow());
    QTemporaryDir plates;
    QTemporaryDir tables;
    QStringList proposed;
    QString answer = plates.filePath(QStringLiteral("午餐.json"));
    Toolkit::setSaveFileHandler([&](const QString& path) {
        proposed << path;
        return answer;
    });
    QStringList startedIn;
    Toolkit::setOpenFileHandler([&](const QString& folder) {
        startedIn << folder;
        return QString();
    });
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir().mkpath(documents));
    QTest::keyClick(plateWindow(), Qt::Key_S, Qt::ControlModifier); // a plate file into plates
    answer = tables.filePath(QStringLiteral("午餐.csv"));
    QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("exportCsvButton")),
                      Qt::LeftButton);
    QTest::keyClick(plateWindow(), Qt::Key_O, Qt::ControlModifier); // plate files: where the last was saved
    QTest::keyClick(plateWindow(), Qt::Key_S, Qt::ControlModifier);
    QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("exportPdfButton")),
                      Qt::LeftButton);
    QCOMPARE(proposed, (QStringList{documents + QStringLiteral("/我的餐盘.json"),
                                    documents + QStringLiteral("/我的餐盘.csv"),
                                    plates.path() + QStringLiteral("/我的餐盘.json"),
                                    documents + QStringLiteral("/我的餐盘.pdf")}));
    QCOMPARE(startedIn, QStringList{plates.path()});
}

void PlateWindowTest::sodiumUnderTheDrisIsATargetWithALimit()
{
    // 大米: sodium 107.25 mg per 100 g. The men's DRIs: 1500 mg an adequate intake, 2000 mg the limit.
    serve(0, 0, QStringLiteral("1700"), false);
    auto* chooser = plateWindow()->findChild<QComboBox*>(QStringLiteral("referenceChooser"));
    chooser->setCurrentIndex(2);
    QCOMPARE(chooser->currentText(), QStringLiteral("中国居民膳食营养素参考摄入量 成年男性 18～29 岁"));
    // 1823.25 mg of 1500: 122 %, under the limit: no 超出上限, and no ≤ before the amount.
    QCOMPARE(share(QStringLiteral("钠")), QStringLiteral("122%"));
    const int sodium = totalsRow(QStringLiteral("钠"), {});
    QCOMPARE(cell(totals(), sodium, ReferenceColumn), QStringLiteral("1500"));
    QCOMPARE(item(totals(), sodium, ReferenceColumn).data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("适宜摄入量（目标）；上限为 2000 mg（PI-NCD）；中国居民膳食营养素参考摄入量 2013 "
                            "版（18～49 岁组）"));
    QVERIFY(plateWindow()
                ->findChild<QLabel*>(QStringLiteral("referenceName"))
                ->text()
                .endsWith(QStringLiteral(
                    "标“≤”的是上限，不宜超过；其余是宜达到的目标；钠的 1500 mg 是适宜摄入量（目标），"
                    "上限为 2000 mg（PI-NCD）。")));
    // 2000 g: 2145 mg, past the limit.
    rows()->setFocus();
    rows()->setCurrentIndex(item(rows(), 0, AmountColumn));
    type(QStringLiteral("2000"));
    commitEdit();
    QCOMPARE(share(QStringLiteral("钠")), QStringLiteral("143% 超出上限"));
    // Under the NRV 2000 mg is the limit itself.
    chooser->setCurrentIndex(0);
    QCOMPARE(cell(totals(), sodium, ReferenceColumn), QStringLiteral("≤ 2000"));
    QCOMPARE(share(QStringLiteral("钠")), QStringLiteral("107% 超出上限"));
}

void PlateWindowTest::aPrintedPlateOfThreeHundredFoods()
{
    QTemporaryDir dir;
    const QString plateFile = dir.filePath(QStringLiteral("big.json"));
    QFile file(plateFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray bytes = "{\"format\": \"platewise-plate\", \"version\": 1, \"foods\": [";
    for (int i = 0; i < 300; ++i)
        bytes +=
            QByteArray(i ? "," : "") +
            (i % 2 ? "{\"category\": \"谷物类\", \"name\": \"大米\", \"amount\": 100, \"basis\": \"edible\"}"
                   : "{\"category\": \"谷物类\", \"name\": \"  空格米  \", \"amount\": 10, \"basis\": "
                     "\"edible\"}");
    file.write(bytes + "]}");
    file.close();
    Toolkit::setOpenFileHandler([plateFile](const QString&) { return plateFile; });
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    activate(plateWindow());
    QTest::keyClick(plateWindow(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(rowCount(rows()), 300);
    const QString path = dir.filePath(QStringLiteral("big.pdf"));
    Toolkit::setSaveFileHandler([path](const QString&) { return path; });
    QTest::mouseClick(plateWindow()->findChild<QPushButton*>(QStringLiteral("exportPdfButton")),
                      Qt::LeftButton);
    QCOMPARE(m_messages, QStringList());
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(30000),
             "pdftotext (poppler-utils) is needed: scripts/setup.sh installs it");
    QCOMPARE(pdftotext.exitCode(), 0);
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    QVERIFY2(pages.size() >= 8, qPrintable(QString::number(pages.size())));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (int page = 0; page < pages.size(); ++page) {
        const QString& text = pages[page];
        QVERIFY2(text.contains(QStringLiteral("第 %1 页").arg(page + 1)), qPrintable(text.right(300)));
        QVERIFY2(text.contains(QStringLiteral("打印日期：") + today), qPrintable(text.right(300)));
        QVERIFY2(text.contains(QStringLiteral("每日参考：NRV")), qPrintable(text.right(300)));
        QVERIFY2(text.contains(QStringLiteral("数据来源")), qPrintable(text.right(300)));
        // Each page of a table starts with its header.
        QVERIFY2(text.contains(QStringLiteral("食品名称")) || text.contains(QStringLiteral("占参考")),
                 qPrintable(text.left(300)));
    }
    // The foods' table goes over several pages, its header on each.
    int foodHeaders = 0;
    for (const QString& text : pages)
        foodHeaders += text.contains(QStringLiteral("食品名称"));
    QVERIFY2(foodHeaders >= 6, qPrintable(QString::number(foodHeaders)));
    const QString last = pages.last();
    // 150 x 100.25 + 150 x 70.025 = 25541.25 kJ; protein from 大米 alone, the foods without it in a note.
    QVERIFY2(last.contains(QStringLiteral("25541.25")) ||
                 pages[pages.size() - 2].contains(QStringLiteral("25541.25")),
             qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("蛋白质：以下食物没有这项数值")), qPrintable(last));

    // Numbers are right-aligned: on the first page the amounts and edible grams 10 and 100 end where each
    // other end, column by column.
    QProcess boxes;
    boxes.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                 QStringLiteral("1"), path, QStringLiteral("-")});
    QVERIFY(boxes.waitForFinished(30000));
    const QString words = QString::fromUtf8(boxes.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">(10|100)</word>"));
    QMap<QString, QSet<int>> ends;
    QMap<QString, QSet<int>> starts;
    for (const QRegularExpressionMatch& match : word.globalMatch(words)) {
        ends[match.captured(3)] << qRound(match.captured(2).toDouble());
        starts[match.captured(3)] << qRound(match.captured(1).toDouble());
    }
    QCOMPARE(ends.value(QStringLiteral("10")).size(), 2);
    QCOMPARE(ends.value(QStringLiteral("10")), ends.value(QStringLiteral("100")));
    QVERIFY(starts.value(QStringLiteral("10")) != starts.value(QStringLiteral("100")));
}

void PlateWindowTest::theWindowFitsTheScreen()
{
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    const QRect area = plateWindow()->screen()->availableGeometry();
    QVERIFY2(area.contains(plateWindow()->geometry()), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                                      .arg(plateWindow()->width())
                                                                      .arg(plateWindow()->height())
                                                                      .arg(area.width())
                                                                      .arg(area.height())));
    // Usable on a 1,024 x 768 screen: it can be made that small.
    QVERIFY(plateWindow()->minimumSizeHint().width() <= 1024);
    QVERIFY(plateWindow()->minimumSizeHint().height() <= 700);
}

// Provides main with the application object and runs the test slots. The moc file below is
// included because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(PlateWindowTest)
#include "PlateWindowTest.moc"

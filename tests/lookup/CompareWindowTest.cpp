// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/compare/CompareWindow.h"

#include "app/SecondaryWindows.h"
#include "tests/lookup/FoodFixture.h"
#include "tests/lookup/UserInput.h"
#include "tests/support/ProgramHarness.h"
#include "ui/common/Toolkit.h"
#include "ui/compare/CompareChart.h"
#include "ui/main/Layout.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReportList.h"
#include "ui/plate/PlateWindow.h"
#include "userdata/UserTargets.h"

#include <QAbstractItemModelTester>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <memory>

/// The compare window as the user reaches and uses it: from the main window's menus and keys, from the
/// plate and by its own search, on the fixture database. The fixture stores food n's nutrient number c
/// as n x 100 + c + 0.25 (FoodFixture.h), c counted in the details panel's order (energy 0, protein 4,
/// fat 6, sodium 7): 大米 is food 1, 鸡米花 3, 空格米 7 (no protein), 鸡肉 11, 鲈鱼 21, 菠菜 31, 芹菜 32.
class CompareWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoFoodsPer100Grams();
    void fourFoodsSideBySide();
    void eachBasis_data();
    void eachBasis();
    void anAmountTypedMovesTheStarOfAnotherFood();
    void theTableFollowsFoodsComingAndGoing();
    void theBestValueOfARow_data();
    void theBestValueOfARow();
    void aFoodWithoutAValue();
    void aFoodWithoutEnergyPer100Kilocalories();
    void aFifthFoodIsRefused();
    void aFoodComparedIsNotAddedTwice();
    void addedFromEachMenu_data();
    void addedFromEachMenu();
    void ctrlKAddsAndCtrlShiftKOpens();
    void addedFromThePlateWithItsEdibleAmount();
    void searchInsideTheWindow_data();
    void searchInsideTheWindow();
    void deleteRemovesTheFoodOfTheColumn();
    void theProgramEndsWhileAnAmountIsBeingTyped();
    void theChartFollowsTheReference();
    void theChartIsCopiedAndExportedAsPngAndSvg();
    void theChartsFoodsAreToldApartInBlackAndWhite();
    void tabReachesEveryControl();
    void everyControlHasAChineseAccessibleName();
    void anEmptyComparisonShowsAPlaceholder();
    void rowsAreHeadedByNutrientAndUnit();
    void aFoodAlreadyComparedKeepsItsAmountAndSaysSo();
    void escapeAndCtrlWCloseTheWindow_data();
    void escapeAndCtrlWCloseTheWindow();
    void theWindowFitsTheScreen();
    void anAmountOverTheLimitSaysWhy();

private:
    void startProgram();
    void stopProgram();
    void showFood(int categoryRow, int foodRow);
    /// Shows a food in the main window and presses Ctrl+K there.
    void compareFood(int categoryRow, int foodRow);
    void chooseBasis(int downs);
    void typeAmount(int food, const QString& grams);
    QString exportChart(const QString& buttonName, const QString& fileName);

    CompareWindow* compareWindow() const { return m_program->windows().compare(); }
    template <class T>
    T* child(const char* name) const
    {
        return compareWindow()->findChild<T*>(QLatin1String(name));
    }
    QTableView* table() const { return child<QTableView>("compareTable"); }
    /// The text of a cell, as the table shows it.
    QString cellText(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    /// The foods' column headers as the table reads them.
    QStringList headers() const;
    /// The row of a nutrient by its caption and unit, as the user reads it.
    int row(const QString& caption, const QString& unit = {}) const;
    /// The texts of a nutrient's row, one per food.
    QStringList values(const QString& caption, const QString& unit = {}) const;
    QModelIndex valueItem(const QString& caption, int food, const QString& unit = {}) const;

    ListBox* categoryList() const { return m_window->control<ListBox>(MainControl::列表框1); }
    ListBox* foodList() const { return m_window->control<ListBox>(MainControl::列表框2); }
    ReportList* rankingList() const { return m_window->control<ReportList>(MainControl::超级列表框1); }

    std::unique_ptr<FoodFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_userFolder;
    std::unique_ptr<Program> m_program;
    MainWindow* m_window = nullptr;
    QStringList m_messages;
    QTemporaryDir m_exports;
};

Q_DECLARE_METATYPE(DataExport::Menu)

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

constexpr int FirstFoodColumn = 2;

/// The frames the chart draws around its bars and swatches, top to bottom: rectangles outlined in one
/// colour, between minWidth and maxWidth pixels wide.
QList<QRect> framesOf(const QImage& image, const QColor& colour, int minWidth, int maxWidth)
{
    // A frame's top and bottom edges are runs of its colour along a row.
    QList<QRect> edges;
    for (int y = 0; y < image.height(); ++y) {
        int start = -1;
        for (int x = 0; x <= image.width(); ++x) {
            const bool on = x < image.width() && image.pixelColor(x, y) == colour;
            if (on && start < 0)
                start = x;
            if (!on && start >= 0) {
                if (x - start >= minWidth && x - start <= maxWidth)
                    edges << QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    QList<QRect> frames;
    while (!edges.isEmpty()) {
        const QRect top = edges.takeFirst();
        for (qsizetype i = 0; i < edges.size(); ++i) {
            if (edges[i].left() == top.left() && edges[i].width() == top.width()) {
                frames << QRect(top.topLeft(), edges.takeAt(i).bottomRight());
                break;
            }
        }
    }
    return frames;
}

/// How a fill looks without colour: each pixel light or dark against the middle of the area's greys,
/// and how often that changes along a row and down a column. A fill of one grey has no pattern.
struct Texture
{
    bool uniform = true;
    double across = 0; ///< changes per pixel along the rows
    double down = 0;   ///< changes per pixel down the columns
    double light = 0;  ///< the share of light pixels

    bool looksLike(const Texture& other) const
    {
        return uniform == other.uniform && std::abs(across - other.across) < 0.05 &&
               std::abs(down - other.down) < 0.05 && std::abs(light - other.light) < 0.1;
    }
    QString text() const
    {
        return uniform ? QStringLiteral("one grey")
                       : QStringLiteral("%1 across, %2 down, %3 light").arg(across).arg(down).arg(light);
    }
};

Texture textureOf(const QImage& grey, const QRect& area)
{
    int darkest = 255;
    int lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            darkest = std::min(darkest, qGray(grey.pixel(x, y)));
            lightest = std::max(lightest, qGray(grey.pixel(x, y)));
        }
    }
    Texture texture;
    if (lightest - darkest < 32)
        return texture;
    texture.uniform = false;
    const int middle = (darkest + lightest) / 2;
    const auto isLight = [&](int x, int y) { return qGray(grey.pixel(x, y)) > middle; };
    int across = 0;
    int down = 0;
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            light += isLight(x, y);
            across += x > area.left() && isLight(x, y) != isLight(x - 1, y);
            down += y > area.top() && isLight(x, y) != isLight(x, y - 1);
        }
    }
    texture.across = double(across) / (area.height() * (area.width() - 1));
    texture.down = double(down) / ((area.height() - 1) * area.width());
    texture.light = double(light) / (area.height() * area.width());
    return texture;
}

bool hasChinese(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    }
    return false;
}

} // namespace

void CompareWindowTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("platewise-compare-test"));
    applyLayoutFonts();
    Toolkit::installChineseStandardTexts();
}

void CompareWindowTest::init()
{
    m_userFolder = std::make_unique<QTemporaryDir>();
    m_messages.clear();
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString&) { m_messages << text; });
    m_fixture = std::make_unique<FoodFixture>();
    startProgram();
}

void CompareWindowTest::cleanup()
{
    stopProgram();
    m_fixture.reset();
    Toolkit::setMessageBoxHandler({});
    Toolkit::setSaveFileHandler({});
    m_userFolder.reset();
}

void CompareWindowTest::startProgram()
{
    m_program = ProgramHarness::start(*m_fixture, m_userFolder->path());
    m_window = &m_program->window();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    activate(m_window);
}

void CompareWindowTest::stopProgram()
{
    m_window = nullptr;
    m_program.reset();
}

void CompareWindowTest::showFood(int categoryRow, int foodRow)
{
    clickRow(categoryList(), categoryRow);
    clickRow(foodList(), foodRow);
}

void CompareWindowTest::compareFood(int categoryRow, int foodRow)
{
    activate(m_window);
    showFood(categoryRow, foodRow);
    QTest::keyClick(foodList(), Qt::Key_K, Qt::ControlModifier);
}

// The basis chooser, from 每100克, this many entries down.
void CompareWindowTest::chooseBasis(int downs)
{
    activate(compareWindow());
    auto* chooser = child<QComboBox>("basisChooser");
    QTest::keyClick(compareWindow(), Qt::Key_B, Qt::AltModifier);
    QVERIFY(chooser->hasFocus());
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(chooser, Qt::Key_Down);
}

// A click on the food's amount, the grams typed, Enter.
void CompareWindowTest::typeAmount(int food, const QString& grams)
{
    activate(compareWindow());
    const QModelIndex amount = table()->model()->index(0, FirstFoodColumn + food);
    table()->scrollTo(amount);
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualRect(amount).center());
    QCOMPARE(table()->currentIndex().column(), FirstFoodColumn + food);
    QTest::keyClick(table(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), grams);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

QString CompareWindowTest::exportChart(const QString& buttonName, const QString& fileName)
{
    const QString path = m_exports.filePath(fileName);
    Toolkit::setSaveFileHandler([path](const QString&) { return path; });
    QTest::mouseClick(compareWindow()->findChild<QPushButton*>(buttonName), Qt::LeftButton);
    return path;
}

QStringList CompareWindowTest::headers() const
{
    QStringList texts;
    for (int column = FirstFoodColumn; column < table()->model()->columnCount(); ++column)
        texts << table()->model()->headerData(column, Qt::Horizontal).toString();
    return texts;
}

int CompareWindowTest::row(const QString& caption, const QString& unit) const
{
    for (int row = 0; row < table()->model()->rowCount(); ++row) {
        if (cellText(row, 0) == caption && (unit.isEmpty() || cellText(row, 1) == unit))
            return row;
    }
    return -1;
}

QStringList CompareWindowTest::values(const QString& caption, const QString& unit) const
{
    const int found = row(caption, unit);
    if (found < 0)
        return {QStringLiteral("no row ") + caption};
    QStringList texts;
    for (int column = FirstFoodColumn; column < table()->model()->columnCount(); ++column)
        texts << cellText(found, column);
    return texts;
}

QModelIndex CompareWindowTest::valueItem(const QString& caption, int food, const QString& unit) const
{
    return table()->model()->index(row(caption, unit), FirstFoodColumn + food);
}

void CompareWindowTest::twoFoodsPer100Grams()
{
    compareFood(0, 0); // 谷物类, 大米
    QVERIFY(compareWindow() && compareWindow()->isVisible());
    QCOMPARE(compareWindow()->windowTitle(), QStringLiteral("食物对比"));
    compareFood(1, 0); // 肉类, 鸡肉
    QCOMPARE(headers(), (QStringList{QStringLiteral("大米\n谷物类"), QStringLiteral("鸡肉\n肉类")}));
    // Every nutrient, energy twice, and the amounts.
    QCOMPARE(table()->model()->rowCount(), 26);
    QCOMPARE(values(QStringLiteral("份量")), (QStringList{QStringLiteral("100"), QStringLiteral("100")}));
    // The stored values; 100.25 / 4.184 = 23.96 kcal, 1100.25 / 4.184 = 262.97 kcal. The most energy and
    // protein and the least fat and sodium are marked.
    QCOMPARE(values(QStringLiteral("热能"), QStringLiteral("kJ")),
             (QStringList{QStringLiteral("100.25"), QStringLiteral("★ 1100.25")}));
    QCOMPARE(values(QStringLiteral("热能"), QStringLiteral("kcal")),
             (QStringList{QStringLiteral("23.96"), QStringLiteral("★ 262.97")}));
    QCOMPARE(values(QStringLiteral("蛋白质")),
             (QStringList{QStringLiteral("104.25"), QStringLiteral("★ 1104.25")}));
    QCOMPARE(values(QStringLiteral("脂肪")),
             (QStringList{QStringLiteral("★ 106.25"), QStringLiteral("1106.25")}));
    QCOMPARE(values(QStringLiteral("钠")),
             (QStringList{QStringLiteral("★ 107.25"), QStringLiteral("1107.25")}));
    // Selenium is stored in micrograms, whatever the details panel's caption says.
    QCOMPARE(values(QStringLiteral("硒"), QStringLiteral("µg")),
             (QStringList{QStringLiteral("123.25"), QStringLiteral("★ 1123.25")}));
    // Water has no reference: nothing is marked.
    QCOMPARE(values(QStringLiteral("水份")),
             (QStringList{QStringLiteral("102.25"), QStringLiteral("1102.25")}));
    QCOMPARE(cellText(row(QStringLiteral("蛋白质")), 1), QStringLiteral("g"));
}

void CompareWindowTest::fourFoodsSideBySide()
{
    compareFood(0, 0); // 大米, food 1
    compareFood(1, 0); // 鸡肉, food 11
    compareFood(3, 0); // 鲈鱼, food 21
    compareFood(4, 0); // 菠菜, food 31
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(headers(), (QStringList{QStringLiteral("大米\n谷物类"), QStringLiteral("鸡肉\n肉类"),
                                     QStringLiteral("鲈鱼\n鱼类"), QStringLiteral("菠菜\n蔬菜类")}));
    QCOMPARE(values(QStringLiteral("蛋白质")),
             (QStringList{QStringLiteral("104.25"), QStringLiteral("1104.25"), QStringLiteral("2104.25"),
                          QStringLiteral("★ 3104.25")}));
    QCOMPARE(values(QStringLiteral("胆固醇")),
             (QStringList{QStringLiteral("★ 103.25"), QStringLiteral("1103.25"), QStringLiteral("2103.25"),
                          QStringLiteral("3103.25")}));
    // 鱼类 spells water ShuiF and 蔬菜类 holds fibre twice: each read as the details panel reads it.
    QCOMPARE(values(QStringLiteral("水份")),
             (QStringList{QStringLiteral("102.25"), QStringLiteral("1102.25"), QStringLiteral("2102.25"),
                          QStringLiteral("3102.25")}));
    QCOMPARE(values(QStringLiteral("纤维素")),
             (QStringList{QStringLiteral("110.25"), QStringLiteral("1110.25"), QStringLiteral("2110.25"),
                          QStringLiteral("★ 3110.25")}));
    // The chart has a group of four bars per nutrient the NRV sets, one legend line per food.
    const CompareChartData& chart = compareWindow()->chart()->data();
    QCOMPARE(chart.foods.size(), 4);
    QCOMPARE(chart.groups.size(), 21);
    QCOMPARE(chart.groups.first().percents.size(), 4);
}

void CompareWindowTest::eachBasis_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("expected");

    // 大米 at 40 g and 鸡肉 at 200 g edible.
    QTest::newRow("per 100 g: protein") << 0 << "蛋白质"
                                        << "" << QStringList{"104.25", "★ 1104.25"};
    // 104.25 x 0.4 = 41.7, 1104.25 x 2 = 2208.5.
    QTest::newRow("per amount: protein") << 1 << "蛋白质"
                                         << "" << QStringList{"41.7", "★ 2208.5"};
    // 106.25 x 0.4 = 42.5, 1106.25 x 2 = 2212.5.
    QTest::newRow("per amount: fat") << 1 << "脂肪"
                                     << "" << QStringList{"★ 42.5", "2212.5"};
    // 100.25 x 0.4 / 4.184 = 9.58 kcal, 1100.25 x 2 / 4.184 = 525.93 kcal.
    QTest::newRow("per amount: energy in kcal") << 1 << "热能"
                                                << "kcal" << QStringList{"9.58", "★ 525.93"};
    // 104.25 x 418.4 / 100.25 = 435.09, 1104.25 x 418.4 / 1100.25 = 419.92: 大米 is the denser in protein.
    QTest::newRow("per 100 kcal: protein") << 2 << "蛋白质"
                                           << "" << QStringList{"★ 435.09", "419.92"};
    // 106.25 x 418.4 / 100.25 = 443.44, 1106.25 x 418.4 / 1100.25 = 420.68: 鸡肉 has the less fat.
    QTest::newRow("per 100 kcal: fat") << 2 << "脂肪"
                                       << "" << QStringList{"443.44", "★ 420.68"};
    // 107.25 x 418.4 / 100.25 = 447.61, 1107.25 x 418.4 / 1100.25 = 421.06.
    QTest::newRow("per 100 kcal: sodium") << 2 << "钠"
                                          << "" << QStringList{"447.61", "★ 421.06"};
    // Energy per 100 kcal is the basis: the same for both, marked for neither.
    QTest::newRow("per 100 kcal: energy in kJ") << 2 << "热能"
                                                << "kJ" << QStringList{"418.4", "418.4"};
    QTest::newRow("per 100 kcal: energy in kcal") << 2 << "热能"
                                                  << "kcal" << QStringList{"100", "100"};
}

void CompareWindowTest::eachBasis()
{
    QFETCH(int, downs);
    QFETCH(QString, caption);
    QFETCH(QString, unit);
    QFETCH(QStringList, expected);
    compareFood(0, 0); // 大米
    compareFood(1, 0); // 鸡肉
    typeAmount(0, QStringLiteral("40"));
    typeAmount(1, QStringLiteral("200"));
    QCOMPARE(values(QStringLiteral("份量")), (QStringList{QStringLiteral("40"), QStringLiteral("200")}));
    chooseBasis(downs);
    QCOMPARE(values(caption, unit), expected);
    // The title names the basis and every nutrient of which less is better, the label's new ones too.
    QVERIFY2(child<QLabel>("valuesTitle")
                 ->text()
                 .endsWith(QStringLiteral(
                     "；★ 为该行最佳：蛋白质等越多越好，胆固醇、脂肪、钠、饱和脂肪、反式脂肪、糖越少越好")),
             qPrintable(child<QLabel>("valuesTitle")->text()));
}

// The view redraws the cells the model says changed: an amount typed changes the other food's cell too
// when the best of its row moves there.
void CompareWindowTest::anAmountTypedMovesTheStarOfAnotherFood()
{
    compareFood(0, 0); // 大米
    compareFood(1, 0); // 鸡肉
    chooseBasis(1);
    QCOMPARE(values(QStringLiteral("蛋白质")),
             (QStringList{QStringLiteral("104.25"), QStringLiteral("★ 1104.25")}));
    QSignalSpy changed(table()->model(), &QAbstractItemModel::dataChanged);
    // 1104.25 x 0.05 = 55.21 g protein, less than 大米's 104.25.
    typeAmount(1, QStringLiteral("5"));
    QCOMPARE(values(QStringLiteral("蛋白质")),
             (QStringList{QStringLiteral("★ 104.25"), QStringLiteral("55.21")}));
    const QModelIndex rice = valueItem(QStringLiteral("蛋白质"), 0);
    bool riceRedrawn = false;
    for (const QList<QVariant>& signal : std::as_const(changed)) {
        const auto topLeft = signal[0].value<QModelIndex>();
        const auto bottomRight = signal[1].value<QModelIndex>();
        riceRedrawn =
            riceRedrawn || (topLeft.row() <= rice.row() && rice.row() <= bottomRight.row() &&
                            topLeft.column() <= rice.column() && rice.column() <= bottomRight.column());
    }
    QVERIFY(riceRedrawn);
}

// Foods added, removed and given amounts: the header has a section per column, and the model stays whole
// as every view of it expects.
void CompareWindowTest::theTableFollowsFoodsComingAndGoing()
{
    QTest::keyClick(m_window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QAbstractItemModelTester tester(table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    compareFood(0, 0); // 大米
    compareFood(1, 0); // 鸡肉
    compareFood(3, 0); // 鲈鱼
    typeAmount(2, QStringLiteral("50"));
    QCOMPARE(table()->model()->columnCount(), FirstFoodColumn + 3);
    QCOMPARE(table()->horizontalHeader()->count(), FirstFoodColumn + 3);
    activate(compareWindow());
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                      table()->visualRect(valueItem(QStringLiteral("蛋白质"), 0)).center());
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(headers(), (QStringList{QStringLiteral("鸡肉\n肉类"), QStringLiteral("鲈鱼\n鱼类")}));
    QCOMPARE(values(QStringLiteral("份量")), (QStringList{QStringLiteral("100"), QStringLiteral("50")}));
    QCOMPARE(table()->currentIndex(), valueItem(QStringLiteral("蛋白质"), 0));
    QTest::keyClick(table(), Qt::Key_Delete);
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(headers(), QStringList());
    QCOMPARE(table()->model()->columnCount(), FirstFoodColumn);
    QCOMPARE(table()->horizontalHeader()->count(), FirstFoodColumn);
    QCOMPARE(cellText(0, 0), QStringLiteral("份量"));
}

void CompareWindowTest::theBestValueOfARow_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("best");
    QTest::addColumn<QString>("toolTip");
    // 鲈鱼 (food 21) beside 大米 (food 1): the fish holds more of everything.
    QTest::newRow("a target: the most protein") << "蛋白质" << 1 << "最佳：对比的食物中最多";
    QTest::newRow("a target: the most iron") << "铁" << 1 << "最佳：对比的食物中最多";
    QTest::newRow("a limit: the least fat") << "脂肪" << 0 << "最佳：对比的食物中最少";
    QTest::newRow("a limit: the least cholesterol") << "胆固醇" << 0 << "最佳：对比的食物中最少";
    QTest::newRow("a limit: the least sodium") << "钠" << 0 << "最佳：对比的食物中最少";
}

void CompareWindowTest::theBestValueOfARow()
{
    QFETCH(QString, caption);
    QFETCH(int, best);
    QFETCH(QString, toolTip);
    compareFood(0, 0); // 大米
    compareFood(3, 0); // 鲈鱼
    const QModelIndex marked = valueItem(caption, best);
    const QModelIndex other = valueItem(caption, 1 - best);
    const QString markedText = marked.data().toString();
    QVERIFY2(markedText.startsWith(QStringLiteral("★ ")), qPrintable(markedText));
    QVERIFY(marked.data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(marked.data(Qt::ToolTipRole).toString(), toolTip);
    QVERIFY(!other.data().toString().contains(QStringLiteral("★")));
    QVERIFY(!other.data(Qt::FontRole).value<QFont>().bold());
    // A screen reader says the number and 最佳, not the star.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table());
    QVERIFY(accessible && accessible->tableInterface());
    QAccessibleInterface* cell = accessible->tableInterface()->cellAt(marked.row(), marked.column());
    QVERIFY(cell);
    const QString spoken = cell->text(QAccessible::Name);
    QCOMPARE(spoken, markedText.mid(2) + QStringLiteral("，最佳"));
}

void CompareWindowTest::aFoodWithoutAValue()
{
    compareFood(0, 6); // 空格米, food 7: no protein value
    compareFood(0, 0); // 大米
    // A blank is never 0; with one value only, nothing is marked.
    QCOMPARE(values(QStringLiteral("蛋白质")), (QStringList{QStringLiteral("—"), QStringLiteral("104.25")}));
    QVERIFY(valueItem(QStringLiteral("蛋白质"), 0)
                .data(Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("没有这项数值")));
    // Its other values are compared: energy 700.25 kJ against 100.25.
    QCOMPARE(values(QStringLiteral("热能"), QStringLiteral("kJ")),
             (QStringList{QStringLiteral("★ 700.25"), QStringLiteral("100.25")}));
    chooseBasis(1);
    QCOMPARE(values(QStringLiteral("蛋白质")), (QStringList{QStringLiteral("—"), QStringLiteral("104.25")}));
    // The chart has no bar for it: its label says so.
    const CompareChartData& chart = compareWindow()->chart()->data();
    for (const CompareChartData::Group& group : chart.groups) {
        if (group.caption == QStringLiteral("蛋白质")) {
            QVERIFY(!group.percents[0]);
            QVERIFY(group.percents[1]);
        }
    }
}

void CompareWindowTest::aFoodWithoutEnergyPer100Kilocalories()
{
    // 鸡米花 (谷物类, food 3) without an energy value, 鸡肉 (肉类, food 11) with 0 kJ.
    stopProgram();
    m_fixture->database().tables[1].rows[2][2] = std::monostate();
    m_fixture->database().tables[2].rows[0][2] = 0.0;
    startProgram();
    compareFood(0, 2); // 鸡米花
    compareFood(1, 0); // 鸡肉
    compareFood(0, 0); // 大米
    QCOMPARE(values(QStringLiteral("热能"), QStringLiteral("kJ")),
             (QStringList{QStringLiteral("—"), QStringLiteral("0"), QStringLiteral("★ 100.25")}));
    QCOMPARE(values(QStringLiteral("蛋白质")),
             (QStringList{QStringLiteral("304.25"), QStringLiteral("★ 1104.25"), QStringLiteral("104.25")}));
    chooseBasis(2);
    // Only 大米 has a density: 104.25 x 418.4 / 100.25 = 435.09, with nothing to compare it with.
    QCOMPARE(values(QStringLiteral("蛋白质")),
             (QStringList{QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("435.09")}));
    QCOMPARE(valueItem(QStringLiteral("蛋白质"), 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("鸡米花没有热能数值，无法按每100千卡折算"));
    QCOMPARE(valueItem(QStringLiteral("蛋白质"), 1).data(Qt::ToolTipRole).toString(),
             QStringLiteral("鸡肉的热能为 0，无法按每100千卡折算"));
    QCOMPARE(valueItem(QStringLiteral("钠"), 1).data().toString(), QStringLiteral("—"));
}

void CompareWindowTest::aFifthFoodIsRefused()
{
    compareFood(0, 0); // 大米
    compareFood(1, 0); // 鸡肉
    compareFood(3, 0); // 鲈鱼
    compareFood(4, 0); // 菠菜
    QCOMPARE(m_messages, QStringList());
    compareFood(4, 1); // 芹菜
    QCOMPARE(m_messages,
             QStringList{QStringLiteral(
                 "最多对比 4 种食物。请先移除一种（选中它的列后按 Delete），再加入 芹菜（蔬菜类）。")});
    QCOMPARE(headers().size(), 4);
    QVERIFY(!headers().contains(QStringLiteral("芹菜\n蔬菜类")));
    // Once one is removed, it comes in.
    activate(compareWindow());
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_Delete);
    compareFood(4, 1);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(headers().last(), QStringLiteral("芹菜\n蔬菜类"));
}

void CompareWindowTest::aFoodComparedIsNotAddedTwice()
{
    compareFood(0, 0); // 大米
    compareFood(1, 0); // 鸡肉
    compareFood(0, 0); // 大米 again
    QCOMPARE(headers(), (QStringList{QStringLiteral("大米\n谷物类"), QStringLiteral("鸡肉\n肉类")}));
    QCOMPARE(table()->currentIndex().column(), FirstFoodColumn);
    QCOMPARE(child<QLabel>("status")->text(), QStringLiteral("大米（谷物类） 已在对比中，不再加入。"));
    // The same name in another category is another food.
    compareFood(1, 1); // 肉类, 大米
    QCOMPARE(headers().last(), QStringLiteral("大米\n肉类"));
}

void CompareWindowTest::addedFromEachMenu_data()
{
    QTest::addColumn<DataExport::Menu>("menu");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("protein");
    QTest::newRow("details panel, right-click") << DataExport::Menu::Details << "大米\n谷物类"
                                                << "104.25";
    QTest::newRow("food list, Menu key") << DataExport::Menu::FoodList << "鸡肉\n肉类"
                                         << "1104.25";
    // Ranking 鱼类 by 蛋白质: 鸡鱼 (food 22) first, then 鲈鱼 (food 21).
    QTest::newRow("ranking, right-click") << DataExport::Menu::Ranking << "鲈鱼\n鱼类"
                                          << "2104.25";
}

void CompareWindowTest::addedFromEachMenu()
{
    QFETCH(DataExport::Menu, menu);
    QFETCH(QString, name);
    QFETCH(QString, protein);
    switch (menu) {
    case DataExport::Menu::Details: {
        showFood(0, 0);
        QLabel* energy = m_window->control<QLabel>(M::标签32);
        rightClick(energy, energy->rect().center());
        break;
    }
    case DataExport::Menu::FoodList:
        showFood(1, 0);
        foodList()->setFocus();
        pressMenuKey();
        break;
    case DataExport::Menu::Ranking: {
        auto* category = m_window->control<QComboBox>(M::组合框2);
        category->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(category, Qt::Key_Down);
        QCOMPARE(category->currentText(), QStringLiteral("鱼类"));
        QTest::mouseClick(rankingList()->viewport(), Qt::LeftButton, {}, rankingList()->rowRect(1).center());
        rightClick(rankingList()->viewport(), rankingList()->rowRect(1).center());
        break;
    }
    }
    // 加入对比 sits right after 加入餐盘, with its key.
    auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(opened);
    QStringList texts;
    for (const QAction* action : opened->actions())
        texts << action->text();
    const qsizetype plate = texts.indexOf(QStringLiteral("加入餐盘"));
    QVERIFY2(plate >= 0 && texts.value(plate + 1) == QStringLiteral("加入对比"),
             qPrintable(texts.join(u'|')));
    QCOMPARE(opened->actions()[plate + 1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    QVERIFY(texts.contains(QStringLiteral("打开对比")));
    pickFromMenu(QStringLiteral("加入对比"));
    QVERIFY(compareWindow() && compareWindow()->isVisible());
    QCOMPARE(headers(), QStringList{name});
    QCOMPARE(values(QStringLiteral("蛋白质")), QStringList{protein});
    // The plate is left alone.
    QVERIFY(!m_program->windows().plate());
}

void CompareWindowTest::ctrlKAddsAndCtrlShiftKOpens()
{
    QTest::keyClick(m_window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(compareWindow() && compareWindow()->isVisible());
    QCOMPARE(headers(), QStringList());
    compareWindow()->hide();
    activate(m_window);
    showFood(3, 1); // 鱼类, 鸡鱼
    QTest::keyClick(foodList(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(compareWindow()->isVisible());
    QCOMPARE(headers(), QStringList{QStringLiteral("鸡鱼\n鱼类")});
    // With the ranking shown, its selected food: rank 谷物类 by protein, 大米's row picked.
    activate(m_window);
    auto* category = m_window->control<QComboBox>(M::组合框2);
    category->setFocus();
    QTest::keyClick(category, Qt::Key_Down);
    QTest::keyClick(category, Qt::Key_Up);
    QCOMPARE(category->currentText(), QStringLiteral("谷物类"));
    QVERIFY(rankingList()->isVisible());
    int rice = -1;
    for (int row = 0; row < rankingList()->rowCount(); ++row) {
        if (rankingList()->text(row, 0) == QStringLiteral("大米"))
            rice = row;
    }
    QVERIFY(rice >= 0);
    QTest::mouseClick(rankingList()->viewport(), Qt::LeftButton, {}, rankingList()->rowRect(rice).center());
    QTest::keyClick(rankingList(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(headers(), (QStringList{QStringLiteral("鸡鱼\n鱼类"), QStringLiteral("大米\n谷物类")}));
}

void CompareWindowTest::addedFromThePlateWithItsEdibleAmount()
{
    showFood(0, 0); // 大米: edible portion 10.5 %
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    PlateWindow* plate = m_program->windows().plate();
    QVERIFY(plate);
    activate(plate);
    auto* rows = plate->findChild<QTableView*>(QStringLiteral("lunchRows"));
    rows->setFocus();
    // 50 g as bought: 5.25 g edible. The first key opens the amount's editor, the next goes into it.
    QTest::keyClick(rows, Qt::Key_5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QTest::keyClick(rows, Qt::Key_Right);
    QTest::keyClick(rows, Qt::Key_Right);
    QTest::keyClick(rows, Qt::Key_Space);
    QCOMPARE(rows->model()->index(0, 4).data().toString(), QStringLiteral("毛重"));
    QTest::keyClick(rows, Qt::Key_K, Qt::ControlModifier);
    QVERIFY(compareWindow() && compareWindow()->isVisible());
    QCOMPARE(headers(), QStringList{QStringLiteral("大米\n谷物类")});
    QCOMPARE(values(QStringLiteral("份量")), QStringList{QStringLiteral("5.25")});
    // Per amount: 104.25 x 0.0525 = 5.47 g protein.
    chooseBasis(1);
    QCOMPARE(values(QStringLiteral("蛋白质")), QStringList{QStringLiteral("5.47")});
    // The plate's button does the same for another row: 鸡肉, 100 g edible.
    activate(m_window);
    showFood(1, 0);
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    activate(plate);
    QTest::mouseClick(plate->findChild<QPushButton*>(QStringLiteral("compareButton")), Qt::LeftButton);
    QCOMPARE(headers(), (QStringList{QStringLiteral("大米\n谷物类"), QStringLiteral("鸡肉\n肉类")}));
    QCOMPARE(values(QStringLiteral("份量")), (QStringList{QStringLiteral("5.25"), QStringLiteral("100")}));
}

void CompareWindowTest::searchInsideTheWindow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("firstTip");
    QTest::addColumn<QString>("status");
    // The main window's search: every category in PaiX order.
    QTest::newRow("a character") << "鸡" << true << QByteArray()
                                 << QStringList{"鸡米花（谷物类）", "鸡肉（肉类）", "鸡鱼（鱼类）"} << 1
                                 << "鸡肉\n肉类"
                                 << ""
                                 << "找到 3 种食物；选中后按回车加入对比。";
    QTest::newRow("pinyin") << "jiyu" << false << QByteArray() << QStringList{"鸡鱼（鱼类）"} << 0
                            << "鸡鱼\n鱼类"
                            << ""
                            << "找到 1 种食物；选中后按回车加入对比。";
    // Nothing is called 鸡于; what reads like it is offered, and said to be so.
    QTest::newRow("a homophone, marked")
        << "鸡于" << true << QByteArray() << QStringList{"鸡鱼（鱼类）"} << 0 << "鸡鱼\n鱼类"
        << "按读音相近"
        << "没有找到“鸡于”；以下 1 种食物按读音相近，选中后按回车加入对比。";
    // With the settings' pinyin off, as in the main window, letters find names only.
    QTest::newRow("pinyin off in the settings")
        << "jiyu" << false << QByteArray("[search]\npinyin = false\n") << QStringList() << 0 << ""
        << ""
        << "没有找到“jiyu”。";
    QTest::newRow("Latin letters in either case, pinyin off")
        << "BEEF" << false << QByteArray("[search]\npinyin = false\n") << QStringList{"Beef（肉类）"} << 0
        << "Beef\n肉类"
        << ""
        << "找到 1 种食物；选中后按回车加入对比。";
}

void CompareWindowTest::searchInsideTheWindow()
{
    QFETCH(QString, text);
    QFETCH(bool, chinese);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, hits);
    QFETCH(int, downs);
    QFETCH(QString, added);
    QFETCH(QString, firstTip);
    QFETCH(QString, status);
    if (!settings.isEmpty()) {
        stopProgram();
        m_fixture->writeSettings(QString::fromLatin1(FoodFixture::Password), settings);
        startProgram();
    }
    QTest::keyClick(m_window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    activate(compareWindow());
    QTest::keyClick(compareWindow(), Qt::Key_F, Qt::AltModifier);
    auto* search = child<QLineEdit>("searchText");
    QVERIFY(search->hasFocus());
    if (chinese)
        typeChinese(text);
    else
        QTest::keyClicks(search, text);
    QTest::keyClick(search, Qt::Key_Return);
    auto* list = child<QListView>("searchHits");
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shown << list->model()->index(row, 0).data().toString();
    QCOMPARE(shown, hits);
    QCOMPARE(child<QLabel>("status")->text(), status);
    if (hits.isEmpty()) {
        QVERIFY(search->hasFocus());
        return;
    }
    QCOMPARE(list->model()->index(0, 0).data(Qt::ToolTipRole).toString(), firstTip);
    // The first hit is chosen and the list has the focus: arrows pick, Enter adds.
    QVERIFY(list->hasFocus());
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(headers(), QStringList{added});
    QCOMPARE(m_messages, QStringList());
}

// The program ends with an amount's editor open: the window goes with its table, the typing with it.
void CompareWindowTest::theProgramEndsWhileAnAmountIsBeingTyped()
{
    compareFood(0, 0); // 大米
    compareFood(1, 0); // 鸡肉
    activate(compareWindow());
    const QModelIndex amount = table()->model()->index(0, FirstFoodColumn + 1);
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualRect(amount).center());
    QTest::keyClick(table(), Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("40"));
    QVERIFY(qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget()));
    QCOMPARE(compareWindow()->foods().value(1).grams, 100.0);
    stopProgram();
    QVERIFY(!QApplication::focusWidget());
    QCOMPARE(m_messages, QStringList());
}

void CompareWindowTest::deleteRemovesTheFoodOfTheColumn()
{
    compareFood(0, 0); // 大米
    compareFood(1, 0); // 鸡肉
    compareFood(3, 0); // 鲈鱼
    activate(compareWindow());
    const QRect cell = table()->visualRect(valueItem(QStringLiteral("蛋白质"), 1));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(table()->currentIndex().column(), FirstFoodColumn + 1);
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(headers(), (QStringList{QStringLiteral("大米\n谷物类"), QStringLiteral("鲈鱼\n鱼类")}));
    QCOMPARE(values(QStringLiteral("蛋白质")),
             (QStringList{QStringLiteral("104.25"), QStringLiteral("★ 2104.25")}));
    // The button removes the current column's food too; the nutrient column is no food.
    QCOMPARE(table()->currentIndex().column(), FirstFoodColumn + 1);
    QTest::mouseClick(child<QPushButton>("removeButton"), Qt::LeftButton);
    QCOMPARE(headers(), QStringList{QStringLiteral("大米\n谷物类")});
    table()->setFocus();
    table()->setCurrentIndex(table()->model()->index(3, 0));
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(headers(), QStringList{QStringLiteral("大米\n谷物类")});
    QCOMPARE(values(QStringLiteral("蛋白质")), QStringList{QStringLiteral("104.25")});
}

void CompareWindowTest::theChartFollowsTheReference()
{
    // The plate's choice: the user's own targets, protein 80 g.
    QVERIFY(m_program->targets().setReference(DailyReference::Own).ok());
    QVERIFY(m_program->targets().setOwn(QStringLiteral("DanBZ"), 80).ok());
    const auto chartText = [this](const QString& fileName) {
        QFile svg(exportChart(QStringLiteral("exportSvgButton"), fileName));
        return svg.open(QIODevice::ReadOnly) ? QString::fromUtf8(svg.readAll()) : QString();
    };

    compareFood(0, 0); // 大米
    compareFood(1, 0); // 鸡肉
    activate(compareWindow());
    auto* chooser = child<QComboBox>("referenceChooser");
    QCOMPARE(chooser->currentText(), QStringLiteral("我的每日目标"));
    // 104.25 / 80 = 130 %, 1104.25 / 80 = 1380 %.
    QString svg = chartText(QStringLiteral("own.svg"));
    QVERIFY2(svg.contains(QStringLiteral("我的每日目标")), qPrintable(svg.left(2000)));
    QVERIFY(svg.contains(QStringLiteral("① 130%")));
    QVERIFY(svg.contains(QStringLiteral("② 1380%")));

    // NRV: protein 60 g: 174 % and 1840 %; fat ≤ 60 g: 106.25 / 60 = 177 %, past the limit.
    QTest::keyClick(compareWindow(), Qt::Key_R, Qt::AltModifier);
    QVERIFY(chooser->hasFocus());
    QTest::keyClick(chooser, Qt::Key_Home);
    svg = chartText(QStringLiteral("nrv.svg"));
    QVERIFY(svg.contains(QStringLiteral("营养素参考值 NRV（GB 28050-2011）")));
    QVERIFY(svg.contains(QStringLiteral("① 174%")));
    QVERIFY(svg.contains(QStringLiteral("② 1840%")));
    QVERIFY(svg.contains(QStringLiteral("① 177% 超出上限")));
    QVERIFY(!svg.contains(QStringLiteral("µg RAE")));

    // The adult man's DRIs, after the NRV of 2025: protein 65 g: 160 % and 1699 %; no fat value, so no fat
    // group.
    QTest::keyClick(chooser, Qt::Key_Down);
    QVERIFY(chartText(QStringLiteral("nrv2025.svg")).contains(QStringLiteral("GB 28050-2025")));
    QTest::keyClick(chooser, Qt::Key_Down);
    svg = chartText(QStringLiteral("man.svg"));
    QVERIFY(svg.contains(QStringLiteral("成年男性 18～29 岁")));
    // Which edition the figures are from, in the chart's title and what a screen reader hears of it.
    QVERIFY(svg.contains(QStringLiteral("各项数值均出自 2013 版的 18～49 岁组")));
    // Vitamin A's share is of µg RAE, the tables' µg RE: said, not converted.
    QVERIFY(svg.contains(QStringLiteral("DRIs 为视黄醇活性当量（µg RAE），两者未换算")));
    QVERIFY(compareWindow()->chart()->accessibleDescription().contains(QStringLiteral(
        "成年男性 18～29 岁 DRIs（中国居民膳食营养素参考摄入量，轻体力活动；各项数值均出自 2013 "
        "版的 18～49 岁组）")));
    QVERIFY(svg.contains(QStringLiteral("① 160%")));
    QVERIFY(svg.contains(QStringLiteral("② 1699%")));
    QVERIFY(!svg.contains(QStringLiteral("脂肪")));

    // The choice here is the window's own: the plate's stays as it was.
    QCOMPARE(m_program->targets().reference(), DailyReference::Own);
    QCOMPARE(m_program->targets().targets().amount(DailyReference::Own, QStringLiteral("DanBZ")), 80.0);
    QCOMPARE(m_messages, QStringList());
}

void CompareWindowTest::theChartIsCopiedAndExportedAsPngAndSvg()
{
    compareFood(0, 0); // 大米
    compareFood(1, 0); // 鸡肉
    compareFood(3, 0); // 鲈鱼
    activate(compareWindow());
    const QSize shown = compareWindow()->chart()->size();
    QCOMPARE(shown.width(), 600);

    QTest::mouseClick(child<QPushButton>("copyChartButton"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), shown);

    const QString png = exportChart(QStringLiteral("exportPngButton"), QStringLiteral("对比.png"));
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    QCOMPARE(image.size(), shown);
    // Drawn, not blank: white paper and dark text and bars.
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 100;
    }
    QVERIFY2(dark > 500, qPrintable(QString::number(dark)));

    const QString svg = exportChart(QStringLiteral("exportSvgButton"), QStringLiteral("对比.svg"));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QString text;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            text += reader.text();
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    for (const char* name : {"① 大米（谷物类）", "② 鸡肉（肉类）", "③ 鲈鱼（鱼类）", "蛋白质", "钠（上限）"})
        QVERIFY2(text.contains(QString::fromUtf8(name)), name);
    QCOMPARE(m_messages, QStringList());

    // A folder that cannot be written: the message names the file; nothing is left.
    Toolkit::setSaveFileHandler([](const QString&) { return QStringLiteral("/proc/platewise/对比.png"); });
    QTest::mouseClick(child<QPushButton>("exportPngButton"), Qt::LeftButton);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith(QStringLiteral("无法导出 /proc/platewise/对比.png。")),
             qPrintable(m_messages.first()));
}

// The foods' bars differ in their fill's pattern, not only in colour: printed in black and white, or
// seen without colours, each food is told by its pattern, which its legend shows.
void CompareWindowTest::theChartsFoodsAreToldApartInBlackAndWhite()
{
    compareFood(0, 0); // 大米
    compareFood(1, 0); // 鸡肉
    compareFood(3, 0); // 鲈鱼
    compareFood(4, 0); // 菠菜
    activate(compareWindow());
    const QImage image = compareWindow()->chart()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);

    // The legend's four swatches, one per food in order; then the bars, four to a nutrient.
    const QColor frameGrey(Qt::darkGray);
    const QList<QRect> swatches = framesOf(image, frameGrey, 20, 99);
    QCOMPARE(swatches.size(), 4);
    const QList<QRect> bars = framesOf(image, frameGrey, 100, image.width());
    QVERIFY2(bars.size() >= 8, qPrintable(QString::number(bars.size())));
    int pitch = image.height();
    for (qsizetype i = 1; i < bars.size(); ++i)
        pitch = std::min(pitch, bars[i].top() - bars[i - 1].top());
    // A nutrient all four foods fill past 100 %, so that each bar is all fill.
    const auto full = [&image](const QRect& bar) {
        return image.pixelColor(bar.right() - 3, bar.center().y()) != QColor(Qt::white);
    };
    qsizetype first = -1;
    for (qsizetype i = 0; first < 0 && i + 3 < bars.size(); ++i) {
        bool group = full(bars[i]);
        for (qsizetype food = 1; food < 4; ++food)
            group = group && bars[i + food].top() - bars[i + food - 1].top() == pitch && full(bars[i + food]);
        if (group)
            first = i;
    }
    QVERIFY(first >= 0);

    // Inside its frame, each bar has its food's pattern: the one its legend swatch shows, and no other
    // food's.
    QList<Texture> looks;
    for (int food = 0; food < 4; ++food) {
        looks << textureOf(grey, bars[first + food].adjusted(2, 2, -2, -2));
        const Texture swatch = textureOf(grey, swatches[food].adjusted(2, 2, -2, -2));
        QVERIFY2(looks[food].looksLike(swatch), qPrintable(QStringLiteral("food %1: %2, its swatch %3")
                                                               .arg(food + 1)
                                                               .arg(looks[food].text(), swatch.text())));
    }
    for (int food = 0; food < 4; ++food) {
        for (int other = food + 1; other < 4; ++other)
            QVERIFY2(!looks[food].looksLike(looks[other]),
                     qPrintable(QStringLiteral("food %1: %2, food %3: %4")
                                    .arg(food + 1)
                                    .arg(looks[food].text())
                                    .arg(other + 1)
                                    .arg(looks[other].text())));
    }
    QCOMPARE(m_messages, QStringList());
}

void CompareWindowTest::tabReachesEveryControl()
{
    compareFood(0, 0);
    activate(compareWindow());
    child<QLineEdit>("searchText")->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"searchText", "searchHits", "basisChooser", "referenceChooser",
                                 "removeButton", "compareTable", "chartArea", "copyChartButton",
                                 "exportPngButton", "exportSvgButton"}));
}

void CompareWindowTest::everyControlHasAChineseAccessibleName()
{
    QTest::keyClick(m_window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    int checked = 0;
    const auto widgets = compareWindow()->findChildren<QWidget*>();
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
    // The search box, its hits, both choosers and the three labels, the status and the table's title,
    // the table, the chart and its area, four buttons.
    QCOMPARE(checked, 16);
    QVERIFY(hasChinese(QAccessible::queryAccessibleInterface(compareWindow())->text(QAccessible::Name)));
}

void CompareWindowTest::anEmptyComparisonShowsAPlaceholder()
{
    QTest::keyClick(m_window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(compareWindow() && compareWindow()->isVisible());
    const QStringList buttons{"copyChartButton", "exportPngButton", "exportSvgButton"};
    const auto enabled = [&] {
        QList<bool> states;
        for (const QString& name : buttons)
            states << compareWindow()->findChild<QPushButton*>(name)->isEnabled();
        return states;
    };
    QCOMPARE(enabled(), (QList<bool>{false, false, false}));
    QCOMPARE(compareWindow()->chart()->accessibleDescription(),
             QStringLiteral("还没有要对比的食物。在上面的查找框中查找食物后按回车加入，或在主窗口中按 Ctrl+K "
                            "加入所显示的食物。"));
    // The chart is the placeholder alone: no nutrient's caption drawn.
    const QImage empty = compareWindow()->chart()->toImage();
    QVERIFY2(empty.height() < 160, qPrintable(QString::number(empty.height())));
    compareFood(0, 0); // 大米
    QCOMPARE(enabled(), (QList<bool>{true, true, true}));
    QVERIFY(compareWindow()->chart()->toImage().height() > 400);
    activate(compareWindow());
    table()->setFocus();
    table()->setCurrentIndex(table()->model()->index(1, FirstFoodColumn));
    QTest::keyClick(table(), Qt::Key_Delete);
    QCOMPARE(headers(), QStringList());
    QCOMPARE(enabled(), (QList<bool>{false, false, false}));
}

void CompareWindowTest::rowsAreHeadedByNutrientAndUnit()
{
    compareFood(0, 0); // 大米
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table());
    const auto rowHeader = [&](int tableRow) {
        QAccessibleInterface* cell = accessible->tableInterface()->cellAt(tableRow, FirstFoodColumn);
        return headerName(cell->tableCellInterface()->rowHeaderCells());
    };
    QCOMPARE(rowHeader(0), QStringLiteral("份量（克）"));
    QCOMPARE(rowHeader(row(QStringLiteral("热能"), QStringLiteral("kJ"))), QStringLiteral("热能（千焦）"));
    QCOMPARE(rowHeader(row(QStringLiteral("热能"), QStringLiteral("kcal"))), QStringLiteral("热能（千卡）"));
    QCOMPARE(rowHeader(row(QStringLiteral("蛋白质"))), QStringLiteral("蛋白质（克）"));
    QCOMPARE(rowHeader(row(QStringLiteral("钠"))), QStringLiteral("钠（毫克）"));
    // The food's column header: the whole label as its tooltip, the view cutting each line at its end.
    QCOMPARE(table()->model()->headerData(FirstFoodColumn, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("大米（谷物类）"));
}

void CompareWindowTest::aFoodAlreadyComparedKeepsItsAmountAndSaysSo()
{
    showFood(0, 0); // 大米
    QTest::keyClick(foodList(), Qt::Key_D, Qt::ControlModifier);
    PlateWindow* plate = m_program->windows().plate();
    activate(plate);
    auto* rows = plate->findChild<QTableView*>(QStringLiteral("lunchRows"));
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_K, Qt::ControlModifier); // 100 g
    QCOMPARE(values(QStringLiteral("份量")), QStringList{QStringLiteral("100")});
    activate(plate);
    rows->setFocus();
    rows->setCurrentIndex(rows->model()->index(0, 2));
    QTest::keyClick(rows, Qt::Key_8);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QTest::keyClick(rows, Qt::Key_K, Qt::ControlModifier); // 80 g: refused, saying why
    QCOMPARE(values(QStringLiteral("份量")), QStringList{QStringLiteral("100")});
    QCOMPARE(child<QLabel>("status")->text(),
             QStringLiteral("大米（谷物类） 已在对比中，不再加入；份量仍为 100 g，没有改为 80 "
                            "g（在表格的份量一行输入可修改）。"));
}

void CompareWindowTest::escapeAndCtrlWCloseTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

void CompareWindowTest::escapeAndCtrlWCloseTheWindow()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    compareFood(0, 0);
    activate(compareWindow());
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!compareWindow()->isVisible());
}

void CompareWindowTest::theWindowFitsTheScreen()
{
    QTest::keyClick(m_window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    const QRect area = compareWindow()->screen()->availableGeometry();
    QVERIFY2(area.contains(compareWindow()->geometry()), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                                        .arg(compareWindow()->width())
                                                                        .arg(compareWindow()->height())
                                                                        .arg(area.width())
                                                                        .arg(area.height())));
    // Usable on a 1,024 x 768 screen: it can be made that small, the chart scrolling.
    QVERIFY2(compareWindow()->minimumSizeHint().width() <= 1024,
             qPrintable(QString::number(compareWindow()->minimumSizeHint().width())));
    QVERIFY(compareWindow()->minimumSizeHint().height() <= 700);
}

void CompareWindowTest::anAmountOverTheLimitSaysWhy()
{
    compareFood(0, 0); // 大米
    typeAmount(0, QStringLiteral("2000000"));
    QCOMPARE(m_messages, QStringList{QStringLiteral(
                             "份量 2000000 g 太多：最多 1000000 g。大米（谷物类） 的份量仍为 100 g。")});
    QCOMPARE(values(QStringLiteral("份量")), QStringList{QStringLiteral("100")});
}

QTEST_MAIN(CompareWindowTest)
#include "CompareWindowTest.moc"

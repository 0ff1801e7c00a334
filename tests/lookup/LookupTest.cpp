// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramFiles.h"
#include "lookup/LookupHandlers.h"
#include "lookup/SharedState.h"
#include "sql/Database.h"
#include "tests/lookup/FoodFixture.h"
#include "tests/plate/FileSizeLimit.h"
#include "ui/common/Toolkit.h"
#include "ui/main/Layout.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReportList.h"
#include "ui/main/SkinEngine.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QModelIndex>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

/// Drives the real main window with the lookup handlers on a small fixture database.
class LookupTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test. The two slots after it run around each test,
    // and around each data row of a test that has a _data function, so rows share nothing that
    // init() resets.
    void initTestCase();
    void init();
    void cleanup();

    void startupFillsTheChoosersInCategoryOrder();
    void databaseFailureShowsMessageAndLeavesAUsableWindow_data();
    void databaseFailureShowsMessageAndLeavesAUsableWindow();
    void anUnknownCodePageNamesWhereItIsSet_data();
    void anUnknownCodePageNamesWhereItIsSet();
    void pickingACategoryListsItsFoods_data();
    void pickingACategoryListsItsFoods();
    void pickingAFoodShowsItsDetails_data();
    void pickingAFoodShowsItsDetails();
    void unknownFoodChangesNothing();

    void emptySearchTextShowsMessageAndChangesNothing();
    void searchListsHitsGroupedByCategoryAndShowsTheBest();
    void nameFoundInTwoTablesIsListedTwiceWithItsOwnTable();
    void searchWithoutHitsShowsMessage();
    void secondSearchReplacesTheFirst();
    void pickingACategoryAfterASearchReturnsToCategoryMode();
    void enterInTheSearchTextSearches();
    void awkwardSearchTexts_data();
    void awkwardSearchTexts();
    void searchSettingsOffSearchAsTyped_data();
    void searchSettingsOffSearchAsTyped();
    void badSettingIsNamedAndItsDefaultUsed();

    void rankingListsTheCategoryHighestFirst();
    void anotherCategoryIsRankedByTheSameNutrient();
    void rankingUsesWhicheverSpellingTheTableHas_data();
    void rankingUsesWhicheverSpellingTheTableHas();
    void unknownNutrientGivesAnEmptyRanking();
    void doubleClickShowsTheRankedFoodAndHidesTheRanking();
    void doubleClickOnTheEmptyPartShowsTheSelectedFood();
    void doubleClickOnTheEmptyPartWithoutSelectionChangesNothing();
    void pickingAFoodHidesTheRanking();

    void focusEnteringAListRunsNoHandler();
    void keyboardSelectionPicksACategory_data();
    void keyboardSelectionPicksACategory();
    void foodListHighlightsTheShownFood();
    void keysOnTheRanking_data();
    void keysOnTheRanking();
    void escapeInAnOpenChooserListKeepsTheRanking();
    void enterOnAFocusedButtonClicksIt();
    void sameNameTwiceInATableShowsTheLastRecord();
    void pickingACategoryLeavesDetailsAndRanking();
    void emptyCategoryTableLeavesAUsableWindow();

    void copyTheShownFoodFromItsMenu();
    void ctrlCCopiesTheShownFoodOrTheSelectedText();
    void copyAndExportTheRanking();
    void copyTheFoodList();
    void awkwardFoodNameStaysOneCell_data();
    void awkwardFoodNameStaysOneCell();
    void everyMenuCreditsTheDataSource_data();
    void everyMenuCreditsTheDataSource();
    void valueLabelsNameTheirNutrientAndUnit_data();
    void valueLabelsNameTheirNutrientAndUnit();

    void doubleClickBelowTheRowsShowsThePickedFood();
    void ctrlCWithTheRankingShownCopiesTheSelectedRankedRow();
    void focusReturnsWhereTheUserWasWhenTheRankingCloses_data();
    void focusReturnsWhereTheUserWasWhenTheRankingCloses();
    void tabIntoTheRankingMakesTheFirstRowCurrent_data();
    void tabIntoTheRankingMakesTheFirstRowCurrent();
    void shiftF10OpensTheMenuAtTheFocusedItem_data();
    void shiftF10OpensTheMenuAtTheFocusedItem();
    void screenReaderHearsTheShownFood();
    void exportStartsInTheDocumentsFolderThenTheLastOne();
    void failedExportNamesTheFileAndTheReason();
    void exportTheDiskCutsShortKeepsTheOldFile();

    void actionsSendTheseStatements_data();
    void actionsSendTheseStatements();
    void tableWithoutANutrientColumn();
    void nutrientsStoredAsTextOrIntegers_data();
    void nutrientsStoredAsTextOrIntegers();
    void rankedFoodNotFoundKeepsTheDetails();
    void categoryWithoutATableEmptiesTheFoodList();

private:
    // Where the tables come from. The window and the handlers are started the same way for both;
    // with Memory neither mcm.mdb nor platewise.ini is written unless the test does so itself.
    enum class Source
    {
        Memory, // the fixture's tables set in memory
        File,   // mcm.mdb written into the program folder and opened through the loading helper
    };
    void startProgram();
    void openFixture(Source source = Source::Memory);
    QStringList rows(const ListBox* list) const;
    QStringList comboItems(const QComboBox* combo) const;
    QStringList detailTexts() const;
    void clickRow(ListBox* list, int row);
    void choose(QComboBox* combo, int index);
    void search(const QString& text);
    void activate();
    void chooseFromMenu(QWidget* widget, const QPoint& position, const QString& action);
    QByteArray exportCsv(QWidget* widget, const QPoint& position);
    QString expectedDetailsText(const QString& category, const QString& food, int number) const;
    void doubleClickRankedRow(int row);
    void platformClick(QWidget* widget, const QPoint& position);
    void platformDoubleClick(QWidget* widget, const QPoint& position);
    void verifyDetails(const QString& category, const QString& food, int number);

    ListBox* categoryList() const { return m_window->control<ListBox>(MainControl::列表框1); }
    ListBox* foodList() const { return m_window->control<ListBox>(MainControl::列表框2); }
    QComboBox* nutrientChooser() const { return m_window->control<QComboBox>(MainControl::组合框1); }
    QComboBox* categoryChooser() const { return m_window->control<QComboBox>(MainControl::组合框2); }
    ReportList* rankingList() const { return m_window->control<ReportList>(MainControl::超级列表框1); }
    QLabel* label(ControlName name) const { return m_window->control<QLabel>(name); }

    // Owns the temporary program folder, which is deleted together with the fixture. It is made in
    // init(), so a test can change the tables before openFixture() passes them on.
    std::unique_ptr<FoodFixture> m_fixture;
    // Made in init(), before the window, so that openFixture() can give it a snapshot before the
    // handlers are constructed.
    std::unique_ptr<Database> m_database;
    SkinEngine m_skin;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<LookupHandlers> m_handlers;
    // The state the handlers work on. Tests read it to see which kind of list is shown and which
    // category and food are current.
    SharedState m_state;
    // The texts of the message boxes raised since init(), in order. Comparing the whole list also
    // catches a message too many.
    QStringList m_messages;
    // The detail texts of those boxes. Boxes without details add nothing here, so an index in this
    // list need not match the one in m_messages.
    QStringList m_details;
};

// Lets a ControlName be stored in a QVariant, which a column of test data needs;
// valueLabelsNameTheirNutrientAndUnit_data() has such a column.
Q_DECLARE_METATYPE(ControlName)

namespace {

using M = MainControl;

// The details panel as the user reads it, row by row: each value label and the column it shows.
const std::pair<ControlName, const char*> expectedDetails[] = {
    {M::标签32, "RiNeng"}, {M::标签33, "WeiE"}, {M::标签34, "XuiF"},    {M::标签35, "DanGC"},
    {M::标签36, "DanBZ"},  {M::标签37, "Jia"},  {M::标签38, "ZhiF"},    {M::标签39, "Na"},
    {M::标签40, "TangL"},  {M::标签41, "Gai"},  {M::标签42, "QiangWS"}, {M::标签43, "Mei"},
    {M::标签44, "HuLBS"},  {M::标签45, "Tie"},  {M::标签46, "VA"},      {M::标签47, "Meng"},
    {M::标签48, "ShiHC"},  {M::标签49, "Xing"}, {M::标签50, "WeiB1"},   {M::标签51, "Tong"},
    {M::标签52, "WeiB2"},  {M::标签53, "Ling"}, {M::标签54, "WeiPP"},   {M::标签55, "Xi"},
};

// The details as copied text names them, in the panel's reading order: nutrient, unit symbol, column.
struct Caption
{
    // The name exactly as it appears in copied text, in UTF-8.
    const char* nutrient;
    // The symbol written after the value and a blank. The accessible names spell the unit out in
    // words instead.
    const char* unit;
    // The key to the stored value: its place in detailColumns() is the place nutrientValue()
    // counts with.
    const char* column;
};
// Follows the same order as expectedDetails, label by label. The order matters here, since
// expectedDetailsText() writes one line for each entry and the copied text is compared as a whole.
const Caption expectedCaptions[] = {
    {"热能", "kJ", "RiNeng"},      {"维生素E", "mg", "WeiE"},
    {"水份", "g", "XuiF"},         {"胆固醇", "mg", "DanGC"},
    {"蛋白质", "g", "DanBZ"},      {"钾", "mg", "Jia"},
    {"脂肪", "g", "ZhiF"},         {"钠", "mg", "Na"},
    {"糖类", "g", "TangL"},        {"钙", "mg", "Gai"},
    {"纤维素", "g", "QiangWS"},    {"镁", "mg", "Mei"},
    {"胡萝卜素", "µg", "HuLBS"},   {"铁", "mg", "Tie"},
    {"VA当量", "µg", "VA"},        {"锰", "mg", "Meng"},
    {"视黄醇当量", "µg", "ShiHC"}, {"锌", "mg", "Xing"},
    {"维生素B1", "mg", "WeiB1"},   {"铜", "mg", "Tong"},
    {"维生素B2", "mg", "WeiB2"},   {"磷", "mg", "Ling"},
    {"维生素PP", "mg", "WeiPP"},   {"硒", "µg", "Xi"},
};

// The main text of the box when startup cannot open the database. The reason and the file path are
// in the details of the same box.
const QString OpenFailed = QStringLiteral("数据库打开失败");
const QString EmptySearch = QStringLiteral("查询内容不能为空");
const QString NoHit = QStringLiteral("您查询的数据不存在,请重新输入");

// The foods of 谷物类 in stored order, so entry 0 is food 1 and food n is GrainFoods[n - 1]. The
// blanks around the last name are part of the data and are expected to survive in the lists.
const QStringList GrainFoods = {QStringLiteral("大米"),      QStringLiteral("Chef's salad"),
                                QStringLiteral("鸡米花"),    QStringLiteral("100%全麦"),
                                QStringLiteral("a_b 燕麦"),  QStringLiteral("[特]米"),
                                QStringLiteral("  空格米  ")};

// Writes a stored value the way the window is expected to show it. It goes through float because
// the columns are Single, and nine significant digits are enough to tell any two floats apart. The
// values passed in end in .25 or .5, which a float holds exactly at this size, so nutrientValue(5,
// 4) gives "504.25".
QString singleText(double value)
{
    return QString::number(float(value), 'g', 9).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

} // namespace

// The fonts are set once, before any window exists. Tests later compare the point size of the
// header label.
void LookupTest::initTestCase()
{
    applyLayoutFonts();
}

// Gives each test and each data row a fresh start. The state and the two message lists are plain
// members of the test object, so what one test left there would otherwise reach the next.
void LookupTest::init()
{
    m_messages.clear();
    m_state = SharedState();
    m_details.clear();
    // Message boxes end up in the two lists, where a test can compare them. The lambda holds
    // `this`, and cleanup() takes it out again.
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString& details) {
        m_messages << text;
        if (!details.isEmpty())
            m_details << details;
    });
    m_fixture = std::make_unique<FoodFixture>();
    m_database = std::make_unique<Database>();
}

// Takes things down in the reverse order of their use: the handlers were constructed on the window
// and the database, so they go first, and the fixture's folder goes last. Qt Test runs this after
// a failed test too, when some of these pointers may still be null, which reset() accepts.
void LookupTest::cleanup()
{
    m_handlers.reset();
    m_window.reset();
    m_database.reset();
    m_fixture.reset();
    Toolkit::setMessageBoxHandler({});
}

// Builds the window, connects the handlers to it and shows it. Startup has finished by the time
// this returns: callers compare messages and list contents right afterwards without waiting.
// Tables, settings and faults must therefore be in place before the call.
void LookupTest::startProgram()
{
    m_window = std::make_unique<MainWindow>();
    m_handlers = std::make_unique<LookupHandlers>(*m_window, m_state, *m_database, m_skin,
                                                  ProgramFiles::inFolder(m_fixture->folder()));
    m_window->finishCreation();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void LookupTest::openFixture(Source source)
{
    if (source == Source::File) {
        const QString error = m_fixture->write();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    } else {
        m_database->setSnapshot(m_fixture->snapshot());
    }
    startProgram();
    // A file from disk is checked as it opens; tables set in memory are not.
    QCOMPARE(m_messages, source == Source::File ? QStringList{QString::fromUtf8(FoodFixture::UntrustedValues)}
                                                : QStringList());
}

// Returns the texts from top to bottom, blanks included, so one comparison covers number, order
// and spelling.
QStringList LookupTest::rows(const ListBox* list) const
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->text(row);
    }
    return texts;
}

QStringList LookupTest::comboItems(const QComboBox* combo) const
{
    QStringList texts;
    for (int index = 0; index < combo->count(); ++index) {
        texts << combo->itemText(index);
    }
    return texts;
}

// Takes a picture of the whole panel for comparing before and after: the 24 values, then the
// header, the category and the edible share. The header label also carries the ranking's title, so
// an equal picture after a ranking closes means the food's name is back too.
QStringList LookupTest::detailTexts() const
{
    QStringList texts;
    for (const auto& [name, column] : expectedDetails)
        texts << label(name)->text();
    return texts << label(M::标签4)->text() << label(M::标签5)->text() << label(M::标签6)->text();
}

// Scrolls first, because a click outside the visible part of the viewport would not land on the
// row. It is a real click, so it also reaches a row that is already selected, which several tests
// rely on.
void LookupTest::clickRow(ListBox* list, int row)
{
    list->scrollToRow(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}

// A user's choice: the arrow keys move to the neighbouring entry and raise the chooser's activation.
void LookupTest::choose(QComboBox* combo, int index)
{
    // An arrow key needs a neighbour to come from, so the chooser must have at least two entries.
    QVERIFY(combo->count() >= 2 && index < combo->count());
    {
        // Places the chooser one entry away without letting its signals out, so the key press is
        // the one change the handlers see. For index 0 it starts at 1 and presses Up; for index 2
        // it starts at 1 and presses Down. That way even the entry already current can be chosen.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index == 0 ? 1 : index - 1);
    }
    combo->setFocus();
    QTest::keyClick(combo, index == 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), index);
}

// Goes through the text field and the button, as a user would. The result can be read on return.
void LookupTest::search(const QString& text)
{
    m_window->control<QLineEdit>(M::编辑框1)->setText(text);
    QTest::mouseClick(m_window->control<QPushButton>(M::按钮1), Qt::LeftButton);
}

// Keyboard tests need this: QApplication::focusWidget() has a widget to report just while a window
// of the program is active.
void LookupTest::activate()
{
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// A right-click as the platform delivers it, then a click on the menu's entry.
void LookupTest::chooseFromMenu(QWidget* widget, const QPoint& position, const QString& action)
{
    // The position is in the widget's own coordinates; the event also carries it in screen
    // coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, widget->mapToGlobal(position));
    QApplication::sendEvent(widget, &event);
    // The menu must be open as soon as sendEvent() returns. A menu that ran its own event loop
    // would hold the test up here.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* chosen = nullptr;
    for (QAction* candidate : menu->actions()) {
        if (candidate->text() == action)
            chosen = candidate;
    }
    QVERIFY2(chosen, qPrintable(action));
    // A click on a disabled entry does nothing, so without this check the failure would surface
    // later, as a wrong clipboard or file.
    QVERIFY(chosen->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
}

// 导出 CSV… from the widget's menu, saved where the dialog would have been answered; the file's bytes.
QByteArray LookupTest::exportCsv(QWidget* widget, const QPoint& position)
{
    // The folder lives as long as this call. The save handler refers to it, so the handler is
    // removed before the folder goes.
    QTemporaryDir folder;
    Toolkit::setSaveFileHandler(
        [&folder](const QString&) { return folder.filePath(QStringLiteral("export.csv")); });
    chooseFromMenu(widget, position, QStringLiteral("导出 CSV…"));
    Toolkit::setSaveFileHandler({});
    QFile file(folder.filePath(QStringLiteral("export.csv")));
    // The bytes are read right after the menu click, so the export has to be finished by then. The
    // text in brackets tells a file that was not written from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Builds the text that 复制 should give for a food: name, category and edible share, then the 24
// nutrients, each with a tab, the value and its unit. For food 2 the third line is 食部, a tab and
// "20.5 %", and the line for 水份 ends in "202.25 g".
QString LookupTest::expectedDetailsText(const QString& category, const QString& food, int number) const
{
    // These spellings just serve to find a place in the list. Values go by place, so the result
    // holds for 鱼类 too, which spells both columns differently.
    const QStringList columns = FoodFixture::detailColumns(QStringLiteral("XuiF"), QStringLiteral("QiangWS"));
    QString text = QStringLiteral("食品名称\t%1\n食品种类\t%2\n食部\t%3 %\n")
                       .arg(food, category, singleText(number * 10 + 0.5));
    for (const auto& [nutrient, unit, column] : expectedCaptions) {
        const int position = int(columns.indexOf(QLatin1String(column)));
        text += QString::fromUtf8(nutrient) + QLatin1Char('\t') +
                singleText(FoodFixture::nutrientValue(number, position)) + QLatin1Char(' ') +
                QString::fromUtf8(unit) + QLatin1Char('\n');
    }
    return text;
}

// Clicks first so that the row is selected, then double-clicks the same spot. Both go straight to
// the viewport; the platform versions below go through the window.
void LookupTest::doubleClickRankedRow(int row)
{
    auto* list = rankingList();
    const QPoint centre = list->rowRect(row).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

// Clicks as the windowing system delivers them, through the window: a double-click is press, release,
// press, double-click, release, so the view sees every press of it.
void LookupTest::platformClick(QWidget* widget, const QPoint& position)
{
    // The point is given in the widget's coordinates and mapped to the window's. The window then
    // finds the widget under it, so the click moves the focus as a user's click does.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(m_window.get(), position));
}

void LookupTest::platformDoubleClick(QWidget* widget, const QPoint& position)
{
    QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(m_window.get(), position));
}

// Checks the whole panel for one food. Each label leads to its column, the column to its place and
// the place to the value the fixture stored: for food 21, 标签36 stands for DanBZ at place 4 and
// must read "2104.25". The food numbers differ between tables, so a value from the wrong table or
// the wrong column does not match.
void LookupTest::verifyDetails(const QString& category, const QString& food, int number)
{
    // The fixture stores each nutrient under its details spelling at the same position in every table.
    const QStringList columns = FoodFixture::detailColumns(QStringLiteral("XuiF"), QStringLiteral("QiangWS"));
    for (const auto& [name, column] : expectedDetails) {
        const int position = int(columns.indexOf(QLatin1String(column)));
        // indexOf() gives -1 for a name that is not in the list, and nutrientValue() would turn
        // that into a plausible wrong number.
        QVERIFY(position >= 0);
        QVERIFY2(label(name)->text() == singleText(FoodFixture::nutrientValue(number, position)),
                 qPrintable(name.toString() + QLatin1String(" shows ") + label(name)->text() +
                            QLatin1String(", not ") + QLatin1String(column)));
    }
    // The fixed texts, with their blanks, are part of what is compared. For food 13 the line ends
    // in 130.5.
    QCOMPARE(label(M::标签6)->text(), QStringLiteral("食部(g)：   ") + singleText(number * 10 + 0.5));
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("食品名称:  ") + food);
    QCOMPARE(label(M::标签5)->text(), QStringLiteral("食品种类:  ") + category);
}

// Runs on the written file, so it also covers the way through the loading helper.
void LookupTest::startupFillsTheChoosersInCategoryOrder()
{
    openFixture(Source::File);
    const QStringList categories = {QStringLiteral("谷物类"), QStringLiteral("肉类"),
                                    QStringLiteral("空类"),   QStringLiteral("鱼类"),
                                    QStringLiteral("蔬菜类"), QStringLiteral("杂类")};
    QCOMPARE(rows(categoryList()), categories);
    QCOMPARE(comboItems(categoryChooser()), categories);
    // Six categories give four nutrients: the empty YinY of 肉类 and the null of 空类 add no entry.
    // 维他命Z is listed although no column belongs to it.
    QCOMPARE(comboItems(nutrientChooser()),
             (QStringList{QStringLiteral("蛋白质"), QStringLiteral("铁"), QStringLiteral("纤维素"),
                          QStringLiteral("维他命Z")}));
    QCOMPARE(categoryChooser()->currentIndex(), 0);
    QCOMPARE(nutrientChooser()->currentIndex(), 0);
    // The choosers start on their first entry while the category list has no current row. The
    // ranking stays hidden and empty, so setting the choosers at startup does not count as a
    // choice.
    QCOMPARE(categoryList()->currentRow(), -1);
    QVERIFY(foodList()->count() == 0);
    QVERIFY(!rankingList()->isVisible());
    QCOMPARE(rankingList()->rowCount(), 0);
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("食物名称："));
}

// Each row names a fault that the test creates, the reason expected at the start of the details
// and the file name expected at their end.
void LookupTest::databaseFailureShowsMessageAndLeavesAUsableWindow_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("file"); // the file the reason names
    const QString database = QStringLiteral("mcm.mdb");
    QTest::newRow("missing file") << QStringLiteral("missing") << QStringLiteral("文件不存在") << database;
    QTest::newRow("wrong password") << QStringLiteral("password") << QStringLiteral("密码或用户名错误")
                                    << database;
    QTest::newRow("not a database") << QStringLiteral("garbage") << QStringLiteral("不是 Access 数据库")
                                    << database;
    QTest::newRow("empty file") << QStringLiteral("empty") << QStringLiteral("不是 Access 数据库")
                                << database;
    // Without its settings the program has no password: the settings file is the reason, not the password.
    QTest::newRow("settings file missing")
        << QStringLiteral("no settings") << QStringLiteral("设置文件不存在")
        << QStringLiteral("platewise.ini");
    QTest::newRow("settings file a folder")
        << QStringLiteral("settings folder") << QStringLiteral("设置文件不是普通文件或过大")
        << QStringLiteral("platewise.ini");
}

void LookupTest::anUnknownCodePageNamesWhereItIsSet_data()
{
    QTest::addColumn<QByteArray>("settings"); // lines after [database] user= and password=
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("where"); // FILE: the settings file's path
    QTest::newRow("settings file") << QByteArray("; the code page\ncodepage = klingon\n") << QByteArray()
                                   << QStringLiteral("设置文件 FILE 第 5 行：[database] codepage=klingon");
    QTest::newRow("settings file, a number")
        << QByteArray("codepage=12345\n") << QByteArray()
        << QStringLiteral("设置文件 FILE 第 4 行：[database] codepage=12345");
    QTest::newRow("environment over the file")
        << QByteArray("codepage=936\n") << QByteArray("cp-nonsense")
        << QStringLiteral("环境变量 PLATEWISE_DB_CODEPAGE=cp-nonsense");
}

void LookupTest::anUnknownCodePageNamesWhereItIsSet()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, environment);
    QFETCH(QString, where);
    QVERIFY(m_fixture->write().isEmpty());
    m_fixture->writeSettings(QString::fromLatin1(FoodFixture::Password), settings);
    const QString file = QDir(m_fixture->folder()).filePath(QStringLiteral("platewise.ini"));
    if (!environment.isEmpty())
        qputenv("PLATEWISE_DB_CODEPAGE", environment);
    startProgram();
    qunsetenv("PLATEWISE_DB_CODEPAGE");
    QCOMPARE(m_messages, QStringList{OpenFailed});
    QCOMPARE(m_details,
             QStringList{QStringLiteral("代码页设置无效：") +
                         QString(where).replace(QStringLiteral("FILE"), QDir::toNativeSeparators(file))});
}

// Writes a good program folder first and then breaks one thing in it, so the message can have just
// one cause.
void LookupTest::databaseFailureShowsMessageAndLeavesAUsableWindow()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(QString, file);
    QVERIFY(m_fixture->write().isEmpty());
    const QString settings = QDir(m_fixture->folder()).filePath(QStringLiteral("platewise.ini"));
    QFile database(m_fixture->databasePath());
    if (fault == QLatin1String("missing")) {
        QVERIFY(database.remove());
    } else if (fault == QLatin1String("no settings")) {
        QVERIFY(QFile::remove(settings));
    } else if (fault == QLatin1String("settings folder")) {
        QVERIFY(QFile::remove(settings));
        QVERIFY(QDir(m_fixture->folder()).mkdir(QStringLiteral("platewise.ini")));
    } else if (fault == QLatin1String("password")) {
        // This comes after write(), which would put the right password back.
        m_fixture->writeSettings(QStringLiteral("not the password"));
    } else {
        // Truncating alone produces the "empty" fault; "garbage" then fills the file with 8192
        // equal bytes.
        QVERIFY(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (fault == QLatin1String("garbage")) {
            database.write(QByteArray(8192, '\x5a'));
        }
        database.close();
    }
    startProgram();
    QCOMPARE(m_messages, QStringList{OpenFailed});
    // The reason and the file, never the credentials.
    QCOMPARE(m_details.size(), 1);
    // The details read as reason, full-width colon, path. The folder is a temporary one, so the
    // two ends are checked instead of the whole text.
    QVERIFY2(m_details.first().startsWith(reason + QStringLiteral("：")), qPrintable(m_details.first()));
    QVERIFY2(m_details.first().endsWith(QLatin1Char('/') + file), qPrintable(m_details.first()));
    QVERIFY(!m_details.first().contains(QString::fromLatin1(FoodFixture::Password)));
    QCOMPARE(categoryList()->count(), 0);
    QCOMPARE(categoryChooser()->count(), 0);
    QCOMPARE(nutrientChooser()->count(), 0);
    QCOMPARE(categoryChooser()->currentIndex(), -1);

    // The window goes on: a search simply finds nothing.
    search(QStringLiteral("米"));
    // A search without any database must report no hits, and must not repeat the message about
    // opening.
    QCOMPARE(m_messages, (QStringList{OpenFailed, NoHit}));
    QCOMPARE(foodList()->count(), 0);
}

void LookupTest::pickingACategoryListsItsFoods_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("foods");
    QTest::newRow("谷物类") << 0 << GrainFoods;
    QTest::newRow("肉类") << 1
                          << QStringList{QStringLiteral("鸡肉"), QStringLiteral("大米"),
                                         QStringLiteral("Beef")};
    QTest::newRow("空类 has no foods") << 2 << QStringList();
    QTest::newRow("鱼类") << 3 << QStringList{QStringLiteral("鲈鱼"), QStringLiteral("鸡鱼")};
}

// In the row for 肉类 both clicks hit the same category, so listing must also work when the row was
// already current. 空类 checks that a table without foods clears what was listed before.
void LookupTest::pickingACategoryListsItsFoods()
{
    QFETCH(int, row);
    QFETCH(QStringList, foods);
    openFixture();
    clickRow(categoryList(), 1); // another category first: the list is replaced, not appended to
    clickRow(categoryList(), row);
    QCOMPARE(rows(foodList()), foods);
    QCOMPARE(m_state.SearchMode, FoodListMode::CategoryFoods);
    QCOMPARE(m_state.CurrentCategory, categoryList()->text(row));
    // Listing a category picks no food: no row is current and the header keeps its startup text.
    QCOMPARE(foodList()->currentRow(), -1);
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("食物名称："));
}

// The last column is the fixture's food number, from which verifyDetails() works out the values.
// Category row 3 with food row 1 is 鸡鱼, food 22.
void LookupTest::pickingAFoodShowsItsDetails_data()
{
    QTest::addColumn<int>("categoryRow");
    QTest::addColumn<int>("foodRow");
    QTest::addColumn<int>("number");
    QTest::newRow("plain name") << 0 << 0 << 1;
    QTest::newRow("name with a quote") << 0 << 1 << 2;
    QTest::newRow("name with % and blanks") << 0 << 3 << 4;
    QTest::newRow("water and fibre under the ranking spelling") << 3 << 1 << 22;
    QTest::newRow("both spellings of fibre: the details one is read") << 4 << 0 << 31;
}

// For 菠菜 in 蔬菜类 the fibre label must show 3110.25 from QiangWS, not the 9 stored under WeiSS. The
// ranking prefers the other spelling, so the two paths are tested apart.
void LookupTest::pickingAFoodShowsItsDetails()
{
    QFETCH(int, categoryRow);
    QFETCH(int, foodRow);
    QFETCH(int, number);
    openFixture();
    clickRow(categoryList(), categoryRow);
    clickRow(foodList(), foodRow);
    const QString category = categoryList()->text(categoryRow);
    const QString food = foodList()->text(foodRow);
    verifyDetails(category, food, number);
    QCOMPARE(m_state.CurrentFood, food);
    QCOMPARE(m_state.CurrentCategory, category);
    QCOMPARE(m_messages, QStringList());
}

// Calls the handler directly, since no click leads to a name that is not listed. The first call
// has a table but no such food, the second has no such table; both must leave the panel alone and
// stay silent.
void LookupTest::unknownFoodChangesNothing()
{
    openFixture();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 2);
    const QStringList before = detailTexts();
    m_handlers->ShowFoodDetails(QStringLiteral("谷物类"), QStringLiteral("不存在的食物"));
    m_handlers->ShowFoodDetails(QStringLiteral("不存在的类"), QStringLiteral("大米"));
    QCOMPARE(detailTexts(), before);
    QCOMPARE(m_messages, QStringList());
}

// A food is shown first so that there is something to lose: the list, its mode and the details
// must all stay as they were.
void LookupTest::emptySearchTextShowsMessageAndChangesNothing()
{
    openFixture();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 0);
    const QStringList details = detailTexts();
    search(QString());
    QCOMPARE(m_messages, QStringList{EmptySearch});
    QCOMPARE(rows(foodList()), GrainFoods);
    QCOMPARE(m_state.SearchMode, FoodListMode::CategoryFoods);
    QCOMPARE(detailTexts(), details);
}

void LookupTest::searchListsHitsGroupedByCategoryAndShowsTheBest()
{
    openFixture();
    search(QStringLiteral("鸡"));
    QCOMPARE(rows(foodList()),
             (QStringList{QStringLiteral("鸡米花"), QStringLiteral("鸡肉"), QStringLiteral("鸡鱼")}));
    QCOMPARE(m_state.ResultCategories,
             (QStringList{QStringLiteral("谷物类"), QStringLiteral("肉类"), QStringLiteral("鱼类")}));
    QCOMPARE(m_state.SearchMode, FoodListMode::SearchHits);
    // 鸡肉 and 鸡米花 both start with the text; the shorter name is shown, where its category lists it.
    QCOMPARE(foodList()->currentRow(), 1);
    verifyDetails(QStringLiteral("肉类"), QStringLiteral("鸡肉"), 11);
    QCOMPARE(m_messages, QStringList());

    clickRow(foodList(), 2);
    verifyDetails(QStringLiteral("鱼类"), QStringLiteral("鸡鱼"), 22);
    QCOMPARE(m_state.CurrentCategory, QStringLiteral("鱼类"));
}

// The name alone cannot tell these two hits apart; the row picks the category. The details prove
// it: 大米 is food 1 in 谷物类 and food 12 in 肉类.
void LookupTest::nameFoundInTwoTablesIsListedTwiceWithItsOwnTable()
{
    openFixture();
    search(QStringLiteral("大米"));
    QCOMPARE(rows(foodList()), (QStringList{QStringLiteral("大米"), QStringLiteral("大米")}));
    QCOMPARE(m_state.ResultCategories, (QStringList{QStringLiteral("谷物类"), QStringLiteral("肉类")}));
    verifyDetails(QStringLiteral("谷物类"), QStringLiteral("大米"), 1);
    clickRow(foodList(), 1);
    verifyDetails(QStringLiteral("肉类"), QStringLiteral("大米"), 12);
}

// An unsuccessful search still replaces the list. The mode becomes or stays SearchHits and the
// categories are emptied with the rows, while the details keep the food shown last.
void LookupTest::searchWithoutHitsShowsMessage()
{
    openFixture();
    search(QStringLiteral("鸡"));
    const QStringList details = detailTexts();
    search(QStringLiteral("不存在的食物"));
    QCOMPARE(m_messages, QStringList{NoHit});
    QCOMPARE(foodList()->count(), 0);
    QCOMPARE(m_state.SearchMode, FoodListMode::SearchHits);
    QVERIFY(m_state.ResultCategories.isEmpty());
    QCOMPARE(detailTexts(), details);
}

// The first search has three hits and the second two. Both lists are compared whole, so an entry
// left over from the first would show up in either.
void LookupTest::secondSearchReplacesTheFirst()
{
    openFixture();
    search(QStringLiteral("鸡"));
    search(QStringLiteral("大米"));
    QCOMPARE(rows(foodList()), (QStringList{QStringLiteral("大米"), QStringLiteral("大米")}));
    QCOMPARE(m_state.ResultCategories, (QStringList{QStringLiteral("谷物类"), QStringLiteral("肉类")}));
    clickRow(foodList(), 1);
    QCOMPARE(m_state.CurrentCategory, QStringLiteral("肉类"));
    verifyDetails(QStringLiteral("肉类"), QStringLiteral("大米"), 12);
}

// The second click on row 3 changes no selection, so a handler that waited for the current row to
// change would miss it. The mode matters for the clicks that follow: in SearchHits a row's
// category comes from the search result, in CategoryFoods from the category picked.
void LookupTest::pickingACategoryAfterASearchReturnsToCategoryMode()
{
    openFixture();
    clickRow(categoryList(), 3);
    search(QStringLiteral("大米"));
    QCOMPARE(m_state.SearchMode, FoodListMode::SearchHits);

    // The category that was already selected before the search: clicking it again lists its foods.
    clickRow(categoryList(), 3);
    QCOMPARE(m_state.SearchMode, FoodListMode::CategoryFoods);
    QCOMPARE(rows(foodList()), (QStringList{QStringLiteral("鲈鱼"), QStringLiteral("鸡鱼")}));
    clickRow(foodList(), 0);
    verifyDetails(QStringLiteral("鱼类"), QStringLiteral("鲈鱼"), 21);

    search(QStringLiteral("鸡"));
    clickRow(categoryList(), 1);
    QCOMPARE(m_state.SearchMode, FoodListMode::CategoryFoods);
    QCOMPARE(m_state.CurrentCategory, QStringLiteral("肉类"));
    clickRow(foodList(), 1);
    verifyDetails(QStringLiteral("肉类"), QStringLiteral("大米"), 12);
}

// Enter in the text field must do the same as the button, including showing the first hit.
void LookupTest::enterInTheSearchTextSearches()
{
    openFixture();
    auto* edit = m_window->control<QLineEdit>(M::编辑框1);
    edit->setFocus();
    edit->setText(QStringLiteral("鲈"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(rows(foodList()), QStringList{QStringLiteral("鲈鱼")});
    verifyDetails(QStringLiteral("鱼类"), QStringLiteral("鲈鱼"), 21);
}

void LookupTest::awkwardSearchTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("hits");
    // The foods of the categories in PaiX order. 空类 has none, so 谷物类 with 7, 肉类 with 3, 鱼类 and 蔬菜类
    // with 2 each and 杂类 with 1 make 15.
    QStringList everything = GrainFoods;
    everything << QStringLiteral("鸡肉") << QStringLiteral("大米") << QStringLiteral("Beef")
               << QStringLiteral("鲈鱼") << QStringLiteral("鸡鱼") << QStringLiteral("菠菜")
               << QStringLiteral("芹菜") << QStringLiteral("盐");

    QTest::newRow("single quote") << QStringLiteral("'") << QStringList{QStringLiteral("Chef's salad")};
    QTest::newRow("quote inside a word")
        << QStringLiteral("f's") << QStringList{QStringLiteral("Chef's salad")};
    // The quote belongs to the text being searched for. No name contains this text, so the right
    // answer is no hit; a quote that ended the SQL string would list foods instead.
    QTest::newRow("injection attempt") << QStringLiteral("' or 1=1 --") << QStringList();
    QTest::newRow("another statement") << QStringLiteral("'; select * from PaiX --") << QStringList();
    // The percent sign keeps its LIKE meaning, so it finds every food and not just 100%全麦.
    QTest::newRow("percent matches any run") << QStringLiteral("%") << everything;
    QTest::newRow("underscore matches one character")
        << QStringLiteral("a_b") << QStringList{QStringLiteral("a_b 燕麦")};
    // Read as a set, this asks for the single character 特, which the name contains.
    QTest::newRow("bracket set") << QStringLiteral("[特]") << QStringList{QStringLiteral("[特]米")};
    QTest::newRow("unclosed bracket is no pattern") << QStringLiteral("[") << QStringList();
    QTest::newRow("closing bracket is literal")
        << QStringLiteral("]") << QStringList{QStringLiteral("[特]米")};
    // The stored name has "Chef", so neither side's case may matter.
    QTest::newRow("case-insensitive")
        << QStringLiteral("CHEF") << QStringList{QStringLiteral("Chef's salad")};
    QTest::newRow("blanks at both ends dropped")
        << QStringLiteral(" 空格米 ") << QStringList{QStringLiteral("  空格米  ")};
    // No name contains this text with its blank. The same text finds nothing once the search
    // settings are off.
    QTest::newRow("trailing blank dropped")
        << QStringLiteral("大米 ") << QStringList{QStringLiteral("大米"), QStringLiteral("大米")};
    QTest::newRow("pinyin") << QStringLiteral("jirou") << QStringList{QStringLiteral("鸡肉")};
    // One letter for each character of 鸡米花, typed in capitals.
    QTest::newRow("initials") << QStringLiteral("JMH") << QStringList{QStringLiteral("鸡米花")};
    QTest::newRow("Traditional characters")
        << QStringLiteral("雞")
        << QStringList{QStringLiteral("鸡米花"), QStringLiteral("鸡肉"), QStringLiteral("鸡鱼")};
    QTest::newRow("full-width letters")
        << QStringLiteral("ＣＨＥＦ") << QStringList{QStringLiteral("Chef's salad")};
    // Ten thousand times 米, far longer than any stored name. It must come back as an ordinary
    // search without hits.
    QTest::newRow("10,000 characters") << QString(10000, QChar(0x7c73)) << QStringList();
    QTest::newRow("outside GBK") << QStringLiteral("𫉄😀") << QStringList();
    QTest::newRow("backslash") << QStringLiteral("\\") << QStringList();
}

// Each text must lead to its hits or to the one message about no hits, and not to an error message
// of another kind.
void LookupTest::awkwardSearchTexts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, hits);
    openFixture();
    search(text);
    QCOMPARE(rows(foodList()), hits);
    // One category for each hit, including none at all.
    QCOMPARE(m_state.ResultCategories.size(), hits.size());
    QCOMPARE(m_messages, hits.isEmpty() ? QStringList{NoHit} : QStringList());
    // Nothing but the one select ran: the category table is whole.
    QCOMPARE(categoryList()->count(), 6);
    // Asks through the same Database object that the search used.
    QCOMPARE(m_database->query(QStringLiteral("select * from PaiX")).rowCount(), 6);
}

// The same kinds of text that find foods by default in awkwardSearchTexts_data(). The last row
// shows that a plain match still works when the conversions are off.
void LookupTest::searchSettingsOffSearchAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("hits");
    QTest::newRow("pinyin finds nothing") << QStringLiteral("jirou") << QStringList();
    QTest::newRow("Traditional finds nothing") << QStringLiteral("雞") << QStringList();
    QTest::newRow("a trailing blank is kept") << QStringLiteral("大米 ") << QStringList();
    QTest::newRow("characters as typed") << QStringLiteral("鸡肉") << QStringList{QStringLiteral("鸡肉")};
}

void LookupTest::searchSettingsOffSearchAsTyped()
{
    QFETCH(QString, text);
    QFETCH(QStringList, hits);
    // Written before openFixture(), because the program has to find the settings when it starts.
    // The tables themselves come from memory. The two settings use different words for off, and
    // both must be understood.
    m_fixture->writeSettings(QString::fromLatin1(FoodFixture::Password),
                             "[search]\npinyin = false\nvariants = no\n");
    openFixture();
    search(text);
    QCOMPARE(rows(foodList()), hits);
}

void LookupTest::badSettingIsNamedAndItsDefaultUsed()
{
    QVERIFY(m_fixture->write().isEmpty());
    m_fixture->writeSettings(QString::fromLatin1(FoodFixture::Password), "[search]\npinyin = flase\n");
    startProgram();
    const QString settings = QDir::toNativeSeparators(m_fixture->folder() + QStringLiteral("/platewise.ini"));
    // The settings' message first, then the database's as it opens.
    QCOMPARE(m_messages, (QStringList{QStringLiteral("设置文件 %1 中有无效的设置，已使用默认值：\n"
                                                     "第 5 行：[search] pinyin=flase 无效，可取的值为 "
                                                     "true、false、yes、no、on、off、1、0；已使用 true")
                                          .arg(settings),
                                      QString::fromUtf8(FoodFixture::UntrustedValues)}));
    // The database opens, and pinyin finds foods as by default.
    QCOMPARE(categoryList()->count(), 6);
    search(QStringLiteral("jirou"));
    QVERIFY2(rows(foodList()).contains(QStringLiteral("鸡肉")), qPrintable(rows(foodList()).join(u' ')));
}

// Food number and value rise together in the fixture, so highest first means the stored order
// backwards: [特]米 with 604.25 down to 大米 with 104.25.
void LookupTest::rankingListsTheCategoryHighestFirst()
{
    openFixture();
    choose(nutrientChooser(), 0);
    QVERIFY(rankingList()->isVisible());
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("在类别 谷物类 中营养成分 蛋白质 的排行"));
    // The header uses 10 points for the ranking's title and 12 for a food's name; other tests
    // check that closing the ranking restores 12.
    QCOMPARE(label(M::标签4)->font().pointSizeF(), 10.0);
    QCOMPARE(rankingList()->headerText(1), QStringLiteral("蛋白质"));
    // Protein is the fifth details column; food 7 has none and sorts last.
    const QList<int> order = {6, 5, 4, 3, 2, 1};
    QCOMPARE(rankingList()->rowCount(), 7);
    for (int row = 0; row < order.size(); ++row) {
        // Food numbers count from 1 and the list from 0, hence the minus one.
        QCOMPARE(rankingList()->text(row, 0), GrainFoods[order[row] - 1]);
        QCOMPARE(rankingList()->text(row, 1), singleText(FoodFixture::nutrientValue(order[row], 4)));
    }
    QCOMPARE(rankingList()->text(6, 0), GrainFoods[6]);
    // A null is shown as an empty cell, not as 0.
    QCOMPARE(rankingList()->text(6, 1), QString());
}

// Both choosers take part in a ranking: changing the category keeps the nutrient, and the title
// and column heading follow.
void LookupTest::anotherCategoryIsRankedByTheSameNutrient()
{
    openFixture();
    choose(nutrientChooser(), 1); // 铁
    choose(categoryChooser(), 1); // 肉类
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("在类别 肉类 中营养成分 铁 的排行"));
    QCOMPARE(rankingList()->headerText(1), QStringLiteral("铁"));
    QStringList names;
    QStringList values;
    for (int row = 0; row < rankingList()->rowCount(); ++row) {
        names << rankingList()->text(row, 0);
        values << rankingList()->text(row, 1);
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Beef"), QStringLiteral("大米"), QStringLiteral("鸡肉")}));
    // Tie is place 13, so the three foods have 1313.25, 1213.25 and 1113.25.
    QCOMPARE(values, (QStringList{singleText(FoodFixture::nutrientValue(13, 13)),
                                  singleText(FoodFixture::nutrientValue(12, 13)),
                                  singleText(FoodFixture::nutrientValue(11, 13))}));

    choose(categoryChooser(), 2); // 空类
    QVERIFY(rankingList()->isVisible());
    // A category without foods still shows its ranking, with no rows, in place of the rows of 肉类.
    QCOMPARE(rankingList()->rowCount(), 0);
}

// Fibre is at place 10, so 谷物类 starts with 710.25 and 610.25 and 鱼类 with 2210.25 and 2110.25. In
// 蔬菜类 the order settles the matter: by WeiSS 菠菜 leads with 9, by QiangWS 芹菜 would lead with
// 3210.25.
void LookupTest::rankingUsesWhicheverSpellingTheTableHas_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("only the details spelling") << 0 << QStringList{GrainFoods[6], GrainFoods[5]}
                                               << QStringList{singleText(FoodFixture::nutrientValue(7, 10)),
                                                              singleText(FoodFixture::nutrientValue(6, 10))};
    QTest::newRow("the ranking spelling") << 3 << QStringList{QStringLiteral("鸡鱼"), QStringLiteral("鲈鱼")}
                                          << QStringList{singleText(FoodFixture::nutrientValue(22, 10)),
                                                         singleText(FoodFixture::nutrientValue(21, 10))};
    QTest::newRow("both: the ranking spelling wins")
        << 4 << QStringList{QStringLiteral("菠菜"), QStringLiteral("芹菜")}
        << QStringList{QStringLiteral("9"), QStringLiteral("2")};
}

void LookupTest::rankingUsesWhicheverSpellingTheTableHas()
{
    QFETCH(int, category);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    openFixture();
    {
        // The category is set silently, so the nutrient chosen next causes the one ranking of this
        // test.
        const QSignalBlocker blocker(categoryChooser());
        categoryChooser()->setCurrentIndex(category);
    }
    choose(nutrientChooser(), 2); // 纤维素
    // The data lists just the top rows, two of the seven in 谷物类, so a longer ranking is fine.
    QVERIFY(rankingList()->rowCount() >= names.size());
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(rankingList()->text(row, 0), names[row]);
        QCOMPARE(rankingList()->text(row, 1), values[row]);
    }
}

// A filled ranking comes first, so that rows left standing would be noticed. The unknown nutrient
// then gives a title and no rows, without a message.
void LookupTest::unknownNutrientGivesAnEmptyRanking()
{
    openFixture();
    choose(nutrientChooser(), 0);
    QVERIFY(rankingList()->rowCount() > 0);
    choose(nutrientChooser(), 3); // 维他命Z
    QVERIFY(rankingList()->isVisible());
    QCOMPARE(rankingList()->rowCount(), 0);
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("在类别 谷物类 中营养成分 维他命Z 的排行"));
    QCOMPARE(m_messages, QStringList());
}

// Showing a ranked food must not disturb what belongs to the food list. That list still holds 肉类
// with 鸡肉 picked, while the details change to a food of 谷物类.
void LookupTest::doubleClickShowsTheRankedFoodAndHidesTheRanking()
{
    openFixture();
    clickRow(categoryList(), 1);
    clickRow(foodList(), 0);
    // A copy, so the comparison below is with the values from before the ranking.
    const SharedState before = m_state;
    choose(nutrientChooser(), 0);
    auto* list = rankingList();
    const QPoint row = list->rowRect(1).center(); // a_b 燕麦, food 5
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    QVERIFY(!list->isVisible());
    verifyDetails(QStringLiteral("谷物类"), GrainFoods[4], 5);
    // The header goes back to the size used for a food's name.
    QCOMPARE(label(M::标签4)->font().pointSizeF(), 12.0);
    QCOMPARE(m_state.SearchMode, before.SearchMode);
    QCOMPARE(m_state.CurrentCategory, before.CurrentCategory);
    QCOMPARE(m_state.CurrentFood, before.CurrentFood);
}

// What an input method sends when the user picks Chinese characters.
void commitText(QWidget* widget, const QString& text)
{
    // The whole string arrives as one committed piece, without key events.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// Keys that carry text QTest cannot map to a key code, as a keyboard layout of that script would send.
void typeText(QWidget* widget, const QString& text)
{
    // Sends a press and a release for each UTF-16 unit, so a character outside the basic plane
    // would arrive in two halves.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Below the last ranked row: the list's empty part.
QPoint emptyPartOf(ReportList* list)
{
    // The list needs at least one row to measure from. The point is 20 pixels below the last row,
    // and callers that depend on it check that it still lies in the viewport.
    const QRect last = list->rowRect(list->rowCount() - 1);
    return QPoint(last.center().x(), last.bottom() + 20);
}

// The selected row decides which food is shown, not the place of the double-click.
void LookupTest::doubleClickOnTheEmptyPartShowsTheSelectedFood()
{
    openFixture();
    clickRow(categoryList(), 1);
    clickRow(foodList(), 0);
    choose(nutrientChooser(), 0);
    auto* list = rankingList();
    // a_b 燕麦, food 5
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(1).center());
    QVERIFY(list->viewport()->rect().contains(emptyPartOf(list)));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, emptyPartOf(list));
    QVERIFY(!list->isVisible());
    verifyDetails(QStringLiteral("谷物类"), GrainFoods[4], 5);
}

// No row of the ranking was clicked, so there is no food to show. The double-click still closes
// the ranking, and the panel is back to 大米, header included.
void LookupTest::doubleClickOnTheEmptyPartWithoutSelectionChangesNothing()
{
    openFixture();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 0);
    const QStringList details = detailTexts();
    choose(nutrientChooser(), 0);
    QCOMPARE(rankingList()->selectedRow(), -1);
    QTest::mouseDClick(rankingList()->viewport(), Qt::LeftButton, {}, emptyPartOf(rankingList()));
    QVERIFY(!rankingList()->isVisible());
    QCOMPARE(detailTexts(), details);
}

// A click on the selected row changes no selection, yet it must close the ranking and put the
// food's name back in the header.
void LookupTest::pickingAFoodHidesTheRanking()
{
    openFixture();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 0);
    choose(nutrientChooser(), 0);
    QVERIFY(rankingList()->isVisible());
    // The food that is already selected: a click on it brings its details back.
    clickRow(foodList(), 0);
    QVERIFY(!rankingList()->isVisible());
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("食品名称:  大米"));
    QCOMPARE(label(M::标签4)->font().pointSizeF(), 12.0);
}

// Tab into the lists after a search: focus makes a row current, which is no pick.
void LookupTest::focusEnteringAListRunsNoHandler()
{
    openFixture();
    activate();
    auto* edit = m_window->control<QLineEdit>(M::编辑框1);
    edit->setFocus();
    commitText(edit, QStringLiteral("鸡"));
    QTest::keyClick(edit, Qt::Key_Return);
    const QStringList hits = rows(foodList());
    const QStringList details = detailTexts();
    QCOMPARE(hits.size(), 3);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), categoryList());
    QCOMPARE(rows(foodList()), hits);
    QCOMPARE(m_state.SearchMode, FoodListMode::SearchHits);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), foodList());
    QCOMPARE(detailTexts(), details);

    // The arrow key is the user's choice: the hit before the one shown is shown.
    QTest::keyClick(foodList(), Qt::Key_Up);
    verifyDetails(QStringLiteral("谷物类"), QStringLiteral("鸡米花"), 3);
}

// There are six categories, so End is row 5, and they fit on one page, so PgDown goes there too.
// The single character in the last row is typed to jump to 鱼类.
void LookupTest::keyboardSelectionPicksACategory_data()
{
    QTest::addColumn<QString>("keys"); // one Qt key name, or text typed to jump
    QTest::addColumn<int>("row");
    QTest::newRow("down arrow") << QStringLiteral("Down") << 1;
    QTest::newRow("end") << QStringLiteral("End") << 5;
    QTest::newRow("page down") << QStringLiteral("PgDown") << 5;
    QTest::newRow("typing a letter jumps") << QStringLiteral("鱼") << 3;
}

void LookupTest::keyboardSelectionPicksACategory()
{
    QFETCH(QString, keys);
    QFETCH(int, row);
    openFixture();
    activate();
    clickRow(categoryList(), 0);
    categoryList()->setFocus();
    const QKeySequence sequence(keys);
    // A name longer than one character is taken as a key; the single character goes through
    // typeText().
    if (keys.size() > 1 && !sequence.isEmpty())
        QTest::keyClick(categoryList(), Qt::Key(sequence[0].key()));
    else
        typeText(categoryList(), keys);
    QCOMPARE(categoryList()->currentRow(), row);
    QCOMPARE(m_state.CurrentCategory, categoryList()->text(row));
    // 杂类 has one food, 鱼类 two and 肉类 three, the categories these keys lead to.
    QCOMPARE(foodList()->count(), row == 5 ? 1 : row == 3 ? 2 : 3);

    // Home goes back to the first category.
    QTest::keyClick(categoryList(), Qt::Key_Home);
    QCOMPARE(rows(foodList()), GrainFoods);
}

// Whatever shows a food, the food list highlights it when it lists it, and nothing otherwise.
void LookupTest::foodListHighlightsTheShownFood()
{
    openFixture();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 0); // 大米
    choose(nutrientChooser(), 0);
    doubleClickRankedRow(3); // 鸡米花, food 3, listed in row 2
    verifyDetails(QStringLiteral("谷物类"), QStringLiteral("鸡米花"), 3);
    // The ranking runs from food 6 downwards, so its row 3 is food 3, which the food list has in
    // row 2.
    QCOMPARE(foodList()->selectedRows(), QList<int>{2});

    // A food of another category: the list shows none of its rows as chosen...
    choose(categoryChooser(), 3); // 鱼类
    doubleClickRankedRow(0);
    verifyDetails(QStringLiteral("鱼类"), QStringLiteral("鸡鱼"), 22);
    // The food list still holds 谷物类, which has no 鸡鱼. A highlight left on row 2 would name a food
    // that is not the one shown.
    QVERIFY(foodList()->selectedRows().isEmpty());
    // ...so a click on any row shows that row's food.
    clickRow(foodList(), 2);
    verifyDetails(QStringLiteral("谷物类"), QStringLiteral("鸡米花"), 3);
    QCOMPARE(m_messages, QStringList());
}

// The three keys that open a ranked food must all act alike; Escape closes the ranking and shows
// no other food.
void LookupTest::keysOnTheRanking_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("showsTheFood");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

// 大米 is shown before the ranking and row 1 of the ranking is food 5, so the two outcomes cannot be
// confused.
void LookupTest::keysOnTheRanking()
{
    QFETCH(int, key);
    QFETCH(bool, showsTheFood);
    openFixture();
    activate();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 0);
    const QStringList details = detailTexts();
    choose(nutrientChooser(), 0);
    auto* list = rankingList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(1).center());
    // The click must give the list the focus, or a user's next key would go elsewhere.
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key(key));
    QVERIFY(!list->isVisible());
    if (showsTheFood) {
        verifyDetails(QStringLiteral("谷物类"), GrainFoods[4], 5);
    } else {
        QCOMPARE(detailTexts(), details);
        QCOMPARE(label(M::标签4)->font().pointSizeF(), 12.0);
    }
}

// Escape has two meanings here, and the innermost comes first: it closes the open chooser list and
// must not also reach the window, where it closes the ranking.
void LookupTest::escapeInAnOpenChooserListKeepsTheRanking()
{
    openFixture();
    activate();
    choose(nutrientChooser(), 0);
    const QString title = label(M::标签4)->text();
    categoryChooser()->setFocus();
    QTest::keyClick(categoryChooser(), Qt::Key_F4);
    QWidget* popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QTest::keyClick(popup, Qt::Key_Escape);
    // The chooser list may take a moment to close, so this waits instead of checking once.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(rankingList()->isVisible());
    QCOMPARE(label(M::标签4)->text(), title);
    // The next Escape is the window's: it closes the ranking.
    QTest::keyClick(categoryChooser(), Qt::Key_Escape);
    QVERIFY(!rankingList()->isVisible());
}

// Enter must act as a click on a focused button, from the main keyboard and from the keypad. The
// search button gets the first kind and the About button the second.
void LookupTest::enterOnAFocusedButtonClicksIt()
{
    openFixture();
    activate();
    m_window->control<QLineEdit>(M::编辑框1)->setText(QStringLiteral("鲈"));
    auto* button = m_window->control<QPushButton>(M::按钮1);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(rows(foodList()), QStringList{QStringLiteral("鲈鱼")});

    // The About button opens its window; closing it returns to the main window.
    bool opened = false;
    // Set up before the key press, because the About window is modal and holds up keyClick() until
    // it closes. The timer fires inside that wait, checks the title and closes the window; without
    // it the test would hang.
    QTimer::singleShot(0, this, [&opened] {
        if (QWidget* about = QApplication::activeModalWidget()) {
            opened = about->windowTitle() == QStringLiteral("关于");
            about->close();
        }
    });
    auto* about = m_window->control<QPushButton>(M::按钮2);
    about->setFocus();
    QTest::keyClick(about, Qt::Key_Enter);
    QVERIFY(opened);
}

// The details are looked up by name, not by row. With 盐 stored twice, a click on the first row
// shows the values of the last record, those made from number 42.
void LookupTest::sameNameTwiceInATableShowsTheLastRecord()
{
    jet::Table& misc = m_fixture->database().tables[6]; // 杂类: 盐 (food 41)
    // A copy of the first record, so the name and the number of cells agree; the values are then
    // replaced.
    QList<jet::Cell> second = misc.rows[0];
    for (int column = 0; column < 24; ++column)
        second[2 + column] = FoodFixture::nutrientValue(42, column);
    second[1] = 42 * 10 + 0.5;
    misc.rows.append(second);
    openFixture();
    clickRow(categoryList(), 5);
    QCOMPARE(rows(foodList()), (QStringList{QStringLiteral("盐"), QStringLiteral("盐")}));
    clickRow(foodList(), 0);
    verifyDetails(QStringLiteral("杂类"), QStringLiteral("盐"), 42);
}

// With a ranking open, picking a category changes the food list and nothing else. The title in the
// header therefore still speaks of 谷物类 while 鱼类 is listed.
void LookupTest::pickingACategoryLeavesDetailsAndRanking()
{
    openFixture();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 0);
    choose(nutrientChooser(), 0);
    const QStringList details = detailTexts();
    const QString title = label(M::标签4)->text();
    clickRow(categoryList(), 3);
    QCOMPARE(rows(foodList()), (QStringList{QStringLiteral("鲈鱼"), QStringLiteral("鸡鱼")}));
    QVERIFY(rankingList()->isVisible());
    QCOMPARE(label(M::标签4)->text(), title);
    QCOMPARE(detailTexts(), details);
    // The ranking title stays readable above the list.
    QVERIFY(label(M::标签4)->isVisible());
    QVERIFY(!label(M::标签4)->geometry().intersects(rankingList()->geometry()));
}

void LookupTest::emptyCategoryTableLeavesAUsableWindow()
{
    // Empties PaiX alone; the category tables keep their foods. No category is known then, so the
    // search for 米 finds nothing although 大米 is still stored.
    m_fixture->database().tables[0].rows.clear();
    openFixture();
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(categoryList()->count(), 0);
    QCOMPARE(categoryChooser()->count(), 0);
    QCOMPARE(nutrientChooser()->count(), 0);
    QCOMPARE(categoryChooser()->currentIndex(), -1);
    search(QStringLiteral("米"));
    QCOMPARE(m_messages, QStringList{NoHit});
}

void LookupTest::copyTheShownFoodFromItsMenu()
{
    openFixture();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 1); // Chef's salad, food 2
    // Empties the clipboard, so a text left by an earlier test cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    // On a value label: labels leave the menu to the window.
    QLabel* value = label(M::标签40);
    chooseFromMenu(value, value->rect().center(), QStringLiteral("复制"));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             expectedDetailsText(QStringLiteral("谷物类"), QStringLiteral("Chef's salad"), 2));
}

// What Ctrl+C copies depends on the focus: in the food list it is the whole food, in the text
// field the selected characters.
void LookupTest::ctrlCCopiesTheShownFoodOrTheSelectedText()
{
    openFixture();
    activate();
    clickRow(categoryList(), 3);
    clickRow(foodList(), 0); // 鲈鱼, food 21
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(foodList(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             expectedDetailsText(QStringLiteral("鱼类"), QStringLiteral("鲈鱼"), 21));

    auto* edit = m_window->control<QLineEdit>(M::编辑框1);
    edit->setFocus();
    commitText(edit, QStringLiteral("鸡蛋汤"));
    // Selects the first two of three characters, so the copy shows that the selection is used and
    // not the whole field.
    edit->setSelection(0, 2);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("鸡蛋"));
}

void LookupTest::copyAndExportTheRanking()
{
    openFixture();
    choose(nutrientChooser(), 1); // 铁
    choose(categoryChooser(), 1); // 肉类: Beef 13, 大米 12, 鸡肉 11; iron is food * 100 + 13.25
    auto* list = rankingList();
    // 复制 in the ranking's menu takes the selected row, here 大米 in the middle, with the headings
    // above it. 复制全部 takes every row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(1).center());
    const QPoint inside = list->rowRect(1).center();

    chooseFromMenu(list->viewport(), inside, QStringLiteral("复制"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("食物名称\t铁\n大米\t1213.25\n"));

    chooseFromMenu(list->viewport(), inside, QStringLiteral("复制全部"));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("食物名称\t铁\nBeef\t1313.25\n大米\t1213.25\n鸡肉\t1113.25\n"));

    QTemporaryDir folder;
    QString suggested;
    // Answers in place of the dialog and keeps the file name that was proposed, which is made from
    // the nutrient.
    Toolkit::setSaveFileHandler([&](const QString& proposed) {
        suggested = QFileInfo(proposed).fileName();
        return folder.filePath(QStringLiteral("ranking.csv"));
    });
    chooseFromMenu(list->viewport(), inside, QStringLiteral("导出 CSV…"));
    Toolkit::setSaveFileHandler({});
    QCOMPARE(suggested, QStringLiteral("铁排行.csv"));
    QFile file(folder.filePath(QStringLiteral("ranking.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark and ends its lines with CR LF, while the
    // clipboard text has tabs and plain line feeds. Comparing bytes catches a difference in any of
    // these.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                        "食物名称,铁\r\nBeef,1313.25\r\n大米,1213.25\r\n鸡肉,1113.25\r\n"));
    QCOMPARE(m_messages, QStringList());
}

// In the food list 复制 takes all rows, not just the selected one. After a search the second column
// has to name each hit's own category.
void LookupTest::copyTheFoodList()
{
    openFixture();
    search(QStringLiteral("鸡"));
    chooseFromMenu(foodList()->viewport(), foodList()->rowRect(0).center(), QStringLiteral("复制"));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("食品名称\t食品种类\n鸡米花\t谷物类\n鸡肉\t肉类\n鸡鱼\t鱼类\n"));
}

// The name holds each character that could break a cell: a tab, quotes, a comma and a line break.
// In the clipboard text the CR LF pair becomes a single blank.
void LookupTest::awkwardFoodNameStaysOneCell_data()
{
    QTest::addColumn<bool>("ranking"); // the ranking's menu, else the food list's
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QByteArray>("csv");

    // The copy has no quoting: the tab and the line break each become a blank. The file keeps the
    // name, quoted, with its quotes doubled.
    QTest::newRow("food list") << false << QStringLiteral("食品名称\t食品种类\n盐 \"海\", 粗\t杂类\n")
                               << QByteArray("\xEF\xBB\xBF"
                                             "食品名称,食品种类\r\n\"盐\t\"\"海\"\",\r\n粗\",杂类\r\n");
    QTest::newRow("ranking") << true << QStringLiteral("食物名称\t铁\n盐 \"海\", 粗\t4113.25\n")
                             << QByteArray("\xEF\xBB\xBF"
                                           "食物名称,铁\r\n\"盐\t\"\"海\"\",\r\n粗\",4113.25\r\n");
}

void LookupTest::awkwardFoodNameStaysOneCell()
{
    QFETCH(bool, ranking);
    QFETCH(QString, clipboard);
    QFETCH(QByteArray, csv);
    // Done before openFixture(), which converts the tables as they stand. It is table 6 here but
    // row 5 in the choosers, because PaiX is table 0.
    m_fixture->database().tables[6].rows[0][0] = QStringLiteral("盐\t\"海\",\r\n粗"); // 杂类, food 41
    openFixture();
    QWidget* viewport = nullptr;
    QPoint inside;
    if (ranking) {
        choose(nutrientChooser(), 1); // 铁
        choose(categoryChooser(), 5); // 杂类
        viewport = rankingList()->viewport();
        inside = rankingList()->rowRect(0).center();
    } else {
        clickRow(categoryList(), 5); // 杂类
        viewport = foodList()->viewport();
        inside = foodList()->rowRect(0).center();
    }
    QGuiApplication::clipboard()->clear();
    // The entry that takes all rows is called 复制全部 in the ranking and 复制 in the food list.
    chooseFromMenu(viewport, inside, ranking ? QStringLiteral("复制全部") : QStringLiteral("复制"));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(exportCsv(viewport, inside), csv);
    QCOMPARE(m_messages, QStringList());
}

void LookupTest::everyMenuCreditsTheDataSource_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("details panel") << "details";
    QTest::newRow("food list") << "foods";
    QTest::newRow("ranking") << "ranking";
}

// The details panel, the food list and the ranking each open a menu of their own, and the entry
// must be last in all three.
void LookupTest::everyMenuCreditsTheDataSource()
{
    QFETCH(QString, where);
    openFixture();
    activate();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 1);
    QWidget* target = label(M::标签40);
    QPoint inside = target->rect().center();
    if (where == QLatin1String("foods")) {
        target = foodList()->viewport();
        inside = foodList()->rowRect(0).center();
    } else if (where == QLatin1String("ranking")) {
        choose(nutrientChooser(), 1); // 铁
        target = rankingList()->viewport();
        inside = rankingList()->rowRect(0).center();
    }
    // A right-click as the window system delivers it; then the last entry, chosen by keyboard.
    QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, target->mapTo(m_window.get(), inside));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->actions().constLast()->text(), QStringLiteral("数据来源"));
    // Nothing is highlighted in a menu just opened, so Up goes to the last entry.
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Return);
    // The menu has to be gone once the entry was chosen; the message is compared next.
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(m_messages, QStringList{QStringLiteral(
                             "数据来源：卫生福利部食品药物管理署「食品营养成分资料库」(2024 "
                             "UPDATE2)，依政府资料开放授权条款第1版 "
                             "(https://data.gov.tw/license) 释出。\n\n"
                             "本程序将食品名称转换为简体中文，并将营养成分值对应到所显示的 24 项营养素。")});
}

// 谷物类 ranked by 蛋白质: [特]米 604.25, a_b 燕麦 504.25, 100%全麦 404.25, 鸡米花 304.25, Chef's salad
// 204.25, 大米 104.25, then 空格米 without a value.
void LookupTest::doubleClickBelowTheRowsShowsThePickedFood()
{
    // Like doubleClickOnTheEmptyPartShowsTheSelectedFood(), but with clicks sent through the
    // window. The view then sees the presses on its empty part, and the row picked before must
    // still be the one that is opened.
    openFixture();
    activate();
    clickRow(categoryList(), 1);
    clickRow(foodList(), 0); // 鸡肉
    choose(nutrientChooser(), 0);
    auto* list = rankingList();
    platformClick(list->viewport(), list->rowRect(1).center()); // a_b 燕麦
    QVERIFY(list->viewport()->rect().contains(emptyPartOf(list)));
    platformDoubleClick(list->viewport(), emptyPartOf(list));
    QVERIFY(!list->isVisible());
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("食品名称:  a_b 燕麦"));
    QCOMPARE(label(M::标签5)->text(), QStringLiteral("食品种类:  谷物类"));
    QCOMPARE(label(M::标签36)->text(), QStringLiteral("504.25"));
}

// Two foods could be meant: 大米, picked in the food list, and a_b 燕麦, selected in the ranking.
// While the ranking is shown its row is copied; after Escape it is the food in the details again.
void LookupTest::ctrlCWithTheRankingShownCopiesTheSelectedRankedRow()
{
    openFixture();
    activate();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 0); // 大米 behind the ranking
    choose(nutrientChooser(), 0);
    auto* list = rankingList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(1).center()); // a_b 燕麦
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("食物名称\t蛋白质\na_b 燕麦\t504.25\n"));
    QVERIFY(list->isVisible());

    // Behind the ranking again, Ctrl+C copies the food the details show.
    QTest::keyClick(list, Qt::Key_Escape);
    // Sent to whichever widget has the focus after closing, so the copy also depends on the focus
    // having gone somewhere useful.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(
        QStringLiteral("食品名称\t大米\n食品种类\t谷物类\n")));
}

void LookupTest::focusReturnsWhereTheUserWasWhenTheRankingCloses_data()
{
    QTest::addColumn<QString>("from");   // where the user was: "chooser" or "category list"
    QTest::addColumn<QString>("action"); // what closes the ranking
    QTest::newRow("Enter after Tab from the chooser") << QStringLiteral("chooser") << QStringLiteral("Enter");
    QTest::newRow("Space after Tab from the chooser") << QStringLiteral("chooser") << QStringLiteral("Space");
    QTest::newRow("Escape after Tab from the chooser")
        << QStringLiteral("chooser") << QStringLiteral("Escape");
    QTest::newRow("double-click from the chooser")
        << QStringLiteral("chooser") << QStringLiteral("double-click");
    QTest::newRow("double-click from the category list")
        << QStringLiteral("category list") << QStringLiteral("double-click");
    QTest::newRow("Enter after a click from the category list")
        << QStringLiteral("category list") << QStringLiteral("click, Enter");
}

// The ranking can be entered by Tab or by mouse and left by key or double-click. On each way out
// the focus must return to the widget that had it before.
void LookupTest::focusReturnsWhereTheUserWasWhenTheRankingCloses()
{
    QFETCH(QString, from);
    QFETCH(QString, action);
    openFixture();
    activate();
    choose(categoryChooser(), 0); // 谷物类: the ranking shows, the focus is on the chooser
    auto* list = rankingList();
    QVERIFY(list->isVisible());
    QWidget* before = categoryChooser();
    if (from == QLatin1String("category list")) {
        // Moves the focus to the category list; the ranking stays open, as
        // pickingACategoryLeavesDetailsAndRanking() shows.
        clickRow(categoryList(), 3);
        before = categoryList();
    }
    QCOMPARE(QApplication::focusWidget(), before);

    if (action == QLatin1String("double-click")) {
        platformDoubleClick(list->viewport(), list->rowRect(1).center());
    } else if (action == QLatin1String("click, Enter")) {
        platformClick(list->viewport(), list->rowRect(1).center());
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        // The ranking is next in the tab order after the category chooser.
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        const Qt::Key key = action == QLatin1String("Enter")   ? Qt::Key_Return
                            : action == QLatin1String("Space") ? Qt::Key_Space
                                                               : Qt::Key_Escape;
        QTest::keyClick(list, key);
    }
    QVERIFY(!list->isVisible());
    QCOMPARE(QApplication::focusWidget(), before);

    // A second Enter opens nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A focus that had landed on a button would turn this Enter into a click, such as one that
    // opens the modal About window.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(QApplication::focusWidget(), before);
}

// Keys are counted from row 0, which Tab makes current: Down, Down, Up ends in row 1, a_b 燕麦. End
// reaches food 7, whose protein is null, so its label is expected to be empty.
void LookupTest::tabIntoTheRankingMakesTheFirstRowCurrent_data()
{
    QTest::addColumn<QList<int>>("keys"); // pressed on the ranking after Tab
    QTest::addColumn<QString>("shown");   // the food the details show afterwards
    QTest::addColumn<QString>("protein");
    QTest::newRow("Enter right after Tab")
        << QList<int>{Qt::Key_Return} << QStringLiteral("[特]米") << QStringLiteral("604.25");
    QTest::newRow("Down then Enter") << QList<int>{Qt::Key_Down, Qt::Key_Return} << QStringLiteral("a_b 燕麦")
                                     << QStringLiteral("504.25");
    QTest::newRow("Down, Down, Up then Space")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space} << QStringLiteral("a_b 燕麦")
        << QStringLiteral("504.25");
    QTest::newRow("End then Enter") << QList<int>{Qt::Key_End, Qt::Key_Return} << QStringLiteral("  空格米  ")
                                    << QString();
}

void LookupTest::tabIntoTheRankingMakesTheFirstRowCurrent()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    QFETCH(QString, protein);
    openFixture();
    activate();
    clickRow(categoryList(), 1);
    clickRow(foodList(), 0); // 鸡肉, food 11
    // Ranks 谷物类 by 蛋白质, since the nutrient chooser still stands on its first entry.
    choose(categoryChooser(), 0);
    auto* list = rankingList();
    // An earlier ranking used with the mouse leaves nothing behind for the next one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(2).center());
    // Two new rankings replace the one that was clicked. Neither its row 2 nor any other row may
    // stay current.
    choose(nutrientChooser(), 1); // 铁
    choose(nutrientChooser(), 0); // 蛋白质
    // The tab order runs from the nutrient chooser to the category chooser and then to the
    // ranking.
    QTest::keyClick(nutrientChooser(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), categoryChooser());
    QTest::keyClick(categoryChooser(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    // The first row is current and highlighted; nothing ran.
    QCOMPARE(list->currentIndex().row(), 0);
    QCOMPARE(list->selectedRow(), 0);
    QVERIFY(list->isVisible());
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("在类别 谷物类 中营养成分 蛋白质 的排行"));
    // Still the protein of 鸡肉, food 11: making a row current by Tab must not show its food.
    QCOMPARE(label(M::标签36)->text(), QStringLiteral("1104.25"));

    for (int key : keys)
        QTest::keyClick(list, Qt::Key(key));
    QVERIFY(!list->isVisible());
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("食品名称:  ") + shown);
    QCOMPARE(label(M::标签36)->text(), protein);
}

void LookupTest::shiftF10OpensTheMenuAtTheFocusedItem_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("ranking") << QStringLiteral("ranking");
    QTest::newRow("food list") << QStringLiteral("food list");
    QTest::newRow("a nutrient link in the details") << QStringLiteral("details");
}

// The menu must open at the item the user is on and not at the mouse. The test works out that
// item's rectangle on the screen and checks that the menu's corner lies in it.
void LookupTest::shiftF10OpensTheMenuAtTheFocusedItem()
{
    QFETCH(QString, place);
    openFixture();
    activate();
    clickRow(categoryList(), 0);
    QWidget* focused = nullptr;
    QRect itemOnScreen;
    if (place == QLatin1String("details")) {
        clickRow(foodList(), 0);
        // Tab from the category chooser: the hidden ranking is skipped, the first link is 热能's.
        categoryChooser()->setFocus();
        QTest::keyClick(categoryChooser(), Qt::Key_Tab);
        focused = QApplication::focusWidget();
        // The first link in the tab order. The hidden ranking would otherwise come directly after
        // the category chooser.
        QCOMPARE(focused->objectName(), M::超级链接框10.toString());
        itemOnScreen = QRect(focused->mapToGlobal(QPoint(0, 0)), focused->size());
    } else {
        QAbstractItemView* view = foodList();
        if (place == QLatin1String("ranking")) {
            choose(nutrientChooser(), 0);
            view = rankingList();
        }
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);
        // visualRect() is in viewport coordinates and is invalid without a current item, hence the
        // check before mapping it to the screen.
        const QRect item = view->visualRect(view->currentIndex());
        QVERIFY(item.isValid());
        itemOnScreen = QRect(view->viewport()->mapToGlobal(item.topLeft()), item.size());
        focused = view;
    }
    // With no popup open beforehand, the menu found below can come from Shift+F10 alone.
    QVERIFY(!QApplication::activePopupWidget());

    QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(!menu->actions().isEmpty());
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("复制"));
    QVERIFY2(itemOnScreen.contains(menu->pos()),
             qPrintable(QStringLiteral("menu at %1,%2").arg(menu->pos().x()).arg(menu->pos().y())));
    // Closed here so that the popup does not stay open while cleanup() deletes the window.
    menu->close();
}

namespace {

// What a screen reader says for a control: its name, then its description.
QString heard(QWidget* widget)
{
    // A widget without an interface yields a readable text, so the comparison fails with a clear
    // message and not with a crash. An empty description adds no blank at the end.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return QStringLiteral("(not accessible)");
    const QString description = accessible->text(QAccessible::Description);
    return description.isEmpty() ? accessible->text(QAccessible::Name)
                                 : accessible->text(QAccessible::Name) + QLatin1Char(' ') + description;
}

} // namespace

// The spoken name of a label stays the same and the value goes into the description. Before a food
// is picked there is a name and no value. For food 13 the edible share is 130.5 and the last
// nutrient, at place 23, is 1323.25.
void LookupTest::screenReaderHearsTheShownFood()
{
    openFixture();
    QCOMPARE(heard(label(M::标签36)), QStringLiteral("蛋白质（克）"));
    clickRow(categoryList(), 1);
    clickRow(foodList(), 2); // Beef, food 13
    QCOMPARE(heard(label(M::标签4)), QStringLiteral("食物名称 Beef"));
    QCOMPARE(heard(label(M::标签5)), QStringLiteral("食品种类 肉类"));
    QCOMPARE(heard(label(M::标签6)), QStringLiteral("食部（百分比） 130.5"));
    QCOMPARE(heard(label(M::标签32)), QStringLiteral("热能（千焦） 1300.25"));
    QCOMPARE(heard(label(M::标签36)), QStringLiteral("蛋白质（克） 1304.25"));
    QCOMPARE(heard(label(M::标签55)), QStringLiteral("硒（微克） 1323.25"));

    // The ranking's title is what the header says while it is shown; closing it brings the food back.
    choose(nutrientChooser(), 1);
    // While a ranking is open its title takes the place of the name and nothing follows it; the
    // name and the food must both return afterwards.
    QCOMPARE(heard(label(M::标签4)), QStringLiteral("在类别 谷物类 中营养成分 铁 的排行"));
    QTest::keyClick(nutrientChooser(), Qt::Key_Escape);
    QCOMPARE(heard(label(M::标签4)), QStringLiteral("食物名称 Beef"));
}

// Setting the save handler starts a session of its own: the folder saved to before is forgotten.
void LookupTest::exportStartsInTheDocumentsFolderThenTheLastOne()
{
    openFixture();
    search(QStringLiteral("鸡"));
    QStringList proposed;
    QTemporaryDir chosen;
    // Records each proposed path and always answers with the same file in another folder. The
    // first proposal must lie in the documents folder, the second in the folder just saved to,
    // with a file name of its own.
    Toolkit::setSaveFileHandler([&](const QString& path) {
        proposed << path;
        return chosen.filePath(QStringLiteral("鸡.csv"));
    });
    chooseFromMenu(foodList()->viewport(), foodList()->rowRect(0).center(), QStringLiteral("导出 CSV…"));
    choose(nutrientChooser(), 1);
    chooseFromMenu(rankingList()->viewport(), rankingList()->rowRect(0).center(),
                   QStringLiteral("导出 CSV…"));
    Toolkit::setSaveFileHandler({});
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(!documents.isEmpty());
    QCOMPARE(proposed, (QStringList{documents + QStringLiteral("/食品名称.csv"),
                                    chosen.path() + QStringLiteral("/铁排行.csv")}));
    QCOMPARE(m_messages, QStringList());
}

// The chosen path lies in a folder that does not exist, so the file cannot be created.
void LookupTest::failedExportNamesTheFileAndTheReason()
{
    openFixture();
    search(QStringLiteral("鸡"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("没有的文件夹/鸡.csv"));
    Toolkit::setSaveFileHandler([&](const QString&) { return path; });
    chooseFromMenu(foodList()->viewport(), foodList()->rowRect(0).center(), QStringLiteral("导出 CSV…"));
    Toolkit::setSaveFileHandler({});
    QCOMPARE(m_messages, QStringList{QStringLiteral("导出失败")});
    QCOMPARE(m_details.size(), 1);
    const QString named = path + QStringLiteral("：");
    // The details are the path, a full-width colon and a reason. The reason's wording is left
    // open; it just may not be empty.
    QVERIFY2(m_details.first().startsWith(named) && m_details.first().size() > named.size(),
             qPrintable(m_details.first()));
}

void LookupTest::exportTheDiskCutsShortKeepsTheOldFile()
{
    openFixture();
    search(QStringLiteral("鸡"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("鸡.csv"));
    {
        // The inner block closes the old file, so its content is on the disk before the export
        // begins.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier export\r\n");
    }
    Toolkit::setSaveFileHandler([&](const QString&) { return path; });
    {
        // The hits' CSV is far longer than this: the disk is full part of the way through.
        FileSizeLimit full(64);
        // The limit holds until the end of this block, so the checks below run without it. If it
        // could not be set, the export would succeed and the test would say nothing about a full
        // disk.
        QVERIFY(full.isSet());
        chooseFromMenu(foodList()->viewport(), foodList()->rowRect(0).center(), QStringLiteral("导出 CSV…"));
    }
    Toolkit::setSaveFileHandler({});
    QCOMPARE(m_messages, QStringList{QStringLiteral("导出失败")});
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("an earlier export\r\n"));
    // Hidden files are listed too, so a half-written temporary file left beside the old one would
    // be found.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("鸡.csv")});
}

// The expected statements are complete and in order. A quote in a name is doubled, an unknown
// nutrient becomes an empty pair of brackets, and fibre costs one more select, because its column
// name differs between tables.
void LookupTest::actionsSendTheseStatements_data()
{
    QTest::addColumn<QString>("action"); // "category", "food" (in 谷物类) or "rank" (谷物类 by a nutrient)
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("pick a category") << QStringLiteral("category") << 3
                                     << QStringList{QStringLiteral("select * from 鱼类")};
    QTest::newRow("pick a food") << QStringLiteral("food") << 0
                                 << QStringList{QStringLiteral("select * from 谷物类 where name='大米'")};
    QTest::newRow("pick a food whose name has a quote")
        << QStringLiteral("food") << 1
        << QStringList{QStringLiteral("select * from 谷物类 where name='Chef''s salad'")};
    QTest::newRow("rank by a nutrient")
        << QStringLiteral("rank") << 1
        << QStringList{QStringLiteral("select * from 谷物类 ORDER BY Tie DESC")};
    QTest::newRow("rank by an unknown nutrient")
        << QStringLiteral("rank") << 3
        << QStringList{QStringLiteral("select * from 谷物类 ORDER BY [] DESC")};
    QTest::newRow("rank by fibre: the table's spelling is probed first")
        << QStringLiteral("rank") << 2
        << QStringList{QStringLiteral("select * from 谷物类"),
                       QStringLiteral("select * from 谷物类 ORDER BY QiangWS DESC")};
}

void LookupTest::actionsSendTheseStatements()
{
    QFETCH(QString, action);
    QFETCH(int, row);
    QFETCH(QStringList, statements);
    openFixture();
    // The category is picked before the observer is set, so its own select is not among the
    // statements compared.
    if (action == QLatin1String("food"))
        clickRow(categoryList(), 0);
    QStringList sent;
    m_database->setStatementObserver([&sent](const QString& statement) { sent << statement; });
    if (action == QLatin1String("category"))
        clickRow(categoryList(), row);
    else if (action == QLatin1String("food"))
        clickRow(foodList(), row);
    else
        choose(nutrientChooser(), row);
    // The observer refers to the local list `sent`, so it must be gone before the test returns.
    m_database->setStatementObserver({});
    QCOMPARE(sent, statements);
}

// mkdb only warns about a missing nutrient column: the window shows that value empty.
void LookupTest::tableWithoutANutrientColumn()
{
    jet::Table& grain = m_fixture->database().tables[1];
    const int iron = 2 + 13; // Tie
    // The column and the matching cell of each row go together. Removing just one would shift the
    // values after it under the wrong names.
    grain.columns.removeAt(iron);
    for (QList<jet::Cell>& cells : grain.rows)
        cells.removeAt(iron);
    openFixture();
    clickRow(categoryList(), 0);
    clickRow(foodList(), 0); // 大米, food 1
    // The nutrient without a column shows nothing, while others keep their values: place 11 gives
    // 111.25 and place 4 gives 104.25 for food 1.
    QCOMPARE(label(M::标签45)->text(), QString());
    QCOMPARE(label(M::标签43)->text(), QStringLiteral("111.25")); // 镁 beside it
    QCOMPARE(label(M::标签36)->text(), QStringLiteral("104.25"));
    choose(nutrientChooser(), 1); // 铁
    // Ranking by the absent column gives the same as an unknown nutrient: title, no rows and no
    // message.
    QVERIFY(rankingList()->isVisible());
    QCOMPARE(rankingList()->rowCount(), 0);
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("在类别 谷物类 中营养成分 铁 的排行"));
    QCOMPARE(m_messages, QStringList());
}

// Gives one value for each food in stored order and the names expected from highest to lowest. The
// whole numbers sort by size, 1000, 500, 60, 30, 7, 4, 2, which sorting as text would not give.
void LookupTest::nutrientsStoredAsTextOrIntegers_data()
{
    QTest::addColumn<int>("nutrient");       // chooser index: 0 蛋白质, 1 铁
    QTest::addColumn<bool>("asText");        // the column holds text, else whole numbers
    QTest::addColumn<QStringList>("values"); // foods 1 to 7 of 谷物类
    QTest::addColumn<QString>("riceShows");
    QTest::addColumn<QStringList>("ranked");
    // Text orders as text: "9.5" before "8" before "55" before "100".
    QTest::newRow("protein as text") << 0 << true
                                     << QStringList{QStringLiteral("9.5"),
                                                    QStringLiteral("10"),
                                                    QStringLiteral("100"),
                                                    QStringLiteral("55"),
                                                    QStringLiteral("8"),
                                                    QStringLiteral("7"),
                                                    QString()}
                                     << QStringLiteral("9.5")
                                     << QStringList{
                                            QStringLiteral("大米"),      QStringLiteral("a_b 燕麦"),
                                            QStringLiteral("[特]米"),    QStringLiteral("100%全麦"),
                                            QStringLiteral("鸡米花"),    QStringLiteral("Chef's salad"),
                                            QStringLiteral("  空格米  ")};
    QTest::newRow("iron as integers")
        << 1 << false << QStringList{QStringLiteral("30"), QStringLiteral("4"),   QStringLiteral("1000"),
                                     QStringLiteral("2"),  QStringLiteral("500"), QStringLiteral("60"),
                                     QStringLiteral("7")}
        << QStringLiteral("30") << QStringList{QStringLiteral("鸡米花"),     QStringLiteral("a_b 燕麦"),
                                               QStringLiteral("[特]米"),     QStringLiteral("大米"),
                                               QStringLiteral("  空格米  "), QStringLiteral("Chef's salad"),
                                               QStringLiteral("100%全麦")};
}

void LookupTest::nutrientsStoredAsTextOrIntegers()
{
    QFETCH(int, nutrient);
    QFETCH(bool, asText);
    QFETCH(QStringList, values);
    QFETCH(QString, riceShows);
    QFETCH(QStringList, ranked);
    jet::Table& grain = m_fixture->database().tables[1];
    const int column = 2 + (nutrient == 0 ? 4 : 13); // DanBZ or Tie
    grain.columns[column].type = asText ? jet::ColumnType::Text : jet::ColumnType::Long;
    for (int food = 0; food < grain.rows.size(); ++food) {
        const QString value = values.at(food);
        if (value.isNull())
            grain.rows[food][column] = std::monostate();
        else if (asText)
            grain.rows[food][column] = value;
        else
            grain.rows[food][column] = qint64(value.toLongLong());
    }
    openFixture(Source::File);
    clickRow(categoryList(), 0);
    clickRow(foodList(), 0); // 大米
    QCOMPARE(label(nutrient == 0 ? M::标签36 : M::标签45)->text(), riceShows);
    choose(nutrientChooser(), nutrient);
    QStringList names;
    for (int row = 0; row < rankingList()->rowCount(); ++row)
        names << rankingList()->text(row, 0);
    QCOMPARE(names, ranked);
    QCOMPARE(rankingList()->text(0, 1), nutrient == 0 ? QStringLiteral("9.5") : QStringLiteral("1000"));
    QCOMPARE(m_messages, QStringList{QString::fromUtf8(FoodFixture::UntrustedValues)});
}

// A ranked food without a name is listed, but no food is found under it: the details stay as they were.
void LookupTest::rankedFoodNotFoundKeepsTheDetails()
{
    jet::Table& meat = m_fixture->database().tables[2];
    // A copy of 鸡肉 with its name removed and values made from number 99, so its protein of 9904.25
    // puts it at the top of the ranking.
    QList<jet::Cell> nameless = meat.rows[0];
    nameless[0] = std::monostate();
    for (int column = 0; column < 24; ++column)
        nameless[2 + column] = FoodFixture::nutrientValue(99, column);
    meat.rows.append(nameless);
    openFixture();
    clickRow(categoryList(), 1);
    clickRow(foodList(), 2); // Beef, food 13
    const QStringList details = detailTexts();
    choose(categoryChooser(), 1); // 肉类 by 蛋白质: the nameless food first
    QCOMPARE(rankingList()->text(0, 0), QString());
    QCOMPARE(rankingList()->text(0, 1), QStringLiteral("9904.25"));
    // Opening the nameless row closes the ranking. The panel must then show Beef again, header
    // included, and no message.
    doubleClickRankedRow(0);
    QVERIFY(!rankingList()->isVisible());
    QCOMPARE(detailTexts(), details);
    QCOMPARE(label(M::标签4)->text(), QStringLiteral("食品名称:  Beef"));
    QCOMPARE(m_messages, QStringList());
}

void LookupTest::categoryWithoutATableEmptiesTheFoodList()
{
    // Adds a category that has no table of its own. It still appears in the list, as row 6.
    m_fixture->database().tables[0].rows.append({QStringLiteral("无表类"), QStringLiteral("铁")});
    openFixture();
    QCOMPARE(categoryList()->text(6), QStringLiteral("无表类"));
    clickRow(categoryList(), 0);
    // The list is filled first, so that emptying it can be seen.
    QCOMPARE(foodList()->count(), 7);
    clickRow(categoryList(), 6);
    QCOMPARE(foodList()->count(), 0);
    QCOMPARE(m_state.CurrentCategory, QStringLiteral("无表类"));
    QCOMPARE(m_messages, QStringList());
}

// The names are expected in words and independent of any food. The units differ, such as 毫克 for 铁
// and 微克 for 硒, so a label with its neighbour's name does not pass.
void LookupTest::valueLabelsNameTheirNutrientAndUnit_data()
{
    QTest::addColumn<ControlName>("name");
    QTest::addColumn<QString>("spoken");
    // Units in words, as a screen reader should say them: 克, 毫克, 微克, 千焦.
    QTest::newRow("热能") << M::标签32 << QStringLiteral("热能（千焦）");
    QTest::newRow("维生素E") << M::标签33 << QStringLiteral("维生素E（毫克）");
    QTest::newRow("水份") << M::标签34 << QStringLiteral("水份（克）");
    QTest::newRow("胆固醇") << M::标签35 << QStringLiteral("胆固醇（毫克）");
    QTest::newRow("蛋白质") << M::标签36 << QStringLiteral("蛋白质（克）");
    QTest::newRow("钾") << M::标签37 << QStringLiteral("钾（毫克）");
    QTest::newRow("脂肪") << M::标签38 << QStringLiteral("脂肪（克）");
    QTest::newRow("钠") << M::标签39 << QStringLiteral("钠（毫克）");
    QTest::newRow("糖类") << M::标签40 << QStringLiteral("糖类（克）");
    QTest::newRow("钙") << M::标签41 << QStringLiteral("钙（毫克）");
    QTest::newRow("纤维素") << M::标签42 << QStringLiteral("纤维素（克）");
    QTest::newRow("镁") << M::标签43 << QStringLiteral("镁（毫克）");
    QTest::newRow("胡萝卜素") << M::标签44 << QStringLiteral("胡萝卜素（微克）");
    QTest::newRow("铁") << M::标签45 << QStringLiteral("铁（毫克）");
    QTest::newRow("VA当量") << M::标签46 << QStringLiteral("VA当量（微克）");
    QTest::newRow("锰") << M::标签47 << QStringLiteral("锰（毫克）");
    QTest::newRow("视黄醇当量") << M::标签48 << QStringLiteral("视黄醇当量（微克）");
    QTest::newRow("锌") << M::标签49 << QStringLiteral("锌（毫克）");
    QTest::newRow("维生素B1") << M::标签50 << QStringLiteral("维生素B1（毫克）");
    QTest::newRow("铜") << M::标签51 << QStringLiteral("铜（毫克）");
    QTest::newRow("维生素B2") << M::标签52 << QStringLiteral("维生素B2（毫克）");
    QTest::newRow("磷") << M::标签53 << QStringLiteral("磷（毫克）");
    QTest::newRow("维生素PP") << M::标签54 << QStringLiteral("维生素PP（毫克）");
    QTest::newRow("硒") << M::标签55 << QStringLiteral("硒（微克）");
}

void LookupTest::valueLabelsNameTheirNutrientAndUnit()
{
    QFETCH(ControlName, name);
    QFETCH(QString, spoken);
    openFixture();
    // Queried with no food picked, so the name must be there from the start.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_window->control<QLabel>(name));
    QVERIFY(accessible);
    // The value labels must be announced as plain text, not as something to operate.
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
    // An empty panel says nothing after the name.
    QCOMPARE(accessible->text(QAccessible::Description), QString());
}

// Provides main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code of LookupTest, since the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(LookupTest)
#include "LookupTest.moc"

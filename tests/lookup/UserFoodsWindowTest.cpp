// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/foods/UserFoodsWindow.h"

#include "app/SecondaryWindows.h"
#include "food/Nutrients.h"
#include "tests/lookup/FoodFixture.h"
#include "tests/lookup/UserInput.h"
#include "tests/support/ProgramHarness.h"
#include "ui/common/Toolkit.h"
#include "ui/compare/CompareWindow.h"
#include "ui/foods/DishDialog.h"
#include "ui/foods/OwnFoodDialog.h"
#include "ui/history/FoodHistoryWindow.h"
#include "ui/main/Layout.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/plate/PlateRowsModel.h"
#include "ui/plate/PlateWindow.h"
#include "userdata/DiaryDay.h"
#include "userdata/FoodLists.h"
#include "userdata/MealPlate.h"
#include "userdata/UserFoods.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

/// The own foods and dishes as the user makes and uses them, by keyboard alone: a label typed in, a dish
/// of a table food and the own food, each put on the plate, compared and found by the search; a food a
/// dish uses deleted. The fixture's 大米 (food 1) holds 100.25 kJ and 104.25 g of protein in 100 g.
class UserFoodsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aLabelAndADishByKeyboard();
    void exportedAndImportedAgain();
    void thePlateSavedAsADish_data();
    void thePlateSavedAsADish();
    void aPlateOfMoreFoodsThanADishHoldsIsRefused();
    void everyControlHasAChineseAccessibleName();
    void aStoredPagodaGroupOpensAndIsKept_data();
    void aStoredPagodaGroupOpensAndIsKept();

private:
    void typeChinese(const QString& text);
    void enterLabel();
    void enterDish();
    UserFoodsWindow* window() const { return m_program->windows().userFoods(); }

    std::unique_ptr<FoodFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_userFolder;
    std::unique_ptr<Program> m_program;
    QStringList m_messages;
    QStringList m_questions;
};

namespace {

using namespace UserInput;

size_t column(const char* name)
{
    const auto nutrients = Nutrients::all();
    for (size_t i = 0; i < nutrients.size(); ++i) {
        if (QLatin1String(nutrients[i].column) == QLatin1String(name))
            return i;
    }
    qFatal("no nutrient %s", name);
}

bool hasChinese(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    }
    return false;
}

// Keys go where the user's keys go: to the focused control of the active window.
QWidget* focused()
{
    QWidget* widget = QApplication::focusWidget();
    return widget && widget->window() == QApplication::activeWindow() ? widget : QApplication::activeWindow();
}

// What a key does is done before the next: a cell's editor commits after its Enter is handled.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), key, modifiers);
    QCoreApplication::processEvents();
}

// Each key to the control focused then: the first key typed in a table opens the cell's editor.
void type(const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClicks(focused(), QString(QLatin1Char(*c)));
}

} // namespace

void UserFoodsWindowTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("platewise-user-foods-test"));
    applyLayoutFonts();
    Toolkit::installChineseStandardTexts();
}

void UserFoodsWindowTest::init()
{
    m_userFolder = std::make_unique<QTemporaryDir>();
    m_messages.clear();
    m_questions.clear();
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString&) { m_messages << text; });
    Toolkit::setChoiceHandler([this](const QString& text, const QStringList&) {
        m_questions << text;
        return 0;
    });
    m_fixture = std::make_unique<FoodFixture>();
    m_program = ProgramHarness::start(*m_fixture, m_userFolder->path());
    QVERIFY(QTest::qWaitForWindowExposed(&m_program->window()));
    activate(&m_program->window());
}

void UserFoodsWindowTest::cleanup()
{
    m_program.reset();
    m_fixture.reset();
    Toolkit::setMessageBoxHandler({});
    Toolkit::setChoiceHandler({});
    Toolkit::setSaveFileHandler({});
    Toolkit::setOpenFileHandler({});
    m_userFolder.reset();
}

// Chinese comes from the input method as a committed text.
void UserFoodsWindowTest::typeChinese(const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(focused(), &event);
}

// 饼干 of 零食, its label per serving of 30 g: 540 kJ and 2.1 g of protein.
void UserFoodsWindowTest::enterLabel()
{
    QTest::keyClick(&m_program->window(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window());
    activate(window());
    // A button's mnemonic clicks it as the mouse does, a moment later.
    press(Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(window()->ownFoodForm());
    OwnFoodDialog* form = window()->ownFoodForm();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    activate(form);
    press(Qt::Key_A, Qt::AltModifier);
    typeChinese(QStringLiteral("饼干"));
    press(Qt::Key_G, Qt::AltModifier);
    press(Qt::Key_A, Qt::ControlModifier);
    typeChinese(QStringLiteral("零食"));
    press(Qt::Key_B, Qt::AltModifier);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_W, Qt::AltModifier);
    type("30");
    press(Qt::Key_L, Qt::AltModifier);
    auto* table = form->findChild<QTableView*>(QStringLiteral("labelValues"));
    QVERIFY(table->hasFocus());
    table->setCurrentIndex(table->model()->index(0, 0));
    press(Qt::Key_Right);
    type("540");
    press(Qt::Key_Return);
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Down);
    type("2.1");
    press(Qt::Key_Return);
    // The label per 100 g as the form shows it: 540 x 100 / 30, 2.1 x 100 / 30.
    QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("1800 kJ"));
    QCOMPARE(table->model()->index(4, 3).data().toString(), QStringLiteral("7 g"));
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!window()->ownFoodForm());
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
}

// 饼干粥: 200 g of 大米 and 100 g of 饼干, 250 g when cooked.
void UserFoodsWindowTest::enterDish()
{
    activate(window());
    press(Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(window()->dishForm());
    DishDialog* form = window()->dishForm();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    activate(form);
    press(Qt::Key_A, Qt::AltModifier);
    typeChinese(QStringLiteral("饼干粥"));
    press(Qt::Key_F, Qt::AltModifier);
    typeChinese(QStringLiteral("大米"));
    press(Qt::Key_Return);
    auto* hits = form->findChild<QListView*>(QStringLiteral("ingredientHits"));
    QVERIFY(hits->hasFocus());
    QCOMPARE(hits->currentIndex().data().toString(), QStringLiteral("大米（谷物类）"));
    press(Qt::Key_Return);
    type("200");
    press(Qt::Key_Return);
    // A text that finds nothing says so in the list, and the search box keeps the focus.
    press(Qt::Key_F, Qt::AltModifier);
    press(Qt::Key_A, Qt::ControlModifier);
    type("qqqq");
    press(Qt::Key_Return);
    QCOMPARE(hits->model()->rowCount(), 1);
    QCOMPARE(hits->model()->index(0, 0).data().toString(), QStringLiteral("没有找到“qqqq”"));
    QCOMPARE(focused()->objectName(), QStringLiteral("ingredientSearch"));
    press(Qt::Key_F, Qt::AltModifier);
    press(Qt::Key_A, Qt::ControlModifier);
    type("binggan");
    press(Qt::Key_Return);
    QCOMPARE(hits->currentIndex().data().toString(), QStringLiteral("饼干（零食，自建）"));
    press(Qt::Key_Return);
    // 毛重 (m) of a food without an edible portion weighs nothing known; 净重 (j) again.
    auto* table = form->findChild<QTableView*>(QStringLiteral("ingredients"));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    type("m");
    press(Qt::Key_Return);
    QCOMPARE(table->model()->index(1, 3).data().toString(), QStringLiteral("毛重"));
    QCOMPARE(table->model()->index(1, 4).data().toString(), QStringLiteral("—"));
    type("j");
    press(Qt::Key_Return);
    QCOMPARE(table->model()->index(1, 4).data().toString(), QStringLiteral("100"));
    press(Qt::Key_W, Qt::AltModifier);
    type("250");
    // 200.5 + 1800 = 2000.5 kJ in 250 g; 208.5 + 7 = 215.5 g of protein.
    const DishValues values = form->values();
    QCOMPARE(values.per100Grams.texts[column("RiNeng")], QStringLiteral("800.2"));
    QCOMPARE(values.per100Grams.texts[column("DanBZ")], QStringLiteral("86.2"));
    const QString shown = form->findChild<QLabel*>(QStringLiteral("dishValues"))->text();
    QVERIFY2(shown.contains(QStringLiteral("热能 800.2 千焦")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("烹调中营养素的损失未计入")), qPrintable(shown));
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!window()->dishForm());
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
}

void UserFoodsWindowTest::aLabelAndADishByKeyboard()
{
    enterLabel();
    enterDish();
    UserFoods& foods = m_program->userFoods();
    QCOMPARE(foods.ownFoods().size(), 1);
    QCOMPARE(foods.dishes().size(), 1);
    const Dish dish = foods.dishes().constFirst();
    QCOMPARE(dish.name, QStringLiteral("饼干粥"));
    QCOMPARE(dish.finishedGrams, std::optional<double>(250));
    QCOMPARE(dish.ingredients.size(), 2);

    // On the plate: 100 g of the dish, marked.
    activate(window());
    QCOMPARE(window()->currentFood(), dish.key());
    press(Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(m_program->day().current().plate().size(), 1);
    PlateWindow* plate = m_program->windows().plate();
    QVERIFY(plate);
    QCOMPARE(m_program->day().current().values()[0]->texts[column("RiNeng")], QStringLiteral("800.2"));
    auto* rows = plate->findChild<QTableView*>(QStringLiteral("lunchRows"));
    QCOMPARE(rows->model()->index(0, PlateRowsModel::NameColumn).data().toString(),
             QStringLiteral("饼干粥〔菜谱〕"));
    // Its serving is one of its units: the whole 250 g dish in one serving, so 100 g are 0.4 份.
    activate(plate);
    rows->setFocus();
    rows->setCurrentIndex(rows->model()->index(0, PlateRowsModel::UnitColumn));
    press(Qt::Key_F2);
    auto* units = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(units);
    QCOMPARE(units->itemText(1), QStringLiteral("份=250"));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QTRY_COMPARE(m_program->day().current().plate()[0].unit, QStringLiteral("份"));
    QCOMPARE(m_program->day().current().plate()[0].amount, 0.4);

    // Compared.
    activate(window());
    press(Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(m_program->windows().compare());
    CompareWindow* compare = m_program->windows().compare();
    QTRY_COMPARE(compare->foods().size(), 1);
    auto* compared = compare->findChild<QTableView*>(QStringLiteral("compareTable"));
    QCOMPARE(compared->model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("饼干粥\n我的菜谱，菜谱"));
    QCOMPARE(compare->foods()[0].values.texts[column("DanBZ")], QStringLiteral("86.2"));

    // Found by the compare window's search, own foods and dishes first.
    activate(compare);
    press(Qt::Key_F, Qt::AltModifier);
    type("bg");
    press(Qt::Key_Return);
    auto* hits = compare->findChild<QListView*>(QStringLiteral("searchHits"));
    QVERIFY(hits->model()->rowCount() >= 2);
    QCOMPARE(hits->model()->index(0, 0).data().toString(), QStringLiteral("饼干（零食，自建）"));
    press(Qt::Key_Return);
    QCOMPARE(compare->foods().size(), 2);
    QCOMPARE(compare->foods()[1].values.texts[column("RiNeng")], QStringLiteral("1800"));

    // Starred, and among the recent foods once opened; chosen from the lists, it is shown here.
    activate(window());
    window()->showFood(dish.key());
    press(Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(m_program->lists().starred(), QList<FoodKey>{dish.key()});
    press(Qt::Key_Return);
    QTRY_VERIFY(window()->dishForm());
    QCOMPARE(m_program->lists().recent().value(0), dish.key());
    // Escape closes it; with a change typed, after asking (the answer here: keep editing, then give up).
    activate(window()->dishForm());
    press(Qt::Key_W, Qt::AltModifier);
    type("9");
    Toolkit::setChoiceHandler([this](const QString& text, const QStringList&) {
        m_questions << text;
        return 1;
    });
    press(Qt::Key_Escape);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(window()->dishForm());
    Toolkit::setChoiceHandler([this](const QString& text, const QStringList&) {
        m_questions << text;
        return 0;
    });
    press(Qt::Key_Escape);
    QTRY_VERIFY(!window()->dishForm());
    QCOMPARE(foods.dishes().constFirst().finishedGrams, std::optional<double>(250));
    m_questions.clear();
    window()->showFood(foods.ownFoods().constFirst().key());
    activate(&m_program->window());
    QTest::keyClick(&m_program->window(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    FoodHistoryWindow* lists = m_program->windows().history();
    QVERIFY(lists);
    activate(lists);
    auto* starred = lists->findChild<QListWidget*>(QStringLiteral("starredFoods"));
    QVERIFY(starred && starred->hasFocus());
    QCOMPARE(starred->currentItem()->text(), QStringLiteral("饼干粥（我的菜谱，菜谱）"));
    press(Qt::Key_Return);
    QTRY_COMPARE(window()->currentFood(), dish.key());

    // Deleting the food the dish uses asks first; the dish keeps it, marked missing, its values a lower
    // bound.
    activate(window());
    window()->showFood(foods.ownFoods().constFirst().key());
    press(Qt::Key_Delete);
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions[0].contains(QStringLiteral("饼干粥（我的菜谱，菜谱）")), qPrintable(m_questions[0]));
    QVERIFY(foods.ownFoods().isEmpty());
    QCOMPARE(foods.dishes().constFirst().ingredients.size(), 2);
    // Without the biscuit: 200.5 kJ in 250 g, at least.
    QCOMPARE(m_program->day().current().values()[0]->texts[column("RiNeng")], QStringLiteral("80.2"));
    QVERIFY(m_program->day().current().values()[0]->atLeast.contains(QStringLiteral("RiNeng")));
}

void UserFoodsWindowTest::exportedAndImportedAgain()
{
    enterLabel();
    enterDish();
    UserFoods& foods = m_program->userFoods();
    const FoodsExchange made = foods.exportFoods();
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("plan.json"));
    Toolkit::setSaveFileHandler([&path](const QString&) { return path; });
    activate(window());
    press(Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(path));
    Toolkit::setSaveFileHandler({});

    // Another user's program: nothing of its own yet.
    QCOMPARE(foods.remove(made.dishes[0].key()), UserDataError{});
    QCOMPARE(foods.remove(made.ownFoods[0].key()), UserDataError{});
    m_questions.clear();
    Toolkit::setOpenFileHandler([&path](const QString&) { return path; });
    press(Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(foods.dishes().size(), 1);
    QCOMPARE(foods.exportFoods(), made);
    QVERIFY(m_questions.isEmpty());
    // Again: the names are taken, and the user is asked.
    press(Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions[0].contains(QStringLiteral("2 项")), qPrintable(m_questions[0]));
    QCOMPARE(foods.exportFoods(), made);

    // A damaged file changes nothing and names the place.
    QFile damaged(path);
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    QByteArray bytes = damaged.readAll();
    bytes.replace("\"servings\": 1", "\"servings\": -1");
    damaged.resize(0);
    damaged.write(bytes);
    damaged.close();
    QCOMPARE(foods.remove(made.dishes[0].key()), UserDataError{});
    m_messages.clear();
    press(Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].contains(QStringLiteral("dishes[1].servings")), qPrintable(m_messages[0]));
    QVERIFY(foods.dishes().isEmpty());
    Toolkit::setOpenFileHandler({});
}

void UserFoodsWindowTest::thePlateSavedAsADish_data()
{
    QTest::addColumn<bool>("fromThePlateWindow");
    QTest::newRow("the details panel's menu") << false;
    QTest::newRow("the plate window's button") << true;
}

void UserFoodsWindowTest::thePlateSavedAsADish()
{
    QFETCH(bool, fromThePlateWindow);
    // 大米 on the plate, then 把餐盘存为菜谱… from the details panel's menu or 存为菜谱… in the plate.
    MainWindow& main = m_program->window();
    clickRow(main.control<ListBox>(MainControl::列表框1), 0);
    clickRow(main.control<ListBox>(MainControl::列表框2), 0);
    QTest::keyClick(main.control<ListBox>(MainControl::列表框2), Qt::Key_D, Qt::ControlModifier);
    QTRY_COMPARE(m_program->day().current().plate().size(), 1);
    if (fromThePlateWindow) {
        QTRY_VERIFY(m_program->windows().plate());
        auto* button =
            m_program->windows().plate()->findChild<QPushButton*>(QStringLiteral("saveAsDishButton"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("存为菜谱…"));
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        activate(&main);
        QLabel* energy = main.control<QLabel>(MainControl::标签32);
        rightClick(energy, energy->rect().center());
        pickFromMenu(QStringLiteral("把餐盘存为菜谱…"));
    }
    QVERIFY(window());
    QTRY_VERIFY(window()->dishForm());
    DishDialog* form = window()->dishForm();
    QCOMPARE(form->dish().ingredients, m_program->day().current().plate());
    activate(form);
    press(Qt::Key_A, Qt::AltModifier);
    typeChinese(QStringLiteral("米饭"));
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!window()->dishForm());
    QCOMPARE(m_program->userFoods().dishes().size(), 1);
    QCOMPARE(m_program->userFoods().dishes()[0].ingredients, m_program->day().current().plate());
}

// A dish holds at most 500 ingredients: a plate of 501 is refused with a word, never cut short.
void UserFoodsWindowTest::aPlateOfMoreFoodsThanADishHoldsIsRefused()
{
    Plate plate;
    for (int i = 0; i < 501; ++i) {
        PlateItem item;
        item.category = QStringLiteral("谷物类");
        item.name = QStringLiteral("大米");
        item.amount = 1.0 + i;
        plate.append(item);
    }
    QCOMPARE(m_program->day().current().replace(plate), UserDataError{});
    QTest::keyClick(&m_program->window(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window());
    activate(window());
    press(Qt::Key_T, Qt::AltModifier);
    const auto said = [this] {
        QStringList texts;
        for (QLabel* label : window()->findChildren<QLabel*>(QStringLiteral("status")))
            if (label->window() == window())
                texts << label->text();
        return texts;
    };
    QTRY_COMPARE(said(), QStringList{QStringLiteral(
                             "餐盘里有 501 种食物，一个菜谱最多 500 种配料：请先删去一些再存为菜谱。")});
    QVERIFY(!window()->dishForm());
    QCOMPARE(m_program->day().current().plate().size(), 501);
}

void UserFoodsWindowTest::everyControlHasAChineseAccessibleName()
{
    QTest::keyClick(&m_program->window(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window());
    window()->newOwnFood();
    window()->newDish();
    int checked = 0;
    for (QWidget* top : {static_cast<QWidget*>(window()), static_cast<QWidget*>(window()->ownFoodForm()),
                         static_cast<QWidget*>(window()->dishForm())}) {
        QVERIFY(top);
        QVERIFY(hasChinese(QAccessible::queryAccessibleInterface(top)->text(QAccessible::Name)));
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")) ||
                widget->window() != top)
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            const QString name = accessible->text(QAccessible::Name);
            QVERIFY2(hasChinese(name), qPrintable(widget->objectName() + QStringLiteral(": ") + name));
            ++checked;
        }
    }
    // The list, its eleven buttons and the status; the label form's seven fields, its table, its check and
    // two buttons; the dish form's six fields, its hits, table, values and three buttons.
    QCOMPARE(checked, 13 + 11 + 12);
}

void UserFoodsWindowTest::aStoredPagodaGroupOpensAndIsKept_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");
    QTest::newRow("油, as the form named the oil before") << "油"
                                                          << "烹调油"
                                                          << "烹调油";
    QTest::newRow("a group of the pagoda") << "大豆及坚果类"
                                           << "大豆及坚果类"
                                           << "大豆及坚果类";
    QTest::newRow("a text no group has is kept") << "甜点"
                                                 << "甜点"
                                                 << "甜点";
    QTest::newRow("none") << ""
                          << "（不指定）"
                          << "";
}

void UserFoodsWindowTest::aStoredPagodaGroupOpensAndIsKept()
{
    QFETCH(QString, stored);
    QFETCH(QString, saved);
    OwnFood food;
    food.category = QStringLiteral("调料");
    food.name = QStringLiteral("调和油");
    food.pagodaGroup = stored;
    food.values = {{QStringLiteral("RiNeng"), 3700, QStringLiteral("kJ")},
                   {QStringLiteral("ZhiF"), 99.9, QStringLiteral("g")}};
    UserFoods& foods = m_program->userFoods();
    QCOMPARE(foods.saveOwnFood(food), UserDataError{});

    QTest::keyClick(&m_program->window(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window());
    activate(window());
    press(Qt::Key_L, Qt::AltModifier);
    press(Qt::Key_Home);
    press(Qt::Key_Return);
    QTRY_VERIFY(window()->ownFoodForm());
    OwnFoodDialog* form = window()->ownFoodForm();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    activate(form);
    auto* group = form->findChild<QComboBox*>(QStringLiteral("pagodaGroup"));
    QVERIFY(group);
    QTEST(group->currentText(), "shown");
    press(Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!window()->ownFoodForm());
    QCOMPARE(foods.ownFoods().size(), 1);
    QCOMPARE(foods.ownFoods().constFirst().pagodaGroup, saved);
}

QTEST_MAIN(UserFoodsWindowTest)
#include "UserFoodsWindowTest.moc"

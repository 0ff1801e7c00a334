// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's search on the sample database: mainland names find the foods the sample holds under
// Taiwan's names, the food they name shown first, with the other names in tooltips.

#include "app/ProgramFiles.h"
#include "lookup/LookupHandlers.h"
#include "lookup/SharedState.h"
#include "sql/Database.h"
#include "ui/common/Toolkit.h"
#include "ui/main/Layout.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/SkinEngine.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>

using M = MainControl;

class OtherNamesWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainlandNamesFindTheFood_data();
    void mainlandNamesFindTheFood();
    void tooltipsShowTheOtherNames();
    void pinyinBeginsAtAReading_data();
    void pinyinBeginsAtAReading();
    void soundAlikesAreMarked_data();
    void soundAlikesAreMarked();
    void soundAlikesNeverJoinRealHits();
    void anotherRegionsWordIsMarked();

private:
    /// Types the text into the search box and presses Enter.
    void search(const QString& text);
    ListBox* foodList() const { return m_window->control<ListBox>(M::列表框2); }
    QLabel* nameLabel() const { return m_window->control<QLabel>(M::标签4); }

    std::unique_ptr<MainWindow> m_window;
    Database m_database;
    SkinEngine m_skin;
    SharedState m_state;
    std::unique_ptr<LookupHandlers> m_handlers;
    QStringList m_messages;
};

void OtherNamesWindowTest::initTestCase()
{
    applyLayoutFonts();
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString&) { m_messages << text; });
    // The sample database and settings the build puts beside the program.
    m_window = std::make_unique<MainWindow>();
    m_handlers =
        std::make_unique<LookupHandlers>(*m_window, m_state, m_database, m_skin,
                                         ProgramFiles::inFolder(QCoreApplication::applicationDirPath()));
    m_window->finishCreation();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY2(m_database.isOpen(), qPrintable(m_database.lastError()));
}

void OtherNamesWindowTest::search(const QString& text)
{
    auto* edit = m_window->control<QLineEdit>(M::编辑框1);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Chinese text comes from an input method, as a commit; letters are typed.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(edit, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }
    QCOMPARE(edit->text(), text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void OtherNamesWindowTest::mainlandNamesFindTheFood_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");  // the food the details show first
    QTest::addColumn<QString>("listed"); // another food the list must hold; empty: none

    QTest::newRow("香蕉 finds 北蕉") << "香蕉"
                                     << "北蕉平均值"
                                     << "";
    QTest::newRow("黄瓜 finds 胡瓜") << "黄瓜"
                                     << "胡瓜"
                                     << "";
    QTest::newRow("酸奶 finds 发酵乳") << "酸奶"
                                       << "全脂浓稠发酵乳"
                                       << "";
    QTest::newRow("猕猴桃 finds 奇异果") << "猕猴桃"
                                         << "金黄奇异果"
                                         << "奇异果";
    QTest::newRow("三文鱼 shows the Atlantic salmon first") << "三文鱼"
                                                            << "大西洋鲑鱼平均值(去皮)"
                                                            << "白肉鲑鱼切片";
    QTest::newRow("西兰花 finds 青花菜") << "西兰花"
                                         << "青花菜(1999年取样)"
                                         << "";
    QTest::newRow("土豆 finds the potato and the peanut") << "土豆"
                                                          << "红马铃薯(粉红珍珠马铃薯)"
                                                          << "盐酥带壳花生(熟)";
    QTest::newRow("菠萝 shows a pineapple before the jackfruit") << "菠萝"
                                                                 << "开英种1号凤梨"
                                                                 << "菠萝蜜";
    QTest::newRow("花菜 shows the cauliflower first") << "花菜"
                                                      << "花椰菜"
                                                      << "青花菜(1999年取样)";
    QTest::newRow("米饭 shows cooked rice first") << "米饭"
                                                  << "白饭"
                                                  << "糯米饭团";
    QTest::newRow("pinyin of another name") << "huolongguo"
                                            << "红龙果(白肉)"
                                            << "红龙果(红肉)";
    // A generic word shows a food of the kind it names; the head of a compound is its last part, so the
    // food a name starts with (豌豆苗 is a shoot) is listed but not shown.
    QTest::newRow("春笋 shows a bamboo shoot") << "春笋"
                                               << "麻竹笋"
                                               << "绿竹笋";
    QTest::newRow("豌豆 shows peas, not their shoots") << "豌豆"
                                                       << "豌豆仁"
                                                       << "豌豆苗";
    QTest::newRow("奶油 shows cream, not a lettuce") << "奶油"
                                                     << "奶油(液态)"
                                                     << "奶油莴苣(日本种)";
    QTest::newRow("干贝 shows a scallop, not a mushroom") << "干贝"
                                                          << "干贝(冷冻)"
                                                          << "杏鲍菇平均值";
    QTest::newRow("麻油 shows a sesame oil, not an egg") << "麻油"
                                                         << "白芝麻油"
                                                         << "鸡蛋(高亚麻油酸)";
    QTest::newRow("牛舌: the sole's Taiwan name comes after the pastry") << "牛舌"
                                                                         << "牛舌饼"
                                                                         << "双线须鳎";
    QTest::newRow("banana") << "banana"
                            << "北蕉平均值"
                            << "南华蕉";
    QTest::newRow("soy sauce") << "soy sauce"
                               << "酱油"
                               << "淡色酱油";
    QTest::newRow("milk") << "milk"
                          << "全脂鲜乳平均值"
                          << "低脂鲜乳";
    QTest::newRow("two words") << "鸡蛋 白壳"
                               << "鸡蛋(白壳)"
                               << "鸡蛋黄(白壳)";
    QTest::newRow("two words, the other order") << "白壳 鸡蛋"
                                                << "鸡蛋(白壳)"
                                                << "鸡蛋白(白壳)";
    QTest::newRow("a variant character: 菓 for 果") << "苹菓"
                                                    << "苹果平均值(混色)"
                                                    << "富士苹果";
    QTest::newRow("a name that ends with the text") << "嫩豆腐"
                                                    << "嫩豆腐"
                                                    << "";
    QTest::newRow("土鸡腿: a drumstick of a free-range chicken") << "土鸡腿"
                                                                 << "骨腿(土鸡)"
                                                                 << "棒棒腿(土鸡)";
    QTest::newRow("猪肉 shows a pork cut") << "猪肉"
                                           << "猪后腿肉"
                                           << "猪大里肌";
    QTest::newRow("牛肉 shows a beef cut") << "牛肉"
                                           << "牛后腿肉"
                                           << "沙朗牛排";
    QTest::newRow("鸡胸肉 shows the breast meat") << "鸡胸肉"
                                                  << "去皮清肉平均值"
                                                  << "鸡排平均值";
    QTest::newRow("鸡腿 shows a chicken leg, not the mushroom") << "鸡腿"
                                                                << "骨腿平均值"
                                                                << "鸡腿菇";
    QTest::newRow("西红柿 shows a tomato") << "西红柿"
                                           << "大番茄平均值(红色系)"
                                           << "樱桃小番茄";
    QTest::newRow("大米 shows raw rice, not rice flour") << "大米"
                                                         << "籼米平均值"
                                                         << "稉米平均值";
}

void OtherNamesWindowTest::mainlandNamesFindTheFood()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, listed);
    m_messages.clear();
    search(text);
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(nameLabel()->text(), QStringLiteral("食品名称:  ") + shown);
    if (!listed.isEmpty())
        QVERIFY2(foodList()->texts().contains(listed), qPrintable(foodList()->texts().join(u'|')));
}

void OtherNamesWindowTest::tooltipsShowTheOtherNames()
{
    search(QStringLiteral("火龙果"));
    QCOMPARE(foodList()->texts(), (QStringList{"红龙果(白肉)", "红龙果(红肉)"}));
    QCOMPARE(foodList()->toolTip(0), QStringLiteral("俗名：火龙果"));
    QCOMPARE(nameLabel()->toolTip(), QStringLiteral("俗名：火龙果、仙蜜果"));
    // A food found by its own name has its whole name as its tooltip, as every list row does.
    search(QStringLiteral("红龙果"));
    QCOMPARE(foodList()->toolTip(0), QStringLiteral("红龙果(白肉)"));
    // Picking the second food shows its other names on the name label.
    QTest::mouseClick(foodList()->viewport(), Qt::LeftButton, {}, foodList()->rowRect(1).center());
    QCOMPARE(nameLabel()->text(), QStringLiteral("食品名称:  红龙果(红肉)"));
    QVERIFY2(nameLabel()->toolTip().startsWith(QStringLiteral("俗名：火龙果")),
             qPrintable(nameLabel()->toolTip()));
}

void OtherNamesWindowTest::pinyinBeginsAtAReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("listed");    // a food the list must hold; empty: no food found
    QTest::addColumn<QString>("notListed"); // a food the list must not hold

    QTest::newRow("dan: the reading of 蛋 in 鸡蛋") << "dan"
                                                    << "鸡蛋平均值"
                                                    << "";
    QTest::newRow("a: one letter is no pinyin (鹌 is an)") << "a"
                                                           << "鸡蛋(高DHA)"
                                                           << "鹌鹑蛋";
    QTest::newRow("idan: the tail of ji-dan finds nothing") << "idan"
                                                            << ""
                                                            << "鸡蛋平均值";
    QTest::newRow("jd: the initials of 鸡蛋") << "jd"
                                              << "鸡蛋平均值"
                                              << "";
    QTest::newRow("id: initials begin at a character") << "id"
                                                       << ""
                                                       << "鸡蛋平均值";
}

void OtherNamesWindowTest::pinyinBeginsAtAReading()
{
    QFETCH(QString, text);
    QFETCH(QString, listed);
    QFETCH(QString, notListed);
    m_messages.clear();
    search(text);
    const QStringList foods = foodList()->texts();
    if (listed.isEmpty()) {
        QCOMPARE(m_messages, QStringList{QStringLiteral("您查询的数据不存在,请重新输入")});
    } else {
        QCOMPARE(m_messages, QStringList());
        QVERIFY2(foods.contains(listed), qPrintable(foods.join(u'|')));
    }
    if (!notListed.isEmpty())
        QVERIFY2(!foods.contains(notListed), qPrintable(foods.join(u'|')));
}

void OtherNamesWindowTest::soundAlikesAreMarked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the food the details show first; empty: nothing found

    QTest::newRow("香焦: a homophone of 香蕉") << "香焦"
                                               << "北蕉平均值";
    QTest::newRow("菠采: a homophone of 菠菜") << "菠采"
                                               << "菠菜";
    QTest::newRow("胡罗卜: a homophone of 胡萝卜") << "胡罗卜"
                                                   << "胡萝卜";
    QTest::newRow("马玲薯: a homophone of 马铃薯") << "马玲薯"
                                                   << "马铃薯";
    QTest::newRow("先蕉: -n for -ng") << "先蕉"
                                      << "北蕉平均值";
    // 高脂鲜乳 is the first of the foods another name of which is 牛奶.
    QTest::newRow("刘奶: l for n") << "刘奶"
                                   << "高脂鲜乳";
    QTest::newRow("鳄龟汤: no such food") << "鳄龟汤"
                                          << "";
}

void OtherNamesWindowTest::soundAlikesAreMarked()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    m_messages.clear();
    search(text);
    if (shown.isEmpty()) {
        QCOMPARE(m_messages, QStringList{QStringLiteral("您查询的数据不存在,请重新输入")});
        QCOMPARE(foodList()->count(), 0);
        return;
    }
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(nameLabel()->text(), QStringLiteral("食品名称:  ") + shown);
    QVERIFY(foodList()->count() > 0);
    for (int row = 0; row < foodList()->count(); ++row)
        QCOMPARE(foodList()->toolTip(row), QStringLiteral("按读音相近"));
}

void OtherNamesWindowTest::soundAlikesNeverJoinRealHits()
{
    // 香蕉 is found as it is written: no row reads alike only.
    search(QStringLiteral("香蕉"));
    QVERIFY(foodList()->count() > 0);
    for (int row = 0; row < foodList()->count(); ++row)
        QVERIFY2(foodList()->toolTip(row) != QStringLiteral("按读音相近"), qPrintable(foodList()->text(row)));
}

void OtherNamesWindowTest::anotherRegionsWordIsMarked()
{
    search(QStringLiteral("土豆"));
    const QStringList foods = foodList()->texts();
    const int potato = int(foods.indexOf(QStringLiteral("马铃薯")));
    const int peanut = int(foods.indexOf(QStringLiteral("带壳花生(生)")));
    QVERIFY2(potato >= 0 && peanut > potato, qPrintable(foods.join(u'|')));
    QCOMPARE(foodList()->toolTip(potato), QStringLiteral("俗名：土豆"));
    QCOMPARE(foodList()->toolTip(peanut), QStringLiteral("俗名：土豆（台湾）"));
}

QTEST_MAIN(OtherNamesWindowTest)
#include "OtherNamesWindowTest.moc"

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramFiles.h"
#include "lookup/LookupHandlers.h"
#include "lookup/SharedState.h"
#include "sql/Database.h"
#include "tests/lookup/FoodFixture.h"
#include "ui/common/Toolkit.h"
#include "ui/main/Layout.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/OpeningDialog.h"
#include "ui/main/SkinEngine.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using M = MainControl;

const QStringList FixtureCategories = {QStringLiteral("谷物类"), QStringLiteral("肉类"),
                                       QStringLiteral("空类"),   QStringLiteral("鱼类"),
                                       QStringLiteral("蔬菜类"), QStringLiteral("杂类")};

QStringList listed(const ListBox* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->text(row);
    return texts;
}

} // namespace

/// The food table opens while the window shows: in a moment without a sign, or longer with its progress
/// over the window, which works once the data has arrived.
class OpeningTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void quickOpenShowsNoProgress();
    void longOpenShowsProgressThenTheFoods();
    void quitWhileOpening();

private:
    /// Starts the program on the fixture, its file read by the helper at `loader` that waits delayMs first.
    void start(const QString& loader, int delayMs);
    void verifyUntrustedValuesNamed() const;
    OpeningDialog* dialog() const { return m_window->findChild<OpeningDialog*>(); }
    ListBox* categoryList() const { return m_window->control<ListBox>(M::列表框1); }

    std::unique_ptr<FoodFixture> m_fixture;
    std::unique_ptr<Database> m_database;
    SkinEngine m_skin;
    SharedState m_state;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<LookupHandlers> m_handlers;
    QStringList m_messages;
};

void OpeningTest::initTestCase()
{
    applyLayoutFonts();
    Toolkit::setMessageBoxHandler([this](const QString& text, const QString& details) {
        m_messages << text + QLatin1Char('|') + details;
    });
}

void OpeningTest::init()
{
    m_fixture = std::make_unique<FoodFixture>();
    QCOMPARE(m_fixture->write(), QString());
    m_messages.clear();
}

void OpeningTest::cleanup()
{
    m_handlers.reset();
    m_window.reset();
    m_database.reset();
    m_fixture.reset();
}

// The fixture's file opens with one message, once, naming its values that no food can hold.
void OpeningTest::verifyUntrustedValuesNamed() const
{
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith(
                 QStringLiteral("食物数据库中有不可信的数值，这些食物的数据可能有误|"
                                "谷物类 第1行（大米）：脂肪 106.25 克，超过食物本身的重量\n"
                                "谷物类 第1行（大米）：糖类 108.25 克，超过食物本身的重量\n")),
             qPrintable(m_messages.first()));
}

void OpeningTest::start(const QString& loader, int delayMs)
{
    qputenv("PLATEWISE_LATE_LOADER_MS", QByteArray::number(delayMs));
    m_database = std::make_unique<Database>();
    m_database->setLoaderPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + loader);
    // The stand-in's wait is not a hang.
    m_database->setLoadSilenceLimit(30000);
    LookupFiles files = ProgramFiles::inFolder(m_fixture->folder());
    const Credentials credentials = files.databaseSettings.credentials();
    m_database->openAhead(files.database, credentials.user, credentials.password);
    m_window = std::make_unique<MainWindow>();
    m_handlers = std::make_unique<LookupHandlers>(*m_window, m_state, *m_database, m_skin, std::move(files));
    m_window->finishCreation();
    m_window->show();
}

void OpeningTest::quickOpenShowsNoProgress()
{
    start(QStringLiteral("platewise-loader"), 0);
    // Filled before the window takes a single event: its first picture shows the categories.
    QCOMPARE(listed(categoryList()), FixtureCategories);
    QVERIFY(!dialog());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(!dialog());
    verifyUntrustedValuesNamed();
}

void OpeningTest::longOpenShowsProgressThenTheFoods()
{
    start(QStringLiteral("platewise-late-loader"), 2500);
    QCOMPARE(listed(categoryList()), QStringList());
    QTRY_VERIFY(dialog() && dialog()->isVisible());
    OpeningDialog* shown = dialog();
    QCOMPARE(shown->windowModality(), Qt::WindowModal);
    QCOMPARE(shown->windowTitle(), QStringLiteral("正在打开食物数据库"));
    QVERIFY(QApplication::activeModalWidget() == shown);
    auto* step = shown->findChild<QLabel*>(QStringLiteral("openingStep"));
    QVERIFY(step->text().startsWith(QStringLiteral("正在")));
    auto* bar = shown->findChild<QProgressBar*>(QStringLiteral("openingProgress"));
    QCOMPARE(bar->accessibleName(), QStringLiteral("打开进度"));
    QVERIFY(bar->value() >= 0 && bar->value() < 100);

    // Escape does not take the sign away while there is nothing to show behind it.
    QTest::keyClick(shown, Qt::Key_Escape);
    QVERIFY(shown->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(!dialog(), 30000);
    QCOMPARE(listed(categoryList()), FixtureCategories);
    verifyUntrustedValuesNamed();
    // The window is usable: a category picked with the keyboard lists its foods.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    categoryList()->setFocus();
    QTest::keyClick(categoryList(), Qt::Key_Down);
    QTRY_VERIFY(m_window->control<ListBox>(M::列表框2)->count() > 0);
}

void OpeningTest::quitWhileOpening()
{
    // Far longer than the test waits for the window to close: quitting does not wait for the helper.
    start(QStringLiteral("platewise-late-loader"), 60000);
    QTRY_VERIFY(dialog() && dialog()->isVisible());
    auto* quit = dialog()->findChild<QPushButton*>(QStringLiteral("quitButton"));
    QCOMPARE(quit->text(), QStringLiteral("退出程序(&Q)"));
    QTest::mouseClick(quit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 10000);
    QCOMPARE(m_database->lastOpenFailure(), Database::OpenFailure::Stopped);
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(listed(categoryList()), QStringList());
}

QTEST_MAIN(OpeningTest)
#include "OpeningTest.moc"

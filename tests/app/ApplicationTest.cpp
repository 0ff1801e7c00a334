// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"

#include "app/ProgramFiles.h"
#include "lookup/SharedState.h"
#include "ui/common/Toolkit.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void closingTheMainWindowEndsTheRun();
    void releaseEmptiesEverySharedValue();
    void thePagodaGroupsAreReadFromTheProgramFolder();
};

void ApplicationTest::closingTheMainWindowEndsTheRun()
{
    auto& application = *qobject_cast<QApplication*>(QCoreApplication::instance());
    preparePlatewise(application);
    // The user database goes to the test's folders, never the real home.
    QStandardPaths::setTestModeEnabled(true);
    QStringList messages;
    Toolkit::setMessageBoxHandler([&](const QString& text, const QString&) { messages << text; });
    QPointer<MainWindow> seen;
    bool wasVisible = false;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<MainWindow*>(widget); window && window->isVisible()) {
                poll.stop();
                seen = window;
                wasVisible = true;
                window->close();
            }
        }
    });
    poll.start();
    runPlatewise(application);
    Toolkit::setMessageBoxHandler({});
    QVERIFY(wasVisible);
    QVERIFY2(seen.isNull(), "the main window outlived the run");
}

void ApplicationTest::releaseEmptiesEverySharedValue()
{
    SharedState state;
    state.SearchMode = FoodListMode::SearchHits;
    state.CurrentCategory = QStringLiteral("谷物类");
    state.ResultCategories = {QStringLiteral("谷物类"), QStringLiteral("肉类"), QStringLiteral("谷物类")};
    state.CurrentFood = QStringLiteral("大麦仁");
    QStringList shared = state.ResultCategories; // a copy made while searching must not be disturbed
    state.release();
    QVERIFY(state.CurrentCategory.isNull());
    QVERIFY(state.ResultCategories.isEmpty());
    QVERIFY(state.CurrentFood.isNull());
    QCOMPARE(shared.size(), 3);
    // A second release on already empty state must be harmless.
    state.release();
    QVERIFY(state.ResultCategories.isEmpty());
}

void ApplicationTest::thePagodaGroupsAreReadFromTheProgramFolder()
{
    // The build copies the sample's groups beside the program.
    const LookupFiles files = ProgramFiles::inFolder(QCoreApplication::applicationDirPath());
    QVERIFY(!files.pagoda.error);
    const PagodaGroup* soybeans = files.pagoda.map.groupOf(QStringLiteral("豆类"), QStringLiteral("黄豆"));
    QCOMPARE(soybeans ? soybeans->key : QString(), QStringLiteral("soy_nuts"));

    // A folder without them: nothing grouped, and why.
    QTemporaryDir empty;
    const LookupFiles none = ProgramFiles::inFolder(empty.path());
    QVERIFY(none.pagoda.error);
    QCOMPARE(none.pagoda.error->kind, PagodaMapError::Kind::Missing);
    QCOMPARE(none.pagoda.error->path, empty.filePath(QStringLiteral("pagoda-groups.csv")));
    QVERIFY(!none.pagoda.map.groupOf(QStringLiteral("豆类"), QStringLiteral("黄豆")));
}

QTEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"

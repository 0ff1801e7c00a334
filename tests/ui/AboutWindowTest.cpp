// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/AboutWindow.h"

#include "ui/main/Layout.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Publisher.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

class AboutWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout();
    void textHasSixCrLfLines();
    void blocksTheMainWindowUntilClosed();
    void everyOpeningIsAFreshWindowWithTheSameText();

private:
    /// Clicks the About button and runs `whileOpen` on the modal window; Esc closes it afterwards.
    void withAboutOpen(MainWindow& window, const std::function<void(AboutWindow*)>& whileOpen);
};

void AboutWindowTest::initTestCase()
{
    applyLayoutFonts();
}

void AboutWindowTest::layout()
{
    QWidget parent;
    AboutWindow about(&parent);
    QCOMPARE(about.windowTitle(), QStringLiteral("关于"));
    QCOMPARE(about.size(), QSize(374, 221));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(about.isModal());
    QVERIFY(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    auto* frame = about.findChild<QGroupBox*>(AboutControl::分组框1.toString());
    auto* text = about.findChild<QLabel*>(AboutControl::标签1.toString());
    QVERIFY(frame && text);
    QCOMPARE(frame->parent(), &about);
    QCOMPARE(frame->geometry(), QRect(16, 8, 344, 192));
    QVERIFY(frame->title().isEmpty());
    QCOMPARE(text->parent(), frame);
    QCOMPARE(text->geometry(), QRect(40, 32, 272, 128));
    QCOMPARE(text->mapTo(&about, QPoint(0, 0)), QPoint(56, 40));
    QVERIFY(text->wordWrap());
    QCOMPARE(text->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(text->property("tag").toString().isEmpty());
}

void AboutWindowTest::textHasSixCrLfLines()
{
    QWidget parent;
    AboutWindow about(&parent);
    const QString text = about.findChild<QLabel*>(AboutControl::标签1.toString())->text();
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("软件制作： ") + QString::fromUtf8(publisher().siteName));
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2],
             QStringLiteral("官方网站： ") + QString::fromUtf8(publisher().homeUrl) + QLatin1Char(' '));
    QCOMPARE(lines[3], QString(11, QLatin1Char(' ')) + QStringLiteral("Email : ") +
                           QString::fromUtf8(publisher().email));
    QCOMPARE(lines[4], QStringLiteral("   "));
    QCOMPARE(
        lines[5],
        QStringLiteral(
            "注意： "
            "本软件提供的信息仅供参考，不能作为医疗康复等用途。如需详细准确的营养信息，请务必咨询当地专业"
            "医生和营养专家的意见"));
}

void AboutWindowTest::withAboutOpen(MainWindow& window, const std::function<void(AboutWindow*)>& whileOpen)
{
    bool ran = false;
    bool closedByEscape = false;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* about = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
        if (!about || !about->isVisible()) {
            return;
        }
        poll.stop();
        whileOpen(about);
        ran = true;
        QTest::keyClick(about, Qt::Key_Escape);
        closedByEscape = !about->isVisible();
        about->reject(); // never leave the modal loop running, even when a check above failed
    });
    poll.start();
    QTest::mouseClick(window.control<QPushButton>(MainControl::按钮2), Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(closedByEscape);
    QVERIFY(!QApplication::activeModalWidget());
}

void AboutWindowTest::blocksTheMainWindowUntilClosed()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* search = window.control<QPushButton>(MainControl::按钮1);
    auto* about = window.control<QPushButton>(MainControl::按钮2);
    QSignalSpy searchClicks(search, &QPushButton::clicked);
    QSignalSpy aboutClicks(about, &QPushButton::clicked);

    // Clicks go through the window system, as a user's do, so that modality applies to them.
    auto clickThroughWindow = [&](QWidget* button) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    };
    withAboutOpen(window, [&](AboutWindow* open) {
        QCOMPARE(open->parentWidget(), &window);
        clickThroughWindow(search);
        clickThroughWindow(about);
        QCOMPARE(searchClicks.size(), 0);
        QCOMPARE(window.findChildren<AboutWindow*>().size(), 1);
    });
    QCOMPARE(aboutClicks.size(), 1);
    clickThroughWindow(search);
    QCOMPARE(searchClicks.size(), 1);
}

void AboutWindowTest::everyOpeningIsAFreshWindowWithTheSameText()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList texts;
    QList<QPointer<AboutWindow>> opened;
    for (int i = 0; i < 2; ++i) {
        withAboutOpen(window, [&](AboutWindow* about) {
            texts << about->findChild<QLabel*>(AboutControl::标签1.toString())->text();
            opened << about;
        });
    }
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0], aboutText());
    QCOMPARE(texts[1], texts[0]);
    QVERIFY(opened[0].isNull() && opened[1].isNull());
    QVERIFY(window.findChildren<AboutWindow*>().isEmpty());
}

QTEST_MAIN(AboutWindowTest)
#include "AboutWindowTest.moc"

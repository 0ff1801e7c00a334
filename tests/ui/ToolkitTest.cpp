// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/Toolkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

constexpr const char* childModeVariable = "PLATEWISE_TOOLKIT_TEST_FATAL";

// In the child, the message box prints its text so that the parent can read it.
[[noreturn]] void runFatalErrorChild(int code)
{
    Toolkit::setMessageBoxHandler([](const QString& text, const QString&) {
        std::fputs(text.toUtf8().constData(), stdout);
        std::fflush(stdout);
    });
    Toolkit::fatalError(static_cast<Toolkit::FatalError>(code));
}

} // namespace

class ToolkitTest : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxShowsTextOkAndDetailsWithoutIcon();
    void askChoiceAnswersTheButtonChosen_data();
    void askChoiceAnswersTheButtonChosen();
    void fatalErrorReportsItsCodeAndEndsTheProcess_data();
    void fatalErrorReportsItsCodeAndEndsTheProcess();
    void programFolderHasNoTrailingSeparator();
};

// The real box, in Chinese whatever the locale: Qt's own button texts are translated too.
void ToolkitTest::messageBoxShowsTextOkAndDetailsWithoutIcon()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Toolkit::installChineseStandardTexts();
    struct Seen
    {
        QString title, text, details, okText;
        QMessageBox::Icon icon = QMessageBox::Information;
        int buttons = 0;
    } seen;
    QTimer::singleShot(0, this, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {box->windowTitle(),  box->text(),
                box->detailedText(), box->button(QMessageBox::Ok)->text(),
                box->icon(),         int(box->buttons().size())};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    Toolkit::messageBox(QStringLiteral("数据库打开失败"), QStringLiteral("文件不存在：/opt/mcm.mdb"));
    QCOMPARE(seen.text, QStringLiteral("数据库打开失败"));
    QCOMPARE(seen.details, QStringLiteral("文件不存在：/opt/mcm.mdb"));
    QCOMPARE(seen.title, QStringLiteral("Platewise"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    // OK, plus the button that shows the details.
    QCOMPARE(seen.buttons, 2);
    QCOMPARE(seen.okText.remove(QLatin1Char('&')), QStringLiteral("确定"));
}

void ToolkitTest::askChoiceAnswersTheButtonChosen_data()
{
    QTest::addColumn<int>("key"); // 0: a click on the button named by "button"
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("the first, clicked") << 0 << QStringLiteral("等待并保存") << 0;
    QTest::newRow("the second, clicked") << 0 << QStringLiteral("不保存，退出") << 1;
    QTest::newRow("Enter: the first") << int(Qt::Key_Return) << QString() << 0;
    QTest::newRow("Escape: the last, which changes nothing") << int(Qt::Key_Escape) << QString() << 2;
}

// The real box: a button per choice, the first the default, Escape the last.
void ToolkitTest::askChoiceAnswersTheButtonChosen()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(int, answer);
    QStringList texts;
    QString text;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        for (QAbstractButton* shown : box->buttons())
            texts << shown->text();
        if (key) {
            QTest::keyClick(box, Qt::Key(key));
            return;
        }
        for (QAbstractButton* shown : box->buttons()) {
            if (shown->text() == button)
                QTest::mouseClick(shown, Qt::LeftButton);
        }
    });
    QCOMPARE(Toolkit::askChoice(
                 QStringLiteral("还有修改没有保存。"),
                 {QStringLiteral("等待并保存"), QStringLiteral("不保存，退出"), QStringLiteral("取消")}),
             answer);
    QCOMPARE(text, QStringLiteral("还有修改没有保存。"));
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("不保存，退出"), QStringLiteral("取消"),
                                 QStringLiteral("等待并保存")}));
}

void ToolkitTest::fatalErrorReportsItsCodeAndEndsTheProcess_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("type mismatch") << int(Toolkit::FatalError::TypeMismatch);
    QTest::newRow("index out of range") << int(Toolkit::FatalError::IndexOutOfRange);
}

void ToolkitTest::fatalErrorReportsItsCodeAndEndsTheProcess()
{
    QFETCH(int, code);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childModeVariable), QString::number(code));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), code);
    const QString message = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(message.contains(QString::number(code)), qPrintable(message));
}

void ToolkitTest::programFolderHasNoTrailingSeparator()
{
    const QString folder = Toolkit::programFolder();
    QVERIFY(!folder.isEmpty());
    QVERIFY(!folder.endsWith(QLatin1Char('/')));
    QCOMPARE(folder + QStringLiteral("/ToolkitTest"), QCoreApplication::applicationFilePath());
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (const QByteArray code = qgetenv(childModeVariable); !code.isEmpty())
        runFatalErrorChild(code.toInt());
    ToolkitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ToolkitTest.moc"

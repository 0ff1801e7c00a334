// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// platewise-fault-runner: the whole program as the platewise executable runs it, plus a scripted user.
// Started from a copy (a hard link) inside a program folder, it reads that folder's files like the
// program does. Once the main window shows and works, it browses, searches and ranks, reports what the window
// shows on standard output ("key<TAB>value" lines) and closes the window; its exit code is the
// program's. Every message box is reported instead of shown.
//
// PLATEWISE_FAULT_CHANGE changes mcm.mdb once the window shows, before the user acts: "delete",
// "truncate", "overwrite" (random bytes into the same file) or "replace" (renames mcm.mdb.next over it).

#include "app/Application.h"
#include "ui/common/Toolkit.h"
#include "ui/main/ListBox.h"
#include "ui/main/MainWindow.h"
#include "ui/main/OpeningDialog.h"
#include "ui/main/ReportList.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void report(const char* key, const QString& value)
{
    std::printf("%s\t%s\n", key, value.toUtf8().constData());
    std::fflush(stdout);
}

void clickRow(ListBox* list, int row)
{
    list->scrollToRow(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}

void chooseLast(QComboBox* combo)
{
    if (combo->count() < 2)
        return;
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_End);
}

void changeDatabase(const QString& how)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/mcm.mdb");
    bool done = false;
    if (how == QLatin1String("delete")) {
        done = QFile::remove(path);
    } else if (how == QLatin1String("truncate")) {
        done = QFile::resize(path, 0);
    } else if (how == QLatin1String("overwrite")) {
        QFile file(path);
        QByteArray bytes(64 * 1024, '\0');
        QRandomGenerator(9).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        done = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    } else if (how == QLatin1String("replace")) {
        done = ::rename(QFile::encodeName(path + QStringLiteral(".next")).constData(),
                        QFile::encodeName(path).constData()) == 0;
    }
    report("changed", done ? how : QStringLiteral("failed"));
}

// What a user does in a session: browse a category and a food, search, rank.
void actAndReport(MainWindow* window)
{
    QApplication::setActiveWindow(window);
    report("active",
           QTest::qWaitForWindowActive(window, 2000) ? QStringLiteral("yes") : QStringLiteral("no"));
    const QColor plain = QApplication::palette().color(QPalette::Window);
    report("look", window->backgroundColor().isValid() && window->backgroundColor() != plain
                       ? QStringLiteral("skinned")
                       : QStringLiteral("plain"));

    auto* categories = window->control<ListBox>(MainControl::列表框1);
    auto* foods = window->control<ListBox>(MainControl::列表框2);
    report("categories", QString::number(categories->count()));
    if (categories->count() > 0) {
        clickRow(categories, 0);
        report("foods", QString::number(foods->count()));
        if (foods->count() > 0)
            clickRow(foods, 0);
    }

    window->control<QLineEdit>(MainControl::编辑框1)->setText(QStringLiteral("米"));
    QTest::mouseClick(window->control<QPushButton>(MainControl::按钮1), Qt::LeftButton);
    report("hits", QString::number(foods->count()));

    chooseLast(window->control<QComboBox>(MainControl::组合框2));
    chooseLast(window->control<QComboBox>(MainControl::组合框1));
    report("ranked", QString::number(window->control<ReportList>(MainControl::超级列表框1)->rowCount()));
    window->close();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    preparePlatewise(application);
    Toolkit::setMessageBoxHandler([](const QString& text, const QString&) { report("message", text); });

    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The user acts once the window works: while a long open shows its progress, it takes no input.
            auto* window = qobject_cast<MainWindow*>(widget);
            if (window && window->isVisible() && !window->findChild<OpeningDialog*>()) {
                poll.stop();
                if (qEnvironmentVariableIsSet("PLATEWISE_FAULT_CHANGE"))
                    changeDatabase(qEnvironmentVariable("PLATEWISE_FAULT_CHANGE"));
                actAndReport(window);
                return;
            }
        }
    });
    poll.start();
    const int code = runPlatewise(application);
    report("exit", QString::number(code));
    return code;
}

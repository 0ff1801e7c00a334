// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A probe loaded into the installed program with LD_PRELOAD, so the install test can see what the
// real program shows without changing it. It waits for the main window, closes any message box on
// the way (keeping its text), writes a JSON report and closes the window.
//
// Environment: PLATEWISE_PROBE_REPORT (report file; without it the probe does nothing),
// PLATEWISE_PROBE_CLOSE_AFTER_MS (how long the window stays open after the report, default 0),
// PLATEWISE_PROBE_TIMEOUT_MS (give up waiting for the window, default 20000; exit code 3).

#include "ui/main/ControlNames.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr ControlName watchedChoosers[] = {MainControl::列表框1, MainControl::组合框1, MainControl::组合框2};

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

QJsonArray chooserItems(const QWidget* widget)
{
    QJsonArray items;
    // The probe is loaded into the installed program, whose own classes it cannot link against: a
    // list is read through Qt's view and model.
    if (const auto* list = qobject_cast<const QAbstractItemView*>(widget)) {
        const QAbstractItemModel* model = list->model();
        for (int row = 0; model && row < model->rowCount(); ++row)
            items.append(model->index(row, 0).data().toString());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int row = 0; row < combo->count(); ++row)
            items.append(combo->itemText(row));
    }
    return items;
}

QWidget* visibleMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->findChild<QWidget*>(watchedChoosers[0].toString()))
            return widget;
    }
    return nullptr;
}

class Probe : public QObject
{
public:
    Probe(QApplication* application, const QString& reportPath)
        : QObject(application), m_reportPath(reportPath),
          m_closeAfterMs(environmentNumber("PLATEWISE_PROBE_CLOSE_AFTER_MS", 0)),
          m_timeoutMs(environmentNumber("PLATEWISE_PROBE_TIMEOUT_MS", 20000))
    {
        m_clock.start();
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &Probe::poll);
        m_timer.start();
    }

private:
    void poll()
    {
        // The program opens its database while the window is being created, before it is shown,
        // so a failure message comes first, in its own modal loop.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            m_messages.append(box->text());
            box->done(QMessageBox::Ok);
            return;
        }
        // A long open shows the window at once, with its progress over it; the lists are filled when
        // the open ends and its progress goes.
        QWidget* window = visibleMainWindow();
        if (window && !window->findChild<QWidget*>(QStringLiteral("openingDialog"))) {
            m_timer.stop();
            report(window);
            QTimer::singleShot(m_closeAfterMs, window, &QWidget::close);
            return;
        }
        if (m_clock.elapsed() > m_timeoutMs) {
            m_timer.stop();
            write(QJsonObject{{QStringLiteral("error"), QStringLiteral("no main window appeared")}});
            QCoreApplication::exit(3);
        }
    }

    void report(const QWidget* window)
    {
        QJsonObject choosers;
        for (ControlName name : watchedChoosers) {
            const QString objectName = name.toString();
            choosers.insert(objectName, chooserItems(window->findChild<QWidget*>(objectName)));
        }
        QJsonArray iconSizes;
        for (const QSize& size : window->windowIcon().availableSizes())
            iconSizes.append(size.width());
        const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
        write(QJsonObject{
            {QStringLiteral("programFolder"), QCoreApplication::applicationDirPath()},
            {QStringLiteral("title"), window->windowTitle()},
            {QStringLiteral("messages"), m_messages},
            {QStringLiteral("choosers"), choosers},
            {QStringLiteral("iconSizes"), iconSizes},
            {QStringLiteral("skinApplied"), !application->styleSheet().isEmpty()},
        });
    }

    void write(const QJsonObject& report)
    {
        QFile file(m_reportPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QJsonDocument(report).toJson());
    }

    QString m_reportPath;
    int m_closeAfterMs;
    int m_timeoutMs;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QJsonArray m_messages;
};

void startProbe()
{
    // The program's own helper processes inherit the environment; they must run without the probe.
    qunsetenv("LD_PRELOAD");
    const QString reportPath = qEnvironmentVariable("PLATEWISE_PROBE_REPORT");
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (reportPath.isEmpty() || !application)
        return;
    new Probe(application, reportPath);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the program as main() does and reports when its window has first been painted with the
// choosers filled, then closes it; with "--empty WIDTHxHEIGHT", does the same for a Qt window of that
// size that shows one line of Chinese text in the program's font, so that the font's own cost is
// visible; with "--captions WIDTHxHEIGHT", for a window of that size that shows the main window's
// captions as plain labels where the main window has them, and nothing else: the cost of its text. Prints
// "shown <epoch ns> <nutrients> <categories> <size> <peak KiB>" on stdout (the peak resident memory of this
// process alone, not of the loading helpers); the run script takes the time from process start.
#include "app/Application.h"
#include "ui/main/ControlNames.h"
#include "ui/main/Layout.h"
#include "ui/main/Publisher.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// VmHWM of /proc/self/status, in KiB.
long long peakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

/// Waits for the first paint of a window of the given class (for the main window: the first paint with
/// its choosers filled, which comes after the opening's progress when the file takes long to open), then
/// reports and closes it.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const char* className) : m_className(className) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_done || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->inherits(m_className) && (!window->inherits("MainWindow") || choosersFilled(window))) {
            m_done = true;
            // After this paint has finished.
            QTimer::singleShot(0, window, [window] { report(window); });
        }
        return false;
    }

private:
    static int count(const QWidget* window, ControlName name)
    {
        const auto* chooser = window->findChild<QComboBox*>(name.toString());
        return chooser ? chooser->count() : -1;
    }

    static bool choosersFilled(const QWidget* window)
    {
        return count(window, MainControl::组合框1) > 0 && count(window, MainControl::组合框2) > 0;
    }

    static void report(QWidget* window)
    {
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        std::printf("shown %lld %d %d %dx%d %lld\n", static_cast<long long>(now),
                    count(window, MainControl::组合框1), count(window, MainControl::组合框2), window->width(),
                    window->height(), peakKib());
        std::fflush(stdout);
        window->close();
    }

    const char* m_className;
    bool m_done = false;
};

} // namespace

int main(int argc, char* argv[])
{
    const bool empty = argc > 2 && std::strcmp(argv[1], "--empty") == 0;
    const bool captions = argc > 2 && std::strcmp(argv[1], "--captions") == 0;
    const QStringList size =
        empty || captions ? QString::fromLatin1(argv[2]).split(QLatin1Char('x')) : QStringList();
    QApplication application(argc, argv);
    if (empty || captions) {
        FirstPaint probe("QWidget");
        application.installEventFilter(&probe);
        applyLayoutFonts();
        QWidget window;
        window.setFixedSize(size.value(0).toInt(), size.value(1).toInt());
        if (empty) {
            auto* line = new QLabel(QStringLiteral("食物营养成分查询：鸡蛋、牛奶、大米"), &window);
            line->move(16, 16);
        }
        for (const LayoutRow& row : captions ? mainWindowLayout() : std::span<const LayoutRow>()) {
            const QString text = row.caption && *row.caption ? QString::fromUtf8(row.caption)
                                 : row.link                  ? linkCaption(row.link)
                                                             : QString();
            if (row.hidden || text.isEmpty())
                continue;
            auto* label = new QLabel(text, &window);
            label->setGeometry(row.geometry());
            if (row.pointSize > 0)
                label->setFont(QFont(QString::fromUtf8(layoutFontFamily), row.pointSize));
        }
        window.show();
        return application.exec();
    }
    FirstPaint probe("MainWindow");
    application.installEventFilter(&probe);
    preparePlatewise(application);
    return runPlatewise(application);
}

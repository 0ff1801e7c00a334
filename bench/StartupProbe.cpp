// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the program as main() does and reports when its window has first been painted with the
// choosers filled, then closes it; with "--empty WIDTHxHEIGHT", does the same for a Qt window of that
// size that shows one line of Chinese text in the program's font, so that the font's own cost is
// visible. Prints "shown <epoch ns> <nutrients> <categories> <size> <peak KiB>" on stdout (the peak
// resident memory of this process alone, not of the loading helpers); the run script takes the time
// from process start.
#include "app/Application.h"
#include "ui/ControlNames.h"
#include "ui/Layout.h"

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

/// Waits for the first paint of a window of the given class, then reports and closes it.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const char* className) : m_className(className) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType() &&
            watched->inherits(m_className) && static_cast<QWidget*>(watched)->isWindow()) {
            m_done = true;
            auto* window = static_cast<QWidget*>(watched);
            // After this paint has finished.
            QTimer::singleShot(0, window, [window] { report(window); });
        }
        return false;
    }

private:
    static void report(QWidget* window)
    {
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        const auto* nutrients = window->findChild<QComboBox*>(MainControl::组合框1.toString());
        const auto* categories = window->findChild<QComboBox*>(MainControl::组合框2.toString());
        std::printf("shown %lld %d %d %dx%d %lld\n", static_cast<long long>(now),
                    nutrients ? nutrients->count() : -1, categories ? categories->count() : -1,
                    window->width(), window->height(), peakKib());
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
    const QStringList size = empty ? QString::fromLatin1(argv[2]).split(QLatin1Char('x')) : QStringList();
    QApplication application(argc, argv);
    if (empty) {
        FirstPaint probe("QWidget");
        application.installEventFilter(&probe);
        applyLayoutFonts();
        QWidget window;
        window.setFixedSize(size.value(0).toInt(), size.value(1).toInt());
        QLabel line(QStringLiteral("食物营养成分查询：鸡蛋、牛奶、大米"), &window);
        line.move(16, 16);
        window.show();
        return application.exec();
    }
    FirstPaint probe("MainWindow");
    application.installEventFilter(&probe);
    preparePlatewise(application);
    return runPlatewise(application);
}

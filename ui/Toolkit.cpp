#include "Toolkit.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>

namespace Toolkit {

namespace {

std::function<void(const QString&)>& messageBoxHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

QWidget* dialogParent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible() && window->isWindow())
            return window;
    }
    return nullptr;
}

QString fatalErrorText(FatalError error)
{
    const int code = static_cast<int>(error);
    switch (error) {
    case FatalError::IndexOutOfRange:
        return QStringLiteral("运行时错误 %1：下标越界。程序将退出。").arg(code);
    case FatalError::TypeMismatch:
        return QStringLiteral("运行时错误 %1：类型不匹配。程序将退出。").arg(code);
    }
    return QStringLiteral("运行时错误 %1。程序将退出。").arg(code);
}

QString messageBoxTitle()
{
    return QStringLiteral("Platewise");
}

} // namespace

void messageBox(const QString& text)
{
    if (messageBoxHandler()) {
        messageBoxHandler()(text);
        return;
    }
    QMessageBox::information(dialogParent(), messageBoxTitle(), text, QMessageBox::Ok);
}

void setMessageBoxHandler(std::function<void(const QString&)> handler)
{
    messageBoxHandler() = std::move(handler);
}

void fatalError(FatalError error)
{
    messageBox(fatalErrorText(error));
    std::_Exit(static_cast<int>(error));
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace Toolkit

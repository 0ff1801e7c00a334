// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/Toolkit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdlib>

namespace Toolkit {

namespace {

MessageBoxHandler& messageBoxHandler()
{
    static MessageBoxHandler handler;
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

void messageBox(const QString& text, const QString& details)
{
    if (messageBoxHandler()) {
        messageBoxHandler()(text, details);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, messageBoxTitle(), text, QMessageBox::Ok, dialogParent());
    box.setDetailedText(details);
    box.exec();
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    messageBoxHandler() = std::move(handler);
}

namespace {

ChoiceHandler& choiceHandler()
{
    static ChoiceHandler handler;
    return handler;
}

} // namespace

int askChoice(const QString& text, const QStringList& choices)
{
    if (choiceHandler())
        return choiceHandler()(text, choices);
    QMessageBox box(QMessageBox::NoIcon, messageBoxTitle(), text, QMessageBox::NoButton, dialogParent());
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice,
                                 buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    if (!buttons.isEmpty()) {
        box.setDefaultButton(static_cast<QPushButton*>(buttons.first()));
        box.setEscapeButton(buttons.last());
    }
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

void setChoiceHandler(ChoiceHandler handler)
{
    choiceHandler() = std::move(handler);
}

namespace {

std::function<QString(const QString&)>& saveFileHandler()
{
    static std::function<QString(const QString&)> handler;
    return handler;
}

// The program keeps no settings of the user's: the folder last saved to is remembered for the session.
QString& lastSaveFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString chooseSaveFile(const QString& title, const QString& suggestedName, const QString& filter)
{
    QString folder = lastSaveFolder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(suggestedName);
    const QString path = saveFileHandler()
                             ? saveFileHandler()(proposed)
                             : QFileDialog::getSaveFileName(dialogParent(), title, proposed, filter);
    if (!path.isEmpty())
        lastSaveFolder() = QFileInfo(path).absolutePath();
    return path;
}

void setSaveFileHandler(std::function<QString(const QString& proposedPath)> handler)
{
    saveFileHandler() = std::move(handler);
    lastSaveFolder().clear();
}

namespace {

std::function<QString()>& openFileHandler()
{
    static std::function<QString()> handler;
    return handler;
}

} // namespace

QString chooseOpenFile(const QString& title, const QString& filter)
{
    if (openFileHandler())
        return openFileHandler()();
    return QFileDialog::getOpenFileName(dialogParent(), title, QString(), filter);
}

void setOpenFileHandler(std::function<QString()> handler)
{
    openFileHandler() = std::move(handler);
}

void installChineseStandardTexts()
{
    static QTranslator translator;
    if (translator.isEmpty() &&
        translator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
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

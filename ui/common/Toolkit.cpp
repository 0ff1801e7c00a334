// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/Toolkit.h"

#include "ui/common/ReportPages.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>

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

std::function<QString(const QString&)>& openFileHandler()
{
    static std::function<QString(const QString&)> handler;
    return handler;
}

// The program keeps no settings of the user's: the folder last used for each kind of file (named by
// its dialog's filter, "*.csv") is remembered for the session.
QHash<QString, QString>& lastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

QString kindOf(const QString& filter)
{
    const qsizetype open = filter.indexOf(QLatin1Char('('));
    const qsizetype close = filter.indexOf(QLatin1Char(')'), open);
    return open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
}

// Never the process's working folder: the folder last used for the kind, the documents, the home folder.
QString startFolder(const QString& filter)
{
    QString folder = lastFolders().value(kindOf(filter));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder that was never made would leave the dialog in the folder the program was started in.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

void remember(const QString& filter, const QString& path)
{
    if (!path.isEmpty())
        lastFolders().insert(kindOf(filter), QFileInfo(path).absolutePath());
}

} // namespace

QString chooseSaveFile(const QString& title, const QString& suggestedName, const QString& filter)
{
    const QString proposed = QDir(startFolder(filter)).filePath(suggestedName);
    const QString path = saveFileHandler()
                             ? saveFileHandler()(proposed)
                             : QFileDialog::getSaveFileName(dialogParent(), title, proposed, filter);
    remember(filter, path);
    return path;
}

void setSaveFileHandler(std::function<QString(const QString& proposedPath)> handler)
{
    saveFileHandler() = std::move(handler);
    lastFolders().clear();
}

QString chooseOpenFile(const QString& title, const QString& filter)
{
    const QString folder = startFolder(filter);
    const QString path = openFileHandler()
                             ? openFileHandler()(folder)
                             : QFileDialog::getOpenFileName(dialogParent(), title, folder, filter);
    remember(filter, path);
    return path;
}

void setOpenFileHandler(std::function<QString(const QString& startFolder)> handler)
{
    openFileHandler() = std::move(handler);
    lastFolders().clear();
}

void fitWindow(QWidget* window, QSize wanted)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(wanted);
        return;
    }
    const QRect area = screen->availableGeometry();
    // Room for the title bar and the frame the window manager adds around the window.
    const QSize frame(16, 48);
    const QSize size = wanted.boundedTo(area.size() - frame).expandedTo(QSize(1, 1));
    window->resize(size);
    window->move(area.left() + std::max(0, (area.width() - size.width() - frame.width()) / 2),
                 area.top() + std::max(0, (area.height() - size.height() - frame.height()) / 2));
}

QPushButton* addButton(QBoxLayout* row, QWidget* window, const char* objectName, const char* text,
                       const char* accessibleName)
{
    auto* button = new QPushButton(QString::fromUtf8(text), window);
    button->setObjectName(QLatin1String(objectName));
    button->setAccessibleName(QString::fromUtf8(accessibleName));
    row->addWidget(button);
    return button;
}

void printPreview(QWidget* window, const QString& title, const std::function<void(QPrinter*)>& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    ReportPages::setUpPage(printer);
    QPrintPreviewDialog preview(&printer, window);
    preview.setWindowTitle(QStringLiteral("打印预览 - ") + title);
    preview.resize(760, 960);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, paint);
    preview.exec();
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

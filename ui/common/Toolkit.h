// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QPrinter;
class QPushButton;
class QWidget;

/// The few window-toolkit services the program's handlers use, behind one seam that tests replace.
namespace Toolkit {

/// Error codes reported by fatalError().
enum class FatalError
{
    IndexOutOfRange = 9,
    TypeMismatch = 13,
};

/// Shows a modal message with an OK button, the program's title and no icon; returns when it is closed.
/// Details, when given, are behind the box's "show details" button.
void messageBox(const QString& text, const QString& details = {});

/// Receives what a message box would show.
using MessageBoxHandler = std::function<void(const QString& text, const QString& details)>;

/// Replaces the message box, e.g. with a recorder in tests; an empty function restores the real one.
void setMessageBoxHandler(MessageBoxHandler handler);

/// Asks a question with a button for each choice, the first the default; the index of the one chosen.
/// Escape or closing the box chooses the last (the choice that changes nothing); -1 without choices.
int askChoice(const QString& text, const QStringList& choices);

/// Receives what a question would ask and gives the answer, e.g. in tests.
using ChoiceHandler = std::function<int(const QString& text, const QStringList& choices)>;

/// Replaces the question's box; an empty function restores the real one.
void setChoiceHandler(ChoiceHandler handler);

/// Asks where to save a file (the desktop's save dialog); empty when the user cancels. The dialog
/// proposes the suggested name in the folder last used in this session for that kind of file (the
/// filter's pattern, "*.csv"), opened or saved; at first the user's documents folder, else the home
/// folder.
QString chooseSaveFile(const QString& title, const QString& suggestedName, const QString& filter);

/// Replaces the save dialog, e.g. with a fixed answer in tests; it receives the path the dialog would
/// propose. An empty function restores the real one. Either way a new session starts: the folder last
/// saved to is forgotten.
void setSaveFileHandler(std::function<QString(const QString& proposedPath)> handler);

/// Asks which file to open (the desktop's open dialog); empty when the user cancels. The dialog starts
/// in the folder chooseSaveFile would propose for the same filter.
QString chooseOpenFile(const QString& title, const QString& filter);

/// Replaces the open dialog, e.g. with a fixed answer in tests; it receives the folder the dialog would
/// start in. An empty function restores the real one; either way the folders last used are forgotten.
void setOpenFileHandler(std::function<QString(const QString& startFolder)> handler);

/// Gives a window the size it wants, or what the available area of its screen holds (a 1,366 x 768
/// laptop's without its panels), and places it in the middle of that area.
void fitWindow(QWidget* window, QSize wanted);
/// A push button of the window, named for tests and for screen readers, added to row.
QPushButton* addButton(QBoxLayout* row, QWidget* window, const char* objectName, const char* text,
                       const char* accessibleName);
/// The print preview of a report: A4 with the reports' margins, paint drawing the pages on the printer.
void printPreview(QWidget* window, const QString& title, const std::function<void(QPrinter*)>& paint);
/// Makes Qt's own texts (buttons, context menus) Chinese, whatever the locale: the window is Chinese.
void installChineseStandardTexts();

/// Reports the error code in a message and ends the process with that code.
[[noreturn]] void fatalError(FatalError error);

/// The folder that holds the program file, without a trailing separator.
QString programFolder();

} // namespace Toolkit

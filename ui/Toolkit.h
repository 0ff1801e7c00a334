#pragma once

#include <QString>

#include <functional>

/// The few window-toolkit services the program's handlers use, behind one seam that tests replace.
namespace Toolkit {

/// Error codes reported by fatalError().
enum class FatalError
{
    IndexOutOfRange = 9,
    TypeMismatch = 13,
};

/// Shows a modal message with an OK button and the program's title; returns when it is closed.
void messageBox(const QString& text);

/// Replaces the message box, e.g. with a recorder in tests; an empty function restores the real one.
void setMessageBoxHandler(std::function<void(const QString&)> handler);

/// Reports the error code in a message and ends the process with that code.
[[noreturn]] void fatalError(FatalError error);

/// The folder that holds the program file, without a trailing separator.
QString programFolder();

} // namespace Toolkit

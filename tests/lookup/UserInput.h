// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QString>

class ListBox;
class QWidget;

/// What a user does with the mouse and keyboard, as the window tests do it. Each checks what it needs
/// with QTest's macros: a failure ends the calling test function's step, which then fails.
namespace UserInput {
/// Makes the window the active one, as clicking it does.
void activate(QWidget* window);
/// Clicks a row of a list, scrolled into view first.
void clickRow(ListBox* list, int row);
/// A right-click: the press and release, then the context menu event the platform sends with them (Qt's
/// offscreen platform sends none).
void rightClick(QWidget* widget, const QPoint& position);
/// The Menu key on the focused control, then the keyboard context menu event the platform sends for it.
void pressMenuKey();
/// Chooses the open menu's entry with the arrow keys and Enter.
void pickFromMenu(const QString& text);
/// Types Latin keys where the focus is, one by one (the first may open an editor that takes the rest).
void type(const QString& text);
/// Chinese as the input method gives it: one committed text to the focused control.
void typeChinese(const QString& text);
} // namespace UserInput

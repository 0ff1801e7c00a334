// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/main/ControlNames.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <span>

/// The kinds of control a window layout is made of.
enum class ControlKind
{
    Label,
    HyperlinkLabel,
    Button,
    EditBox,
    ListBox,
    ComboBox,
    ReportList,
    GroupBox,
    DatabaseComponent,
};

/// One row of a window's layout table: where a control sits and how it looks at start.
struct LayoutRow
{
    ControlName name;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    const char* caption = ""; ///< UTF-8 text shown at start; hyperlink labels with none take their link's
    int tag = 0;              ///< labels only: 1 to 55; 0 means no tag
    double pointSize = 0;     ///< 0: the kind's default font
    QRgb textColor = 0;       ///< 0: the kind's default colour
    Qt::Alignment alignment = {};
    bool handCursor = false;
    bool hidden = false;
    bool wordWrap = false;               ///< labels only: wraps at the label's width
    const ControlName* parent = nullptr; ///< a container in the same table; null for the window
    const char* link = nullptr;          ///< hyperlink labels: key into the address table

    QRect geometry() const { return QRect(left, top, width, height); }
};

/// The main window's 77 controls, in creation order (an earlier row lies on top).
std::span<const LayoutRow> mainWindowLayout();

/// The About window's controls, in creation order.
std::span<const LayoutRow> aboutWindowLayout();

/// The font family named in the layouts; mapped to installed CJK fonts by installFontSubstitutions().
inline constexpr const char* layoutFontFamily = "宋体";

/// Maps the layout font family to the CJK fonts Linux has, so Chinese never shows as boxes, and makes
/// it the application's default font.
void applyLayoutFonts();

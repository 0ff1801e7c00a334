// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/main/Layout.h"

class QWidget;
class QObject;

/// Creates the controls of a layout table on a window, in table order, and stacks them so that an
/// earlier row lies on top.
void buildForm(QWidget* window, std::span<const LayoutRow> layout);

/// The name of the dynamic property that holds a label's tag.
inline constexpr const char* tagProperty = "tag";

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/Layout.h"

namespace {

// The text label sits inside the frame, its position counted from the frame's corner.
constexpr LayoutRow aboutWindowControls[] = {
    {.name = AboutControl::标签1,
     .kind = ControlKind::Label,
     .left = 40,
     .top = 32,
     .width = 272,
     .height = 128,
     .alignment = Qt::AlignLeft | Qt::AlignVCenter,
     .wordWrap = true,
     .parent = &AboutControl::分组框1},
    {.name = AboutControl::分组框1,
     .kind = ControlKind::GroupBox,
     .left = 16,
     .top = 8,
     .width = 344,
     .height = 192},
};

} // namespace

std::span<const LayoutRow> aboutWindowLayout()
{
    return aboutWindowControls;
}

// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QDateEdit;

namespace CalendarKeys {
/// Qt opens a date edit's calendar by mouse only: F4 and Alt+Down open it too, at the date shown, as a
/// combo box's list opens. The edit must show its calendar as a popup.
void install(QDateEdit* edit);
} // namespace CalendarKeys

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "userdata/LegacyImport.h"
#include "userdata/UserDataError.h"

/// The one wording of what went wrong with the user database, for every window.
namespace UserDataText {
/// Why a change was not stored, in words; empty for a change that was only refused as meaningless.
QString reason(const UserDataError& error);
/// The message for a change of what (餐盘, 单位, 每日目标, 收藏) that was not stored: the reason, and that
/// the window shows what is stored.
QString changeFailed(const QString& what, const UserDataError& error);
/// The question when the program is closed while changes wait for another copy of the program, and its
/// choices: wait and store them, quit without them, or go on (in that order).
QString pendingOnQuit();
QStringList pendingOnQuitChoices();
/// The plate window's title, with a mark while a change was refused or is waiting.
QString plateWindowTitle(bool unsaved);
/// The message for a database kept aside on opening, naming both files.
QString setAside(const UserDatabaseSetAside& aside);
/// The message for the database that cannot be written at all.
QString cannotWrite(const QString& path, const UserDataError& error);
/// The message for an import of the old files that was not complete; empty when it was.
QString importProblems(const LegacyImportResult& result);
} // namespace UserDataText

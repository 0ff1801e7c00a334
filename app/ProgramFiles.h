// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lookup/LookupHandlers.h"

#include <QString>

/// The files the program reads from its own folder.
namespace ProgramFiles {
/// The skin mxskin24.skn, the database mcm.mdb and the settings of platewise.ini in a folder, which is
/// read once, with what is wrong with it; the pagoda groups of pagoda-groups.csv, read once too.
LookupFiles inFolder(const QString& folder);
} // namespace ProgramFiles

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/writer/JetWriter.h"

namespace jet::detail {

/// Fills page 0: signature, version, sort order, code page, creation date (days since 1899-12-30)
/// and the password, then masks it. "" on success, otherwise why the password cannot be stored.
QString writeHeaderPage(char* page, Format format, const jet::CodePage& codePage, const QString& password,
                        double creationDate);

} // namespace jet::detail

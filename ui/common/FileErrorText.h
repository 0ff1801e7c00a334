// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/PlateFile.h"

/// The one wording of why a file of the user's (a plate, an export) could not be read or written.
namespace FileErrorText {
/// The reason in words; kind names what the file should have been (餐盘, 单位).
QString reason(const PlateFileError& error, const QString& kind);
} // namespace FileErrorText

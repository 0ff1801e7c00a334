// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plate/PlateFile.h"

#include <QString>

/// The one wording of why a user file could not be read or written, or an export not written.
namespace FileErrorText {

/// The reason as a sentence the message shows below what failed; kind names the file where the reason
/// is that it is not one of that kind (餐盘, 单位, 每日目标). The system's common reasons for a file that
/// cannot be read or written are said in Chinese, its own words after them.
QString reason(const PlateFileError& error, const QString& kind);

} // namespace FileErrorText

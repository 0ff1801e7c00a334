// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/format/CodePage.h"
#include "jet/writer/JetWriter.h"

#include <QByteArray>

namespace jet::detail {

/// Encodes text the way rows store it (Jet3: in the code page; Jet4: compressed or UTF-16LE); false if
/// impossible.
bool encodeText(Format format, const jet::CodePage& codePage, const QString& text, QByteArray* out);

/// Encodes a table or column name the way table definitions store it; false if impossible.
bool encodeName(Format format, const jet::CodePage& codePage, const QString& name, QByteArray* out);

} // namespace jet::detail

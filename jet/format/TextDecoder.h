// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/format/CodePage.h"

#include <QByteArrayView>
#include <QString>

namespace jet {

/// Decodes text as stored in a Jet row or memo: Jet3 bytes are in the code page jet3CodePage points
/// to; for Jet4 (jet3CodePage null) text is UTF-16LE, or "compressed" (FF FE, then runs of 8-bit
/// characters, a 0x00 byte switching between 8-bit and 16-bit runs).
QString decodeJetText(QByteArrayView bytes, const CodePage* jet3CodePage);

} // namespace jet

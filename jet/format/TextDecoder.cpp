// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/format/TextDecoder.h"

namespace jet {

// Decodes stored text by one of three routes: a given code page takes all the bytes, a leading FF
// FE selects the compressed form, and the rest is read as 16-bit units, low byte first. An odd
// byte left at the end of a 16-bit run is dropped.
QString decodeJetText(QByteArrayView bytes, const CodePage* jet3CodePage)
{
    if (jet3CodePage)
        return jet3CodePage->decode(bytes);

    const auto byte = [&](qsizetype i) { return static_cast<quint8>(bytes[i]); };
    QString text;
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
        text.reserve(bytes.size());
        bool compressed = true;
        qsizetype i = 2;
        while (i < bytes.size()) {
            // FF FE 41 00 2D 4E 00 42 gives A, U+4E2D and B, each 00 switching the width.
            if (byte(i) == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                text += QChar(byte(i));
                ++i;
            } else if (i + 1 < bytes.size()) {
                text += QChar(static_cast<char16_t>(byte(i) | byte(i + 1) << 8));
                i += 2;
            } else {
                break;
            }
        }
        return text;
    }
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(static_cast<char16_t>(byte(i) | byte(i + 1) << 8));
    return text;
}

} // namespace jet

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/writer/JetText.h"

namespace jet::detail {

namespace {

void appendUtf16(const QString& text, QByteArray* out)
{
    for (QChar c : text) {
        out->append(char(c.unicode() & 0xFF));
        out->append(char(c.unicode() >> 8));
    }
}

// Jet4 "compressed unicode": FF FE, then runs of one-byte characters (U+0001..U+00FF) and of
// two-byte characters, a 00 byte switching between them. Readers take a 00 byte as a switch even
// inside a two-byte run, so text with a character whose low byte is zero cannot be compressed.
bool compress(const QString& text, QByteArray* out)
{
    out->clear();
    out->reserve(text.size() + 8);
    out->append('\xFF');
    out->append('\xFE');
    bool narrowMode = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u & 0xFF) == 0)
            return false;
        const bool narrow = u < 0x100;
        if (narrow != narrowMode) {
            out->append('\0');
            narrowMode = narrow;
        }
        out->append(char(u & 0xFF));
        if (!narrow)
            out->append(char(u >> 8));
    }
    return true;
}

} // namespace

bool encodeText(Format format, const jet::CodePage& codePage, const QString& text, QByteArray* out)
{
    if (format == Format::Jet3)
        return codePage.encode(text, out);
    QByteArray compressed;
    // A plain UTF-16 text that starts with U+FEFF would read as compressed: compress it always.
    const bool startsLikeCompressed = !text.isEmpty() && text.front().unicode() == 0xFEFF;
    if (compress(text, &compressed) && (compressed.size() < 2 * text.size() || startsLikeCompressed)) {
        *out = compressed;
        return true;
    }
    if (startsLikeCompressed)
        return false;
    out->clear();
    out->reserve(2 * text.size());
    appendUtf16(text, out);
    return true;
}

bool encodeName(Format format, const jet::CodePage& codePage, const QString& name, QByteArray* out)
{
    if (format == Format::Jet3)
        return codePage.encode(name, out);
    out->clear();
    appendUtf16(name, out);
    return true;
}

} // namespace jet::detail

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/format/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace jet {

namespace {

struct KnownCodePage
{
    quint16 number;
    const char* name;
};

constexpr std::array<KnownCodePage, 14> windowsCodePages{{
    {936, "GBK"},
    {950, "Big5"},
    {932, "Shift_JIS"},
    {949, "windows-949"},
    {874, "windows-874"},
    {1250, "windows-1250"},
    {1251, "windows-1251"},
    {1252, "windows-1252"},
    {1253, "windows-1253"},
    {1254, "windows-1254"},
    {1255, "windows-1255"},
    {1256, "windows-1256"},
    {1257, "windows-1257"},
    {1258, "windows-1258"},
}};

constexpr quint16 defaultNumber = 936;

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (static_cast<quint8>(c) >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

CodePage::CodePage() : CodePage(defaultNumber, "GBK") {}

CodePage::CodePage(quint16 number, const QByteArray& name) : m_number(number), m_name(name) {}

std::optional<CodePage> CodePage::fromSetting(const QString& setting, QString* error)
{
    const QString text = setting.trimmed();
    bool isNumber = false;
    const uint number = text.toUInt(&isNumber);
    if (isNumber) {
        for (const KnownCodePage& known : windowsCodePages) {
            if (known.number == number)
                return CodePage(known.number, known.name);
        }
        if (error)
            *error = QStringLiteral("unknown code page '%1' (known numbers: 936, 950, 932, 949, 874, "
                                    "1250 to 1258)")
                         .arg(text);
        return std::nullopt;
    }
    const QByteArray name = text.toLatin1();
    const QStringDecoder decoder(name.constData());
    if (text.isEmpty() || !isAscii(text) || !decoder.isValid()) {
        if (error)
            *error = QStringLiteral("unknown code page '%1'").arg(text);
        return std::nullopt;
    }
    // A name of a numbered code page ("cp1252", "windows-936") gets its number for the header.
    const QByteArray canonical = decoder.name() ? QByteArray(decoder.name()) : name;
    for (const KnownCodePage& known : windowsCodePages) {
        if (QStringDecoder(known.name).name() == canonical)
            return CodePage(known.number, known.name);
    }
    return CodePage(0, name);
}

QString CodePage::decode(QByteArrayView bytes) const
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    thread_local QByteArray decoderName;
    thread_local QStringDecoder decoder;
    if (decoderName != m_name) {
        decoder = QStringDecoder(m_name.constData(), QStringConverter::Flag::Stateless);
        decoderName = m_name;
    }
    // A lead byte at the very end would be dropped as an incomplete character: a NUL, which no
    // multi-byte code page takes as a trail byte, makes it an invalid one, decoded as U+FFFD.
    QByteArray terminated(bytes.data(), bytes.size());
    terminated.append('\0');
    QString text = decoder.decode(terminated);
    if (text.endsWith(QChar(0)))
        text.chop(1);
    // The Windows code pages leave a few bytes undefined; ICU passes them through as C1 controls.
    if (m_number != 0) {
        for (QChar& c : text) {
            if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
                c = QChar::ReplacementCharacter;
        }
    }
    return text;
}

bool CodePage::encode(const QString& text, QByteArray* out) const
{
    if (isAscii(text)) {
        *out = text.toLatin1();
        return true;
    }
    thread_local QByteArray encoderName;
    thread_local QStringEncoder encoder;
    if (encoderName != m_name) {
        encoder = QStringEncoder(m_name.constData(), QStringConverter::Flag::Stateless);
        encoderName = m_name;
    }
    *out = encoder.encode(text);
    if (encoder.isValid() && !encoder.hasError()) {
        // Some encoders map a character they lack to a look-alike: only an exact round trip counts.
        if (decode(*out) == text)
            return true;
    }
    // resetState() does not clear the error of an ICU converter: start afresh.
    encoder = QStringEncoder(m_name.constData(), QStringConverter::Flag::Stateless);
    return false;
}

} // namespace jet

// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace jet {

/// The code page Jet3 text, names and passwords are stored in (Jet4 stores UTF-16). Default: 936 (GBK).
class CodePage
{
public:
    CodePage();

    /// Reads a setting: a Windows code page number (936, 950, 932, 949, 874, 1250-1258) or an encoding
    /// name Qt knows ("GBK", "windows-1252", "ISO-8859-2"); std::nullopt and *error naming it otherwise.
    static std::optional<CodePage> fromSetting(const QString& setting, QString* error);

    /// The Windows code page number, as a Jet header stores it; 0 for an encoding without one.
    quint16 number() const { return m_number; }
    /// The encoding name, as Qt and iconv know it.
    QByteArray name() const { return m_name; }

    /// Decodes stored bytes; a byte sequence the code page does not define becomes U+FFFD.
    QString decode(QByteArrayView bytes) const;
    /// Encodes text; false when a character has no form in the code page.
    bool encode(const QString& text, QByteArray* out) const;

    bool operator==(const CodePage& other) const { return m_name == other.m_name; }

private:
    CodePage(quint16 number, const QByteArray& name);

    quint16 m_number;
    QByteArray m_name;
};

} // namespace jet

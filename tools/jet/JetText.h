#pragma once

#include "JetWriter.h"

#include <QByteArray>

namespace jet::detail {

/// Encodes text the way rows store it (Jet3: GBK; Jet4: compressed or UTF-16LE); false if impossible.
bool encodeText(Format format, const QString& text, QByteArray* out);

/// Encodes a table or column name the way table definitions store it; false if impossible.
bool encodeName(Format format, const QString& name, QByteArray* out);

/// Encodes text in code page 936; false if a character has no GBK form.
bool encodeGbk(const QString& text, QByteArray* out);

/// Decodes code page 936 bytes.
QString decodeGbk(const QByteArray& bytes);

} // namespace jet::detail

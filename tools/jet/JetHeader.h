#pragma once

#include "JetWriter.h"

#include <QByteArray>

namespace jet::detail {

/// RC4 over data with the given key (the header's fixed key, or a page key).
QByteArray rc4(const QByteArray& key, const QByteArray& data);

/// Fills page 0: signature, version, code page and the masked password. creationDate in days since
/// 1899-12-30.
void writeHeaderPage(char* page, Format format, const QByteArray& storedPassword, double creationDate);

/// The password bytes as page 0 stores them before masking (Jet3: GBK; Jet4: UTF-16LE).
QByteArray passwordBytes(Format format, const QString& password);

} // namespace jet::detail

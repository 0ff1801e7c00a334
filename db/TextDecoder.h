#pragma once

#include <QByteArrayView>
#include <QString>

/// Decodes text as stored in a Jet row or memo: Jet3 bytes are GBK (code page 936); Jet4 text is
/// UTF-16LE, or "compressed" (FF FE, then runs of 8-bit characters, a 0x00 byte switching between
/// 8-bit and 16-bit runs).
QString decodeJetText(QByteArrayView bytes, bool jet3);

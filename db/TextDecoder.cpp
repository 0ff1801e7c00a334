/*
 * Turns the stored bytes of a text into a QString. With jet3 set they pass through a GBK converter
 * kept per thread; otherwise they are little-endian 16-bit units or, after the bytes FF FE, a mix
 * of one-byte and two-byte characters.
 */
#include "TextDecoder.h"

#include <cerrno>
#include <iconv.h>

namespace {

// One converter per thread, closed when the thread ends.
class GbkConverter
{
public:
    GbkConverter() : m_handle(iconv_open("UTF-8", "CP936")) {}
    ~GbkConverter()
    {
        if (m_handle != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_handle);
    }
    GbkConverter(const GbkConverter&) = delete;
    GbkConverter& operator=(const GbkConverter&) = delete;

    // A byte that starts no valid character becomes '?' and decoding goes on with the next byte, as
    // mdbtools does, so both read the same text.
    QString decode(QByteArrayView bytes)
    {
        // Without a converter each byte is read as one Latin-1 character.
        if (m_handle == reinterpret_cast<iconv_t>(-1))
            return QString::fromLatin1(bytes);
        // The handle is reused, so state left by an earlier call is reset first.
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        QByteArray out(bytes.size() * 2 + 4, Qt::Uninitialized);
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = static_cast<size_t>(bytes.size());
        char* outPtr = out.data();
        size_t outLeft = static_cast<size_t>(out.size());
        while (inLeft > 0) {
            // iconv moves the pointers and counts past what it converted even when it fails, so
            // the loop resumes at the offending byte.
            if (iconv(m_handle, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
                break;
            // A full output buffer is not a bad byte; what was written so far is kept.
            if (errno == E2BIG || outLeft == 0)
                break;
            ++in;
            --inLeft;
            *outPtr++ = '?';
            --outLeft;
        }
        return QString::fromUtf8(out.constData(), outPtr - out.constData());
    }

private:
    iconv_t m_handle;
};

QString decodeGbk(QByteArrayView bytes)
{
    thread_local GbkConverter converter;
    return converter.decode(bytes);
}

} // namespace

QString decodeJetText(QByteArrayView bytes, bool jet3)
{
    if (jet3)
        return decodeGbk(bytes);

    // Plain char may be signed, and FF would then not compare equal to 0xFF.
    const auto byte = [&](qsizetype i) { return static_cast<quint8>(bytes[i]); };
    QString text;
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
        text.reserve(bytes.size());
        bool compressed = true;
        qsizetype i = 2;
        while (i < bytes.size()) {
            // A zero where a character would start switches the width: 41 00 2D 4E 00 42 after the
            // mark gives A, 中, B.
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
    // An odd last byte is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(static_cast<char16_t>(byte(i) | byte(i + 1) << 8));
    return text;
}

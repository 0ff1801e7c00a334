// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/load/ReceivedStream.h"

#include <cstring>

namespace jet {

namespace {
// Small chunks are gathered into blocks of this size, so that freeing the stream block by block follows
// its reading closely without a block per chunk.
constexpr qsizetype blockBytes = 1024 * 1024;
} // namespace

ReceivedStream::ReceivedStream()
{
    open(QIODevice::ReadOnly);
}

void ReceivedStream::append(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_blocks.empty() || m_blocks.back().size() + bytes.size() > blockBytes) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(qMax(blockBytes, bytes.size()));
    }
    m_blocks.back().append(bytes);
    m_unread += bytes.size();
}

qint64 ReceivedStream::readData(char* data, qint64 maxSize)
{
    qint64 copied = 0;
    while (copied < maxSize && !m_blocks.empty()) {
        const QByteArray& front = m_blocks.front();
        const qint64 take = qMin(maxSize - copied, qint64(front.size() - m_readInFront));
        std::memcpy(data + copied, front.constData() + m_readInFront, size_t(take));
        copied += take;
        m_readInFront += qsizetype(take);
        if (m_readInFront == front.size()) {
            m_blocks.pop_front();
            m_readInFront = 0;
        }
    }
    m_unread -= copied;
    return copied;
}

qint64 ReceivedStream::writeData(const char*, qint64)
{
    return -1;
}

} // namespace jet

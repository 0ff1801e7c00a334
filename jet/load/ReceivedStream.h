// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QIODevice>

#include <deque>

namespace jet {

/// The bytes of a stream as they arrive, kept in blocks and read back once, in order, as a sequential
/// device: each block is freed as soon as it has been read. A stream parsed into tables so gives its
/// memory to the tables as they grow, instead of staying beside them until the end.
class ReceivedStream : public QIODevice
{
public:
    /// An empty stream, open for reading.
    ReceivedStream();

    /// Adds bytes at the end.
    void append(const QByteArray& bytes);
    /// The bytes of the blocks not yet freed: those not read, and the read part of the block being read.
    qint64 heldBytes() const { return m_unread + m_readInFront; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_unread + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    std::deque<QByteArray> m_blocks;
    qsizetype m_readInFront = 0; // bytes of the first block already read
    qint64 m_unread = 0;
};

} // namespace jet

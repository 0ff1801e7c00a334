// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIODevice>

namespace jet {

/// Standard output as a buffered QIODevice that refuses to write more than a fixed number of bytes.
class CappedOutput : public QIODevice
{
public:
    /// Writes to the given file descriptor, at most cap bytes in all.
    CappedOutput(int fd, qint64 cap);
    ~CappedOutput() override;

    /// True once a write went over the cap or the descriptor failed.
    bool failed() const { return m_failed; }
    /// Writes out what is buffered; false on failure.
    bool flushAll();
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    int m_fd;
    qint64 m_cap;
    qint64 m_written = 0;
    bool m_failed = false;
    QByteArray m_buffer;
};

} // namespace jet

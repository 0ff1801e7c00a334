// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/loader/CappedOutput.h"

#include <cerrno>
#include <unistd.h>

namespace jet {

namespace {
constexpr qsizetype flushBytes = 64 * 1024;
} // namespace

CappedOutput::CappedOutput(int fd, qint64 cap) : m_fd(fd), m_cap(cap)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // One buffer for the whole run: allocating it anew after every flush made the heap grow and shrink.
    m_buffer.reserve(2 * flushBytes);
}

CappedOutput::~CappedOutput()
{
    flushAll();
}

qint64 CappedOutput::writeData(const char* data, qint64 length)
{
    if (m_failed)
        return -1;
    if (m_written + length > m_cap) {
        m_failed = true;
        return -1;
    }
    m_written += length;
    m_buffer.append(data, length);
    if (m_buffer.size() >= flushBytes && !flushAll())
        return -1;
    return length;
}

bool CappedOutput::flushAll()
{
    qsizetype done = 0;
    while (done < m_buffer.size()) {
        const ssize_t n =
            ::write(m_fd, m_buffer.constData() + done, static_cast<size_t>(m_buffer.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_failed = true;
            m_buffer.clear();
            return false;
        }
        done += n;
    }
    m_buffer.resize(0);
    return !m_failed;
}

} // namespace jet

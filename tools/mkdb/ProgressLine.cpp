// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/mkdb/ProgressLine.h"

namespace {

// Redraws a status line in place, at most once per this interval. update() stores the figures and
// draws only when a redraw is due, and finish() draws any that were held back. m_sinceDrawn also
// tells whether a line is on the screen: it is invalid before the first draw and after finish().
constexpr qint64 redrawMilliseconds = 100;

} // namespace

ProgressLine::ProgressLine(std::FILE* stream, bool enabled) : m_stream(stream), m_enabled(enabled) {}

ProgressLine::~ProgressLine()
{
    finish();
}

void ProgressLine::update(const QString& table, qint64 rows, qint64 bytesRead, qint64 bytesTotal)
{
    if (!m_enabled)
        return;
    m_table = table;
    m_rows = rows;
    m_bytesRead = bytesRead;
    m_bytesTotal = bytesTotal;
    m_pending = true;
    if (!m_sinceDrawn.isValid() || m_sinceDrawn.elapsed() >= redrawMilliseconds)
        draw();
}

void ProgressLine::finish()
{
    // Nothing drawn means no line to end, so a second call, as from the destructor, prints
    // nothing.
    if (!m_enabled || !m_sinceDrawn.isValid())
        return;
    if (m_pending)
        draw();
    std::fputc('\n', m_stream);
    std::fflush(m_stream);
    m_sinceDrawn.invalidate();
}

void ProgressLine::draw()
{
    // An empty total shows as 100%.
    const qint64 percent = m_bytesTotal > 0 ? qMin<qint64>(100, m_bytesRead * 100 / m_bytesTotal) : 100;
    // "\033[K" clears what a longer line before left behind.
    const QString line = QStringLiteral("\rwriting %1: %2 rows, %3% of the input read\033[K")
                             .arg(m_table)
                             .arg(m_rows)
                             .arg(percent);
    std::fputs(line.toUtf8().constData(), m_stream);
    std::fflush(m_stream);
    m_pending = false;
    m_sinceDrawn.start();
}

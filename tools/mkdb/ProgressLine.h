// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

/// One line on a terminal that shows how far the import is: the table being written, its rows so far
/// and the share of the input read. Redrawn in place at most ten times a second; silent when disabled.
class ProgressLine
{
public:
    ProgressLine(std::FILE* stream, bool enabled);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(const QString& table, qint64 rows, qint64 bytesRead, qint64 bytesTotal);
    /// Draws the latest state and ends the line, so that messages start on a line of their own.
    void finish();

private:
    void draw();

    std::FILE* m_stream;
    bool m_enabled;
    bool m_pending = false;
    QElapsedTimer m_sinceDrawn;
    QString m_table;
    qint64 m_rows = 0;
    qint64 m_bytesRead = 0;
    qint64 m_bytesTotal = 0;
};

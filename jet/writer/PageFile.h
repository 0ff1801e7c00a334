// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jet/format/CodePage.h"
#include "jet/writer/JetWriter.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <map>

namespace jet::detail {

/// Sizes and offsets that differ between Jet3 and Jet4.
struct Layout
{
    explicit Layout(Format f, const jet::CodePage& jet3CodePage = {});

    Format format;
    jet::CodePage codePage; // of Jet3 text and names
    bool jet3;
    int pageSize;
    int dataHeaderSize;  // data page header up to the first row offset
    int rowCountOffset;  // row count on a data page
    int mapBitmapBytes;  // bitmap length of an inline (type 0) usage map
    int mapPagePointers; // page pointers in an indirect (type 1) usage map
    int maxRowSize;      // largest row a data page holds
};

/// The file being written, page by page: a page stays in memory while it may still change and goes to
/// the output device when released (or at flush()), so that memory does not grow with the file.
class PageFile
{
public:
    /// output: a seekable device, open for writing before the first page is released.
    PageFile(const Layout& layout, QIODevice* output);

    /// Appends a zeroed page and returns its number.
    quint32 allocate();
    /// The bytes of one page that is not released yet.
    char* page(quint32 number);
    /// The page is complete: writes it out and frees its memory.
    void release(quint32 number);
    /// Writes every page still held; returns "" or the first write error.
    QString flush();
    /// Keeps the first error; the pages are then no longer written.
    void setError(const QString& error);
    QString error() const { return m_error; }
    quint32 pageCount() const { return m_pageCount; }
    const Layout& layout() const { return m_layout; }

private:
    void write(quint32 number, const QByteArray& bytes);

    Layout m_layout;
    QIODevice* m_output;
    quint32 m_pageCount = 0;
    qint64 m_position = 0;
    std::map<quint32, QByteArray> m_held;
    QByteArray m_released; // what page() gives for a released page: never written
    QString m_error;
};

/// Fills data pages of one owner (a table definition page, or "LVAL") with rows.
class RowPages
{
public:
    /// owner: the table definition page; lval: long-value pages instead.
    RowPages(PageFile& file, quint32 owner, bool lval = false);

    /// Starts on an already allocated page instead of a new one.
    void startOn(quint32 page);
    /// Stores a row and returns its address (page << 8 | row number).
    quint32 append(const char* data, int size);
    quint32 append(const QByteArray& row) { return append(row.constData(), int(row.size())); }
    /// Room for one more row of this size on the current page.
    bool fits(int size) const;
    /// Data bytes a row may have on an empty page.
    int emptyPageCapacity() const;
    /// The pages filled so far, in order.
    const QList<quint32>& pages() const { return m_pages; }
    /// No more rows: releases the current page.
    void close();

private:
    void openPage();

    PageFile& m_file;
    quint32 m_owner;
    bool m_lval;
    QList<quint32> m_pages;
    int m_rows = 0;
    int m_rowStart = 0; // lowest byte used by rows on the current page
};

/// Writes little-endian integers into a byte buffer.
inline void put16(char* p, quint32 v)
{
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}

inline void put32(char* p, quint32 v)
{
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

inline void append16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

inline void append32(QByteArray& b, quint32 v)
{
    append16(b, v & 0xFFFF);
    append16(b, v >> 16);
}

} // namespace jet::detail

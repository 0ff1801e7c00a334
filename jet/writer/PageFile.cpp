// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jet/writer/PageFile.h"

#include <cstring>

namespace jet::detail {

namespace {

// Jet itself keeps at most this many rows on a page, and a row address has one byte for it.
constexpr int maxRowsPerPage = 255;

} // namespace

// The initialisers run in declaration order, so jet3 must stay declared before the sizes that test
// it, and maxRowSize after the two sizes it uses. The 2 it subtracts is the row's own offset
// entry: a row may take 4096 - 14 - 2 = 4080 bytes in Jet4 and 2048 - 10 - 2 = 2036 in Jet3.
Layout::Layout(Format f, const jet::CodePage& jet3CodePage)
    : format(f), codePage(jet3CodePage), jet3(f == Format::Jet3), pageSize(jet3 ? 2048 : 4096),
      dataHeaderSize(jet3 ? 10 : 14), rowCountOffset(jet3 ? 8 : 12), mapBitmapBytes(jet3 ? 128 : 64),
      mapPagePointers(jet3 ? 33 : 17), maxRowSize(pageSize - dataHeaderSize - 2)
{}

PageFile::PageFile(const Layout& layout, QIODevice* output) : m_layout(layout), m_output(output) {}

quint32 PageFile::allocate()
{
    const quint32 number = m_pageCount++;
    m_held.emplace(number, QByteArray(m_layout.pageSize, '\0'));
    return number;
}

char* PageFile::page(quint32 number)
{
    const auto held = m_held.find(number);
    Q_ASSERT(held != m_held.end());
    // Q_ASSERT vanishes in release builds, so a request for a page no longer held then gets a
    // zeroed scratch page, and what is put there is lost.
    if (held == m_held.end()) {
        m_released.fill('\0', m_layout.pageSize);
        return m_released.data();
    }
    return held->second.data();
}

void PageFile::release(quint32 number)
{
    // A second release of the same page finds nothing and returns; RowPages::openPage() relies on
    // this when close() has already released the last page.
    const auto held = m_held.find(number);
    if (held == m_held.end())
        return;
    write(number, held->second);
    m_held.erase(held);
}

QString PageFile::flush()
{
    for (const auto& [number, bytes] : m_held)
        write(number, bytes);
    m_held.clear();
    return m_error;
}

void PageFile::setError(const QString& error)
{
    if (m_error.isEmpty())
        m_error = error;
}

void PageFile::write(quint32 number, const QByteArray& bytes)
{
    if (!m_error.isEmpty())
        return;
    if (!m_output->isOpen()) {
        setError(QStringLiteral("the file is not open"));
        return;
    }
    const qint64 position = qint64(number) * m_layout.pageSize;
    // Consecutive pages need no seek. m_position moves only after a complete write; after a
    // failure the stored error stops later writes.
    if (position != m_position && !m_output->seek(position)) {
        setError(m_output->errorString());
        return;
    }
    if (m_output->write(bytes) != bytes.size()) {
        setError(m_output->errorString());
        return;
    }
    m_position = position + bytes.size();
}

RowPages::RowPages(PageFile& file, quint32 owner, bool lval) : m_file(file), m_owner(owner), m_lval(lval) {}

void RowPages::startOn(quint32 page)
{
    m_pages.append(page);
    char* p = m_file.page(page);
    p[0] = 0x01;
    p[1] = 0x01;
    if (m_lval)
        std::memcpy(p + 4, "LVAL", 4);
    else
        put32(p + 4, m_owner);
    m_rows = 0;
    m_rowStart = m_file.layout().pageSize;
    put16(p + 2, m_rowStart - m_file.layout().dataHeaderSize);
}

void RowPages::openPage()
{
    close();
    startOn(m_file.allocate());
}

void RowPages::close()
{
    if (!m_pages.isEmpty())
        m_file.release(m_pages.last());
    m_rows = maxRowsPerPage; // the next row opens a page
}

int RowPages::emptyPageCapacity() const
{
    return m_file.layout().maxRowSize;
}

bool RowPages::fits(int size) const
{
    if (m_pages.isEmpty() || m_rows >= maxRowsPerPage)
        return false;
    // The offset entry of the new row counts too, hence m_rows + 1.
    const int headerEnd = m_file.layout().dataHeaderSize + 2 * (m_rows + 1);
    return m_rowStart - size >= headerEnd;
}

quint32 RowPages::append(const char* data, int size)
{
    if (!fits(size))
        openPage();
    const Layout& layout = m_file.layout();
    const quint32 number = m_pages.last();
    char* p = m_file.page(number);
    // Rows fill the page from its end down while their offsets grow up from the header. A first
    // 100-byte row in Jet4 starts at 3996, its offset goes to byte 14, and 3996 - 16 = 3980 bytes
    // stay free. The size is not tested again on a fresh page, so callers must stay within
    // emptyPageCapacity().
    m_rowStart -= size;
    std::memcpy(p + m_rowStart, data, size_t(size));
    put16(p + layout.rowCountOffset + 2 + 2 * m_rows, quint32(m_rowStart));
    ++m_rows;
    put16(p + layout.rowCountOffset, quint32(m_rows));
    put16(p + 2, quint32(m_rowStart - (layout.dataHeaderSize + 2 * m_rows)));
    return (number << 8) | quint32(m_rows - 1);
}

} // namespace jet::detail

#include "PageFile.h"

#include <cstring>

namespace jet::detail {

namespace {

// Jet itself keeps at most this many rows on a page, and a row address has one byte for it.
constexpr int maxRowsPerPage = 255;

} // namespace

Layout::Layout(Format f, const jetformat::CodePage& jet3CodePage)
    : format(f), codePage(jet3CodePage), jet3(f == Format::Jet3), pageSize(jet3 ? 2048 : 4096),
      dataHeaderSize(jet3 ? 10 : 14), rowCountOffset(jet3 ? 8 : 12), mapBitmapBytes(jet3 ? 128 : 64),
      mapPagePointers(jet3 ? 33 : 17), maxRowSize(pageSize - dataHeaderSize - 2)
{}

PageFile::PageFile(const Layout& layout) : m_layout(layout) {}

quint32 PageFile::allocate()
{
    const quint32 number = pageCount();
    m_bytes.resize(m_bytes.size() + m_layout.pageSize, '\0');
    return number;
}

char* PageFile::page(quint32 number)
{
    return m_bytes.data() + qsizetype(number) * m_layout.pageSize;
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
    startOn(m_file.allocate());
}

int RowPages::emptyPageCapacity() const
{
    return m_file.layout().maxRowSize;
}

bool RowPages::fits(int size) const
{
    if (m_pages.isEmpty() || m_rows >= maxRowsPerPage)
        return false;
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
    m_rowStart -= size;
    std::memcpy(p + m_rowStart, data, size_t(size));
    put16(p + layout.rowCountOffset + 2 + 2 * m_rows, quint32(m_rowStart));
    ++m_rows;
    put16(p + layout.rowCountOffset, quint32(m_rows));
    put16(p + 2, quint32(m_rowStart - (layout.dataHeaderSize + 2 * m_rows)));
    return (number << 8) | quint32(m_rows - 1);
}

} // namespace jet::detail

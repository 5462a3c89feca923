/*
 * Implements a growable byte stream over a QByteArray, with one position shared by reading and
 * writing.
 */
#include "components/pfg/ModifiedMemoryStream.h"

#include <cstring>

void TpfgModifiedMemoryStream::SetSize(qsizetype size)
{
    m_data.resize(size, '\0');
    // Shrinking pulls the position back to the new end; growing adds zero bytes and leaves it.
    m_position = std::min(m_position, size);
    Modified = true;
}

void TpfgModifiedMemoryStream::SetCapacity(qsizetype capacity)
{
    // A capacity below the size cuts the content off.
    if (capacity < m_data.size())
        m_data.truncate(capacity);
    m_data.reserve(capacity);
    if (capacity == 0)
        m_data.squeeze();
    m_position = std::min(m_position, m_data.size());
    Modified = true;
}

void TpfgModifiedMemoryStream::Seek(qsizetype position)
{
    // A position past the end is allowed: Read returns 0 there, and Write fills the gap.
    m_position = std::max<qsizetype>(0, position);
}

qsizetype TpfgModifiedMemoryStream::Read(void *buffer, qsizetype count)
{
    // With 10 bytes, position 8 and count 5, this gives 2; past the end it gives 0.
    const qsizetype n = std::max<qsizetype>(0, std::min(count, m_data.size() - m_position));
    if (n > 0)
        std::memcpy(buffer, m_data.constData() + m_position, n);
    m_position += n;
    return n;
}

qsizetype TpfgModifiedMemoryStream::Write(const void *buffer, qsizetype count)
{
    if (count <= 0)
        return 0;
    // With 4 bytes and position 10, writing 2 makes the size 12 and zeroes bytes 4 to 9.
    if (m_position + count > m_data.size())
        m_data.resize(m_position + count, '\0');
    std::memcpy(m_data.data() + m_position, buffer, count);
    m_position += count;
    Modified = true;
    return count;
}

void TpfgModifiedMemoryStream::Clear()
{
    SetCapacity(0);
    m_position = 0;
}

void TpfgModifiedMemoryStream::LoadFromBytes(const QByteArray &bytes)
{
    m_data = bytes;
    m_position = 0;
    Modified = true;
}

void TpfgModifiedMemoryStream::LoadFromStream(const TpfgModifiedMemoryStream &other)
{
    LoadFromBytes(other.m_data);
}

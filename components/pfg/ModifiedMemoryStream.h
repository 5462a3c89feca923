#pragma once

#include <QtCore/QByteArray>

// An in-memory stream that remembers whether it was changed: every write, size or capacity
// change and load sets Modified; reading and seeking leave it alone. Only its owner clears it.
class TpfgModifiedMemoryStream
{
public:
    bool Modified = false;

    qsizetype Size() const { return m_data.size(); }
    void SetSize(qsizetype size);
    qsizetype Capacity() const { return m_data.capacity(); }
    void SetCapacity(qsizetype capacity);
    qsizetype Position() const { return m_position; }
    void Seek(qsizetype position);

    qsizetype Read(void *buffer, qsizetype count);
    qsizetype Write(const void *buffer, qsizetype count);
    void Clear();                                 // empties it (a capacity change)
    void LoadFromBytes(const QByteArray &bytes);   // replaces the content
    void LoadFromStream(const TpfgModifiedMemoryStream &other);

    const QByteArray &Bytes() const { return m_data; }

private:
    QByteArray m_data;
    qsizetype m_position = 0;
};

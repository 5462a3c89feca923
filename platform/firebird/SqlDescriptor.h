#pragma once

// Internal to the Firebird layer: the engine's row descriptors (XSQLDA) with their buffers,
// and the conversions between engine values, packed rows and QVariant. A descriptor is
// described from a statement's message and keeps its values in a message of the client's
// object interface: the output row is fetched straight into it.

#include "platform/firebird/SqlColumn.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QVariant>

#include <ibase.h>

#include <vector>

namespace Firebird {
class IMessageMetadata;
} // namespace Firebird

namespace orv {

class IBDatabase;

class SqlDescriptor
{
public:
    SqlDescriptor();
    ~SqlDescriptor();
    SqlDescriptor(const SqlDescriptor &) = delete;
    SqlDescriptor &operator=(const SqlDescriptor &) = delete;

    XSQLDA *da() { return m_da; }
    int count() const { return m_da->sqld; }

    // The variables of a statement's message, as the classic describe gives them.
    void describe(Firebird::IMessageMetadata *metadata);
    // Output: every described column in the message buffer, and the column list.
    void bindOutput();
    const QList<SqlColumn> &columns() const { return m_columns; }

    // Input: sets every parameter from its value; blobs are written on the given handles.
    void bindInput(const QList<QVariant> &values, IBDatabase *database, isc_tr_handle *transaction);
    // Input: the bound parameters written into a message of their own shape (the engine
    // converts each to its parameter's type). Made again only when a shape changes.
    void buildInputMessage();

    // The message: its layout (null without variables) and its bytes.
    Firebird::IMessageMetadata *metadata() const { return m_da->sqld > 0 ? m_metadata : nullptr; }
    unsigned char *message() { return m_da->sqld > 0 ? reinterpret_cast<unsigned char *>(m_buffer.data()) : nullptr; }

    // The value of output column i of the current row (blobs read on the given handles).
    QVariant value(int i, IBDatabase *database, isc_tr_handle *transaction) const;
    // The current row in packed form (see unpack): its size, then the row itself written
    // into room of that size. Blob contents are read on the handles when sizing.
    qsizetype packedSize(IBDatabase *database, isc_tr_handle *transaction);
    // Writes the row, answering its size. Without blob columns no row is larger than
    // maxPackedSize(), so the sizing can be skipped; with blobs it is -1.
    qsizetype pack(char *row) const;
    qsizetype maxPackedSize() const { return m_maxPackedSize; }

    // A column of a packed row: offsets of the columns (the top bit marks null), then the
    // columns' bytes, each ending where the next begins; the whole row is size bytes.
    static QVariant unpack(const char *row, int column, const SqlColumn &info);

private:
    void ensureCapacity(int n);   // room for n variables; what it held is gone
    void adoptMetadata(Firebird::IMessageMetadata *metadata);

    XSQLDA *m_da = nullptr;
    Firebird::IMessageMetadata *m_metadata = nullptr;
    std::vector<unsigned> m_offsets;       // of each variable's data in the message
    std::vector<unsigned> m_nullOffsets;   // and of its null indicator
    std::vector<int> m_inputShape;         // type, length, scale and subtype of each input
    std::vector<char> m_buffer;
    std::vector<short> m_nulls;
    std::vector<QByteArray> m_inputData;
    std::vector<QByteArray> m_blobs;
    qsizetype m_maxPackedSize = -1;
    QList<SqlColumn> m_columns;
};

QVariant decodeValue(int type, int subType, int scale, const char *data, int length);
QByteArray readBlob(IBDatabase *database, isc_tr_handle *transaction, const ISC_QUAD &id);

} // namespace orv

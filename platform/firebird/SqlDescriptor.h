#pragma once

// Internal to the Firebird layer: the engine's row descriptors (XSQLDA) with their buffers,
// and the conversions between engine values, packed rows and QVariant.

#include "platform/firebird/SqlColumn.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QVariant>

#include <ibase.h>

#include <vector>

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

    // Grows the descriptor to n variables (after a describe said how many there are).
    bool ensureCapacity(int n);
    // Output: buffers for every described column, and the column list.
    void bindOutput();
    const QList<SqlColumn> &columns() const { return m_columns; }

    // Input: sets every parameter from its value; blobs are written on the given handles.
    void bindInput(const QList<QVariant> &values, IBDatabase *database, isc_tr_handle *transaction);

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
    XSQLDA *m_da = nullptr;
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

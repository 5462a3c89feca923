#pragma once

#include "components/pfg/VodaRemoteTableOptions.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

class TpfgVodaTable;

namespace orv {

// Turns a handheld record into one text per field definition of a table and back: fields
// one after another from byte 0, numbers big-endian, strings NUL-terminated or of fixed
// size, with the table's alignment rules and its OnReadField / OnWriteField events.
class VodaRecordCodec
{
public:
    VodaRecordCodec(TpfgVodaTable &table, TpfgVodaRemoteTableOptions options);

    // Raises EVodaDBError when the record is shorter than its mapped fields.
    QStringList decode(const uint8_t *data, int32_t size) const;
    // Raises ConvertError for a text that is not its field's number, date or time.
    QByteArray encode(const QStringList &values) const;

private:
    int width(int index) const;
    bool evenWidth(int index) const;
    uint32_t alignAfter(int index, uint32_t pos) const;
    QString decodeField(int index, const uint8_t *data, uint32_t &pos, int32_t available) const;
    void encodeField(int index, const QString &text, uint8_t *out, uint32_t pos, int32_t n) const;
    int32_t encodedLength(int index, const QString &text) const;

    TpfgVodaTable &m_table;
    TpfgVodaRemoteTableOptions m_options;
};

} // namespace orv

#include "conduit/HandheldRewrite.h"

#include "components/pfg/VodaRemoteTable.h"

namespace orv::voda {

HandheldRewrite::HandheldRewrite(TpfgVodaRemoteTable &table, const Pick &drop)
    : m_table(table)
{
    if (!m_table.Exists()) {
        m_table.CreateTable();
        m_created = true;
        return;
    }
    m_table.Open();
    for (m_table.First(); !m_table.Eof(); m_table.Next()) {
        m_before.append({m_table.GetRecordAttributes(), m_table.GetRecordCategory(), m_table.LocalToRemoteRecord()});
        if (drop(m_table))
            m_picked << m_table.GetRecordID();
    }
}

HandheldRewrite::~HandheldRewrite()
{
    if (m_finished)
        return;
    try {
        restore();
    } catch (...) {
        // The handheld no longer answers: what it kept is what it has.
    }
    try {
        m_table.Close();
    } catch (...) {
    }
}

void HandheldRewrite::removePicked()
{
    remove(m_picked);
}

void HandheldRewrite::remove(const QList<uint32_t> &records)
{
    for (uint32_t record : records)
        m_table.DeleteRecordID(record);
}

void HandheldRewrite::finish()
{
    m_table.Close();
    m_finished = true;
}

void HandheldRewrite::restore()
{
    if (m_table.GetState() == TpfgVodaTable::dsInsert || m_table.GetState() == TpfgVodaTable::dsEdit)
        m_table.Cancel();
    QList<uint32_t> present;
    for (m_table.First(); !m_table.Eof(); m_table.Next())
        present << m_table.GetRecordID();
    remove(present);
    for (const Record &r : std::as_const(m_before)) {
        m_table.Append();
        m_table.RemoteToLocalRecord(reinterpret_cast<const uint8_t *>(r.data.constData()), int32_t(r.data.size()));
        m_table.SetRecordAttributes(r.attributes);
        m_table.SetRecordCategory(r.category);
        m_table.Post();
    }
}

} // namespace orv::voda

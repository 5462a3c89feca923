#include "conduit/HandheldRewrite.h"

#include "components/pfg/VodaRemoteTable.h"

#include "CmLib/core/framework/OrvException.h"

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

void HandheldRewrite::write(const std::function<void()> &append)
{
    try {
        remove(m_picked);
        append();
        m_table.Close();
    } catch (const std::exception &failure) {
        putBack(failure);
        throw;
    }
}

void HandheldRewrite::putBack(const std::exception &failure)
{
    // A close that failed took the table with it: nothing of ours is left open to put back.
    if (!m_table.GetActive())
        return;
    try {
        restore();
    } catch (const std::exception &stopped) {
        // Closed now, the database would keep what is left of it.
        m_table.abandon();
        OrvRaise(QString::fromUtf8(failure.what()) + u'\n'
                 + QStringLiteral("Não foi possível restaurar a tabela %1 do Zaza, que fica como estava, sem ser fechada: %2")
                       .arg(m_table.GetTableName(), QString::fromUtf8(stopped.what())));
    }
    try {
        m_table.Close();
    } catch (const std::exception &) {
        // Put back whole, or left unclosed by the failed close, the database holds what it
        // held: the failure that stopped the rewrite is the one to report.
    }
}

void HandheldRewrite::remove(const QList<uint32_t> &records)
{
    for (uint32_t record : records)
        m_table.DeleteRecordID(record);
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

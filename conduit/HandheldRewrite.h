#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <cstdint>
#include <exception>
#include <functional>

class TpfgVodaRemoteTable;

namespace orv::voda {

// One handheld database rewritten in one opening. The sync manager keeps an open
// database's records in memory until it is closed: a HotSync cut on the way leaves the
// database as it was, and the close puts the whole new content in its place. Since the
// close keeps whatever is in memory, a rewrite that fails half-way first puts back the
// records the database held; when they cannot be put back whole, the database is not
// closed over what is left, so the handheld keeps what it held.
class HandheldRewrite
{
public:
    using Pick = std::function<bool(TpfgVodaRemoteTable &)>;

    // Opens the table (its creator already set) for the rewrite, created empty when the
    // handheld has none. The one walk over its records keeps them and notes the ones the
    // test picks to go: each record read is a trip to the handheld.
    HandheldRewrite(TpfgVodaRemoteTable &table, const Pick &drop);
    HandheldRewrite(const HandheldRewrite &) = delete;
    HandheldRewrite &operator=(const HandheldRewrite &) = delete;

    bool created() const { return m_created; }
    // Removes the records picked when opening, lets `append` add the new ones and closes the
    // table with its new content. A failure on the way puts the old records back and goes
    // on; one that also keeps them from going back whole says so after its own text.
    void write(const std::function<void()> &append);

private:
    struct Record
    {
        uint8_t attributes = 0;
        uint8_t category = 0;
        QByteArray data;
    };
    // Puts the old records back and closes; raises the failure with what stopped it when
    // they cannot go back whole.
    void putBack(const std::exception &failure);
    void restore();
    void remove(const QList<uint32_t> &records);

    TpfgVodaRemoteTable &m_table;
    bool m_created = false;
    QList<Record> m_before;
    QList<uint32_t> m_picked;
};

} // namespace orv::voda

#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>

#include <memory>

namespace orv::voda {

struct SyncSession;
class SignatureFiles;
class SignatureStamp;

// The first half of a sync: what the courier did comes back. The handheld's protocol table
// is copied into the work folder and its signatures turned into bitmaps by Skrivo; each
// signed protocol is archived with its stamped signature as an attachment, each unsigned
// one gets an event (once a return: a record back again after a cut sync has one already).
// The records that came back are handed on, committed, to the load that follows, which
// takes them off the handheld as it rewrites it; a signed record that could not be archived
// stays there.
class ZazaToPc
{
public:
    explicit ZazaToPc(SyncSession &session);
    ~ZazaToPc();
    void run();

private:
    enum class Archive { Done, AlreadyDone, UnknownProtocol };

    void readCourier();
    bool hasActiveCourier();
    void openProtocolo();
    void convertSignatures(const QString &pdb);
    int countSigned();
    void walk();
    Archive archive(int protocolId, int position);
    void handOverTakenRecords();

    SyncSession &m_session;
    QDateTime m_moment;
    std::unique_ptr<SignatureStamp> m_stamp;
    std::unique_ptr<SignatureFiles> m_files;
    QList<uint32_t> m_taken;   // record ids of what came back
};

} // namespace orv::voda

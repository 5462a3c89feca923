#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

class TCmIBSQL;

namespace orv::voda {

class HandheldRewrite;
struct SyncSession;
struct TPortador;

// The second half of a sync: the courier's open protocols go onto the handheld. The courier
// is the one the handheld names, or the one the operator picks when the handheld asks for
// another; the handheld's PORTADOR names that courier and its PROTOCOLO is rebuilt from the
// courier's open protocols, each with a sent event. The database's part comes first; then
// each handheld database is rewritten in one opening (HandheldRewrite), PORTADOR before
// PROTOCOLO: a HotSync cut or failed on the way leaves a database as it was or with its whole
// new content, never emptied.
class PcToZaza
{
public:
    explicit PcToZaza(SyncSession &session);
    void run();

    // One protocol to send, its texts cut to the sizes the handheld application expects.
    struct Entry
    {
        int id = 0;
        QDate prazoLimite;   // null when the protocol has none
        QString telDdd, tel, nome, endereco, numero, complemento, bairro, cidade, cep;
        bool retirada = false;
    };
    // The entry of one row of the open-protocols statement.
    static Entry entryOf(const TCmIBSQL &row);

private:
    TPortador courier();
    QList<Entry> openProtocols(int courierId);
    void writePortador(const TPortador &courier);
    void writeProtocols(const QList<Entry> &entries);

    SyncSession &m_session;
    QDateTime m_moment;
};

} // namespace orv::voda

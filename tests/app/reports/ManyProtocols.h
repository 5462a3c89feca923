#pragma once

#include <QtCore/QString>

// Many protocols set up in one statement each: hundreds of inserts of their own, each in its
// own transaction, take a minute on a busy machine.

// Open protocols first to last - 1 of clients 1 to 8 in turn, each with as many documents as
// the expression of ID says (values 10, 11, ...).
inline QString insertProtocols(int first, int last, const QString &documents)
{
    return QStringLiteral("execute block as declare ID integer = %1; declare D integer; declare N integer; begin "
                          "while (ID < %2) do begin "
                          "insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE, DESTINATARIO, "
                          "NAO_CLIENTE, RETIRADA) values (:ID, 1, 1 + mod(:ID, 8), 2, '2026-12-01', '2026-12-08', "
                          "'Recepção', 'F', 'N'); "
                          "N = %3; D = 0; "
                          "while (D < N) do begin "
                          "insert into PROTOCOLODIGI_DOC (PROTOCOLODIGIID, DOCUMENTOID, VALOR, RETORNAR) "
                          "values (:ID, 1, 10 + :D, 'N'); D = D + 1; end "
                          "ID = ID + 1; end end")
        .arg(first)
        .arg(last)
        .arg(documents);
}

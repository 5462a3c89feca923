#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

class TpfgVodaRemoteTable;

// The two handheld databases the conduit and the courier's handheld application share:
// PORTADOR (who carries the handheld) and PROTOCOLO (the protocols to deliver and what the
// recipient signed). Every field is a NUL-terminated string.
namespace orv::protocol {

inline constexpr char kCreator[] = "vk37";
inline constexpr char kPortador[] = "PORTADOR";
inline constexpr char kProtocolo[] = "PROTOCOLO";

// Field numbers (0-based, in record order). The stand-in handheld program keeps its own copy
// on purpose (platform/zaza-desktop/handheld): it must not share code with what it tests.
enum PortadorField { PortadorId, PortadorNome, OutroPortador, PortadorFieldCount };
enum ProtocoloField {
    ProtocoloId, PrazoLimite, Nome, Endereco, Numero, Complemento, Bairro, Cidade, Telefone,
    Assinado, AssinaturaData, AssinaturaHora, Assinatura, ProtocoloFieldCount
};

// Sets a table up as one of the two databases: name, creator, type "DATA", version 256,
// card 0, no options, all categories, DbSaving, writable, and its fields.
void setUpPortador(TpfgVodaRemoteTable &table);
void setUpProtocolo(TpfgVodaRemoteTable &table);

// Values as the conduit writes them.
QString courierIdText(int courierId);               // empty for no courier
QString assinadoText(bool pickup);                   // "NS" or "NN"
QString telefoneText(const QString &ddd, const QString &tel);

// Values as the conduit reads them back.
int courierIdOf(const QString &text);               // 0 when empty or not a number
bool asksOtherCourier(const QString &text);          // exactly "S"
int protocolIdOf(const QString &text);              // 0 when not a number
// Signed when ASSINADO begins with "S", in either case: a lower-case "s" is a signature
// too, and must not be lost with the unsigned records.
bool isSigned(const QString &assinado);
// ASSINATURA_DATA "dd/mm/yyyy" and ASSINATURA_HORA "hh:mm:ss", read by position; numbers
// that are not numbers or no date or time raise the runtime's conversion error.
QDate signingDateOf(const QString &text);
QTime signingTimeOf(const QString &text);

} // namespace orv::protocol

/*
 * Assembles SQL texts and puts titles on result fields; nothing is executed here. The two protocol
 * queries share one opening text that ends in an open "and", so each has to append a condition.
 * Values arrive through named parameters, which the caller must set before opening the query.
 */
#include "ProtocolQueries.h"

#include "DataSet.h"
#include "Field.h"

namespace {

// The protocol, the client's names and both addresses, and the user who created it.
constexpr char16_t protocolColumns[] =
    u"select PD.*, U.PRIMEIRO_NOME, U.ULTIMO_NOME, C.NOME, C.FANTASIA, C.ENDERECO, C.NUMERO, C.COMPLEMENTO, "
    u"C.BAIRRO, C.CIDADE, C.UF, C.CEP, C.TEL_DDD, C.TEL, C.PST_ENDERECO, C.PST_NUMERO, C.PST_COMPLEMENTO, "
    u"C.PST_BAIRRO, C.PST_CIDADE, C.PST_UF, C.PST_CEP "
    u"from PROTOCOLODIGI PD "
    u"left outer join CLIENTE C on C.ID = PD.CLIENTEID "
    u"left outer join USUARIO U on U.ID = PD.CRIADOPOR "
    u"where PD.STATUS = 1 and /* ABERTO */ ";

// Null and 0 both count as no courier. The blank at the end keeps routeCondition apart when it is
// appended.
constexpr char16_t pendingConditions[] =
    u"( ( PD.VODA_PORTADORID is NULL ) or ( PD.VODA_PORTADORID = 0 )  ) and "
    u"( ( select count(PDOC.ID) from PROTOCOLODIGI_DOC PDOC where PDOC.PROTOCOLODIGIID = PD.ID ) > 0 ) ";

// Counting in a subquery instead of joining keeps a protocol to one row even if its client is
// linked to the route twice.
constexpr char16_t routeCondition[] =
    u"and ( select count(*) from ROTEIRO_CLIENTE RC where RC.CLIENTEID = PD.CLIENTEID and RC.ROTEIROID = :ROTEIROID ) > 0 ";

} // namespace

QString ProtocolQueries::PendingSelect(int routeId)
{
    QString text = QString::fromUtf16(protocolColumns) + QString::fromUtf16(pendingConditions);
    // The id decides only whether the condition is present. After PendingSelect(7) the caller
    // still has to give 7 to :ROTEIROID; with 0 or less the text has no such parameter.
    if (routeId > 0)
        text += QString::fromUtf16(routeCondition);
    return text;
}

QString ProtocolQueries::CourierProtocolsSelect()
{
    return QString::fromUtf16(protocolColumns) + QStringLiteral("( PD.VODA_PORTADORID = :ID )");
}

QString ProtocolQueries::CourierSelect()
{
    // DESATIVADO is tested for null separately because in SQL null <> 'T' is not true, which would
    // drop those users.
    return QStringLiteral("select U.*, U.PRIMEIRO_NOME || ' ' || U.ULTIMO_NOME as NOME_COMPLETO "
                          "from USUARIO_MODULO UM "
                          "left outer join USUARIO U on U.ID = UM.USUARIOID "
                          "where UM.MODULOID = 10 and /* PROTOCOLO VODA */ "
                          "( (U.DESATIVADO is null ) or (U.DESATIVADO <> 'T' ) )");
}

QString ProtocolQueries::RouteSelect()
{
    return QStringLiteral("select * from ROTEIRO order by CODIGO");
}

QString ProtocolQueries::ServerDateSelect()
{
    // rdb$database is Firebird's system table with a single row, so the date comes back once.
    return QStringLiteral("select current_date as DATA_SERVER from rdb$database;");
}

QString ProtocolQueries::CourierLocationSelect()
{
    // PP is narrowed to one row per user, the newest by date and then time: of two syncs on the
    // same day at 09:00 and 14:00, the later is joined. The ACAO test stands in the join, not in
    // the where clause, so a courier without such a row is still listed, with null PP columns.
    return QStringLiteral(
        "select U.*, PP.*, "
        "( select count(*) from PROTOCOLODIGI PD "
        "where PD.STATUS = 1 and /* ABERTO */ "
        "( PD.VODA_PORTADORID = U.ID ) ) as PROTOCOLOS "
        "from USUARIO U "
        "left outer join USUARIO_MODULO UM on UM.USUARIOID = U.ID "
        "left outer join PROTOCOLODIGI_VODA PP on PP.SINCRONIZADORID = U.ID  and ( PP.ACAO = 1 ) and "
        "PP.ID = (select first 1 PP2.ID from PROTOCOLODIGI_VODA PP2 where PP2.SINCRONIZADORID = U.ID and "
        "PP2.ACAO = 1 order by PP2.DATA desc,PP2.HORA desc) "
        "where UM.MODULOID = 10 and /* PROTOCOLO VODA */ "
        "( U.DESATIVADO <> 'T' or U.DESATIVADO is NULL) and "
        "( U.NUMERO_IMEI is not NULL ) and "
        "( U.NUMERO_IMEI <> '') "
        "order by U.USUARIO");
}

void ProtocolQueries::LabelFields(orv::DataSet *dataSet, std::span<const FieldLabel> labels)
{
    for (const FieldLabel &field : labels)
        if (orv::Field *found = dataSet->findField(QLatin1StringView(field.name)))
            found->setDisplayLabel(QString::fromUtf16(field.label));
}

#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct TgbBancoModulo;
struct TgbLoteCobranca;
class TgbTitulo;

namespace orv {
class RecordLayout;
}

// Declares, in a bank's namespace, its code and the operations every bank module publishes
// (ORV_OPERACOES_BANCO of BancoModulo.h takes them by these names). A rule that changes the
// title takes it as TgbTitulo & instead: declare that one by hand.
#define ORV_DECLARAR_OPERACOES_BANCO(codigo)                                                       \
    inline const QString kCodigo = QStringLiteral(codigo);                                        \
    QString GetNomeBanco();                                                                        \
    QString CalcularDigitoNossoNumero(const TgbTitulo &titulo);                                    \
    QString GetCampoLivreCodigoBarra(const TgbTitulo &titulo);                                     \
    void FormatarBoleto(const TgbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, \
                        QString &carteira, QString &especie);                                      \
    bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa);                                \
    bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)

#pragma once

#include "Cedente.h"
#include "CobrancaTypes.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

// One boleto, or one record of a CNAB file. A value: readers build a fresh one per detail
// and the batch keeps copies (AdicionarCopiaTitulo).
class TgbTitulo
{
public:
    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString DescricaoOcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString DescricaoMotivoRejeicaoComando;
    QString LocalPagamento = defaultLocalPagamento();
    TgbCedente Cedente;
    TgbPessoa Sacado;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TEspecieDocumento EspecieDocumento = edRecibo;

    orv::DateTime DataProcessamento = 0;
    orv::DateTime DataDocumento = 0;
    orv::DateTime DataVencimento = 0;
    orv::DateTime DataOcorrencia = 0;
    orv::DateTime DataCredito = 0;
    orv::DateTime DataAbatimento = 0;
    orv::DateTime DataDesconto = 0;
    orv::DateTime DataDesconto2 = 0;
    orv::DateTime DataMoraJuros = 0;
    orv::DateTime DataProtesto = 0;
    orv::DateTime DataBaixa = 0;

    orv::Currency ValorDocumento = 0;
    orv::Currency ValorPago = 0;
    orv::Currency ValorDespesaCobranca = 0;
    orv::Currency ValorAbatimento = 0;
    orv::Currency ValorDesconto = 0;
    orv::Currency ValorDesconto2 = 0;
    orv::Currency ValorMoraJuros = 0;
    orv::Currency ValorMoraMulta = 0;
    orv::Currency ValorIOF = 0;
    orv::Currency ValorOutrasDespesas = 0;
    orv::Currency ValorOutrosCreditos = 0;

    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    QString UsoDoBanco;
    bool SomenteRecibo = false;
    bool PermitirCopiarLinhaDigitavel = false;
    int AlinhamentoDadosEmpresa = 0;
    bool BordaCurva = false;
    QByteArray BordaTopo;
    QByteArray BordaCorpo;
    QByteArray LogoStream;
    QByteArray MarcaDaguaStream;
    TLogoTopoAlinhamento LogoTopoAlinhamento = ltRight;
    TgbProtocolo Protocolo;
    TEnderecoPostal EnderecoPostal;
    QString FormatadoNossoNumero;
    QString FormatadoLinhaDigitavel;
    bool NossoNumeroGeradoPeloBanco = false;
    bool Duplex = false;
    bool Envelope = false;

    // key=value pairs separated by ";", read through LerParametro.
    QString Parametros;
    // The statement printed with the title (message lines) and, line for line, their amounts.
    QStringList DemonstrativoItens;
    QStringList DemonstrativoValores;

    // The stored text; for bank 237 a bare location becomes a full payload with the amount.
    QString PixQRCode() const;
    void setPixQRCode(const QString &value) { m_pixQRCode = value; }

    QString LerParametro(const QString &key) const;

    // The check digit of NossoNumero by the rule of the payee's bank module. A bank's rule may
    // rewrite the title (its nosso número); on a title held read-only it runs on a copy.
    QString CalcularDigitoNossoNumero();
    QString CalcularDigitoNossoNumero() const;

    // Copies what a bank module reads or writes; the print settings stay as they are.
    void Copiar(const TgbTitulo &source);
    // Turns a copy of a title into what Copiar gives a new title: the print settings and the
    // contact fields back at their defaults, the PIX text as read.
    void limparParaCopia();

    static const QString &defaultLocalPagamento();

private:
    QString m_pixQRCode;
};

// "DM", "DS", ... for the kinds that have a printed abbreviation; empty for the others.
QString SiglaEspecieDocumento(const TgbTitulo &titulo);

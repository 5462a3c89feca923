#pragma once

#include "boleto/core/Cedente.h"
#include "boleto/core/CobrancaTypes.h"
#include "boleto/core/LazyBlock.h"

#include <QtCore/QByteArray>
#include <QtCore/QExplicitlySharedDataPointer>
#include <QtCore/QSharedData>
#include <QtCore/QStringList>

// One boleto, or one record of a CNAB file. A value: readers build a fresh one per detail
// and the batch keeps copies (AdicionarCopiaTitulo).
//
// A batch holds thousands of titles, and a read's cost is mostly the bytes of its titles, so
// a title carries as fields only what the files of most banks use. The payee is one object
// that titles share (a file's titles nearly always have the same payee): read it with
// Cedente(), change it with editarCedente(), which first gives this title a payee of its own.
// The members few banks or only the printed boleto use are made on first use: their getters
// read the defaults until a setter gives a value.
class TgbTitulo
{
public:
    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    TAceiteDocumento AceiteDocumento = adNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    bool SomenteRecibo = false;
    bool PermitirCopiarLinhaDigitavel = false;
    bool NossoNumeroGeradoPeloBanco = false;

    QString OcorrenciaOriginal;
    QString DescricaoOcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString DescricaoMotivoRejeicaoComando;
    TgbPessoa Sacado;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    QString FormatadoNossoNumero;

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

    // key=value pairs separated by ";", read through LerParametro.
    QString Parametros;

    // The payee. Titles that share it see one object; editarCedente() gives this title its
    // own first, so a change never reaches the others.
    const TgbCedente &Cedente() const { return m_cedente ? m_cedente->cedente : cedenteVazio(); }
    TgbCedente &editarCedente();
    // This title's payee becomes the other's: one object for both.
    void compartilharCedente(const TgbTitulo &other) { m_cedente = other.m_cedente; }
    bool compartilhaCedente(const TgbTitulo &other) const { return m_cedente == other.m_cedente; }

    // Members a few banks use; Copiar copies them.
    const QString &LocalPagamento() const { return m_complementos.get().LocalPagamento; }
    void setLocalPagamento(const QString &value) { m_complementos.set(&Complementos::LocalPagamento, value); }
    const QStringList &Instrucoes() const { return m_complementos.get().Instrucoes; }
    void setInstrucoes(const QStringList &value) { m_complementos.set(&Complementos::Instrucoes, value); }
    // The statement printed with the title (message lines) and, line for line, their amounts.
    const QStringList &DemonstrativoItens() const { return m_complementos.get().DemonstrativoItens; }
    void setDemonstrativoItens(const QStringList &value) { m_complementos.set(&Complementos::DemonstrativoItens, value); }
    const QStringList &DemonstrativoValores() const { return m_complementos.get().DemonstrativoValores; }
    void setDemonstrativoValores(const QStringList &value) { m_complementos.set(&Complementos::DemonstrativoValores, value); }
    const TEnderecoPostal &EnderecoPostal() const { return m_complementos.get().EnderecoPostal; }
    void setEnderecoPostal(const TEnderecoPostal &value) { m_complementos.set(&Complementos::EnderecoPostal, value); }
    // The stored text; for bank 237 a bare location becomes a full payload with the amount.
    QString PixQRCode() const;
    void setPixQRCode(const QString &value) { m_complementos.set(&Complementos::PixQRCode, value); }

    // What only the printed boleto uses; Copiar leaves it as it is.
    const QString &UsoDoBanco() const { return m_impressao.get().UsoDoBanco; }
    void setUsoDoBanco(const QString &value) { m_impressao.set(&Impressao::UsoDoBanco, value); }
    int AlinhamentoDadosEmpresa() const { return m_impressao.get().AlinhamentoDadosEmpresa; }
    void setAlinhamentoDadosEmpresa(int value) { m_impressao.set(&Impressao::AlinhamentoDadosEmpresa, value); }
    bool BordaCurva() const { return m_impressao.get().BordaCurva; }
    void setBordaCurva(bool value) { m_impressao.set(&Impressao::BordaCurva, value); }
    const QByteArray &BordaTopo() const { return m_impressao.get().BordaTopo; }
    void setBordaTopo(const QByteArray &value) { m_impressao.set(&Impressao::BordaTopo, value); }
    const QByteArray &BordaCorpo() const { return m_impressao.get().BordaCorpo; }
    void setBordaCorpo(const QByteArray &value) { m_impressao.set(&Impressao::BordaCorpo, value); }
    const QByteArray &LogoStream() const { return m_impressao.get().LogoStream; }
    void setLogoStream(const QByteArray &value) { m_impressao.set(&Impressao::LogoStream, value); }
    const QByteArray &MarcaDaguaStream() const { return m_impressao.get().MarcaDaguaStream; }
    void setMarcaDaguaStream(const QByteArray &value) { m_impressao.set(&Impressao::MarcaDaguaStream, value); }
    TLogoTopoAlinhamento LogoTopoAlinhamento() const { return m_impressao.get().LogoTopoAlinhamento; }
    void setLogoTopoAlinhamento(TLogoTopoAlinhamento value) { m_impressao.set(&Impressao::LogoTopoAlinhamento, value); }
    const TgbProtocolo &Protocolo() const { return m_impressao.get().Protocolo; }
    void setProtocolo(const TgbProtocolo &value) { m_impressao.set(&Impressao::Protocolo, value); }
    const QString &FormatadoLinhaDigitavel() const { return m_impressao.get().FormatadoLinhaDigitavel; }
    void setFormatadoLinhaDigitavel(const QString &value) { m_impressao.set(&Impressao::FormatadoLinhaDigitavel, value); }
    bool Duplex() const { return m_impressao.get().Duplex; }
    void setDuplex(bool value) { m_impressao.set(&Impressao::Duplex, value); }
    bool Envelope() const { return m_impressao.get().Envelope; }
    void setEnvelope(bool value) { m_impressao.set(&Impressao::Envelope, value); }

    QString LerParametro(const QString &key) const;
    // The same value in place, within Parametros (a null view when the key is missing).
    QStringView LerParametroView(QStringView key) const;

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
    struct Complementos
    {
        QString LocalPagamento = defaultLocalPagamento();
        QStringList Instrucoes;
        QStringList DemonstrativoItens;
        QStringList DemonstrativoValores;
        TEnderecoPostal EnderecoPostal;
        QString PixQRCode;
    };

    struct Impressao
    {
        QString UsoDoBanco;
        int AlinhamentoDadosEmpresa = 0;
        bool BordaCurva = false;
        bool Duplex = false;
        bool Envelope = false;
        TLogoTopoAlinhamento LogoTopoAlinhamento = ltRight;
        QByteArray BordaTopo;
        QByteArray BordaCorpo;
        QByteArray LogoStream;
        QByteArray MarcaDaguaStream;
        TgbProtocolo Protocolo;
        QString FormatadoLinhaDigitavel;
    };

    struct CedenteCompartilhado : QSharedData
    {
        TgbCedente cedente;
    };
    static const TgbCedente &cedenteVazio();

    QExplicitlySharedDataPointer<CedenteCompartilhado> m_cedente;   // none until set: an empty payee
    orv::LazyBlock<Complementos> m_complementos;
    orv::LazyBlock<Impressao> m_impressao;
};

// "DM", "DS", ... for the kinds that have a printed abbreviation; empty for the others.
QString SiglaEspecieDocumento(const TgbTitulo &titulo);

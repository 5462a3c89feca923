#pragma once

#include "boleto/core/CnabLine.h"
#include "boleto/core/Titulo.h"

// What the CNAB400 return readers of several banks read alike, at the bank's positions.
namespace orv::comum {

// Where a return detail holds the payee's account: the first and last positions of the agency
// and of the account (from 0: the bank gives none), and the account digit's position (0: none).
struct ContaCedente400
{
    int agencia[2];
    int conta[2];
    int digitoConta;
};

// The payee of a return detail: the inscription kind (2-3) and number (4-17), the account
// where the bank puts it, the bank's code and the name the file's header gives.
inline void lerCedente400(const CnabLine &l, const ContaCedente400 &p, const QString &banco, const QString &nome,
                          TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = l.text(p.agencia[0], p.agencia[1]);
    if (p.conta[0] != 0)
        conta.NumeroConta = l.text(p.conta[0], p.conta[1]);
    if (p.digitoConta != 0)
        conta.DigitoConta = l.text(p.digitoConta, p.digitoConta);
    c.Nome = nome;
}

inline bool recusado(TTipoOcorrencia tipo)
{
    return tipo == toRetornoRegistroRecusado || tipo == toRetornoComandoRecusado;
}

// A refused title's motive (two characters from `de`) and the bank's text for it; a motive
// the bank gives no text is named as such in the motive itself.
template <class Descricao>
void lerMotivoRecusa(const CnabLine &l, int de, TgbTitulo &t, Descricao descricao)
{
    if (!recusado(t.TipoOcorrencia))
        return;
    t.MotivoRejeicaoComando = l.text(de, de + 1);
    t.DescricaoMotivoRejeicaoComando = descricao(t.MotivoRejeicaoComando);
    if (t.DescricaoMotivoRejeicaoComando.isEmpty())
        t.MotivoRejeicaoComando += u" - Outros motivos";
}

} // namespace orv::comum

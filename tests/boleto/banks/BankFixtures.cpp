#include "BankFixtures.h"

#include <RegisterBoletoBanks.h>
#include <RegistroBancos.h>

namespace fixtures {

void registerBanks()
{
    static const bool once = (RegisterBoletoBanks(), true);
    (void)once;
}

const TgbBancoModulo &banco(const char *codigo)
{
    registerBanks();
    return *orv::RegistroBancos::instance().encontrar(QLatin1String(codigo));
}

TgbTitulo titulo(const QString &banco)
{
    registerBanks();
    TgbTitulo t;
    TgbCedente &cedente = t.editarCedente();
    cedente.TipoInscricao = tiPessoaJuridica;
    cedente.Nome = u"Papelaria São José Ltda"_qs;
    cedente.editarContaBancaria().Banco.setCodigo(banco);
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = u"123.456.789-01"_qs;
    t.Sacado.Nome = u"João da Silva"_qs;
    t.Sacado.Endereco.Rua = u"Rua das Flores"_qs;
    t.Sacado.Endereco.Numero = u"100"_qs;
    t.Sacado.Endereco.Complemento = u"Apto 12"_qs;
    t.Sacado.Endereco.Bairro = u"Centro"_qs;
    t.Sacado.Endereco.setCEP(u"01310-100"_qs);
    t.Sacado.Endereco.Cidade = u"São Paulo"_qs;
    t.Sacado.Endereco.setEstado(u"SP"_qs);
    t.NossoNumero = u"123"_qs;
    t.SeuNumero = u"SEU-1"_qs;
    t.NumeroDocumento = u"NF-1001"_qs;
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = k01012024;
    t.DataProcessamento = k01012024;
    t.DataVencimento = k29022024;
    return t;
}

using testsupport::failure;

} // namespace fixtures

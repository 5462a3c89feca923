#include "Pessoa.h"

void TgbPessoa::Copiar(const TgbPessoa &source)
{
    TipoInscricao = source.TipoInscricao;
    NumeroCPFCGC = source.NumeroCPFCGC;
    Nome = source.Nome;
    Endereco.Copiar(source.Endereco);
    ContaBancaria.Copiar(source.ContaBancaria);
    AvalistaTipoInscricao = source.AvalistaTipoInscricao;
    AvalistaNumeroCPFCGC = source.AvalistaNumeroCPFCGC;
    AvalistaNome = source.AvalistaNome;
}

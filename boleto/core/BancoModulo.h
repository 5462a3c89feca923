#pragma once

#include "boleto/core/OperacaoCampoLivre.h"
#include "boleto/core/OperacaoLeitura.h"
#include "boleto/core/OperacaoTitulo.h"
#include "boleto/core/Titulo.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct TgbLoteCobranca;

namespace orv {
class RecordLayout;
}

template <class R, class... Args>
R OperacaoTitulo<R, Args...>::operator()(const TgbTitulo &titulo, Args... args) const
{
    if (m_lendo)
        return m_lendo(titulo, args...);
    TgbTitulo copia = titulo;
    return m_alterando(copia, args...);
}

// The code and the operations every bank module publishes, taken by their names from the
// bank's namespace (the one in use where the module is described).
#define ORV_OPERACOES_BANCO                                                                        \
    .codigo = kCodigo, .GetNomeBanco = &GetNomeBanco,                                             \
    .CalcularDigitoNossoNumero = &CalcularDigitoNossoNumero,                                      \
    .GetCampoLivreCodigoBarra = &GetCampoLivreCodigoBarra, .FormatarBoleto = &FormatarBoleto,      \
    .GerarRemessa = &GerarRemessa, .LerRetorno = &LerRetorno

// A bank module: a named table of stateless operations. An operation the bank does not
// have is left empty; the callers report it with their own messages. A bank describes itself
// with designated initializers, naming what it has beyond the operations every bank has:
//   return {ORV_OPERACOES_BANCO, .LerRemessa = &LerRemessa, .layouts = layouts()};
struct TgbBancoModulo
{
    using TextOperation = QString (*)();
    using TitleOperation = OperacaoTitulo<QString>;
    using FormatOperation = OperacaoTitulo<void, QString &, QString &, QString &, QString &>;
    using WriteOperation = bool (*)(TgbLoteCobranca &lote, QStringList &remessa);
    using ReadOperation = OperacaoLeitura;
    using CodeText = QString (*)(const QString &codigo);

    struct NamedWrite { const char *name; WriteOperation operation; };
    struct NamedRead { const char *name; ReadOperation operation; };
    struct NamedText { const char *name; CodeText operation; };

    QString codigo = {};   // three digits; the class name is "TgbBanco" + codigo

    TextOperation GetNomeBanco = nullptr;
    TitleOperation CalcularDigitoNossoNumero = nullptr;
    OperacaoCampoLivre GetCampoLivreCodigoBarra = nullptr;
    FormatOperation FormatarBoleto = nullptr;
    WriteOperation GerarRemessa = nullptr;
    ReadOperation LerRetorno = nullptr;
    ReadOperation LerRemessa = nullptr;

    // Per-layout writers and readers and the code-text lookups a host may call by name.
    QList<NamedWrite> writers = {};
    QList<NamedRead> readers = {};
    QList<NamedText> texts = {};

    // Every fixed-width record the module writes, so one test can check them all (none for a
    // bank without files).
    QList<const orv::RecordLayout *> layouts = {};

    QString nomeClasse() const { return QStringLiteral("TgbBanco") + codigo; }

    // An operation by its published name; nullptr when the bank has none of that name.
    WriteOperation escritor(QLatin1StringView name) const { return find(writers, name); }
    ReadOperation leitor(QLatin1StringView name) const { return find(readers, name); }
    CodeText texto(QLatin1StringView name) const { return find(texts, name); }

private:
    template <class Named>
    static auto find(const QList<Named> &list, QLatin1StringView name) -> decltype(Named::operation)
    {
        for (const Named &n : list)
            if (name == QLatin1StringView(n.name))
                return n.operation;
        return nullptr;
    }
};

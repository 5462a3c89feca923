#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TgbTitulo;
struct TgbLoteCobranca;

namespace orv {
class RecordLayout;
}

// A bank module: a named table of stateless operations. An operation the bank does not
// have is left empty; the callers report it with their own messages.
struct TgbBancoModulo
{
    using TextOperation = QString (*)();
    using TitleOperation = QString (*)(const TgbTitulo &);
    using FormatOperation = void (*)(const TgbTitulo &, QString &agenciaCodigoCedente,
                                     QString &nossoNumero, QString &carteira, QString &especie);
    using WriteOperation = bool (*)(TgbLoteCobranca &lote, QStringList &remessa);
    using ReadOperation = bool (*)(TgbLoteCobranca &lote, const QStringList &arquivo);
    using CodeText = QString (*)(const QString &codigo);

    struct NamedWrite { const char *name; WriteOperation operation; };
    struct NamedRead { const char *name; ReadOperation operation; };
    struct NamedText { const char *name; CodeText operation; };

    QString codigo;   // three digits; the class name is "TgbBanco" + codigo

    TextOperation GetNomeBanco = nullptr;
    TitleOperation CalcularDigitoNossoNumero = nullptr;
    TitleOperation GetCampoLivreCodigoBarra = nullptr;
    FormatOperation FormatarBoleto = nullptr;
    WriteOperation GerarRemessa = nullptr;
    ReadOperation LerRetorno = nullptr;
    ReadOperation LerRemessa = nullptr;

    // Per-layout writers and readers and the code-text lookups a host may call by name.
    QList<NamedWrite> writers;
    QList<NamedRead> readers;
    QList<NamedText> texts;

    // Every fixed-width record the module writes, so one test can check them all.
    QList<const orv::RecordLayout *> layouts;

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

#pragma once

#include <QtCore/QStringList>

#include <cstddef>

struct TgbLoteCobranca;

// A reader a bank module publishes (LerRetorno, LerRemessa, a reader of one layout). Windows
// programs often end a file with empty lines or an end-of-file character (Ctrl-Z, alone on a
// line or right after the last record), which is no record: the reader is given the lines
// without them, however the lines were made (a file read by CnabFile, or split by the host).
// An empty line, a Ctrl-Z or a short line among the records still reach it and fail there.
class OperacaoLeitura
{
public:
    using Funcao = bool (*)(TgbLoteCobranca &lote, const QStringList &linhas);

    OperacaoLeitura() = default;
    OperacaoLeitura(std::nullptr_t) {}
    OperacaoLeitura(Funcao funcao) : m_funcao(funcao) {}

    explicit operator bool() const { return m_funcao != nullptr; }
    friend bool operator==(const OperacaoLeitura &a, std::nullptr_t) { return a.m_funcao == nullptr; }

    bool operator()(TgbLoteCobranca &lote, const QStringList &linhas) const;
    // The reader on lines already without that end: a reader that hands its lines on to
    // another (the one for their length) drops it once, not once a reader.
    bool lerRegistros(TgbLoteCobranca &lote, const QStringList &registros) const { return m_funcao(lote, registros); }

private:
    Funcao m_funcao = nullptr;
};

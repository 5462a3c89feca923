#pragma once

#include <QtCore/QString>

// The messages the bank modules share, word for word as users and support know them.
namespace orv::cnab {

inline constexpr QStringView kRetornoVazio = u"O retorno está vazio. Não há dados para processar";
inline constexpr QStringView kRemessaVazia = u"A remessa está vazia. Não há dados para processar";
inline constexpr QStringView kTamanhoInvalido = u"Tamanho de registro inválido: %1";
inline constexpr QStringView kTamanhoDiferente400 =
    u"Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes";
inline constexpr QStringView kTamanhoDiferente240 =
    u"Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes";
inline constexpr QStringView kNaoRetorno = u" não é um arquivo de retorno de cobrança";
inline constexpr QStringView kNaoRetorno400 = u" não é um arquivo de retorno de cobrança com layout CNAB400";
inline constexpr QStringView kNaoRetorno240 = u" não é um arquivo de retorno de cobrança com layout CNAB240";
inline constexpr QStringView kNaoRemessa = u" não é um arquivo de remessa de cobrança";
inline constexpr QStringView kNaoRemessa400 = u" não é um arquivo de remessa de cobrança com layout CNAB400";
inline constexpr QStringView kOutroBancoRetorno = u"Este não é um retorno de cobrança do banco %1 - %2";
inline constexpr QStringView kHeader240Invalido =
    u"Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240";
inline constexpr QStringView kLoteInvalido = u"Este não é um lote de retorno de cobrança";
inline constexpr QStringView kTituloOutroBanco = u"Titulo não pertence ao banco %1 - %2";
inline constexpr QStringView kTituloOutroBanco240 =
    u"O título (Nosso Número: %1) não pertence ao banco %2 (%3)";
inline constexpr QStringView kOcorrenciaInvalida =
    u"Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2";
inline constexpr QStringView kEmissaoInvalida =
    u"Identificação inválida de emissão de boleto em remessa - Nosso número: %1 / Seu número: %2";
inline constexpr QStringView kRemessaIndisponivel =
    u"Geração de arquivo remessa não está disponível para o banco %1 - %2";
inline constexpr QStringView kRetornoIndisponivel =
    u"Processamento de arquivo retorno não está disponível para o banco %1 - %2";
inline constexpr QStringView kRemessa240Indisponivel =
    u"A geração de arquivo de remessa para o %1 não está está disponível para o layout laCNAB240";
inline constexpr QStringView kRetorno240Indisponivel =
    u"A leitura de arquivo de retorno para o %1 não está está disponível para o layout laCNAB240";
inline constexpr QStringView kLayoutNao400 = u"Layout de arquivo inválido. Diferente de laCNAB400";
inline constexpr QStringView kSemTitulos = u"Não há títulos para gerar remessa";

// A value too large for its positions: written cut it would be a different number.
inline constexpr QStringView kValorNaoCabe = u"O valor %1 do campo %2 não cabe em %3 posições";
// A stored code of a fixed width: padded or cut it would shift or lose what follows.
inline constexpr QStringView kValorTamanhoExato = u"O valor \"%1\" do campo %2 deve ter exatamente %3 posições";
// A part of a number kept in parts (a code and its check digit) that holds, trimmed, anything
// but digits: joined, it would put that character among the digits of a numeric field.
inline constexpr QStringView kValorSoDigitos = u"O valor \"%1\" do campo %2 deve ter só dígitos";
// A bank's free field of the barcode that came out with anything but digits: the last guard, for
// a rule that forgot to name a field it takes.
inline constexpr QStringView kCampoLivreSoDigitos = u"O campo livre do código de barras \"%1\" deve ter só dígitos";
// The number itself of a number kept in parts (a payee's code) left blank: written as zeros it
// would name nobody.
inline constexpr QStringView kCampoEmBranco = u"O campo %1 está em branco; ele deve ter dígitos";
// A text written as it stands (a stored code, a PIX key) with a character that would end the
// record, or that Windows-1252 has no byte for and the file would hold as "?".
inline constexpr QStringView kCaractereForaDoArquivo = u"O campo %1 tem um caractere que o arquivo não pode conter: U+%2";
// Values a file cannot hold at all: written, they would read back as something else.
inline constexpr QStringView kValorNegativo =
    u"O valor %1 do campo %2 é negativo; o arquivo só aceita valores positivos ou zero";
inline constexpr QStringView kDataForaDoIntervalo =
    u"A data do campo %1 está fora do intervalo de 01/01/0001 a 31/12/9999";
// A file cut short, or a line cut within the file: reading on would lose titles silently.
inline constexpr QStringView kSemTrailer =
    u"O arquivo está incompleto: a última linha não é o registro trailer (tipo %1)";
inline constexpr QStringView kLinhaTamanho =
    u"O arquivo está danificado: a linha %1 tem %2 caracteres em vez de %3";
// A field that holds no number or date where it should: the conversion text, after the line
// and the positions read.
inline constexpr QStringView kCampoInvalido = u"Erro na linha %1 do arquivo, posições %2 a %3: %4";
// A line lost from within a file: the counts its trailers carry no longer add up.
inline constexpr QStringView kTrailerArquivoRegistros =
    u"O arquivo está danificado: o trailer do arquivo conta %1 registros e o arquivo tem %2";
inline constexpr QStringView kTrailerArquivoLotes =
    u"O arquivo está danificado: o trailer do arquivo conta %1 lotes e o arquivo tem %2";
inline constexpr QStringView kTrailerLoteRegistros =
    u"O arquivo está danificado: o trailer do lote %1 conta %2 registros e o lote tem %3";
inline constexpr QStringView kTrailerValorTitulos =
    u"O arquivo está danificado: o trailer soma %1 nos títulos e os títulos do arquivo somam %2";

} // namespace orv::cnab

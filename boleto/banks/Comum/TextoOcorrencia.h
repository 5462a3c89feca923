#pragma once

#include <CnabValues.h>
#include <CodeTable.h>

#include <QtCore/QString>

namespace orv::comum {

// The text a bank gives an occurrence code as a return line holds it: two blanks have none;
// any other code is read as a number (one that is not fails with the conversion error users
// know) and `texto(number)` gives the text of its row, or nullptr for none.
template <class Texto>
QString textoOcorrencia(const QString &codigo, Texto texto)
{
    if (codigo == QLatin1StringView("  "))
        return {};
    return tableText(texto(static_cast<int>(cnab::parseInteger(codigo))));
}

// The same over a table of codes and texts.
template <std::size_t N>
QString textoOcorrencia(const QString &codigo, const CodePair<int, const char16_t *> (&tabela)[N])
{
    return textoOcorrencia(codigo, [&](int n) { return lookup(tabela, n, static_cast<const char16_t *>(nullptr)); });
}

// The codes of a motive field that holds several, two characters each from the left: a code
// of two blanks is passed, every other is read as a number (one that is not fails with the
// conversion error) and handed to `visita`.
template <class Visita>
void codigosMotivo(QStringView campo, Visita visita)
{
    for (qsizetype i = 0; i + 1 < campo.size(); i += 2) {
        const QStringView codigo = campo.mid(i, 2);
        if (codigo != u"  ")
            visita(static_cast<int>(cnab::parseInteger(codigo)));
    }
}

} // namespace orv::comum

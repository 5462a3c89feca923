#include "boleto/core/CedenteLido.h"

#include <cstring>

namespace orv::cnab {

bool CedenteLido::mesmoTexto(const CnabLine &linha) const
{
    qsizetype inicio = 0;
    for (const CnabLine::Faixa &f : m_lidas.faixas) {
        const QStringView texto = linha.view(f.de, f.ate);
        const qsizetype tamanho = f.ate - f.de + 1;
        // A line cut short reads shorter than the stretch: not the same. The text is held at
        // every stretch's full width, so the stretch is there to compare with.
        if (texto.size() != tamanho
            || std::memcmp(texto.data(), m_texto.constData() + inicio, tamanho * sizeof(QChar)) != 0)
            return false;
        inicio += tamanho;
    }
    return true;
}

void CedenteLido::guardarTexto(const CnabLine &linha)
{
    m_texto.clear();
    for (const CnabLine::Faixa &f : m_lidas.faixas) {
        const QStringView texto = linha.view(f.de, f.ate);
        m_texto += texto;
        // Held at the stretch's full width, so that a short line never reads the same.
        m_texto += QString(f.ate - f.de + 1 - texto.size(), QChar(0xFFFF));
    }
}

} // namespace orv::cnab

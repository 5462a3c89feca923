#include "CedenteLido.h"

namespace orv::cnab {

bool CedenteLido::mesmoTexto(const CnabLine &linha) const
{
    qsizetype inicio = 0;
    for (const CnabLine::Faixa &f : m_lidas.faixas) {
        const QStringView texto = linha.view(f.de, f.ate);
        const qsizetype tamanho = f.ate - f.de + 1;
        // A line cut short reads shorter than the stretch: not the same.
        if (texto.size() != tamanho || texto != QStringView(m_texto).mid(inicio, tamanho))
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

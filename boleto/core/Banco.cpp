#include "boleto/core/Banco.h"

#include "boleto/core/BoletoError.h"
#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/RegistroBancos.h"

void TgbBanco::setCodigo(const QString &value)
{
    // Readers set the same, already formatted code on every line: nothing to do then.
    if (value.constData() == m_codigo.constData() && value.size() == 3)
        return;
    // Formatted in place first: a code already formatted then shares the caller's text.
    QChar formatado[3];
    orv::formatarCampoInto(formatado, value, 3, false, u'0');
    const QStringView v(formatado, 3);
    if (v == u"000")
        m_codigo = QString();
    else if (v == value)
        m_codigo = value;
    else
        m_codigo = v.toString();
}

QString TgbBanco::Digito() const
{
    if (m_codigo.isEmpty())
        return {};
    if (m_codigo == QLatin1String("748"))
        return QStringLiteral("X");
    return CalcularModulo11(m_codigo, 9, false, true);
}

QString TgbBanco::Nome() const
{
    const QString code = FormatarCampo(m_codigo, 3, false, u'0');
    const TgbBancoModulo *module = orv::RegistroBancos::instance().encontrar(code);
    if (!module)
        throw orv::BoletoError(QStringLiteral("O banco %1 não está disponível").arg(code));
    if (!module->GetNomeBanco)
        throw orv::BoletoError(QStringLiteral("O nome do banco %1 não está disponível").arg(code));
    return module->GetNomeBanco();
}

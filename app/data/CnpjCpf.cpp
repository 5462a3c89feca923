/*
 * Formats and parses a tax number according to the TIPOPESSOA value of the same row. Each handler
 * looks the kind up in one table of lengths and masks, so display, editing and entry agree on the
 * length.
 */
#include "app/data/CnpjCpf.h"

#include "CmLib/core/framework/OrvText.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/MaskText.h"

namespace {

struct PersonKind
{
    int tipoPessoa;
    int digits;
    const char16_t *mask;
};

// In the mask's tail, 0 means literals are not part of the stored text, and the blank is the
// placeholder. 12345678901 shows as 123.456.789-01.
constexpr PersonKind personKinds[] = {
    {1, 11, u"999.999.999-99;0; "},       // CPF
    {2, 14, u"99.999.999/9999-99;0; "},   // CNPJ
};
constexpr int kindStoredAsTyped = 3;

int tipoPessoa(const orv::Field *field)
{
    return field->dataSet()->fieldByName(QStringLiteral("TIPOPESSOA"))->asInteger();
}

const PersonKind *kindOf(int tipo)
{
    for (const PersonKind &kind : personKinds)
        if (kind.tipoPessoa == tipo)
            return &kind;
    // Null means a kind without mask or fixed length, such as 3; callers must test for it.
    return nullptr;
}

} // namespace

QString CnpjCpf::DisplayText(const QString &stored, int tipoPessoa)
{
    const QString digits = OrvOnlyDigits(stored);
    if (digits.isEmpty())
        return {};
    const PersonKind *kind = kindOf(tipoPessoa);
    return kind ? orv::formatMaskText(QString::fromUtf16(kind->mask), digits.left(kind->digits)) : stored;
}

void CnpjCpf::GetText(orv::Field *sender, QString &text, bool displayText)
{
    const QString stored = sender->asString();
    if (displayText) {
        text = DisplayText(stored, tipoPessoa(sender));
        return;
    }
    const PersonKind *kind = kindOf(tipoPessoa(sender));
    if (OrvOnlyDigits(stored).isEmpty())
        text.clear();
    else
        text = kind ? stored.left(kind->digits) : stored;
}

void CnpjCpf::SetText(orv::Field *sender, const QString &text)
{
    // The kind is read at entry time, so TIPOPESSOA has to be set before the number is typed.
    const int tipo = tipoPessoa(sender);
    if (const PersonKind *kind = kindOf(tipo))
        sender->setAsString(OrvOnlyDigits(text).left(kind->digits));
    else if (tipo == kindStoredAsTyped)
        sender->setAsString(text);
}

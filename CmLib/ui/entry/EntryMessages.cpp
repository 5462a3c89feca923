/*
 * Composes the question texts of the data-entry windows and shows them: Ask packs its arguments
 * into a MessageRequest and returns the answer of showMessage, and Tell is Ask with a single OK
 * button.
 */
#include "CmLib/ui/entry/EntryMessages.h"


namespace orv::ui::entry {

QString RequiredFieldText(const QString &label)
{
    return QStringLiteral("O campo: ") + label + QStringLiteral(" não foi preenchido.\rDeseja tentar novamente?");
}

// With "Cliente" and male true the first line reads "Já existe  esse Cliente cadastrado."; male
// changes both the article and the ending of the participle.
QString DuplicateText(const QString &singular, bool male)
{
    // Two blanks after "existe": the gendered article brings its own.
    return QStringLiteral("Já existe ")
           + (male ? QStringLiteral(" esse ") + singular + QStringLiteral(" cadastrado.")
                   : QStringLiteral(" essa ") + singular + QStringLiteral(" cadastrada."))
           + QStringLiteral("\rDeseja tentar novamente ?");
}

int Ask(const QString &text, const QString &caption, MessageIcon icon, MessageButtons buttons, int defaultButton)
{
    MessageRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return showMessage(request);
}

void Tell(const QString &text, const QString &caption)
{
    // The answer is dropped, as there is just one button.
    Ask(text, caption, MessageIcon::None, MessageButtons::Ok, 0);
}

} // namespace orv::ui::entry

/*
 * Lets a save go ahead at once when nothing has that name, and otherwise only on an explicit Yes.
 * A folder of that name counts as existing too.
 */
#include "CmLib/ui/export/ReplaceQuestion.h"

#include "CmLib/core/framework/MessagePresenter.h"

#include <QtCore/QFileInfo>

namespace orv {

bool confirmFileReplace(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    MessageRequest question;
    question.text = fileName + QStringLiteral(" já existe.\nDeseja substituí-lo?");
    question.caption = QStringLiteral("Confirmar Salvar como");
    question.icon = MessageIcon::Warning;
    question.buttons = MessageButtons::YesNo;
    question.defaultButton = 1;
    return showMessage(question) == IdYes;
}

} // namespace orv

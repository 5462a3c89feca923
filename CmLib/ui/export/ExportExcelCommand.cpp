#include "ExportExcelCommand.h"

#include "Exception.h"
#include "MessagePresenter.h"
#include "OrvMessage.h"
#include "SaveDialogPresenter.h"

#include <QtCore/QFileInfo>

namespace orv {

QString excelFileName(const QString &chosen)
{
    return QFileInfo(chosen).suffix().toUpper() == QLatin1String("XLS") ? chosen : chosen + QStringLiteral(".xls");
}

bool runExportExcelCommand(const std::function<void(const QString &fileName)> &exportTo)
{
    const std::optional<QString> chosen = SaveDialogPresenter::current()->present({QStringLiteral("*.xls"), QString()});
    if (!chosen)
        return false;
    const QString fileName = excelFileName(*chosen);
    if (QFileInfo::exists(fileName)) {
        MessageRequest question;
        question.text = fileName + QStringLiteral(" já existe.\nDeseja substituí-lo?");
        question.caption = QStringLiteral("Confirmar Salvar como");
        question.icon = MessageIcon::Warning;
        question.buttons = MessageButtons::YesNo;
        question.defaultButton = 1;
        if (showMessage(question) != IdYes)
            return false;
    }
    try {
        exportTo(fileName);
        return true;
    } catch (const Exception &e) {
        OrvMessage(e.message(), TOrvDlgType::dtError, {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
    } catch (const std::exception &e) {
        OrvMessage(QString::fromLocal8Bit(e.what()), TOrvDlgType::dtError, {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
    }
    return false;
}

} // namespace orv

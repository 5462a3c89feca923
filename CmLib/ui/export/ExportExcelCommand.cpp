/*
 * Takes an export from the save dialog to its outcome: the chosen name goes through excelFileName,
 * then the replace question, and only then to the caller's exportTo. An Exception or
 * std::exception from the export ends here in an error box, so the caller just gets false, as
 * after a cancel.
 */
#include "CmLib/ui/export/ExportExcelCommand.h"

#include "CmLib/core/framework/DialogFolder.h"
#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/ui/export/ReplaceQuestion.h"
#include "CmLib/ui/export/SaveDialogPresenter.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QFileInfo>

namespace orv {

QString excelFileName(const QString &chosen)
{
    // Looks at the last suffix only: "a.XLS" stays as it is, while "a.xlsx" becomes "a.xlsx.xls".
    return QFileInfo(chosen).suffix().toUpper() == QLatin1String("XLS") ? chosen : chosen + QStringLiteral(".xls");
}

bool runExportExcelCommand(const std::function<void(const QString &fileName)> &exportTo)
{
    SaveDialogRequest request;
    request.filter = QStringLiteral("*.xls");
    const std::optional<SaveDialogAnswer> chosen = SaveDialogPresenter::current()->present(request);
    if (!chosen)
        return false;
    const QString fileName = excelFileName(chosen->fileName);
    // Asked about the final name, because appending ".xls" can turn an unused name into an
    // existing one.
    if (!confirmFileReplace(fileName))
        return false;
    try {
        exportTo(fileName);
        // Comes after the export, so a folder where the export threw is not remembered.
        rememberDialogFolder(fileName);
        return true;
    } catch (const Exception &e) {
        OrvMessage(e.message(), TOrvDlgType::dtError, {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
    } catch (const std::exception &e) {
        OrvMessage(QString::fromLocal8Bit(e.what()), TOrvDlgType::dtError, {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
    }
    return false;
}

} // namespace orv

#include "CmLib/ui/export/SaveDialogPresenter.h"

#include "CmLib/core/framework/DialogFolder.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace orv {

namespace {

std::shared_ptr<SaveDialogPresenter> &installed()
{
    static std::shared_ptr<SaveDialogPresenter> presenter;
    return presenter;
}

} // namespace

std::shared_ptr<SaveDialogPresenter> SaveDialogPresenter::current()
{
    if (!installed())
        installed() = std::make_shared<QFileDialogPresenter>();
    return installed();
}

std::shared_ptr<SaveDialogPresenter> SaveDialogPresenter::install(std::shared_ptr<SaveDialogPresenter> presenter)
{
    std::shared_ptr<SaveDialogPresenter> previous = current();
    installed() = std::move(presenter);
    return previous;
}

std::optional<SaveDialogAnswer> QFileDialogPresenter::present(const SaveDialogRequest &request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, dialogFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks before replacing a file (in its own words), so the dialog does not.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = request.filter.split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.acceptLabel);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The folder is remembered by the caller once the file is saved there: a folder where the
    // save failed (a full disk) is no place to offer again.
    return SaveDialogAnswer(dialog.selectedFiles().constFirst(), int(filters.indexOf(dialog.selectedNameFilter())) + 1);
}

void ScriptedSaveDialogPresenter::queueAnswer(std::optional<QString> fileName, int filterIndex)
{
    m_answers << (fileName ? std::optional<SaveDialogAnswer>(SaveDialogAnswer(*fileName, filterIndex)) : std::nullopt);
}

std::optional<SaveDialogAnswer> ScriptedSaveDialogPresenter::present(const SaveDialogRequest &request)
{
    m_requests << request;
    if (m_answers.isEmpty())
        return std::nullopt;
    std::optional<SaveDialogAnswer> answer = m_answers.takeFirst();
    if (answer && answer->filterIndex == 0)
        answer->filterIndex = request.filterIndex;
    return answer;
}

} // namespace orv

/*
 * Keeps one process-wide presenter for open dialogs and supplies both kinds: the Qt dialog and the
 * scripted queue. Callers go through current(), which creates the Qt one on first use, and
 * install() swaps the shared pointer that current() returns.
 */
#include "CmLib/ui/export/OpenDialogPresenter.h"

#include "CmLib/core/framework/DialogFolder.h"
#include "CmLib/ui/export/SaveDialog.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace orv {

namespace {

std::shared_ptr<OpenDialogPresenter> &installed()
{
    // A function-local static, so it exists whenever the first caller needs it, whatever the order
    // of static initialisation.
    static std::shared_ptr<OpenDialogPresenter> presenter;
    return presenter;
}

} // namespace

std::shared_ptr<OpenDialogPresenter> OpenDialogPresenter::current()
{
    if (!installed())
        installed() = std::make_shared<QFileOpenDialogPresenter>();
    return installed();
}

std::shared_ptr<OpenDialogPresenter> OpenDialogPresenter::install(std::shared_ptr<OpenDialogPresenter> presenter)
{
    // Read through current(), so even the first install returns a real presenter that can be put
    // back later, not null.
    std::shared_ptr<OpenDialogPresenter> previous = current();
    installed() = std::move(presenter);
    return previous;
}

std::optional<QString> QFileOpenDialogPresenter::present(const OpenDialogRequest &request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, dialogFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(SaveDialog::qtFilters(request.filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Opening needs no later step to succeed, so the folder is remembered as soon as a file is
    // chosen.
    rememberDialogFolder(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> ScriptedOpenDialogPresenter::present(const OpenDialogRequest &request)
{
    m_requests << request;
    // An exhausted queue counts as a cancel, so an unexpected extra request ends instead of
    // waiting for a user.
    if (m_answers.isEmpty())
        return std::nullopt;
    return m_answers.takeFirst();
}

} // namespace orv

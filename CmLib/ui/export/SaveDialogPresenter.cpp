#include "SaveDialogPresenter.h"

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

std::optional<QString> QFileDialogPresenter::present(const SaveDialogRequest &request)
{
    // The program asks before replacing a file (in its own words), so the dialog does not.
    const QString name = QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, QString(),
                                                      request.filter, nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> ScriptedSaveDialogPresenter::present(const SaveDialogRequest &request)
{
    m_requests << request;
    return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
}

} // namespace orv

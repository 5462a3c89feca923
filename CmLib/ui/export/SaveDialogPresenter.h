#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace orv {

// The save dialog as the exports ask for it.
struct SaveDialogRequest
{
    QString filter;  // "*.xls"
    QString title;
};

// Shows save dialogs for the whole process, so that a command that asks for a file name can
// be run by a test: the program keeps the real dialog, tests install a scripted one. The
// answer is the chosen file name, or none when the user cancelled.
class SaveDialogPresenter
{
public:
    virtual ~SaveDialogPresenter() = default;
    virtual std::optional<QString> present(const SaveDialogRequest &request) = 0;

    static std::shared_ptr<SaveDialogPresenter> current();
    // Installs a presenter (null puts the real dialog back); answers the one it replaces.
    static std::shared_ptr<SaveDialogPresenter> install(std::shared_ptr<SaveDialogPresenter> presenter);
};

// The real one: Qt's file dialog for saving.
class QFileDialogPresenter : public SaveDialogPresenter
{
public:
    std::optional<QString> present(const SaveDialogRequest &request) override;
};

// For tests: answers from a queue (an empty answer cancels), and keeps every request.
class ScriptedSaveDialogPresenter : public SaveDialogPresenter
{
public:
    void queueAnswer(std::optional<QString> answer) { m_answers << answer; }
    std::optional<QString> present(const SaveDialogRequest &request) override;
    const QList<SaveDialogRequest> &requests() const { return m_requests; }

private:
    QList<std::optional<QString>> m_answers;
    QList<SaveDialogRequest> m_requests;
};

} // namespace orv

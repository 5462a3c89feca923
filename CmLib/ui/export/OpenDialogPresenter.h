#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace orv {

// The open dialog as a window asks for it: the layouts' filter form ("caption|patterns|...")
// and a title.
struct OpenDialogRequest
{
    QString filter;
    QString title;
};

// Shows open dialogs for the whole process, so that a window that asks for a file can be run
// by a test: the program keeps the real dialog, tests install a scripted one. The answer is
// the chosen file's name, or none when the user cancelled.
class OpenDialogPresenter
{
public:
    virtual ~OpenDialogPresenter() = default;
    virtual std::optional<QString> present(const OpenDialogRequest &request) = 0;

    static std::shared_ptr<OpenDialogPresenter> current();
    // Installs a presenter (null puts the real dialog back); answers the one it replaces.
    static std::shared_ptr<OpenDialogPresenter> install(std::shared_ptr<OpenDialogPresenter> presenter);
};

// The real one: Qt's file dialog for opening an existing file.
class QFileOpenDialogPresenter : public OpenDialogPresenter
{
public:
    std::optional<QString> present(const OpenDialogRequest &request) override;
};

// For tests: answers from a queue (an empty answer cancels) and keeps every request.
class ScriptedOpenDialogPresenter : public OpenDialogPresenter
{
public:
    void queueAnswer(std::optional<QString> fileName) { m_answers << fileName; }
    std::optional<QString> present(const OpenDialogRequest &request) override;
    const QList<OpenDialogRequest> &requests() const { return m_requests; }

private:
    QList<std::optional<QString>> m_answers;
    QList<OpenDialogRequest> m_requests;
};

} // namespace orv

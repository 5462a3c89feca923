#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace orv {

// The save dialog as a command asks for it.
struct SaveDialogRequest
{
    QString filter;       // Qt's form: "Planilha (*.xls);;Todos (*)"
    QString title;
    int filterIndex = 1;  // the filter chosen when the dialog opens, from 1
    QString acceptLabel;  // the caption of the save button (empty: the dialog's own)
};

// What the user chose: the file's name and the filter shown when it was chosen (from 1).
struct SaveDialogAnswer
{
    SaveDialogAnswer(const QString &name, int filter = 0) : fileName(name), filterIndex(filter) {}

    QString fileName;
    int filterIndex = 0;
};

// Shows save dialogs for the whole process, so that a command that asks for a file name can
// be run by a test: the program keeps the real dialog, tests install a scripted one. The
// answer is the user's choice, or none when the user cancelled.
class SaveDialogPresenter
{
public:
    virtual ~SaveDialogPresenter() = default;
    virtual std::optional<SaveDialogAnswer> present(const SaveDialogRequest &request) = 0;

    static std::shared_ptr<SaveDialogPresenter> current();
    // Installs a presenter (null puts the real dialog back); answers the one it replaces.
    static std::shared_ptr<SaveDialogPresenter> install(std::shared_ptr<SaveDialogPresenter> presenter);
};

// The real one: Qt's file dialog for saving.
class QFileDialogPresenter : public SaveDialogPresenter
{
public:
    std::optional<SaveDialogAnswer> present(const SaveDialogRequest &request) override;
};

// For tests: answers from a queue (an empty answer cancels; a filter index of 0 keeps the
// request's), and keeps every request.
class ScriptedSaveDialogPresenter : public SaveDialogPresenter
{
public:
    void queueAnswer(std::optional<QString> fileName, int filterIndex = 0);
    std::optional<SaveDialogAnswer> present(const SaveDialogRequest &request) override;
    const QList<SaveDialogRequest> &requests() const { return m_requests; }

private:
    QList<std::optional<SaveDialogAnswer>> m_answers;
    QList<SaveDialogRequest> m_requests;
};

} // namespace orv

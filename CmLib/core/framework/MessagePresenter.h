#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace orv {

// A message box as Windows takes it: the icon and button styles keep the system's values,
// and the answer is the system's button id.
enum class MessageIcon { None = 0, Error = 16, Question = 32, Warning = 48, Information = 64 };
enum class MessageButtons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum MessageAnswer { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };

struct MessageRequest
{
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0;          // 0 first, 1 second, 2 third

    // The answers of the buttons, left to right, and the one of the default button.
    QList<int> answers() const;
    int defaultAnswer() const;
};

// Shows message boxes for the whole process. The desktop program installs the real one
// (QMessageBox); programs without windows keep the one that writes to the error output and
// answers the default button; tests install a scripted one.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    virtual int present(const MessageRequest &request) = 0;

    static std::shared_ptr<MessagePresenter> current();
    // Installs a presenter (null puts the default back); answers the one it replaces.
    static std::shared_ptr<MessagePresenter> install(std::shared_ptr<MessagePresenter> presenter);
};

// The default for programs without windows: the message goes to the error output, the
// answer is the default button's.
class ConsoleMessagePresenter : public MessagePresenter
{
public:
    int present(const MessageRequest &request) override;
};

// Shows the request through the installed presenter.
int showMessage(const MessageRequest &request);

} // namespace orv

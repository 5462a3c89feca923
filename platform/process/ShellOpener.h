#pragma once

#include "platform/process/ToolFailure.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace orv {

// What the Windows shell is asked to open: a program, a document or a web address, with a
// verb ("open", "runas" or empty for the default) and the program's parameters.
struct ShellRequest
{
    QString verb;
    QString file;
    QString parameters;
    // When set, told why the request failed, once: before open() answers false, or later, on
    // the caller's thread, when the desktop gives up on what open() handed over.
    std::function<void(const ToolFailure &failure)> failed = {};
    // With `failed`: told on the caller's thread once the desktop says it has opened the
    // document or address (xdg-open ended well).
    std::function<void()> opened = {};
    // open() waits for the desktop's answer (DesktopOpen::AnswerWait at most), so that `failed`
    // has been told by then: for a caller that says the outcome in a log of its own that it
    // closes soon after (the HotSync). A later answer is told to no one.
    bool reportBeforeAnswer = false;
    // With reportBeforeAnswer: told, before open() answers, when the desktop had not answered
    // by then; it has the document and goes on with it by itself.
    std::function<void()> unanswered = {};
};

// The one way the system hands things to the desktop. The program uses the real opener;
// tests install their own so that no browser or program is started behind their back.
class ShellOpener
{
public:
    virtual ~ShellOpener() = default;
    // True when the request was handed over (the Windows call's "greater than 32").
    virtual bool open(const ShellRequest &request) = 0;

    static std::shared_ptr<ShellOpener> current();
    // Installs an opener for the process (null puts the real one back); answers the old one.
    static std::shared_ptr<ShellOpener> install(std::shared_ptr<ShellOpener> opener);
};

// The real opener: "open" and "runas" (no elevation here: a plain start) start a program
// detached with its parameters split the Windows way; documents and web addresses go to
// the desktop's default application (xdg-open, never ended by us), watched for a failure
// when the request asks to be told. Other verbs, and files that do not exist, are refused.
class DesktopShellOpener : public ShellOpener
{
public:
    bool open(const ShellRequest &request) override;
};

// ShellExecute through the installed opener.
bool shellExecute(const QString &verb, const QString &file, const QString &parameters = QString());

// Opens a web address in the default browser through the installed opener; `failed`, when
// given, is told why it could not be opened (now, or once the desktop gives up), and
// `opened` that the desktop has opened it.
bool openUrl(const QString &address, std::function<void(const ToolFailure &failure)> failed = {},
             std::function<void()> opened = {});

} // namespace orv

#pragma once

#include "platform/process/ShellOpener.h"

namespace orv::zaza {

// The shell opener of a HotSync under test: instead of handing a file to the desktop's
// viewer it appends the request to the file ZAZA_DESKTOP_SHELL names, one line each:
// "<verb>\t<file>\t<parameters>".
class RecordingShellOpener : public ShellOpener
{
public:
    explicit RecordingShellOpener(QString file) : m_file(std::move(file)) {}
    bool open(const ShellRequest &request) override;

    // Installs one for the process when ZAZA_DESKTOP_SHELL is set; true when it did.
    static bool installFromEnvironment();

private:
    QString m_file;
};

} // namespace orv::zaza

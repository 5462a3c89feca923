#pragma once

#include <QtCore/QString>

#include <functional>

// The maker's web-server program, which must not run while its file is replaced: the window
// program "Zelk.exe" (main window class "TfrmMain") or "serv_zelk.exe", which runs as the
// service "service_zelk". Names are compared by their Linux names.

// What StopTargetProgram did.
struct TargetStop
{
    bool restart = false;               // it was stopped and is to run again afterwards
    std::function<bool()> hasStopped;   // set when there is an end to wait for
};

// Closes the window program (only when the service is not installed) or stops the running
// service; any other program is left alone. Failures count as nothing stopped.
TargetStop StopTargetProgram(const QString &executable);

// Starts it again: the window program through the shell, the service through the service
// manager (whose failure raises).
void RestartTargetProgram(const QString &executable, const QString &folder);

#pragma once

#include "platform/process/ShellOpener.h"

#include <QtCore/QList>

// For the tests: remembers what the program asked the shell to open, and opens nothing.
class RecordingOpener : public orv::ShellOpener
{
public:
    bool open(const orv::ShellRequest &request) override
    {
        requests.append(request);
        return true;
    }

    QList<orv::ShellRequest> requests;
};

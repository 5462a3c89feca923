#pragma once

#include "platform/process/ShellOpener.h"

#include <QtCore/QList>

// For the tests: remembers what the program asked the shell to open, opens nothing and says at
// once that it did. With a reason set it plays a desktop that cannot open anything (no
// browser): each request fails with that reason.
class RecordingOpener : public orv::ShellOpener
{
public:
    bool open(const orv::ShellRequest &request) override
    {
        requests.append(request);
        if (failure.reason.isEmpty()) {
            if (request.opened)
                request.opened();
            return true;
        }
        if (request.failed)
            request.failed(failure);
        return false;
    }

    QList<orv::ShellRequest> requests;
    orv::ToolFailure failure;
};

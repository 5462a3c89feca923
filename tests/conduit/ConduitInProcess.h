#pragma once

#include "conduit/Dados.h"

#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "platform/process/ShellOpener.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orv::test {

// The conduit's data module in the test process, as the HotSync Manager would have it
// loaded, with every window answered by the test: message boxes are recorded, the courier
// choice answers from a queue (none left: cancel), the shell opener records.
class ConduitInProcess
{
public:
    ConduitInProcess();
    ~ConduitInProcess();

    // One HotSync: OpenConduit as the HotSync Manager calls it.
    int32_t sync();

    TDados dados;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    QList<std::optional<int>> courierAnswers;   // lines count from 0
    QList<QStringList> courierChoices;          // what each choice showed
    QStringList progress;
    std::function<void(const QString &line)> onProgress;   // runs at each line the sync shows
    QStringList opened;                         // files the shell was asked to open

private:
    std::shared_ptr<orv::MessagePresenter> m_oldMessages;
    std::shared_ptr<orv::ShellOpener> m_oldOpener;
};

} // namespace orv::test

#pragma once

#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/core/session/OrvDBConnectModuleSingleton.h"
#include "tests/CmLib/ui/WidgetTest.h"
#include "tests/CmLib/ui/session/ModalSteps.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SessionProgram.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

// A program at its start (SessionProgram), its message boxes answered from a queue, its
// modal windows played by ModalSteps.
class SessionWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TOrvDBConnectModuleSingleton::Release();
        previousMessages = orv::MessagePresenter::install(messages);
    }

    void TearDown() override
    {
        orv::MessagePresenter::install(previousMessages);
        TOrvDBConnectModuleSingleton::Release();
    }

    // The texts of the message boxes shown so far.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const orv::MessageRequest &request : messages->requests())
            texts << request.text;
        return texts;
    }

    orv::test::SessionProgram program;
    orv::test::ModalSteps steps;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::MessagePresenter> previousMessages;
};

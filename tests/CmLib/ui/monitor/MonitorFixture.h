#pragma once

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/export/SaveDialogPresenter.h"
#include "CmLib/ui/forms/OrvAppIniFileStorage.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

// A copy of the demo database with the main module connected as ADMIN, the program's INI file
// in a folder of the test's own, and scripted save dialogs and message boxes.
class MonitorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo.module()->CmSQLGlobals->Usuario = QStringLiteral("ADMIN");
        storage.SetFileName(folder.filePath(QStringLiteral("Zaza.ini")));
        TOrvAppIniFileStorage::SetProgram(&storage);
        previousDialog = orv::SaveDialogPresenter::install(dialog);
        previousMessages = orv::MessagePresenter::install(messages);
    }

    void TearDown() override
    {
        orv::SaveDialogPresenter::install(previousDialog);
        orv::MessagePresenter::install(previousMessages);
        TOrvAppIniFileStorage::SetProgram(nullptr);
    }

    // Windows closed with WA_DeleteOnClose go at the next pass of the event loop.
    static void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    DemoDatabase demo;
    orv::test::TemporaryFolder folder;
    TOrvAppIniFileStorage storage;
    std::shared_ptr<orv::ScriptedSaveDialogPresenter> dialog = std::make_shared<orv::ScriptedSaveDialogPresenter>();
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::SaveDialogPresenter> previousDialog;
    std::shared_ptr<orv::MessagePresenter> previousMessages;
};

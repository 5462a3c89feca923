#pragma once

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "app/startup/MainThreadBridge.h"
#include "app/startup/MainThreadRequests.h"
#include "tests/app/common/ProgramFolder.h"
#include "tests/app/startup/CarriedFiles.h"
#include "tests/support/DemoDatabase.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

// A start of the desktop program on its own state: an empty program folder, a registry, the
// stand-in Zaza Desktop, the carried files, a copy of the demo database with the main
// database module connected, the bridge to the main thread and scripted message boxes.
class DeploymentTest : public testing::Test
{
protected:
    DeploymentTest()
        : main(db.module())
        , bridge(QCoreApplication::instance())
        , requests(bridge)
        , presenter(std::make_shared<orv::ScriptedMessagePresenter>())
        , oldPresenter(orv::MessagePresenter::install(presenter))
    {
    }
    ~DeploymentTest() override { orv::MessagePresenter::install(oldPresenter); }

    QStringList messages() const
    {
        QStringList texts;
        for (const orv::MessageRequest &request : presenter->requests())
            texts << request.caption + QStringLiteral(": ") + request.text;
        return texts;
    }

    ProgramFolder state;
    CarriedFiles carried;
    DemoDatabase db;
    TClsDBDataModule *main;
    orv::MainThreadBridge bridge;
    MainThreadRequests requests;
    std::shared_ptr<orv::ScriptedMessagePresenter> presenter;
    std::shared_ptr<orv::MessagePresenter> oldPresenter;
};

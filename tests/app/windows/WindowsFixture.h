#pragma once

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "app/startup/ThreadAutoUpdate.h"
#include "tests/app/common/ProgramFolder.h"
#include "tests/app/common/RecordingOpener.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/QtPrinters.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

// What the program's windows stand on: a program folder state of the test's own, a copy of the
// demo database with the main module connected (user 1, module 10), scripted message boxes
// and a shell opener that only records.
class WindowsTest : public testing::Test
{
protected:
    WindowsTest()
        : oldPresenter(orv::MessagePresenter::install(messages))
        , oldOpener(orv::ShellOpener::install(opener))
    {
    }

    ~WindowsTest() override
    {
        // A start-up job the main window started ends before its database goes.
        QElapsedTimer waited;
        waited.start();
        while (!TThreadAutoUpdate::WaitForRunningJob(20) && waited.elapsed() < 30000)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        orv::ShellOpener::install(oldOpener);
        orv::MessagePresenter::install(oldPresenter);
    }

    TClsDBDataModule *module() const { return db.module(); }

    // The texts of the message boxes shown so far, "caption: text".
    QStringList shown() const
    {
        QStringList texts;
        for (const orv::MessageRequest &request : messages->requests())
            texts << request.caption + QStringLiteral(": ") + request.text;
        return texts;
    }

    // A window of the program made and shown as the program shows it.
    template <class T>
    std::unique_ptr<T> showWindow()
    {
        std::unique_ptr<T> window(TClsForm::Create<T>(nullptr));
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    ProgramFolder state;
    DemoDatabase db;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();

private:
    std::shared_ptr<orv::MessagePresenter> oldPresenter;
    std::shared_ptr<orv::ShellOpener> oldOpener;
};

#pragma once

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "app/data/DmCommon.h"
#include "app/workspace/DaRudo.h"
#include "app/workspace/ProtocolCardModel.h"
#include "app/workspace/ProtocolList.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "tests/app/common/ProgramFolder.h"
#include "tests/app/common/RecordingOpener.h"
#include "tests/support/DemoDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A copy of the demo database with the main module connected as user 1 (ADMIN, a courier
// without protocols), the shared data modules made as the program makes them, scripted
// message boxes and a shell opener that only records.
//
// The demo's open protocols: pending 1, 6 (a pickup), 8, 10 (courier 0); courier 3 (CARLOS)
// holds 2 and 3, courier 4 (JOSIANE) 4 and 5, courier 5 (MARCOS) 7 and 9 (not a client).
class WorkspaceTest : public testing::Test
{
protected:
    // Makes the copy of the demo database the window works on.
    using DatabaseMaker = std::function<std::unique_ptr<DemoDatabase>()>;

    explicit WorkspaceTest(const DatabaseMaker &makeDatabase = [] { return std::make_unique<DemoDatabase>(); })
        : demo(makeDatabase())
        , db(*demo)
        , oldPresenter(orv::MessagePresenter::install(messages))
        , oldOpener(orv::ShellOpener::install(opener))
    {
        common.reset(TClsDataModule::Create<TdmCommon>(nullptr));
        rudo.reset(TClsDataModule::Create<TdaRudo>(nullptr));
    }

    ~WorkspaceTest() override
    {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rudo.reset();
        common.reset();
        orv::ShellOpener::install(oldOpener);
        orv::MessagePresenter::install(oldPresenter);
    }

    template <class T>
    std::unique_ptr<T> showWindow()
    {
        std::unique_ptr<T> window(TClsForm::Create<T>(nullptr));
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    // The ids of a list's visible rows, in order, read without moving it.
    static QList<int> ids(orv::DataSet *list)
    {
        QList<int> result;
        for (int row = 1; row <= list->displayCount(); ++row) {
            const orv::DataSet::RecordScope scope(list, row);
            result << list->fieldByName(QStringLiteral("ID"))->asInteger();
        }
        return result;
    }

    // Adds open protocols of the courier, as many as asked.
    void addOpenProtocols(int count, int courier)
    {
        db.exec({QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                "insert into PROTOCOLODIGI (STATUS, CLIENTEID, CRIADOPOR, EMISSAO, VODA_PORTADORID) "
                                "values (1, 1, 2, current_date, %2); i = i + 1; end end")
                     .arg(count)
                     .arg(courier)});
    }

    // The courier a protocol has in the database ("" for null).
    QString courierOf(int protocol)
    {
        return db.texts(QStringLiteral("select VODA_PORTADORID from PROTOCOLODIGI where ID = %1").arg(protocol)).value(0);
    }

    QStringList shown() const
    {
        QStringList texts;
        for (const orv::MessageRequest &request : messages->requests())
            texts << request.caption + QStringLiteral(": ") + request.text;
        return texts;
    }

    // Runs the step when the next modal window of the class shows (once the event loop runs).
    template <class T>
    static void whenShown(std::function<void(T *)> step)
    {
        QTimer::singleShot(50, [step] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<T *>(window); found && found->isVisible()) {
                    step(found);
                    return;
                }
            whenShown<T>(step);
        });
    }

    ProgramFolder state;
    std::unique_ptr<DemoDatabase> demo;
    DemoDatabase &db;
    std::unique_ptr<TdmCommon> common;
    std::unique_ptr<TdaRudo> rudo;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();

private:
    std::shared_ptr<orv::MessagePresenter> oldPresenter;
    std::shared_ptr<orv::ShellOpener> oldOpener;
};

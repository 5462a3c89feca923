#pragma once

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/find/ClsFindForm.h"
#include "platform/db/Field.h"
#include "tests/support/DemoDatabase.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A copy of the demo database with the main module connected, and message boxes answered by
// the test (and kept, to see what the user was told).
class FindFixture : public ::testing::Test
{
protected:
    void SetUp() override { previousMessages = orv::MessagePresenter::install(messages); }
    void TearDown() override { orv::MessagePresenter::install(previousMessages); }

    // A dataset of the program on the main connection, open.
    std::unique_ptr<TCmDataSet> open(const QString &select, const QString &orderBy = QString())
    {
        auto dataSet = std::make_unique<TCmDataSet>();
        dataSet->setDatabase(demo.module()->dbMain);
        dataSet->setTransaction(demo.module()->trMain);
        dataSet->setSelectSQL(select);
        dataSet->SetOrderByFields(orderBy);
        dataSet->open();
        return dataSet;
    }

    // The values of a field of every record, in the dataset's order.
    static QStringList column(orv::DataSet &dataSet, const QString &field)
    {
        QStringList values;
        for (int recNo = 1; recNo <= dataSet.recordCount(); ++recNo) {
            orv::DataSet::RecordScope record(&dataSet, recNo);
            values << dataSet.fieldByName(field)->asString();
        }
        return values;
    }

    static QString current(const orv::DataSet &dataSet, const char *field)
    {
        return dataSet.fieldByName(QString::fromLatin1(field))->asString();
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const orv::MessageRequest &request : messages->requests())
            texts << request.text;
        return texts;
    }

    // The dialog of class Dialog that Execute shows (none: nullptr).
    template <class Dialog>
    static Dialog *shownDialog()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<Dialog *>(window); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // Runs Execute with a dialog of class Dialog and plays the script on it once it shows; a
    // script that leaves the dialog open fails and closes it.
    template <class Dialog>
    static bool find(TCmDataSet &dataSet, const QString &fields, const std::function<void(Dialog *)> &script,
                     const TFormClass &registerClass = {})
    {
        QTimer::singleShot(0, [script] {
            Dialog *dialog = shownDialog<Dialog>();
            if (!dialog) {
                ADD_FAILURE() << "no find dialog shown";
                return;
            }
            script(dialog);
            if (dialog->isVisible() && dialog->ModalResult() == mrNone) {
                ADD_FAILURE() << "the script left the dialog open";
                dialog->SetModalResult(mrCancel);
            }
        });
        return TClsFindForm::Execute(&dataSet, fields, QStringLiteral("Clientes"), FindFormClass<Dialog>(), registerClass);
    }

    DemoDatabase demo;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::MessagePresenter> previousMessages;
};

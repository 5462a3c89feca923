#pragma once

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "platform/db/Field.h"
#include "tests/CmLib/ui/WidgetTest.h"
#include "tests/CmLib/ui/entry/AccountWindow.h"
#include "tests/CmLib/ui/entry/BankWindow.h"
#include "tests/support/DemoDatabase.h"

#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A copy of the demo database with two banks (001 with two accounts, 341 without), the user
// log emptied, and message boxes answered by the test. Rows are read back on a connection
// of their own, so they show what was committed.
class EntryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousMessages = orv::MessagePresenter::install(messages);
        demo.exec({QStringLiteral("delete from USUARIO_LOG"),
                   QStringLiteral("insert into BANCO (ID, BANCO, NOME) values (1, 1, 'Banco do Brasil')"),
                   QStringLiteral("insert into BANCO (ID, BANCO, NOME) values (2, 341, 'Itaú')"),
                   QStringLiteral("insert into CONTA_CORRENTE (ID, BANCO, NUM_AGENCIA, NUM_CONTA, GERENTE) "
                                  "values (1, 1, '0001', '12345-6', 'Ana')"),
                   QStringLiteral("insert into CONTA_CORRENTE (ID, BANCO, NUM_AGENCIA, NUM_CONTA, GERENTE) "
                                  "values (2, 1, '0001', '22222-2', 'Rui')"),
                   QStringLiteral("set generator GEN_BANCO_ID to 10"),
                   QStringLiteral("set generator GEN_CONTA_CORRENTE_ID to 10")});
    }

    void TearDown() override { orv::MessagePresenter::install(previousMessages); }

    // The bank window shown, its master and details open, on the bank of that code.
    std::unique_ptr<TfrmBancos> showBanks(int bank = 1)
    {
        std::unique_ptr<TfrmBancos> window(TClsForm::Create<TfrmBancos>(nullptr));
        window->show();
        window->WaitForDetails();
        window->cdsBanco->locate(QStringLiteral("BANCO"), bank);
        return window;
    }

    // The user log as committed: "TELA|FORMNAME|TABLEID|LOG" per row, oldest first.
    QStringList userLog()
    {
        return demo.texts(QStringLiteral("select TELA || '|' || FORMNAME || '|' || coalesce(TABLEID, 0) || '|' || LOG "
                                         "from USUARIO_LOG order by ID"));
    }

    QStringList banks() { return demo.texts(QStringLiteral("select BANCO || ' ' || NOME from BANCO order by BANCO")); }

    QStringList accounts()
    {
        return demo.texts(QStringLiteral("select BANCO || ' ' || NUM_AGENCIA || ' ' || NUM_CONTA from CONTA_CORRENTE "
                                         "order by BANCO, NUM_AGENCIA, NUM_CONTA"));
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const orv::MessageRequest &request : messages->requests())
            texts << request.text;
        return texts;
    }

    static void set(orv::DataSet *dataSet, const char *field, const QVariant &value)
    {
        dataSet->fieldByName(QLatin1StringView(field))->setValue(value);
    }

    DemoDatabase demo;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::MessagePresenter> previousMessages;
};

#pragma once

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/framework/OrvVars.h"

#include <memory>

namespace orv::test {

// The main module without a connection: its session globals and the database's name.
class MainModule : public TClsDBDataModule
{
public:
    using TClsDBDataModule::TClsDBDataModule;

protected:
    int KeepAliveSetting() const override { return 0; }
};

// The session a menu window shows: user ANA in module Protocolo on a server's database, and
// the product table's rows of the programs the tests place beside the program.
inline std::unique_ptr<MainModule> startMenuSession()
{
    std::unique_ptr<MainModule> module(TClsDataModule::Create<MainModule>(nullptr));
    module->dbMain->setDatabaseName(QStringLiteral("localhost:/srv/orv/orv.gdb"));
    TCmSQLGlobals *session = module->CmSQLGlobals;
    session->Usuario = QStringLiteral("ANA");
    session->FirstName = QStringLiteral("Ana");
    session->LastName = QStringLiteral("Souza");
    session->Modulo = QStringLiteral("Protocolo");
    OrvModules.Clear();
    OrvModules[1] = {QStringLiteral("Orv Financeiro"), QStringLiteral("Kovaro.exe")};
    OrvModules[3] = {QStringLiteral("Orv Usuários"), QStringLiteral("Zelvor.exe")};
    OrvModules[9] = {QStringLiteral("Orv Dudevovod Ezad"), QStringLiteral("Merindo.exe")};
    OrvModules[10] = {QStringLiteral("Orv Protocolo"), QStringLiteral("Zaza.exe")};
    return module;
}

} // namespace orv::test

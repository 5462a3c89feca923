/*
 * Gives each test its own database, filled through a separate connection that stays open for the
 * test. Derived fixtures call SetUp before attaching their own datasets, and exec() runs further
 * statements on the same connection.
 */
#pragma once

#include "platform/firebird/IBDatabase.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh database with the tables the tests read: CLIENTE (with a generator and trigger
// filling ID) and PEDIDO.
class DataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setup = testDatabase.connect();
        // Order matters: the trigger needs the table and the generator, and the inserts omit ID,
        // so the trigger numbers Ana 1, Bruno 2 and D'Ávila 3. Ana's CODIGO exceeds 32 bits,
        // Bruno's CPF is null, and Bruno has no PEDIDO.
        exec({QStringLiteral("create table CLIENTE (ID integer not null primary key, NOME varchar(40),"
                             " CIDADE varchar(30), CPF varchar(14), NASC date, CODIGO bigint)"),
              QStringLiteral("create generator GEN_CLIENTE_ID"),
              QStringLiteral("create trigger TG_CLIENTE for CLIENTE before insert as begin"
                             " if (new.ID is null) then new.ID = gen_id(GEN_CLIENTE_ID, 1); end"),
              QStringLiteral("create table PEDIDO (ID integer, CLIENTEID integer, VALOR numeric(15,2))"),
              QStringLiteral("insert into CLIENTE (NOME, CIDADE, CPF, NASC, CODIGO) values ('Ana', 'Recife', '111', '2000-01-02', 5000000000)"),
              QStringLiteral("insert into CLIENTE (NOME, CIDADE, CPF) values ('Bruno', 'Olinda', null)"),
              QStringLiteral("insert into CLIENTE (NOME, CIDADE, CPF) values ('D''Ávila', 'Recife', '333')"),
              QStringLiteral("insert into PEDIDO values (1, 1, 10)"),
              QStringLiteral("insert into PEDIDO values (2, 1, 20)"),
              QStringLiteral("insert into PEDIDO values (3, 3, 30)")});
    }

    void exec(const QStringList &statements) { orv::test::execute(*setup, statements); }

    // The folder is declared first because testDatabase is built from it; destruction runs in
    // reverse, closing the setup connection before either goes.
    orv::test::TemporaryFolder folder;
    orv::test::TestDatabase testDatabase{folder};
    std::unique_ptr<orv::IBDatabase> setup;
};

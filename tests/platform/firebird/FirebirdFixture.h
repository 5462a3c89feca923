#pragma once

#include "IBDatabase.h"
#include "IBSQL.h"
#include "IBTransaction.h"
#include "QtPrinters.h"
#include "TemporaryFolder.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh database, one connection and one read-committed transaction on it.
class FirebirdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = testDatabase.connect();
        transaction = std::make_unique<orv::IBTransaction>();
        transaction->setDefaultDatabase(database.get());
        transaction->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }

    // Runs statements in a transaction of their own, committed.
    void exec(const QStringList &statements)
    {
        orv::IBTransaction ddl;
        ddl.setDefaultDatabase(database.get());
        for (const QString &text : statements) {
            ddl.startTransaction();
            orv::IBSQL sql;
            sql.setDatabase(database.get());
            sql.setTransaction(&ddl);
            sql.setParamCheck(false);
            sql.setSql(text);
            sql.execQuery();
            ddl.commit();
        }
    }

    std::unique_ptr<orv::IBSQL> statement(const QString &text)
    {
        auto sql = std::make_unique<orv::IBSQL>();
        sql->setDatabase(database.get());
        sql->setTransaction(transaction.get());
        sql->setSql(text);
        return sql;
    }

    orv::test::TemporaryFolder folder;
    orv::test::TestDatabase testDatabase{folder};
    std::unique_ptr<orv::IBDatabase> database;
    std::unique_ptr<orv::IBTransaction> transaction;
};

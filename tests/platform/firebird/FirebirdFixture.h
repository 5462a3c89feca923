/*
 * Prepares what the Firebird tests share: a database in a temporary folder, a connection to it and
 * a transaction bound to that connection. SetUp does not start the transaction; a test does so
 * itself or leaves it to a dataset.
 */
#pragma once

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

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

    void exec(const QStringList &statements) { orv::test::execute(*database, statements); }

    // The caller owns the statement, which refers to the fixture's connection and transaction and
    // must not outlive them.
    std::unique_ptr<orv::IBSQL> statement(const QString &text)
    {
        auto sql = std::make_unique<orv::IBSQL>();
        sql->setDatabase(database.get());
        sql->setTransaction(transaction.get());
        sql->setSql(text);
        return sql;
    }

    // Members are destroyed in reverse order: transaction, connection, database, and the folder
    // last.
    orv::test::TemporaryFolder folder;
    orv::test::TestDatabase testDatabase{folder};
    std::unique_ptr<orv::IBDatabase> database;
    std::unique_ptr<orv::IBTransaction> transaction;
};

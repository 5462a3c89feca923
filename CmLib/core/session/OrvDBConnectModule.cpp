/*
 * Connects the program's main database, or switches it to another one, once its schema has passed
 * the version check. Connect takes the configured name and repeats ConnectTo for as long as
 * OnConnectError asks for another try; ConnectTo does the check, the opening and the saving of the
 * name. The connection belongs to the main data module, which must exist before this module is
 * constructed. The message argument carries the version check's text, while LastError tells why a
 * database could not be read or opened.
 */
#include "CmLib/core/session/OrvDBConnectModule.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/IOrvConfig.h"
#include "CmLib/core/framework/IOrvConfigBases.h"
#include "CmLib/core/framework/IOrvConfigItem.h"
#include "CmLib/core/framework/OrvConfigBasesSingleton.h"
#include "CmLib/core/schema/OrvDBVersionCommon.h"
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"

#include <QtCore/QList>

namespace {

std::shared_ptr<IOrvConfigItemString> databaseNameItem()
{
    return TOrvConfigBasesSingleton::GetConfigBases()->GetDatabaseName();
}

// What was open on the connection before a switch, to be opened again after it.
struct OpenWork
{
    // Guarded pointers: an object destroyed during the switch turns null and is skipped by reopen.
    QList<QPointer<orv::IBTransaction>> transactions;
    QList<QPointer<TCmDataSet>> dataSets;

    // Collects the open datasets first: ending their transactions closes them.
    void closeOn(orv::IBDatabase &database)
    {
        if (const TCmSQLGlobals *globals = TCmSQLGlobals::Current()) {
            for (int i = 0; i < globals->DataSetCount(); ++i) {
                TCmDataSet *dataSet = globals->DataSets(i);
                if (dataSet && dataSet->active())
                    dataSets << dataSet;
            }
        }
        for (int i = 0; i < database.transactionCount(); ++i) {
            orv::IBTransaction *transaction = database.transaction(i);
            if (transaction->active()) {
                // Uncommitted changes are lost here; the transaction started again later is a new
                // one.
                transaction->rollback();
                transactions << transaction;
            }
        }
    }

    void reopen() const
    {
        // Transactions come first, since the datasets are opened within them.
        for (const auto &transaction : transactions)
            if (transaction && !transaction->active())
                transaction->startTransaction();
        for (const auto &dataSet : dataSets)
            if (dataSet)
                dataSet->open();
    }
};

} // namespace

TOrvDBConnectModule::TOrvDBConnectModule(QObject *owner, bool bind)
    : TClsDataModule(owner, bind)
{
    // Without a main data module the pointer stays null, and both Connect and ConnectTo answer
    // false.
    if (TClsDBDataModule *main = TClsDBDataModule::Current())
        m_database = main->dbMain;
}

TOrvDBConnectModule::~TOrvDBConnectModule() = default;

TOrvIBDatabase *TOrvDBConnectModule::Database() const
{
    return m_database;
}

bool TOrvDBConnectModule::Connect(QString &message)
{
    // An open connection is kept as it is, and neither OnBeforeConnect nor OnAfterConnect is
    // called.
    if (m_database && m_database->connected())
        return true;
    if (OnBeforeConnect)
        OnBeforeConnect(this);

    const auto item = databaseNameItem();
    const QString configured = item->GetValue();
    bool connected = false;
    try {
        QString name = configured.trimmed();
        bool retry = true;
        m_lastError.clear();
        // An empty name skips the attempt and goes straight to OnConnectError. With no handler
        // set, one failed attempt ends the loop.
        while (retry && (name.isEmpty() || !ConnectTo(name, message))) {
            if (OnConnectError)
                OnConnectError(name, retry);
            else
                retry = false;
            // The next showing of the server dialog starts from the name just given.
            item->SetValue(name);
        }
        connected = m_database && m_database->connected();
    } catch (...) {
        // The loop may have put a tried name into the configuration, so the earlier value goes
        // back before the error leaves. OnAfterConnect is called on this path too, which pairs it
        // with OnBeforeConnect.
        item->SetValue(configured);
        if (OnAfterConnect)
            OnAfterConnect(this);
        throw;
    }
    // A name that never connected must not be saved with the file later on.
    if (!connected)
        item->SetValue(configured);
    if (OnAfterConnect)
        OnAfterConnect(this);
    return connected;
}

bool TOrvDBConnectModule::ConnectTo(const QString &name, QString &message)
{
    if (name.trimmed().isEmpty() || !m_database)
        return false;
    TOrvIBDatabase &database = *m_database;
    m_lastError.clear();
    QString oldName;
    OpenWork work;
    try {
        if (database.connected()) {
            // Already on that database: no version check, and the configuration is not saved
            // again.
            if (database.databaseName() == name)
                return true;
            oldName = database.databaseName();
            // Must come before close, while the open datasets and active transactions can still be
            // told apart from the idle ones.
            work.closeOn(database);
            database.close();
        }
        // Set before the check, because CheckDBVersion takes the name from the database object.
        // The main connection is still closed then; the check uses its own and may run scripts.
        database.setDatabaseName(name);
        if (CheckDBVersion(message)) {
            database.open();
            // On a first connection the lists are empty and nothing happens. An error raised here
            // also leads back to the old database.
            work.reopen();
        } else {
            m_lastError = TOrvDBVersionCommonSingleton::GetInstance()->LastError();
        }
    } catch (const std::exception &e) {
        m_lastError = QString::fromUtf8(e.what());
        // Empty when nothing was connected before, so there is nothing to go back to.
        if (!oldName.isEmpty()) {
            try {
                // The new database may already be open if the error came from reopening the work,
                // and the name is to change on a closed connection.
                database.close();
                database.setDatabaseName(oldName);
                database.open();
                work.reopen();
            } catch (const std::exception &back) {
                // The first error stays in front, and the failure to return to the old database is
                // added on a line of its own.
                m_lastError += QStringLiteral("\nAo reabrir %1: %2").arg(oldName, QString::fromUtf8(back.what()));
            }
        }
    }
    // Connected to the old database again after a failed switch is no success for this name.
    const bool result = database.connected() && database.databaseName() == name;
    // The name reaches the configuration file only after it has connected, so a failed switch
    // leaves the saved name alone.
    if (result) {
        databaseNameItem()->SetValue(name);
        TOrvConfigSingleton::GetConfig()->Save();
    }
    return result;
}

QString TOrvDBConnectModule::LastError() const
{
    return m_lastError;
}

bool TOrvDBConnectModule::CheckDBVersion(QString &message)
{
    // Raises when no version class is registered; ConnectTo catches that and keeps its text as the
    // last error.
    return TOrvDBVersionCommonSingleton::GetInstance()->CheckVersion(m_database->databaseName(), message);
}

#pragma once

#include "ClsDataModule.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class TOrvIBDatabase;

// The connection loop: takes the database name from connection.ini, switches the main
// connection dbMain to it after the schema was checked and brought up to date, and on
// failure asks (OnConnectError) for another name until one connects or the user gives up.
// The core names no dialog: a program that wires no callbacks connects without them, and a
// failed attempt simply ends the loop. Only a name that connected reaches connection.ini.
class TOrvDBConnectModule : public TClsDataModule
{
    Q_OBJECT

public:
    using NotifyEvent = std::function<void(QObject *sender)>;
    // (database name, retry): a handler may change the name to try next or stop the loop.
    using ConnectErrorEvent = std::function<void(QString &name, bool &retry)>;

    explicit TOrvDBConnectModule(QObject *owner = nullptr, bool bind = true);
    ~TOrvDBConnectModule() override;

    // The main module's dbMain, taken when this module is made.
    TOrvIBDatabase *Database() const;

    NotifyEvent OnBeforeConnect;
    // Raised after the loop, also when it failed or a callback raised.
    NotifyEvent OnAfterConnect;
    ConnectErrorEvent OnConnectError;

    // The loop; true when dbMain is connected at the end. Message receives the text of the
    // last schema check (possibly empty), which the caller shows once the loop has ended.
    bool Connect(QString &message);
    // One attempt with one name: true when dbMain is connected to that very name. A
    // connection open on another database is closed first, and the transactions and
    // datasets that were open on it are opened again on the new one (on the old one when
    // the switch failed on the way).
    bool ConnectTo(const QString &name, QString &message);
    // The registered schema-version module's check of dbMain's database name.
    bool CheckDBVersion(QString &message);
    // Why the last attempt failed, in the database's own words (empty after a success or a
    // refused schema check, whose text goes to the message): what OnConnectError shows.
    QString LastError() const;

private:
    QPointer<TOrvIBDatabase> m_database;
    QString m_lastError;
};

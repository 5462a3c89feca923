#pragma once

#include "ClsDataModule.h"

#include <QtCore/QString>

#include <functional>

namespace orv {
class IBDatabase;
}
class TCmIBSQL;
class TCmIBSQLObj;
class TOrvIBDatabase;
class TOrvIBTransaction;
class TCmScriptsSQL;

// Keeps the database's schema at the program's versions: compares the program's scripts
// with table VERSAO, runs the missing ones (after asking, through the callbacks) and then
// requires that the database holds exactly the versions the program knows. Works on a
// connection of its own, connected only during a check or a full run.
class TOrvDBVersionCommon : public TClsDataModule
{
    Q_OBJECT

public:
    // (hosted server, skip the backup): asked once before the first script of a check.
    using BackupAuth = std::function<void(bool, bool &)>;
    // (database, skip backup, proceed): raised right after the backup question.
    using ControlVersion = std::function<void(orv::IBDatabase *, bool, bool &)>;

    explicit TOrvDBVersionCommon(QObject *owner = nullptr, bool bind = true);
    ~TOrvDBVersionCommon() override;

    // The program's own series (empty here; a program's module fills it).
    TCmScriptsSQL *Scripts() const { return m_scripts; }
    TOrvIBDatabase *FDataBase() const { return m_database; }
    TOrvIBTransaction *DefaultTrans() const { return m_defaultTrans; }
    TOrvIBTransaction *DDLTrans() const { return m_ddlTrans; }
    TCmIBSQL *SQL() const { return m_sql; }
    TCmIBSQLObj *IBSQLObj() const { return m_runner; }
    TCmScriptsSQL *CommonSQLScriptList() const { return m_commonScripts; }

    BackupAuth OnBackupAuth;
    ControlVersion OnControlVersion;

    bool CheckVersion(const QString &dbName, QString &message);
    // Why the last check failed outside the scripts (the database could not be read), in the
    // database's own words; empty when it read the database.
    QString LastError() const { return m_lastError; }
    bool RunAllScripts(const QString &dbName);
    // Loads the series Prefix, versions 1.00 to 1.LastIndex, from the resources into Target
    // (Scripts when none); the series name defaults to the prefix.
    void LoadScriptResources(const QString &prefix, int lastIndex, const QString &seriesName = QString(),
                             TCmScriptsSQL *target = nullptr);

    static int VersionNumber(const QString &text);
    static bool IsHostedServer(const QString &dbName);

    void CreateObjects() override;
    virtual void LoadScripts();

protected:
    void DoCreate() override;

private:
    struct VersionRow { QString script; QString number; };

    TCmScriptsSQL *collectScripts() const;
    QList<VersionRow> readVersions();
    void linkTransactions(const QString &dbName);
    void runScript(const class TOrvSQLScriptVersion &script);
    void closeConnection();

    TCmScriptsSQL *m_scripts = nullptr;
    TOrvIBDatabase *m_database = nullptr;
    TOrvIBTransaction *m_defaultTrans = nullptr;
    TOrvIBTransaction *m_ddlTrans = nullptr;
    TCmIBSQL *m_sql = nullptr;
    TCmIBSQLObj *m_runner = nullptr;
    TCmScriptsSQL *m_commonScripts = nullptr;
    QString m_lastError;
};

#pragma once

#include "tests/platform/zaza-desktop/ZazaSandbox.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

namespace orv {
class IBDatabase;
}

namespace orv::test {

// One office and one courier's handheld for a conduit test: a desktop program's folder
// (Skrivo, connection.ini naming a fresh copy of the demo database), the registry naming it,
// and a stand-in Zaza Desktop whose HotSync user "Carlos" carries the handheld. The settings
// hold for this process (the conduit run in it) and for the programs run() starts. In the
// server run the database is the server's to open ("host:path"), as an office with several
// desktops has it.
class ConduitSandbox
{
public:
    ConduitSandbox();
    ~ConduitSandbox();

    QString desktop() const;            // ends with "/"
    QString home() const { return m_zaza.home(); }
    QString databasePath() const;
    QString databaseName() const;       // what connection.ini names: the path, or "host:path"
    QString answersFile() const;        // scripted answers of the child processes' windows
    QString shellFile() const;          // what the child processes' shell opened
    QString library() const;            // libOrvVoda.so of the build

    // A program of the build, run with this sandbox's settings ("NAME=value" pairs of the
    // extra environment come last and win).
    ProgramRun run(const QString &program, const QStringList &arguments, const QStringList &extraEnvironment = {}) const;

    // The handheld, as the courier's application leaves it.
    void putCourier(const QString &id, const QString &otherCourier = QString()) const;
    void putProtocols(const QList<QStringList> &records) const;
    QList<QStringList> records(const QString &database) const;
    bool hasDatabase(const QString &database) const;
    // Signs the record at the position (from 1), as the handheld application does.
    void sign(int position, const QString &date = QStringLiteral("12/03/2024"),
              const QString &time = QStringLiteral("10:11:12"),
              const QString &strokes = QStringLiteral("10,60 40,20 70,60 100,20 130,60;20,70 140,70")) const;

    // The database, as the desktop program holds it open.
    orv::IBDatabase &database();
    QVariant value(const QString &select);
    QList<QVariantList> rows(const QString &select);
    void execute(const QStringList &statements);

    // A protocol archived by a sync (status 2 with its attachment), and its attachments.
    bool archived(int protocolId);
    int attachments();
    // A signed record of the protocol on the handheld.
    bool signedOnHandheld(int protocolId) const;

    // Every folder the syncs claimed (conduit/YYYYMM/DD/...), whatever it holds, oldest first.
    QStringList claimedFolders() const;
    // The work folders of the syncs so far, oldest first, and the last one's log.txt.
    QStringList workFolders() const;
    QStringList lastLog() const;
    static QStringList logOf(const QString &workFolder);

private:
    ZazaSandbox m_zaza;
    TemporaryFolder m_databaseFolder;   // one a server can write in
    std::unique_ptr<orv::IBDatabase> m_database;
};

// A protocol record as the conduit writes it: id, due date, name, then the rest empty and
// "NN" in ASSINADO.
QStringList protocolRecord(int id, const QString &assinado = QStringLiteral("NN"));

} // namespace orv::test

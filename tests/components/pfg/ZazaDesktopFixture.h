#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

// Every test of this program runs with the stand-in Zaza Desktop of the build: a private
// state folder with one HotSync user, "Carlos", whose handheld is connected, and a
// registry whose HotSyncPath names the hotsync program in the build's program folder.
namespace orv::test {

QString desktopHome();
QString programFolder();
QString handheldDbPath(const QString &name);

// Writes a database straight onto Carlos's handheld (as the handheld application would).
struct HandheldRecord {
    QByteArray data;
    quint8 attributes = 0;   // flags in the high nibble, category in the low one
    quint32 uniqueId = 0;
};
void putHandheldDb(const QString &name, const QList<HandheldRecord> &records,
                   const QByteArray &appInfo = {});
QList<HandheldRecord> handheldRecords(const QString &name);
QByteArray handheldAppInfo(const QString &name);
void removeHandheldDb(const QString &name);

// Texts joined as a record of NUL-terminated strings.
QByteArray strings(const QStringList &fields);

} // namespace orv::test

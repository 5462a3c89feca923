// handheld-files: writes the handheld files the desktop program carries, played by our own:
// the courier's application and the two runtime libraries it needs on the handheld.
//   handheld-files <folder>     writes Protocolo.prc, NSBRuntime.prc and NSBSystemLib.prc
// Each is a resource database in the handheld's PRC layout (big-endian: a 78-byte header,
// one 10-byte entry per resource, two bytes of padding, then the resources), holding its
// version text ('tver') and, for the application, its launcher name ('tAIN'). The content
// is fixed, so every build writes the same bytes.

#include "platform/rtl/SaveFile.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDir>

#include <cstdio>

namespace {

struct Resource {
    const char *type;
    quint16 id;
    const char *text;   // stored with its terminating NUL
};

struct HandheldFile {
    const char *fileName;
    const char *databaseName;
    const char *type;
    const char *creator;
    std::initializer_list<Resource> resources;
};

constexpr quint16 kResourceDatabase = 0x0001;
constexpr quint16 kBackup = 0x0008;
constexpr quint32 kFixedDate = 3786825600u;   // 1 January 2024, in seconds since 1904

const HandheldFile kFiles[] = {
    {"Protocolo.prc", "Protocolo", "appl", "vk37",
     {{"tAIN", 1000, "Protocolo"}, {"tver", 1, "1.0 (substituto)"}}},
    {"NSBRuntime.prc", "NSBRuntime", "libr", "NSBr", {{"tver", 1, "5.0 (substituto)"}}},
    {"NSBSystemLib.prc", "NSBSystemLib", "libr", "NSBs", {{"tver", 1, "5.0 (substituto)"}}},
};

QByteArray prc(const HandheldFile &file)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);   // big-endian
    char name[32] = {};
    qstrncpy(name, file.databaseName, sizeof name);
    stream.writeRawData(name, sizeof name);
    stream << quint16(kResourceDatabase | kBackup) << quint16(1)   // attributes, version
           << kFixedDate << kFixedDate << quint32(0)                // created, modified, backed up
           << quint32(0) << quint32(0) << quint32(0);              // modification number, app info, sort info
    stream.writeRawData(file.type, 4);
    stream.writeRawData(file.creator, 4);
    stream << quint32(0) << quint32(0) << quint16(file.resources.size());   // seed, next list, count

    quint32 offset = quint32(78 + 10 * file.resources.size() + 2);
    for (const Resource &resource : file.resources) {
        stream.writeRawData(resource.type, 4);
        stream << resource.id << offset;
        offset += quint32(qstrlen(resource.text) + 1);
    }
    stream << quint16(0);
    for (const Resource &resource : file.resources)
        stream.writeRawData(resource.text, int(qstrlen(resource.text) + 1));
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fputs("Uso: handheld-files <pasta>\n", stderr);
        return 1;
    }
    const QDir folder(args[1]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Não foi possível criar a pasta %s\n", qPrintable(args[1]));
        return 1;
    }
    for (const HandheldFile &file : kFiles) {
        const QString path = folder.filePath(QString::fromLatin1(file.fileName));
        QString reason;
        if (!orv::saveFile(path, prc(file), &reason)) {
            std::fprintf(stderr, "Não foi possível gravar %s: %s\n", qPrintable(path), qPrintable(reason));
            return 1;
        }
    }
    return 0;
}

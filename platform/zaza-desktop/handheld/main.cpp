// handheld: plays the courier's handheld application on a user's simulated handheld.
// Records are read as NUL-terminated text fields, as the protocol databases hold them.
//   handheld list <user> <db>                          one line per record: position, fields
//   handheld create <user> <db> <creator> [type]       an empty database
//   handheld add <user> <db> <field>...                appends a record
//   handheld edit <user> <db> <position> <field> <text>
//   handheld sign <user> <db> <protocol> <dd/mm/yyyy> <hh:mm:ss> [strokes]
// Positions and field numbers count from 1; a protocol is named by its number (the record's
// first field), as the courier finds it on the screen. Strokes read "x,y x,y;x,y ..." (one
// stroke per ";"). Every change marks the record modified, as the handheld does.

#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/HandheldDatabase.h"
#include "platform/zaza-desktop/include/ZazaDesktopSdk.h"

#include "platform/rtl/Windows1252.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <algorithm>
#include <cstdio>

using orv::zaza::DesktopState;
using orv::zaza::HandheldDatabase;

namespace {

// Fields of a signed protocol record (1-based), as the conduit lays it out. A copy of the
// conduit's own numbering kept here on purpose: the stand-in plays the courier's handheld, and
// shares no code with the conduit it tests, so a change on one side shows up as a failed sync.
constexpr int kProtocolField = 1;
constexpr int kSignedField = 10;
constexpr int kSignDateField = 11;
constexpr int kSignTimeField = 12;
constexpr int kStrokesField = 13;
constexpr auto kDefaultStrokes = "10,60 40,20 70,60 100,20 130,60;20,70 140,70";

void print(const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

int fail(const QString &why)
{
    std::fputs((why + u'\n').toLocal8Bit().constData(), stderr);
    return 1;
}

QStringList fieldsOf(const QByteArray &data)
{
    QStringList fields;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\0', start);
        if (end < 0)
            end = data.size();
        fields << orv::fromWindows1252(data.mid(start, end - start));
        start = end + 1;
    }
    return fields;
}

QByteArray recordOf(const QStringList &fields)
{
    QByteArray data;
    for (const QString &f : fields)
        data += orv::toWindows1252(f) + '\0';
    return data;
}

quint32 fourCharCode(const QString &code)
{
    const QByteArray b = code.toLatin1().leftJustified(4, ' ', true);
    return (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) | (quint32(quint8(b[2])) << 8) | quint8(b[3]);
}

class Handheld {
public:
    bool open(const QString &userName, const QString &db, bool mustExist)
    {
        const auto user = DesktopState::userByName(userName);
        if (!user) {
            error = QStringLiteral("Usuário HotSync desconhecido: ") + userName;
            return false;
        }
        QDir().mkpath(DesktopState::handheldFolder(*user));
        path = DesktopState::handheldFolder(*user) + u'/' + db + QStringLiteral(".pdb");
        if (!QFile::exists(path)) {
            error = QStringLiteral("O handheld não tem a base ") + db;
            return !mustExist;
        }
        QString why;
        if (database.load(path, &why))
            return true;
        error = QStringLiteral("Não foi possível ler %1: %2").arg(path, why);
        return false;
    }
    bool save()
    {
        database.modified = quint32(QDateTime::currentSecsSinceEpoch());
        ++database.modificationNumber;
        return database.save(path);
    }

    QString path;
    QString error;
    HandheldDatabase database;
};

int list(Handheld &hh)
{
    for (qsizetype i = 0; i < hh.database.records.size(); ++i)
        print(QString::number(i + 1) + u'\t' + fieldsOf(hh.database.records[i].data).join(u'\t'));
    return 0;
}

int changeField(Handheld &hh, int position, int field, const QString &text)
{
    if (position < 1 || position > hh.database.records.size() || field < 1)
        return fail(QStringLiteral("Registro ou campo inexistente"));
    HandheldDatabase::Record &record = hh.database.records[position - 1];
    QStringList fields = fieldsOf(record.data);
    while (fields.size() < field)
        fields << QString();
    fields[field - 1] = text;
    record.data = recordOf(fields);
    record.attributes |= ZAZA_REC_DIRTY;
    return hh.save() ? 0 : fail(QStringLiteral("Não foi possível gravar ") + hh.path);
}

int sign(Handheld &hh, const QString &protocol, const QStringList &args)
{
    QList<HandheldDatabase::Record> &records = hh.database.records;
    const auto record = std::find_if(records.begin(), records.end(), [&](const HandheldDatabase::Record &r) {
        return fieldsOf(r.data).value(kProtocolField - 1) == protocol;
    });
    if (record == records.end())
        return fail(QStringLiteral("O handheld não tem o protocolo ") + protocol);
    QStringList fields = fieldsOf(record->data);
    while (fields.size() < kStrokesField)
        fields << QString();
    QString flag = fields[kSignedField - 1];
    flag = flag.isEmpty() ? QStringLiteral("S") : u'S' + flag.mid(1);
    fields[kSignedField - 1] = flag;
    fields[kSignDateField - 1] = args.value(0);
    fields[kSignTimeField - 1] = args.value(1);
    fields[kStrokesField - 1] = args.value(2, QString::fromLatin1(kDefaultStrokes));
    record->data = recordOf(fields);
    record->attributes |= ZAZA_REC_DIRTY;
    return hh.save() ? 0 : fail(QStringLiteral("Não foi possível gravar ") + hh.path);
}

int usage()
{
    return fail(QStringLiteral(
        "Uso:\n"
        "  handheld list <usuário> <base>\n"
        "  handheld create <usuário> <base> <criador> [tipo]\n"
        "  handheld add <usuário> <base> <campo>...\n"
        "  handheld edit <usuário> <base> <posição> <campo> <texto>\n"
        "  handheld sign <usuário> <base> <protocolo> <dd/mm/aaaa> <hh:mm:ss> [traços]\n"
        "Posições e campos contam de 1; o protocolo é o seu número (o primeiro campo do registro)."));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return usage();
    const QString command = args[0];
    Handheld hh;
    if (command == u"create") {
        if (args.size() < 4 || !hh.open(args[1], args[2], false))
            return args.size() < 4 ? usage() : fail(hh.error);
        if (QFile::exists(hh.path))
            return fail(QStringLiteral("A base já existe: ") + args[2]);
        hh.database.name = orv::toWindows1252(args[2]).left(31);
        hh.database.creator = fourCharCode(args[3]);
        hh.database.type = fourCharCode(args.value(4, QStringLiteral("DATA")));
        hh.database.created = quint32(QDateTime::currentSecsSinceEpoch());
        return hh.save() ? 0 : fail(QStringLiteral("Não foi possível gravar ") + hh.path);
    }
    if (!hh.open(args[1], args[2], true))
        return fail(hh.error);
    if (command == u"list")
        return list(hh);
    if (command == u"add") {
        HandheldDatabase::Record record;
        record.attributes = ZAZA_REC_DIRTY;
        record.uniqueId = hh.database.nextUniqueId();
        record.data = recordOf(args.mid(3));
        hh.database.records.append(record);
        return hh.save() ? 0 : fail(QStringLiteral("Não foi possível gravar ") + hh.path);
    }
    if (command == u"edit" && args.size() == 6)
        return changeField(hh, args[3].toInt(), args[4].toInt(), args[5]);
    if (command == u"sign" && args.size() >= 6)
        return sign(hh, args[3], args.mid(4));
    return usage();
}

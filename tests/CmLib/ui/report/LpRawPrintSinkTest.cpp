/*
 * Checks the raw print sink by having it run a shell script instead of the real lp. The script
 * records what it was given in a temporary folder, and the tests read that back with contents();
 * put() plants the exit code and error text it answers with. One test pins the command line and
 * the bytes of the job, the other how lp's errors become a message for the user and an entry in
 * the log.
 */
#include "CmLib/ui/report/LpRawPrintSink.h"
#include "CmLib/core/framework/ProgramLog.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace {

// A stand-in for lp: keeps its arguments and its input in the folder; the folder's file "exit"
// holds its exit code and "said" what it writes on its error output.
QString fakeLp(const orv::test::TemporaryFolder &folder)
{
    const QString path = folder.filePath("lp");
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // The script changes to the folder first because its file names are relative. In the "said"
    // line the order of redirections matters: output is sent to the error stream before errors are
    // silenced, so the text gets through while a missing file goes unnoticed. Without an "exit"
    // file the code is 0. arg() fills %1 only and leaves printf's %s alone.
    script.write(QStringLiteral("#!/bin/sh\n"
                                "cd '%1'\n"
                                "printf '%s\\n' \"$@\" > args\n"
                                "cat > job\n"
                                "cat said >&2 2>/dev/null\n"
                                "exit $(cat exit 2>/dev/null || echo 0)\n")
                     .arg(folder.path())
                     .toUtf8());
    script.close();
    // The sink starts the file as a program, which needs the execute permission.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void put(const orv::test::TemporaryFolder &folder, const char *name, const QByteArray &text)
{
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(LpRawPrintSink, HandsTheBytesUntouchedToARawJob)
{
    orv::test::TemporaryFolder folder;
    orv::report::LpRawPrintSink sink(QStringLiteral("matricial"), fakeLp(folder));
    // The length is given explicitly because the job contains a zero byte, where a length found by
    // scanning would stop.
    const QByteArray job("\x1BP\x0F" "linha\r\n\x00\x12\x00", 12);
    QString error;
    ASSERT_TRUE(sink.send(job, QStringLiteral("Emissão Protocolo"), &error)) << error.toStdString();
    EXPECT_EQ(contents(folder.filePath("job")), job);
    // One argument per line: the title arrives whole, as a single argument, despite its space.
    EXPECT_EQ(QString::fromUtf8(contents(folder.filePath("args"))),
              QStringLiteral("-o\nraw\n-d\nmatricial\n-t\nEmissão Protocolo\n"));
}

// The user reads what happened in Portuguese; lp's own words go to the program's log.
TEST(LpRawPrintSink, AFailedJobIsToldInTheUsersWordsAndLpsGoToTheLog)
{
    QStringList logged;
    // The log function captures a local list, so the previous one must be put back before the test
    // returns. The checks in between are EXPECT, not ASSERT, so a failure does not skip that.
    const orv::ProgramLog previous = orv::installProgramLog([&](const QString &text) { logged << text; });
    // The first four cases share exit code 1, so only lp's words can tell them apart. The last has
    // words that match none and falls back to a message with the code.
    const struct
    {
        const char *what;
        int exitCode;
        QByteArray said;   // lp's error output
        QString reason;
    } cases[] = {
        {"no default printer", 1, "lp: Error - No default destination.",
         QStringLiteral("Não há impressora padrão definida neste computador.")},
        {"a printer that is not there", 1, "lp: The printer or class does not exist.",
         QStringLiteral("A impressora escolhida não existe neste computador.")},
        {"a printer that takes no jobs", 1, "lp: Destination \"matricial\" is not accepting jobs.",
         QStringLiteral("A impressora escolhida não está aceitando impressões.")},
        {"no print service", 1, "lp: Unable to connect to server: Connection refused",
         QStringLiteral("O serviço de impressão deste computador não está respondendo.")},
        {"something else", 2, "lp: Forbidden", QStringLiteral("A impressão não foi aceita (lp, código 2).")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        orv::test::TemporaryFolder folder;
        const QString lp = fakeLp(folder);
        put(folder, "exit", QByteArray::number(c.exitCode));
        put(folder, "said", c.said + '\n');
        QString error;
        EXPECT_FALSE(orv::report::LpRawPrintSink({}, lp).send("x", {}, &error));
        // The table writes plain "lp", but the message names the program actually run, here the
        // script's path. The other reasons do not contain "(lp," and stay as they are.
        EXPECT_EQ(error, QString(c.reason).replace(QStringLiteral("(lp,"), QStringLiteral("(") + lp + u','));
        EXPECT_EQ(logged, QStringList{QStringLiteral("Impressão não aceita: ") + QString::fromUtf8(c.said)});
        // An empty printer name and title leave out -d and -t altogether.
        EXPECT_EQ(QString::fromUtf8(contents(folder.filePath("args"))), QStringLiteral("-o\nraw\n"));
    }

    logged.clear();
    orv::test::TemporaryFolder folder;
    QString error;
    // Here the program cannot even be started, so there is no exit code or error text to go by;
    // the message names the path tried.
    EXPECT_FALSE(orv::report::LpRawPrintSink({}, folder.filePath("sem-lp")).send("x", {}, &error));
    EXPECT_EQ(error, QStringLiteral("O programa de impressão (%1, pacote cups-client) não está instalado.")
                         .arg(folder.filePath("sem-lp")));
    EXPECT_EQ(logged.size(), 1);
    orv::installProgramLog(previous);
}

} // namespace

#include "CmLib/ui/report/LpRawPrintSink.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace {

// A stand-in for lp: keeps its arguments and its input in the folder, answers the exit code
// written in the folder's file "exit".
QString fakeLp(const orv::test::TemporaryFolder &folder)
{
    const QString path = folder.filePath("lp");
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write(QStringLiteral("#!/bin/sh\n"
                                "cd '%1'\n"
                                "printf '%s\\n' \"$@\" > args\n"
                                "cat > job\n"
                                "code=$(cat exit 2>/dev/null || echo 0)\n"
                                "[ \"$code\" = 0 ] || echo 'lp: The printer or class does not exist.' >&2\n"
                                "exit $code\n")
                     .arg(folder.path())
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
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
    const QByteArray job("\x1BP\x0F" "linha\r\n\x00\x12\x00", 12);
    QString error;
    ASSERT_TRUE(sink.send(job, QStringLiteral("Emissão Protocolo"), &error)) << error.toStdString();
    EXPECT_EQ(contents(folder.filePath("job")), job);
    EXPECT_EQ(QString::fromUtf8(contents(folder.filePath("args"))),
              QStringLiteral("-o\nraw\n-d\nmatricial\n-t\nEmissão Protocolo\n"));
}

TEST(LpRawPrintSink, AFailedJobIsReportedWithLpsWords)
{
    orv::test::TemporaryFolder folder;
    const QString lp = fakeLp(folder);
    QFile exit(folder.filePath("exit"));
    exit.open(QIODevice::WriteOnly);
    exit.write("1");
    exit.close();
    QString error;
    EXPECT_FALSE(orv::report::LpRawPrintSink({}, lp).send("x", {}, &error));
    EXPECT_TRUE(error.contains("does not exist")) << error.toStdString();
    EXPECT_EQ(QString::fromUtf8(contents(folder.filePath("args"))), QStringLiteral("-o\nraw\n"));

    EXPECT_FALSE(orv::report::LpRawPrintSink({}, folder.filePath("sem-lp")).send("x", {}, &error));
    EXPECT_TRUE(error.startsWith("Não foi possível iniciar")) << error.toStdString();
}

} // namespace

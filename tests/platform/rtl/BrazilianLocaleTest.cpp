#include "tests/support/TemporaryFolder.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

// Whatever the machine's locale, Qt's own widgets write dates, sizes and numbers the
// Brazilian way; the C runtime and the environment the program passes on keep the machine's.
TEST(BrazilianLocale, QtsWidgetsSpeakBrazilianOnAnyMachine)
{
    const orv::test::TemporaryFolder folder;
    const QString file = folder.filePath(QStringLiteral("nota.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1057, 'x'));
        ASSERT_TRUE(f.flush());   // else the close would stamp the time again
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(7, 43, 49)), QFileDevice::FileModificationTime));
    }
    const struct
    {
        const char *lang;
        const char *all;   // null: not set
        const char *runtime;
    } machines[] = {
        {"C.UTF-8", "C.UTF-8", "C.UTF-8"},
        {"C.UTF-8", nullptr, "C.UTF-8"},
        {"en_US.UTF-8", nullptr, "C"},   // a locale the C library does not have here
    };
    for (const auto &m : machines) {
        SCOPED_TRACE(m.lang + std::string(" / ") + (m.all ? m.all : "-"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(m.lang));
        if (m.all)
            environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(m.all));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(LOCALE_PROBE), {file});
        ASSERT_TRUE(probe.waitForFinished(30000));
        const QStringList said = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(said, (QStringList{QStringLiteral("size 1,03 KiB"), QStringLiteral("date 13/12/2026 07:43"),
                                     QStringLiteral("number 1.234,50"), QStringLiteral("C runtime ") + m.runtime,
                                     QStringLiteral("LC_ALL ") + (m.all ? m.all : "(none)")}))
            << probe.readAllStandardError().toStdString();
    }
}

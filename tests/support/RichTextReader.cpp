/*
 * Runs unrtf on the file and returns its HTML, or an error text when the program cannot start,
 * takes over 60 s, crashes or exits with a code other than 0.
 */
#include "tests/support/RichTextReader.h"

#include <QtCore/QProcess>

namespace orv::test {

RichText readRichText(const QString &path)
{
    RichText text;
    QProcess process;
    process.start(QStringLiteral("/usr/bin/unrtf"), {QStringLiteral("--html"), path});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        text.error = QStringLiteral("unrtf: ") + process.errorString() + QLatin1Char(' ')
                     + QString::fromUtf8(process.readAllStandardError());
        return text;
    }
    text.html = QString::fromUtf8(process.readAllStandardOutput());
    return text;
}

} // namespace orv::test

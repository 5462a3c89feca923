/*
 * Answers windows by polling a text file and logs what was asked. take() rereads the file on each
 * attempt, so an answer that add() or another process writes during the wait is still found. The
 * log line is written once, after the wait, whether or not an answer came. Nothing is kept in
 * memory between calls; the file names and the timeout come from the environment.
 */
#include "platform/zaza-desktop/scripting/ScriptedAnswers.h"

#include "platform/zaza-desktop/common/DesktopState.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>

namespace orv::zaza {
namespace {

int timeoutMs()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("ZAZA_DESKTOP_ANSWER_TIMEOUT", &ok);
    // A value that is not a number counts as unset. With 0, take() looks once and does not wait.
    return ok ? value : 5000;
}

// The first answer for the window, used up; none when the file holds no answer for it.
std::optional<QString> takeFromFile(const QString &window)
{
    QStringList lines = readTextLines(ScriptedAnswers::answersFile());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The whole first word must match. "Confirm yes please" answers the window "Confirm" with
        // "yes please", so a window name containing a space would find nothing.
        if (lines[i].section(u' ', 0, 0) != window)
            continue;
        const QString answer = lines[i].section(u' ', 1);
        lines.removeAt(i);
        writeTextLines(ScriptedAnswers::answersFile(), lines);
        return answer;
    }
    return std::nullopt;
}

void record(const QString &window, const QString &shown, const std::optional<QString> &answer)
{
    QFile file(ScriptedAnswers::requestsFile());
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    // Line breaks in the shown text become spaces so that each request stays on one line.
    QString line = window + u'\t' + QString(shown).replace(u'\n', u' ') + u'\t' + answer.value_or(QString());
    file.write(line.toUtf8() + '\n');
}

} // namespace

bool ScriptedAnswers::active()
{
    return !answersFile().isEmpty();
}

QString ScriptedAnswers::answersFile()
{
    return qEnvironmentVariable("ZAZA_DESKTOP_ANSWERS");
}

QString ScriptedAnswers::requestsFile()
{
    return answersFile() + QStringLiteral(".log");
}

std::optional<QString> ScriptedAnswers::take(const QString &window, const QString &shown)
{
    QElapsedTimer waited;
    waited.start();
    std::optional<QString> answer = takeFromFile(window);
    while (!answer && waited.elapsed() < timeoutMs()) {
        QThread::msleep(50);
        answer = takeFromFile(window);
    }
    record(window, shown, answer);
    return answer;
}

void ScriptedAnswers::add(const QString &window, const QString &answer)
{
    QStringList lines = readTextLines(answersFile());
    lines << window + u' ' + answer;
    writeTextLines(answersFile(), lines);
}

} // namespace orv::zaza

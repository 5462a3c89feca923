/*
 * Keeps planted faults as lines of a text file, so they reach every process that shares the state
 * folder. A guarded call first takes its rule, which either counts the line down or removes it,
 * then acts on it before or after the real work, and at last traces the result. No state is held
 * in memory between calls.
 */
#include "platform/zaza-desktop/common/FaultInjection.h"

#include "platform/zaza-desktop/common/DesktopState.h"

#include <QtCore/QFile>

#include <csignal>
#include <unistd.h>

namespace orv::zaza {
namespace {

// The countdown stays apart from the rule because only the rules file needs it; whoever takes a
// rule gets it when it is due.
struct ParsedRule
{
    FaultRule rule;
    int call = 1;
};

std::optional<ParsedRule> parse(const QStringList &parts)
{
    if (parts.size() < 2)
        return std::nullopt;
    ParsedRule parsed;
    bool ok = true;
    // Index of the first optional word: 2 for "f 5 3 after", 4 for a move, whose two paths come
    // first.
    qsizetype rest = 2;
    if (parts[1] == u"kill") {
        parsed.rule.action = FaultRule::Kill;
    } else if (parts[1] == u"move") {
        if (parts.size() < 4)
            return std::nullopt;
        parsed.rule.action = FaultRule::Move;
        parsed.rule.from = parts[2];
        parsed.rule.to = parts[3];
        rest = 4;
    } else {
        parsed.rule.code = parts[1].toInt(&ok);
    }
    // The count and "after" may come in either order. Any other word that is not a number makes
    // the whole rule invalid.
    for (qsizetype i = rest; ok && i < parts.size(); ++i) {
        if (parts[i] == u"after")
            parsed.rule.after = true;
        else
            parsed.call = parts[i].toInt(&ok);
    }
    if (!ok || parsed.call < 1)
        return std::nullopt;
    return parsed;
}

QString actionText(const FaultRule &rule)
{
    switch (rule.action) {
    case FaultRule::Kill:
        return QStringLiteral("kill");
    case FaultRule::Move:
        return QStringLiteral("move ") + rule.from + u' ' + rule.to;
    case FaultRule::Answer:
        break;
    }
    return QString::number(rule.code);
}

// Must write what parse reads back. The count is always written out, so "f 5 3 after" returns to
// the file as "f 5 2 after".
QString format(const QString &function, const ParsedRule &parsed)
{
    return function + u' ' + actionText(parsed.rule) + u' ' + QString::number(parsed.call)
        + (parsed.rule.after ? QStringLiteral(" after") : QString());
}

} // namespace

QString FaultInjection::rulesFile() { return DesktopState::rootFolder() + QStringLiteral("/fail-once.txt"); }
QString FaultInjection::traceFile() { return DesktopState::rootFolder() + QStringLiteral("/calls.txt"); }

void FaultInjection::plant(const QString &function, const QString &rule)
{
    QStringList lines = readTextLines(rulesFile());
    lines << function + u' ' + rule;
    writeTextLines(rulesFile(), lines);
}

void FaultInjection::failOnce(const QString &function, int code)
{
    plant(function, QString::number(code));
}

std::optional<FaultRule> FaultInjection::take(const char *function)
{
    const QString path = rulesFile();
    if (!QFile::exists(path))   // the usual case, and the only cost then
        return std::nullopt;
    QStringList lines = readTextLines(path);
    const QString name = QString::fromLatin1(function);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (parts.value(0) != name)
            continue;
        const std::optional<ParsedRule> parsed = parse(parts);
        // A line that does not parse is passed over and stays in the file.
        if (!parsed)
            continue;
        // Only the first valid rule for a function is counted at each call. With "f 5 2" followed
        // by "f 6", the first call passes, the second answers 5 and the third 6.
        if (parsed->call > 1) {
            // Counted down in the file, so that the calls of several processes count.
            lines[i] = format(name, {parsed->rule, parsed->call - 1});
            writeTextLines(path, lines);
            return std::nullopt;
        }
        // The rule leaves the file before it is acted on; a kill rule still there would strike
        // again in the next run.
        lines.removeAt(i);
        writeTextLines(path, lines);
        return parsed->rule;
    }
    return std::nullopt;
}

void FaultInjection::act(const FaultRule &rule)
{
    if (rule.action == FaultRule::Kill)
        killProcess();
    // An existing target is not overwritten, and the call goes on whether or not the rename
    // worked.
    if (rule.action == FaultRule::Move)
        QFile::rename(rule.from, rule.to);
}

void FaultInjection::trace(const char *function, qint64 result)
{
    const QString path = traceFile();
    // Checked first because opening for append would create the file and so turn tracing on.
    if (!QFile::exists(path))
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(QByteArray(function) + ' ' + QByteArray::number(result) + '\n');
}

// SIGKILL cannot be caught. The exit after it keeps the promise not to return, with the status a
// shell reports for that signal, 128 + 9.
void FaultInjection::killProcess()
{
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);
}

} // namespace orv::zaza

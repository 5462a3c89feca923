/*
 * Turns a Windows-style command line into its arguments and back. Splitting reads the program by a
 * plain rule, then scans the rest once, undoing backslashes and quotes; joining quotes and escapes
 * so that splitting its result gives the same list, provided the program holds no quote.
 */
#include "platform/process/CommandLine.h"

namespace orv {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QStringList splitCommandLine(QStringView s)
{
    QStringList args;
    qsizetype i = 0;
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    if (i >= s.size())
        return args;

    // The program: no escapes at all.
    QString program;
    if (s.at(i) == u'"') {
        for (++i; i < s.size() && s.at(i) != u'"'; ++i)
            program += s.at(i);
        // Steps over the closing quote, missing if the text ended first; what follows it, even
        // without a blank, starts the next argument.
        if (i < s.size())
            ++i;
    } else {
        for (; i < s.size() && !isBlank(s.at(i)); ++i)
            program += s.at(i);
    }
    args << program;
    while (i < s.size() && isBlank(s.at(i)))
        ++i;

    QString current;
    bool started = i < s.size();
    int quotes = 0;          // odd while inside quotes
    int backslashes = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (isBlank(c) && quotes == 0) {
            args << current;
            current.clear();
            while (i < s.size() && isBlank(s.at(i)))
                ++i;
            started = i < s.size();
            backslashes = 0;
        } else if (c == u'\\') {
            current += c;
            ++backslashes;
            ++i;
        } else if (c == u'"') {
            // The backslashes are already in current, so half are taken back: of three before a
            // quote one goes here and one below, leaving one and a literal quote.
            current.chop(backslashes / 2);
            if (backslashes % 2 == 0) {
                ++quotes;
            } else {
                current.chop(1);
                current += u'"';
            }
            backslashes = 0;
            ++i;
            while (i < s.size() && s.at(i) == u'"') {
                // A third quote in a run is literal and ends the quoting: "a""b gives a"b.
                if (++quotes == 3) {
                    current += u'"';
                    quotes = 0;
                }
                ++i;
            }
            if (quotes == 2)
                quotes = 0;
        } else {
            current += c;
            backslashes = 0;
            ++i;
        }
    }
    // Keeps a final "" as an empty argument, while trailing blanks add none.
    if (started)
        args << current;
    return args;
}

QString joinCommandLine(const QStringList &arguments)
{
    QStringList parts;
    for (qsizetype n = 0; n < arguments.size(); ++n) {
        const QString &arg = arguments.at(n);
        if (n == 0) {
            parts << u'"' + arg + u'"';      // the program takes no escapes; it holds no quote
            continue;
        }
        if (!arg.isEmpty() && !arg.contains(u' ') && !arg.contains(u'\t') && !arg.contains(u'"')) {
            parts << arg;
            continue;
        }
        QString quoted(u'"');
        int backslashes = 0;
        for (QChar c : arg) {
            if (c == u'\\') {
                ++backslashes;
                continue;
            }
            if (c == u'"')
                quoted += QString(backslashes * 2 + 1, u'\\') + u'"';
            else
                quoted += QString(backslashes, u'\\') + c;
            backslashes = 0;
        }
        quoted += QString(backslashes * 2, u'\\') + u'"';
        parts << quoted;
    }
    return parts.join(u' ');
}

} // namespace orv

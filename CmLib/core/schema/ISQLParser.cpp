/*
 * Cuts script text into statements and reads names, switches and parameters out of single
 * statements, by string scanning alone and with no state kept between calls. parseScript yields
 * the statements, classify tells tool commands from SQL, and the other methods take one statement
 * each. parseConnect and parseCreateDatabase skip their leading keywords by length without
 * checking them, so the caller must have recognised the statement first. Keywords are compared in
 * upper case, while names and file arguments are cut from the text as written and keep their case.
 */
#include "CmLib/core/schema/ISQLParser.h"

#include <QtCore/QRegularExpression>

namespace orv {

namespace {

bool isBlank(const QString &s) { return s.trimmed().isEmpty(); }

// The line's first "/*" lies after the terminator's position. Positions count from 1 and a
// missing text counts as 0, so a line with "/*" and no terminator also qualifies.
bool commentAfter(const QString &line, int terminatorPos1)
{
    return line.indexOf(QLatin1String("/*")) + 1 > terminatorPos1;
}

// Value of a SET switch: "ON", anything but "OFF", or nothing at all means on.
bool switchValue(const QString &upper, int commandLength)
{
    // The extra 1 skips the blank after the command: "SET AUTO OFF" with length 8 leaves "OFF".
    const QString value = upper.mid(commandLength + 1);
    return value.startsWith(QLatin1String("ON")) || !value.startsWith(QLatin1String("OFF"));
}

} // namespace

bool ISQLParser::parseScript(const QStringList &script, QStringList &statements, QString terminator)
{
    // A copy, because text left behind a closed comment is written back into its line and read
    // again.
    QStringList lines = script;
    int i = 0;
    while (i < lines.size()) {
        const QString raw = lines.at(i);
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            ++i;
            continue;
        }
        if (line == QLatin1String("*/")) {
            if (!statements.isEmpty())
                statements.last() += line;
            ++i;
            continue;
        }
        if (line.startsWith(QLatin1String("/*"))) {
            const int close = line.indexOf(QLatin1String("*/"), 2);
            if (close >= 0) {
                // The text after a comment closed on its opening line is script like any other.
                const QString rest = line.mid(close + 2);
                if (isBlank(rest))
                    ++i;
                else
                    lines[i] = rest;
                continue;
            }
            int j = i + 1;
            // Lines inside the comment are dropped unread, so a terminator or SET TERM in them has
            // no effect.
            while (j < lines.size() && !lines.at(j).contains(QLatin1String("*/")))
                ++j;
            // Statements found before the open comment stay in the list although the answer is
            // false.
            if (j >= lines.size())
                return false;
            // What follows the closing mark is parsed as a line of its own.
            const QString rest = lines.at(j).mid(lines.at(j).indexOf(QLatin1String("*/")) + 2);
            if (isBlank(rest)) {
                i = j + 1;
            } else {
                lines[j] = rest;
                i = j;
            }
            continue;
        }
        // With ";" in force, "SET TERM ^ ;" leaves "^ ;", then "^" once the old terminator is cut
        // out. The command is recognised only where a statement could begin, not within one that
        // is still being collected.
        if (line.toUpper().startsWith(QLatin1String("SET TERM"))) {
            QString t = line.mid(8).trimmed();
            const int at = t.indexOf(terminator);
            if (at >= 0)
                t.remove(at, terminator.size());
            terminator = t.trimmed();
            ++i;
            continue;
        }

        const int p = line.indexOf(terminator);
        // One line is a whole statement when it ends with the terminator or has a comment behind
        // it. Only the terminator is cut out, so that comment stays in the statement.
        if ((p >= 0 && line.endsWith(terminator)) || commentAfter(raw, p + 1)) {
            QString statement = line;
            if (p >= 0)
                statement.remove(p, terminator.size());
            statement = statement.trimmed();
            // A terminator standing alone leaves nothing and adds no statement.
            if (!statement.isEmpty())
                statements << statement;
            ++i;
            continue;
        }

        QString text = raw;
        // The index moves on before the line is tested, so after the break it already stands on
        // the line where the next statement begins. A last statement without a terminator ends
        // with the script and is kept.
        for (++i; i < lines.size();) {
            const QString &next = lines.at(i++);
            if (isBlank(next))
                continue;
            text += QLatin1String("\r\n") + next;
            const int q = next.indexOf(terminator);
            if (next.endsWith(terminator) || (q >= 0 && commentAfter(next, q + 1)))
                break;
        }
        const int at = text.indexOf(terminator);
        if (at >= 0)
            text.remove(at, terminator.size());
        text = text.trimmed();
        if (!text.isEmpty())
            statements << text;
    }
    return true;
}

ISQLParser::ToolCommand ISQLParser::classify(const QString &statement)
{
    const QString trimmed = statement.trimmed();
    const QString upper = trimmed.toUpper();
    const auto begins = [&](const char *word) { return upper.startsWith(QLatin1String(word)); };
    // Starts as Sql, which is also the answer for a statement that matches no command below.
    ToolCommand cmd;

    for (const char *word : {"BLOBDUMP", "EDIT", "EXIT", "HELP", "QUIT", "SHOW "}) {
        if (begins(word)) {
            cmd.command = Command::Ignored;
            return cmd;
        }
    }
    if (begins("IN ") || begins("INPUT")) {
        cmd.command = Command::Input;
        // INPUT with nothing behind it gives an empty argument.
        const int space = trimmed.indexOf(QLatin1Char(' '));
        cmd.argument = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
        return cmd;
    }
    if (begins("OUT ") || begins("OUTPUT"))
        return cmd;
    for (const char *word : {"SET COUNT", "SET ECHO", "SET LIST", "SET PLAN", "SET STATS", "SET TIME"}) {
        if (begins(word)) {
            cmd.command = Command::Ignored;
            return cmd;
        }
    }
    if (begins("SET NAMES")) {
        cmd.command = Command::SetNames;
        cmd.argument = trimmed.mid(9).trimmed();
        return cmd;
    }
    if (begins("SET SQL DIALECT")) {
        cmd.command = Command::SetDialect;
        // The text begins behind the 15 characters of the command and one blank. Anything that is
        // not a number gives dialect 0.
        cmd.dialect = trimmed.mid(16).trimmed().toInt();
        return cmd;
    }
    // Must be tested before "SET AUTO", which is a prefix of it. Read with length 8, "SET AUTODDL
    // OFF" would leave "DL OFF" and count as on.
    if (begins("SET AUTODDL")) {
        cmd.command = Command::SetAutoDDL;
        cmd.on = switchValue(upper, 11);
        return cmd;
    }
    if (begins("SET AUTO")) {
        cmd.command = Command::SetAutoDDL;
        cmd.on = switchValue(upper, 8);
        return cmd;
    }
    return cmd;
}

// A quoted name starting at text[start]: a quote followed by anything but a blank, a line
// break or the end continues the name; the quote characters themselves are dropped.
bool ISQLParser::readQuotedName(const QString &text, int start, QString &name, int &end)
{
    // start must lie inside the text; whatever character stands there is taken as the quote.
    const QChar quote = text.at(start);
    name.clear();
    int from = start + 1;
    for (;;) {
        // For 'my'db' the quote at 3 is followed by "d", so reading goes on; the one at 6 ends the
        // name as "mydb" with end 7. On false, name holds the parts read so far and end is not
        // set.
        const int close = text.indexOf(quote, from);
        if (close < 0)
            return false;
        name += text.mid(from, close - from);
        const int after = close + 1;
        if (after >= text.size() || text.at(after).isSpace()) {
            end = after;
            return true;
        }
        from = after;
    }
}

bool ISQLParser::parseConnect(const QString &statement, QString &databaseName, QStringList &params)
{
    const QString rest = statement.trimmed().mid(7).trimmed();
    params.clear();
    int end = 0;
    if (!rest.isEmpty() && (rest.at(0) == QLatin1Char('\'') || rest.at(0) == QLatin1Char('"'))) {
        if (!readQuotedName(rest, 0, databaseName, end))
            return false;
    } else {
        end = rest.indexOf(QLatin1Char(' '));
        if (end < 0)
            end = rest.size();
        databaseName = rest.left(end);
    }

    // The rest begins with a blank, so empty parts are skipped to keep keys and values paired.
    const QStringList words = rest.mid(end).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const auto unquote = [](const QString &v) {
        if (v.size() >= 2 && (v.front() == QLatin1Char('\'') || v.front() == QLatin1Char('"')) && v.back() == v.front())
            return v.mid(1, v.size() - 2);
        return v;
    };
    bool afterRole = false;
    for (int i = 0; i < words.size(); i += 2) {
        // A last word without a partner continues the previous value: "USER a b" gives
        // "USER_NAME=a b". With no parameter before it, the word is dropped.
        if (i + 1 >= words.size()) {
            if (!params.isEmpty())
                params.last() += QLatin1Char(' ') + words.at(i);
            break;
        }
        const QString key = words.at(i).toUpper();
        const QString &value = words.at(i + 1);
        // An unknown key is passed over together with its value, since the loop moves in pairs.
        QString prefix;
        if (key == QLatin1String("USER") || key == QLatin1String("USERNAME"))
            prefix = QStringLiteral("USER_NAME=");
        else if (key == QLatin1String("PASS") || key == QLatin1String("PASSWORD"))
            prefix = QStringLiteral("PASSWORD=");
        else if (key == QLatin1String("ROLE"))
            prefix = QStringLiteral("SQL_ROLE_NAME=");
        else if (key == QLatin1String("CACHE"))
            prefix = QStringLiteral("NUM_BUFFERS=");
        else
            continue;
        // The role and each parameter after it keep their quotes: USER 'ann' gives USER_NAME=ann
        // before a ROLE, but USER_NAME='ann' behind one.
        const bool isRole = key == QLatin1String("ROLE");
        params << prefix + ((isRole || afterRole) ? value : unquote(value));
        afterRole = afterRole || isRole;
    }
    return true;
}

bool ISQLParser::parseCreateDatabase(const QString &statement, QString &databaseName, QString &params)
{
    const QString text = statement.trimmed();
    // Index of the opening quote: 13 or 15 characters of keywords plus exactly one blank.
    const int start = text.toUpper().startsWith(QLatin1String("CREATE SCHEMA")) ? 14 : 16;
    if (start >= text.size())
        return false;
    int end = 0;
    if (!readQuotedName(text, start, databaseName, end))
        return false;
    params = text.mid(end).trimmed();
    params.replace(QLatin1Char('"'), QLatin1Char('\''));
    return true;
}

void ISQLParser::ddlEvent(const QString &statement, int &event, int &subEvent)
{
    const QString upper = statement.trimmed().toUpper();
    struct Word { const char *text; int value; };
    static const Word firstWords[] = {{"CREATE", 3}, {"DROP", 0}, {"ALTER", 1}};
    static const Word objects[] = {
        {"VIEW", 9}, {"TABLE", 0}, {"PROCEDURE", 2}, {"DOMAIN", 3}, {"EXTERNAL", 5}, {"FILTER", 4},
        {"EXCEPTION", 6}, {"ROLE", 10}, {"GENERATOR", 11}, {"TRIGGER", 1}};
    // The answer for a statement that begins with none of the verbs. A known verb with an unlisted
    // object changes only the event: "ALTER INDEX X" gives 1 and 8, while "create table T" gives 3
    // and 0.
    event = 5;
    subEvent = 8;
    for (const Word &w : firstWords) {
        if (!upper.startsWith(QLatin1String(w.text)))
            continue;
        event = w.value;
        // The object is looked for directly behind the verb and one blank.
        const QString object = upper.mid(int(qstrlen(w.text)) + 1);
        for (const Word &o : objects) {
            if (object.startsWith(QLatin1String(o.text))) {
                subEvent = o.value;
                break;
            }
        }
        return;
    }
}

} // namespace orv

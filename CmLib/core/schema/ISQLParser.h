#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orv {

// The text side of the script runner: splitting a script into statements and reading the
// interactive-tool commands, CONNECT and CREATE DATABASE statements. No database involved.
class ISQLParser
{
public:
    // Splits the lines into statements. The terminator starts as given and follows every
    // "SET TERM" of the script. False when a comment is left open.
    static bool parseScript(const QStringList &script, QStringList &statements, QString terminator);

    enum class Command { Sql, Ignored, Input, SetNames, SetDialect, SetAutoDDL };
    struct ToolCommand
    {
        Command command = Command::Sql;
        QString argument;    // file name (Input), character set (SetNames)
        int dialect = 0;     // SetDialect
        bool on = true;      // SetAutoDDL
    };
    // Classifies a statement by its upper-cased, trimmed text.
    static ToolCommand classify(const QString &statement);

    // "CONNECT name [USER u] [PASSWORD p] [ROLE r] [CACHE n]": the database name and the
    // parameter lines. False when the name's quote is never closed.
    static bool parseConnect(const QString &statement, QString &databaseName, QStringList &params);
    // "CREATE DATABASE 'name' rest" (or CREATE SCHEMA): the name and the rest as parameter
    // text, double quotes turned into single ones. False when the name is not closed.
    static bool parseCreateDatabase(const QString &statement, QString &databaseName, QString &params);

    // The event and sub-event a DDL statement reports.
    static void ddlEvent(const QString &statement, int &event, int &subEvent);

private:
    static bool readQuotedName(const QString &text, int start, QString &name, int &end);
};

} // namespace orv

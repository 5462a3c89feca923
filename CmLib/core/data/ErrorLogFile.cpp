/*
 * Saves error records kept in memory to INI files, application errors and database errors each
 * through their own flush. A flush skips records already marked Written, picks the file from the
 * folder and the moment given at construction, writes one section per record, and then marks the
 * record. The records stay in the caller's list, and the mark is what keeps a later flush from
 * writing them again.
 */
#include "CmLib/core/data/ErrorLogFile.h"

#include "CmLib/core/data/LogError.h"
#include "CmLib/core/data/LogErrorDataBase.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/IniFile.h"

#include <QtCore/QDir>

#include <algorithm>

namespace orv {

namespace {

using Values = QList<std::pair<QString, QString>>;

// One line per value: a line break inside a message would end the value and leave the rest
// as stray lines; the system's one-line form of a break is "</br>".
QString oneLine(QString value)
{
    // The pair goes first: replaced singly, its two characters would turn one break into two
    // marks.
    value.replace(QLatin1String("\r\n"), QLatin1String("</br>"));
    value.replace(QLatin1Char('\n'), QLatin1String("</br>"));
    value.replace(QLatin1Char('\r'), QLatin1String("</br>"));
    return value;
}

// A section's values in one write, so that a full disk never leaves a record half written.
void write(IniFile &file, const QString &section, Values values)
{
    // The list is a copy, so the caller's records keep their line breaks.
    for (auto &value : values)
        value.second = oneLine(value.second);
    if (!file.writeStrings(section, values))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo de log %1: %2").arg(file.fileName(), file.errorString()));
}

} // namespace

ErrorLogFile::ErrorLogFile(QString programFolder, QStringList forms, QDateTime now)
    : m_programFolder(std::move(programFolder))
    , m_forms(std::move(forms))
    , m_now(std::move(now))
{
}

QString ErrorLogFile::dateTimeText(const QDateTime &moment)
{
    return formatDateTime(u"c", toDateTime(moment));
}

QString ErrorLogFile::fileIn(const QString &folder) const
{
    // The parts are joined without a separator, so m_programFolder must already end in one.
    const QString path = m_programFolder + QStringLiteral("Log/") + folder + QLatin1Char('/');
    if (!QDir().mkpath(path))
        throw Exception(QStringLiteral("Não foi possível criar a pasta de log %1").arg(path));
    return path + m_now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".INI");
}

QString ErrorLogFile::formsText() const
{
    QString text;
    // Each caption is followed by a bar, the last too: A and B give "A|B|".
    for (const QString &caption : m_forms)
        text += caption + QLatin1Char('|');
    return text;
}

void ErrorLogFile::flush(QList<TLogError> &records)
{
    // Also true for an empty list, so no folder or file is made when there is nothing to write.
    if (std::all_of(records.cbegin(), records.cend(), [](const TLogError &r) { return r.Written; }))
        return;
    IniFile file(fileIn(QStringLiteral("EXCEPTION")));
    for (TLogError &record : records) {
        if (record.Written)
            continue;
        // Two errors of the same second get sections of their own, so neither is lost.
        const QString base = QStringLiteral("OCORRENCIA EM ") + dateTimeText(record.DateTime);
        QString section = base;
        // Numbering starts at 2, so a third error of the same second gets the suffix " (3)".
        for (int n = 2; file.sectionExists(section); ++n)
            section = base + QStringLiteral(" (%1)").arg(n);
        write(file, section,
              {{QStringLiteral("COMPUTERNAME"), record.ComputerName},
               {QStringLiteral("MESSAGE"), record.Message},
               {QStringLiteral("FORMS"), formsText()}});
        // Marked one by one: if the third write throws, the first two stay marked and the next
        // flush resumes at the third.
        record.Written = true;
    }
}

void ErrorLogFile::flush(QList<TLogErrorDataBase> &records)
{
    if (std::all_of(records.cbegin(), records.cend(), [](const TLogErrorDataBase &r) { return r.Written; }))
        return;
    IniFile file(fileIn(QStringLiteral("DBA")));
    // Counts the whole list, not just what this flush writes: with five records, the first three
    // written before, it says 5 while the loop adds only ERROR(3) and ERROR(4).
    write(file, QStringLiteral("CABECALHO"), {{QStringLiteral("QUANTIDADE"), QString::number(records.size())}});
    for (int i = 0; i < records.size(); ++i) {
        TLogErrorDataBase &record = records[i];
        if (record.Written)
            continue;
        const QString section = QStringLiteral("ERROR(%1)").arg(i);
        write(file, section,
              {{QStringLiteral("COMPUTERNAME"), record.ComputerName},
               {QStringLiteral("SERVERNAME"), record.ServerName},
               {QStringLiteral("DATETIME"), dateTimeText(record.DateTime)},
               {QStringLiteral("MESSAGE"), record.Message},
               {QStringLiteral("SQLCODE"), QString::number(record.SQLCode)},
               {QStringLiteral("FORMS"), formsText()}});
        record.Written = true;
    }
}

} // namespace orv

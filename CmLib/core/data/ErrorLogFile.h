#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct TLogError;
struct TLogErrorDataBase;

namespace orv {

// Writes the records not yet written as one INI file named by the local time
// ("yyyymmdd_hhmmss.INI") in Log/EXCEPTION or Log/DBA under the program's folder; a file of
// the same second is added to. A failure to write propagates and leaves the records unwritten.
class ErrorLogFile
{
public:
    // forms: the captions of the open windows, in screen order.
    ErrorLogFile(QString programFolder, QStringList forms, QDateTime now);

    void flush(QList<TLogError> &records);
    void flush(QList<TLogErrorDataBase> &records);

    // The date-and-time text of the program's regional format.
    static QString dateTimeText(const QDateTime &moment);

private:
    QString fileIn(const QString &folder) const;
    QString formsText() const;

    QString m_programFolder;
    QStringList m_forms;
    QDateTime m_now;
};

} // namespace orv

#pragma once

#include <QtCore/QString>

// What the start-up job did, for whoever looks into it afterwards (a technician, a test), not
// for the user's terminal: lines "dd/mm/yyyy hh:nn:ss <text>" added to Log/<program>.log under
// the program's folder (Windows-1252, CR LF), each appended whole or not at all (orv::appendFile),
// so that programs started at once in one folder keep every line. A line the file does not
// take goes to the error output instead, so that it is not lost.
class StartupLog
{
public:
    static QString FileName();
    static void Write(const QString &text);
};

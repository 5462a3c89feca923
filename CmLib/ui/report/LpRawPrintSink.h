#pragma once

#include "CmLib/ui/report/RawPrintSink.h"

namespace orv::report {

// Hands the bytes to CUPS as a raw job: "lp -o raw" (with "-d" and the queue when one is
// named, else the default queue), the bytes on its standard input. Success is lp's exit
// status 0.
class LpRawPrintSink : public RawPrintSink
{
public:
    explicit LpRawPrintSink(QString queue = {}, QString program = QStringLiteral("lp"))
        : m_queue(std::move(queue)), m_program(std::move(program))
    {
    }

    bool send(const QByteArray &bytes, const QString &jobTitle, QString *error) override;

private:
    QString m_queue;
    QString m_program;
};

} // namespace orv::report

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orv::report {

// Where a text report's printer bytes go, untouched. The program sends them to a raw print
// queue; tests keep them.
class RawPrintSink
{
public:
    virtual ~RawPrintSink() = default;
    // False, with the reason in error, when the bytes could not be handed over.
    virtual bool send(const QByteArray &bytes, const QString &jobTitle, QString *error) = 0;
};

// The process's sink: the raw print queue through lp unless another was installed.
RawPrintSink &rawPrintSink();
// Installs a sink (none: back to lp); the caller keeps it alive.
void setRawPrintSink(RawPrintSink *sink);

} // namespace orv::report

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sys/types.h>

namespace orv::test {

// Another program on a port of 127.0.0.1 that speaks the engine's protocol 12, older than the
// encrypted line: it takes every attachment and answers every request as done, never
// encrypting, and keeps in a file whatever it was sent. The client library offers that
// protocol too, and speaks it unencrypted whatever it was told to require. Each line is
// answered by a process of its own, as by a program that took the port in the instant after
// its listener was looked at.
class OlderProtocolListener
{
public:
    // The engine's version it tells: its own, or one that hides inside it the text the client
    // library writes of an encrypted line.
    enum class Versions { Own, Forged };

    explicit OlderProtocolListener(const QString &record, Versions versions = Versions::Own);
    ~OlderProtocolListener();
    OlderProtocolListener(const OlderProtocolListener &) = delete;
    OlderProtocolListener &operator=(const OlderProtocolListener &) = delete;

    int port() const { return m_port; }
    // The listener's process.
    pid_t processId() const { return m_pid; }
    // All it was sent so far.
    QByteArray received() const;

private:
    QString m_record;
    int m_port = 0;
    pid_t m_pid = -1;
};

} // namespace orv::test

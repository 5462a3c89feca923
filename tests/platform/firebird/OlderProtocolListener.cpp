/*
 * Forks a process that listens on a loopback port and stands in for a database engine, giving
 * canned replies. The constructor builds the version reply, opens the record file and binds the
 * port before forking, so the children only make plain system calls. Each accepted connection gets
 * another fork running serve, which appends what it reads to the record and then picks a reply by
 * the leading operation code. The parent keeps just the port and the process id; received reads
 * the record back, and the destructor kills the whole process group.
 */
#include "tests/platform/firebird/OlderProtocolListener.h"

#include "tests/support/ReapChild.h"

#include <QtCore/QFile>

#include <arpa/inet.h>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::test {

namespace {

// The requests it tells apart, and the answers' own codes.
enum Operation : int {
    Connect = 1,
    Accept = 3,
    Disconnect = 6,
    Response = 9,
    InfoDatabase = 40,
};
constexpr int Protocol12 = 0x800C;   // the engine's flag bit with the version
constexpr int ArchitectureGeneric = 1;
constexpr int BatchSend = 3;
constexpr unsigned char InfoFirebirdVersion = 103;
constexpr unsigned char InfoEnd = 1;

// Only async-signal-safe calls from here: the process is a fork of a program with threads.
struct Packet
{
    // Fixed storage, since a forked child must not allocate. Staying within 512 bytes is up to the
    // caller; the longest reply built here, the forged version, takes 100.
    unsigned char bytes[512];
    size_t size = 0;

    void integer(int value)
    {
        const uint32_t big = htonl(uint32_t(value));
        std::memcpy(bytes + size, &big, 4);
        size += 4;
    }
    void opaque(const unsigned char *data, size_t length)
    {
        // Length word, bytes, then zeros up to a multiple of four: 31 bytes after a 16-byte head
        // end at 51 and are padded to 52. Empty data leaves only the zero length, and its null
        // pointer is never copied from.
        integer(int(length));
        if (length > 0)
            std::memcpy(bytes + size, data, length);
        size += length;
        while (size % 4)
            bytes[size++] = 0;
    }
};

void sendAll(int fd, const Packet &packet)
{
    for (size_t sent = 0; sent < packet.size;) {
        // A send may take only part of the packet, so the loop goes on from what was sent.
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
        const ssize_t n = ::send(fd, packet.bytes + sent, packet.size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += size_t(n);
    }
}

// Every request done: a handle, no blob, the data asked for, a status of success.
void respond(int fd, const unsigned char *data = nullptr, size_t length = 0)
{
    Packet packet;
    packet.integer(Response);
    packet.integer(1);
    packet.integer(0);
    packet.integer(0);
    packet.opaque(data, length);
    packet.integer(0);
    sendAll(fd, packet);
}

void serve(int connection, int record, const Packet &version)
{
    unsigned char request[65536];
    for (;;) {
        const ssize_t n = ::recv(connection, request, sizeof request, 0);
        if (n <= 0)
            return;
        // Recorded before any answer goes out, so a client that has its reply can already find its
        // request in the file.
        [[maybe_unused]] const ssize_t kept = ::write(record, request, size_t(n));
        int operation = 0;
        if (n >= 4) {
            uint32_t big;
            std::memcpy(&big, request, 4);
            operation = int(ntohl(big));
        }
        if (operation == Connect) {
            Packet accept;
            accept.integer(Accept);
            // Sign-extended through 16 bits: 0x800C becomes -32756 and travels as FFFF800C.
            accept.integer(int(int16_t(Protocol12)));
            accept.integer(ArchitectureGeneric);
            accept.integer(BatchSend);
            sendAll(connection, accept);
        } else if (operation == InfoDatabase) {
            respond(connection, version.bytes, version.size);
        } else if (operation == Disconnect) {
            return;
        } else {
            respond(connection);
        }
    }
}

// The engine's version, as the listener tells it: its own, or one that forges the client
// library's text of an encrypted line inside it (one version said, a second one hidden).
Packet versionItem(OlderProtocolListener::Versions versions)
{
    static constexpr char own[] = "LI-V3.0.11 outro programa";
    static constexpr char hidden[] = "LI-V3.0.11 Firebird 3.0/tcp (outro)/P15:C";
    Packet item;
    const auto text = [&item](const char *words, size_t length) {
        item.bytes[item.size++] = static_cast<unsigned char>(length);
        std::memcpy(item.bytes + item.size, words, length);
        item.size += length;
    };
    const bool forged = versions == OlderProtocolListener::Versions::Forged;
    // Covers the count byte and each text with its own length byte: 1 + 1 + 25 = 27 for the plain
    // answer, 69 with the 41 characters of the hidden text. It is written low byte first, unlike
    // the packet's integers.
    const size_t length = 1 + 1 + (sizeof own - 1) + (forged ? 1 + sizeof hidden - 1 : 0);
    item.bytes[item.size++] = InfoFirebirdVersion;
    item.bytes[item.size++] = static_cast<unsigned char>(length & 0xff);
    item.bytes[item.size++] = static_cast<unsigned char>(length >> 8);
    // The count stays 1 even when forged, so the second text lies inside the item's length but
    // outside its count.
    item.bytes[item.size++] = 1;
    text(own, sizeof own - 1);
    if (forged)
        text(hidden, sizeof hidden - 1);
    item.bytes[item.size++] = InfoEnd;
    return item;
}

} // namespace

OlderProtocolListener::OlderProtocolListener(const QString &record, Versions versions)
    : m_record(record)
{
    const Packet version = versionItem(versions);
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the system choose a free one, and getsockname reads it back. On failure the port
    // stays 0 and the process id -1, which the destructor takes as nothing to stop.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (listener >= 0)
            ::close(listener);
        return;
    }
    const int file = ::open(QFile::encodeName(record).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::setpgid(0, 0);
        ::signal(SIGCHLD, SIG_IGN);   // its line processes leave nothing behind
        for (;;) {
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            if (::fork() == 0) {
                ::close(listener);
                serve(connection, file, version);
                ::_exit(0);
            }
            ::close(connection);
        }
    }
    ::setpgid(m_pid, m_pid);
    ::close(file);
    ::close(listener);
    m_port = ntohs(address.sin_port);
}

OlderProtocolListener::~OlderProtocolListener()
{
    // The negative id signals the group, so line processes still serving end along with the
    // listener.
    if (m_pid <= 0)
        return;
    ::kill(-m_pid, SIGKILL);
    orv::test::reapChild(m_pid);
}

QByteArray OlderProtocolListener::received() const
{
    QFile file(m_record);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace orv::test

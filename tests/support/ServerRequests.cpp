#include "tests/support/ServerRequests.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>

namespace orv::test {

long long requestsSentToLoopback()
{
    long long sent = 0;
    DIR *descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return 0;
    while (const dirent *entry = ::readdir(descriptors)) {
        const int fd = std::atoi(entry->d_name);
        struct stat about {};
        // "." and ".." would turn into descriptor 0, and the directory's own descriptor is listed
        // too.
        if (entry->d_name[0] == '.' || fd == ::dirfd(descriptors) || ::fstat(fd, &about) != 0 || !S_ISSOCK(about.st_mode))
            continue;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) != 0 || peer.sin_family != AF_INET
            || peer.sin_addr.s_addr != htonl(INADDR_LOOPBACK))
            continue;
        tcp_info info{};
        length = sizeof info;
        // A socket that is not TCP fails this call and adds nothing.
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0)
            sent += info.tcpi_data_segs_out;
    }
    ::closedir(descriptors);
    return sent;
}

} // namespace orv::test

/*
 * Checks for internet access by asking the kernel for a route to a public address, trying IPv4 and
 * then IPv6.
 */
#include "platform/app/NetworkReachability.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Any well-known public resolver will do: only the route to it is looked up.
constexpr const char* kPublicIPv4 = "8.8.8.8";
constexpr const char* kPublicIPv6 = "2001:4860:4860::8888";
constexpr uint16_t kPort = 53;

bool CanRoute(int family, const sockaddr* address, socklen_t length) {
    int socketFd = socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) return false;
    // Connecting a datagram socket sends no packet; it only fixes the peer and fails when there is
    // no route. True therefore means a route exists, not that the host answers.
    bool routed = connect(socketFd, address, length) == 0;
    close(socketFd);
    return routed;
}

}  // namespace

bool HasInternetRoute() {
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(kPort);
    inet_pton(AF_INET, kPublicIPv4, &v4.sin_addr);
    if (CanRoute(AF_INET, reinterpret_cast<const sockaddr*>(&v4), sizeof v4)) return true;

    // Reached only when IPv4 has no route, so a machine with IPv6 alone still counts as connected.
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(kPort);
    inet_pton(AF_INET6, kPublicIPv6, &v6.sin6_addr);
    return CanRoute(AF_INET6, reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
}

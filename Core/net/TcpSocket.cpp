#include "Core/net/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "engine/base/Log.h"

namespace {

// Resolves dotted IPv4 text directly, anything else by name (first IPv4 address).
bool resolveIPv4(const std::string& host, in_addr* out) {
    if (inet_pton(AF_INET, host.c_str(), out) == 1) return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &result) != 0 || result == nullptr) {
        if (result) freeaddrinfo(result);
        return false;
    }
    *out = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr;
    freeaddrinfo(result);
    return true;
}

// Steps of the connect wait, so that a cancelled attempt ends soon.
constexpr int kPollSliceMs = 50;

}  // namespace

TcpSocket::~TcpSocket() { close(); }

bool TcpSocket::connect(const std::string& host, int port, int timeoutSeconds,
                        const std::atomic<bool>& cancel) {
    close();
    if (port < 1 || port > 65535) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (!resolveIPv4(host, &addr.sin_addr)) {
        engine::printOut("Init socket s_addr error!");
        return false;
    }
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0) return false;
    // Requests are small frames that each wait for their reply: none is held back to be coalesced
    // with a later one. A socket that refuses the option still works, only slower.
    int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    int flags = fcntl(m_fd, F_GETFL, 0);
    if (flags < 0 || fcntl(m_fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        close();
        return false;
    }
    int rc = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    if (rc != 0 && errno != EINPROGRESS) {
        close();
        return false;
    }
    if (rc != 0) {
        // Wall time on purpose: a network wait is real even when the tests' clock is virtual.
        int remainingMs = timeoutSeconds > 0 ? timeoutSeconds * 1000 : 0;
        bool writable = false;
        while (remainingMs > 0 && !cancel.load()) {
            pollfd pfd{m_fd, POLLOUT, 0};
            int slice = remainingMs < kPollSliceMs ? remainingMs : kPollSliceMs;
            int n = ::poll(&pfd, 1, slice);
            if (n > 0) {
                writable = true;
                break;
            }
            if (n < 0 && errno != EINTR) break;
            remainingMs -= slice;
        }
        int error = 0;
        socklen_t len = sizeof(error);
        if (!writable || getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
            close();
            return false;
        }
    }
    return true;
}

int TcpSocket::send(const char* data, int length) {
    if (m_fd < 0 || length <= 0) return 0;
    ssize_t n = ::send(m_fd, data, static_cast<size_t>(length), MSG_NOSIGNAL);
    if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    return static_cast<int>(n);
}

int TcpSocket::recv(char* buffer, int capacity) {
    if (m_fd < 0 || capacity <= 0) return 0;
    ssize_t n = ::recv(m_fd, buffer, static_cast<size_t>(capacity), 0);
    if (n > 0) return static_cast<int>(n);
    if (n == 0) return -1;  // the peer closed the connection
    return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
}

void TcpSocket::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

SocketFactory TcpSocket::factory() {
    return [] { return std::unique_ptr<ISocket>(new TcpSocket()); };
}

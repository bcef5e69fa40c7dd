// The TCP socket the socket client talks through: the interface ISocket, the POSIX implementation
// TcpSocket, and the factory a client uses to create one per connection attempt (tests pass a
// scripted fake).
//
// Results the client relies on:
//   connect  true when connected within the time-out (the socket then stays non-blocking). Dotted
//            IPv4 text is used directly; any other text is resolved by name and its first IPv4
//            address used ("Init socket s_addr error!" on standard output when that fails). A port
//            outside 1-65535 fails at once. The wait ends early when `cancel` becomes true. The
//            socket sends each frame as it is given (TCP_NODELAY), without waiting to coalesce.
//   send     never waits: the count of bytes taken (possibly fewer than asked, 0 when none could
//            be taken now, when the socket is closed or when length is 0); negative on failure.
//   recv     never waits: 0 when no byte is waiting or the socket is closed; the count received;
//            negative when the peer closed the connection or the socket failed.
//   close    closes the socket; afterwards send and recv do nothing and return 0.
//   handle   the descriptor a readiness wait (poll) may watch, or -1 when there is none (closed, or
//            a socket that is not a descriptor, as the tests' fakes): the owner then relies on its
//            regular passes alone.
// One socket is used by one thread at a time (the client's lock serialises its users).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class ISocket {
public:
    virtual ~ISocket() = default;
    virtual bool connect(const std::string& host, int port, int timeoutSeconds,
                         const std::atomic<bool>& cancel) = 0;
    virtual int send(const char* data, int length) = 0;
    virtual int recv(char* buffer, int capacity) = 0;
    virtual void close() = 0;
    virtual int handle() const { return -1; }
};

using SocketFactory = std::function<std::unique_ptr<ISocket>()>;

class TcpSocket : public ISocket {
public:
    TcpSocket() = default;
    ~TcpSocket() override;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    bool connect(const std::string& host, int port, int timeoutSeconds,
                 const std::atomic<bool>& cancel) override;
    int send(const char* data, int length) override;
    int recv(char* buffer, int capacity) override;
    void close() override;
    int handle() const override { return m_fd; }

    // The factory of real sockets, the default of every client.
    static SocketFactory factory();

private:
    int m_fd = -1;
};

// A tiny TCP server on 127.0.0.1 for the loopback tests: listens on an ephemeral port, accepts one
// connection, and lets the test read frames from it, write bytes to it and drop it. Bounded waits
// only; it never listens beyond loopback.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "Core/net/MsgHead.h"

class LoopbackServer {
public:
    LoopbackServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_listen, 4);
        socklen_t len = sizeof(addr);
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    ~LoopbackServer() {
        drop();
        if (m_listen >= 0) ::close(m_listen);
    }
    int port() const { return m_port; }

    bool accept(int timeoutMs = 5000) {
        pollfd pfd{m_listen, POLLIN, 0};
        if (::poll(&pfd, 1, timeoutMs) <= 0) return false;
        m_conn = ::accept(m_listen, nullptr, nullptr);
        return m_conn >= 0;
    }
    // Reads one whole frame (header and body); false on time-out or a closed link.
    bool readFrame(MsgHead* head, std::string* body, int timeoutMs = 5000) {
        std::string bytes;
        if (!readExactly(MsgHead::kSize, &bytes, timeoutMs)) return false;
        head->decodeHead(bytes.data());
        if (head->totalLen < static_cast<uint32_t>(MsgHead::kSize)) return false;
        return readExactly(head->totalLen - MsgHead::kSize, body, timeoutMs);
    }
    bool write(const std::string& bytes) {
        return ::send(m_conn, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    void drop() {
        if (m_conn >= 0) ::close(m_conn);
        m_conn = -1;
    }

private:
    bool readExactly(size_t n, std::string* out, int timeoutMs) {
        out->clear();
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (out->size() < n) {
            int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
            if (left <= 0) return false;
            pollfd pfd{m_conn, POLLIN, 0};
            if (::poll(&pfd, 1, left) <= 0) return false;
            char buf[4096];
            size_t want = n - out->size() < sizeof(buf) ? n - out->size() : sizeof(buf);
            ssize_t got = ::recv(m_conn, buf, want, 0);
            if (got <= 0) return false;
            out->append(buf, static_cast<size_t>(got));
        }
        return true;
    }
    int m_listen = -1;
    int m_conn = -1;
    int m_port = 0;
};

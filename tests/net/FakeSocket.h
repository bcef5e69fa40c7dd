// A scripted socket for the socket-client tests: each receive takes the next scripted step (bytes,
// or a result code), each send takes at most the next scripted limit, and everything sent is
// recorded. One FakeNet script is shared by every socket its factory makes.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "Core/net/TcpSocket.h"

struct FakeNet {
    struct RecvStep {
        std::string bytes;
        int code = 0;  // used when bytes is empty: 0 nothing waiting, negative failure
    };

    std::mutex mutex;
    std::condition_variable changed;
    bool connectOk = true;
    bool blockConnect = false;  // connect waits until released or cancelled
    bool connectEntered = false;
    std::deque<RecvStep> recvs;
    std::deque<int> sendLimits;  // per send call: bytes taken at most, or a negative result
    std::string sent;
    std::vector<int> sendCalls;
    int connects = 0;
    int closes = 0;
    std::string lastHost;
    int lastPort = 0;
    std::vector<std::string> recvOrder;  // the host of each socket, per receive call

    void pushBytes(const std::string& bytes) {
        std::lock_guard<std::mutex> guard(mutex);
        recvs.push_back({bytes, 0});
    }
    void pushCode(int code) {
        std::lock_guard<std::mutex> guard(mutex);
        recvs.push_back({std::string(), code});
    }
    void releaseConnect() {
        std::lock_guard<std::mutex> guard(mutex);
        blockConnect = false;
        changed.notify_all();
    }
    bool waitConnectEntered(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock<std::mutex> guard(mutex);
        return changed.wait_for(guard, timeout, [this] { return connectEntered; });
    }
    std::string takeSent() {
        std::lock_guard<std::mutex> guard(mutex);
        std::string out;
        out.swap(sent);
        return out;
    }

    SocketFactory factory();
};

class FakeSocket : public ISocket {
public:
    explicit FakeSocket(FakeNet* net) : m_net(net) {}

    bool connect(const std::string& host, int port, int, const std::atomic<bool>& cancel) override {
        std::unique_lock<std::mutex> guard(m_net->mutex);
        ++m_net->connects;
        m_net->lastHost = host;
        m_host = host;
        m_net->lastPort = port;
        m_net->connectEntered = true;
        m_net->changed.notify_all();
        while (m_net->blockConnect && !cancel.load())
            m_net->changed.wait_for(guard, std::chrono::milliseconds(10));
        if (cancel.load()) return false;
        m_open = m_net->connectOk;
        return m_open;
    }
    int send(const char* data, int length) override {
        std::lock_guard<std::mutex> guard(m_net->mutex);
        if (!m_open || length <= 0) return 0;
        m_net->sendCalls.push_back(length);
        int take = length;
        if (!m_net->sendLimits.empty()) {
            int limit = m_net->sendLimits.front();
            m_net->sendLimits.pop_front();
            if (limit < 0) return limit;
            if (limit < take) take = limit;
        }
        m_net->sent.append(data, static_cast<size_t>(take));
        return take;
    }
    int recv(char* buffer, int capacity) override {
        std::lock_guard<std::mutex> guard(m_net->mutex);
        if (m_open) m_net->recvOrder.push_back(m_host);
        if (!m_open || m_net->recvs.empty()) return 0;
        FakeNet::RecvStep& step = m_net->recvs.front();
        if (step.bytes.empty()) {
            int code = step.code;
            m_net->recvs.pop_front();
            return code;
        }
        int n = static_cast<int>(step.bytes.size()) < capacity ? static_cast<int>(step.bytes.size()) : capacity;
        step.bytes.copy(buffer, static_cast<size_t>(n));
        step.bytes.erase(0, static_cast<size_t>(n));
        if (step.bytes.empty()) m_net->recvs.pop_front();
        return n;
    }
    void close() override {
        std::lock_guard<std::mutex> guard(m_net->mutex);
        if (m_open) ++m_net->closes;
        m_open = false;
    }

private:
    FakeNet* m_net;
    bool m_open = false;
    std::string m_host;
};

inline SocketFactory FakeNet::factory() {
    return [this] { return std::unique_ptr<ISocket>(new FakeSocket(this)); };
}

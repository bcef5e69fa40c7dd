// Shared pieces of the web and download tests: a loopback HTTP server of the test's own and a pump of the
// engine's posted tasks.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/base/RefCounted.h"

namespace looptest {

using namespace std::chrono_literals;

// Runs the engine's posted tasks until `done` holds or the time is up.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::runPostedTasks();
        engine::AutoreleasePool::drain();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

inline void pumpFor(std::chrono::milliseconds time) {
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        engine::runPostedTasks();
        engine::AutoreleasePool::drain();
        std::this_thread::sleep_for(1ms);
    }
}

// An HTTP server on 127.0.0.1 (ephemeral port) that records the raw target of every request.
class LoopServer {
public:
    LoopServer() { m_server.set_keep_alive_max_count(1); }
    ~LoopServer() { stop(); }

    httplib::Server& server() { return m_server; }

    bool start() {
        m_server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_targets.push_back(req.target);
            return httplib::Server::HandlerResponse::Unhandled;
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) return false;
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 1000 && !m_server.is_running(); ++i) std::this_thread::sleep_for(1ms);
        return m_server.is_running();
    }
    void stop() {
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::vector<std::string> targets() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_targets;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::vector<std::string> m_targets;
};

}  // namespace looptest

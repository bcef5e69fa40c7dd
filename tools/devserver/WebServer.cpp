/*
 * Runs an HTTP server on the loopback address that answers as the scenario dictates. The
 * constructor sets limits and registers the routes, start() binds the port and serves from a
 * thread of its own, and stop() ends and joins that thread. Requests are handled on pool workers,
 * so the account store locks its map for every access, while gate() applies the scenario's delay
 * and failures to a named service.
 */
#include "tools/devserver/WebServer.h"

#include <httplib.h>
#include <json/json.h>

#include <chrono>

#include "tools/devserver/Md5.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/web/WebServices.h"

namespace devserver {

std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, v);
}

bool isDecimal(const std::string& s) {
    // At most 18 characters, sign included, so an accepted text always fits a 64-bit integer.
    if (s.empty() || s.size() > 18) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

void AccountStore::change(int userId, const Account& fields) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Creates the entry on first use, so find() succeeds afterwards even if every field passed was
    // empty. Empty fields mean "leave as it is".
    Account& account = m_accounts[userId];
    if (!fields.nickName.empty()) account.nickName = fields.nickName;
    if (!fields.gender.empty()) account.gender = fields.gender;
    if (!fields.icon.empty()) account.icon = fields.icon;
}

bool AccountStore::find(int userId, Account& out) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_accounts.find(userId);
    if (it == m_accounts.end()) return false;
    // Copied while the lock is held, so the caller never reads an entry that another thread is
    // changing.
    out = it->second;
    return true;
}

WebServer::WebServer(const Scenario& scenario, WebSettings settings)
    : m_scenario(scenario), m_settings(std::move(settings)), m_server(std::make_unique<httplib::Server>()) {
    // One request per connection: a connection kept open would hold stop() until its idle time-out.
    m_server->set_keep_alive_max_count(1);
    const auto timeout = std::chrono::milliseconds(kWebReadTimeoutMs);
    m_server->set_read_timeout(timeout);
    m_server->set_write_timeout(timeout);
    m_server->set_payload_max_length(kWebMaxBodyBytes);
    // The library takes ownership of the pool and deletes it when listening ends.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kWebWorkers); };
    // The library's default also sets SO_REUSEPORT, with which a second server binds a port this one
    // listens on and takes part of its requests; only a port left in TIME_WAIT may be bound again.
    m_server->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    m_server->set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (res.status == 413)
            logLine("web %s %s -> 413 (a body over %zu bytes)", req.method.c_str(), req.path.c_str(), kWebMaxBodyBytes);
    });
    // Routes are registered before start() can run, so no request meets a half-filled table.
    routes();
}

// Destroying a std::thread that is still joinable would terminate the process.
WebServer::~WebServer() { stop(); }

std::string WebServer::base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

bool WebServer::signAccepted(const std::string& userId, const std::string& expireTime, const std::string& key,
                             const std::string& signKey) {
    // An empty signing key refuses every request; 32 is the length of an MD5 digest in hex.
    if (signKey.empty() || key.size() != 32) return false;
    return md5Hex(userId + "|" + expireTime + "|" + signKey) == key;
}

int WebServer::start(int port) {
    // A second start while running ignores its argument and returns the port already in use.
    if (m_thread.joinable()) return m_port;
    // Binding happens on the caller's thread, so a failure can be returned and, for port 0, the
    // port the system chose is known before serving begins.
    int bound = port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        logLine("web: cannot listen on 127.0.0.1:%d", port);
        return -1;
    }
    m_port = bound;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only reaches a server that already runs its accept loop: wait for it (bounded).
    for (int i = 0; i < 2000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void WebServer::stop() {
    // Makes stop() harmless before a start and when repeated, as when the destructor follows an
    // explicit stop.
    if (!m_thread.joinable()) return;
    m_server->stop();
    m_thread.join();
}

// On false the response is already filled in and the caller should just return. The delay comes
// first, so injected failures arrive late too, and it blocks the calling thread meanwhile.
bool WebServer::gate(const char* service, httplib::Response& res) const {
    if (m_scenario.webDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_scenario.webDelayMs));
    if (m_scenario.webFails(service)) {
        res.status = 500;
        res.set_content("injected failure", "text/plain");
        logLine("web %s -> 500 (injected failure)", service);
        return false;
    }
    return true;
}

void WebServer::routes() {
    addStartupServices(*m_server, *this);
    addActivityServices(*m_server, *this);
    addProfileServices(*m_server, *this);
    addPageServices(*m_server);
    addPayServices(*m_server, *this);
}

}  // namespace devserver

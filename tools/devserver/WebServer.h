// The dev server's web services on 127.0.0.1: the server recommendation, the downloaded
// configuration XML, the feature switches, the activity list, the signed profile change and the
// account it changes, the payment notice and the resource packages, plus plain pages for the
// remaining web keys. Each request and its answer are logged by service name (never a key or a sign).
//
// start() binds and serves on a thread of its own (a pool of kWebWorkers threads answers requests);
// stop() or destruction ends it. The scenario and the settings must outlive the server.
//
// Bounds: one request per connection; a connection that sends nothing for kWebReadTimeoutMs (the
// request line, a header or a piece of the body) is closed, as is one that takes no answer for as
// long, so slow clients hold a worker for a second at a time and never all of them for long; a body
// above kWebMaxBodyBytes is refused with 413 without being kept.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tools/devserver/Scenario.h"

namespace httplib {
class Server;
struct Response;
}

namespace devserver {

constexpr int kWebReadTimeoutMs = 1000;
constexpr size_t kWebMaxBodyBytes = 1u << 20;
constexpr size_t kWebWorkers = 128;

struct WebSettings {
    int gamePort = 0;      // written into the configuration's server list
    std::string resDir;    // folder with one sub-folder per resource module; empty: no packages
    // Called (on a web worker thread) with each paid purchase the payment notice reports: user id,
    // goods id, count; null: notices are answered and dropped.
    std::function<void(int userId, int goodsId, int count)> onPayment = nullptr;
};

// The accounts' nickname, gender and avatar as accepted profile changes left them, by user id: what
// the platform's account service answers at the next log-in (the SDK stand-in asks /account). A
// field never changed stays empty. Any thread.
class AccountStore {
public:
    struct Account {
        std::string nickName;
        std::string gender;
        std::string icon;
    };
    // Keeps the non-empty fields of the change.
    void change(int userId, const Account& fields);
    // The user's account, or false when no change was ever accepted for them.
    bool find(int userId, Account& out) const;

private:
    mutable std::mutex m_mutex;
    std::map<int, Account> m_accounts;
};

class WebServer {
public:
    WebServer(const Scenario& scenario, WebSettings settings);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Binds 127.0.0.1:port (0: any free port) and starts serving; returns the bound port, or -1.
    int start(int port);
    void stop();
    int port() const { return m_port; }
    std::string base() const;

    // The profile-change check: true when `key` is the MD5 of "userId|expireTime|signKey".
    static bool signAccepted(const std::string& userId, const std::string& expireTime, const std::string& key,
                             const std::string& signKey);

    const Scenario& scenario() const { return m_scenario; }
    // The accounts that profile changes update (the routes' one piece of writable state).
    AccountStore& accounts() const { return m_accounts; }
    const WebSettings& settings() const { return m_settings; }
    // The scenario's hooks that every service passes first: the reply delay, then an injected
    // failure of `service` (answered 500 and logged); true when the service should answer.
    bool gate(const char* service, httplib::Response& res) const;

private:
    void routes();  // every area's services (web/WebServices.h)

    const Scenario& m_scenario;
    WebSettings m_settings;
    mutable AccountStore m_accounts;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = -1;
};

}  // namespace devserver

#include "tools/devserver/WebServer.h"

#include <httplib.h>
#include <json/json.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <regex>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "tools/devserver/ConfigXml.h"
#include "tools/devserver/Md5.h"
#include "tools/devserver/ResourcePackage.h"
#include "tools/devserver/World.h"

namespace devserver {
namespace {

std::string compact(const Json::Value& v) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, v);
}

bool isDecimal(const std::string& s) {
    if (s.empty() || s.size() > 18) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

}  // namespace

WebServer::WebServer(const Scenario& scenario, WebSettings settings)
    : m_scenario(scenario), m_settings(std::move(settings)), m_server(std::make_unique<httplib::Server>()) {
    // One request per connection: a connection kept open would hold stop() until its idle time-out.
    m_server->set_keep_alive_max_count(1);
    routes();
}

WebServer::~WebServer() { stop(); }

std::string WebServer::base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

bool WebServer::signAccepted(const std::string& userId, const std::string& expireTime, const std::string& key,
                             const std::string& signKey) {
    if (signKey.empty() || key.size() != 32) return false;
    return md5Hex(userId + "|" + expireTime + "|" + signKey) == key;
}

int WebServer::start(int port) {
    if (m_thread.joinable()) return m_port;
    int bound = port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        engine::printOut("web: cannot listen on 127.0.0.1:%d", port);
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
    if (!m_thread.joinable()) return;
    m_server->stop();
    m_thread.join();
}

void WebServer::routes() {
    httplib::Server& s = *m_server;

    // Scenario hooks shared by every service: an injected failure, then the reply delay.
    auto gate = [this](const char* service, httplib::Response& res) {
        if (m_scenario.webDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_scenario.webDelayMs));
        if (m_scenario.webFails(service)) {
            res.status = 500;
            res.set_content("injected failure", "text/plain");
            engine::printOut("web %s -> 500 (injected failure)", service);
            return false;
        }
        return true;
    };

    s.Get("/recommond", [this, gate](const httplib::Request& req, httplib::Response& res) {
        if (!gate("recommond", res)) return;
        std::string gameId = req.get_param_value("gameId");
        Json::Value reply;
        reply["data"] = Json::Value(Json::arrayValue);
        if (!isDecimal(gameId)) {
            reply["ret"] = 2;
        } else {
            reply["ret"] = 1;
            for (const Room& r : rooms()) {
                Json::Value scene;
                scene["senceid"] = r.sceneId;
                Json::Value server;
                server["serverid"] = kServerId;
                scene["serverlist"].append(server);
                reply["data"].append(scene);
            }
        }
        res.set_content(compact(reply), "application/json");
        engine::printOut("web recommond gameId=%s -> ret %d", isDecimal(gameId) ? gameId.c_str() : "(bad)",
                         reply["ret"].asInt());
    });

    s.Get(R"(/config/([^/]+))", [this, gate](const httplib::Request& req, httplib::Response& res) {
        if (!gate("gameconfig", res)) return;
        static const std::regex kName("^[0-9]{1,9}_V-?[0-9]{1,9}\\.xml$");
        std::string name = req.matches[1].str();
        if (!std::regex_match(name, kName)) {
            res.status = 404;
            engine::printOut("web gameconfig -> 404 (not a configuration name)");
            return;
        }
        ConfigAddresses at{base(), m_settings.gamePort};
        res.set_content(buildConfigXml(at), "text/xml");
        engine::printOut("web gameconfig %s channel=%zu chars -> 200", name.c_str(),
                         req.get_param_value("channelid").size());
    });

    s.Get("/switch", [gate](const httplib::Request&, httplib::Response& res) {
        if (!gate("switch", res)) return;
        Json::Value reply;
        reply["highPay"] = false;
        reply["openSingle"] = true;
        reply["smsConfirm"] = false;
        reply["hdopen"] = false;
        res.set_content(compact(reply), "application/json");
        engine::printOut("web switch -> 200");
    });

    s.Get("/activeconf", [this, gate](const httplib::Request&, httplib::Response& res) {
        if (!gate("activeconf", res)) return;
        Json::Value list(Json::arrayValue);
        Json::Value a;
        int64_t now = static_cast<int64_t>(engine::Clock::nowSeconds());
        a["type"] = "1";
        a["activename"] = "Welcome week";
        a["activeid"] = 1;
        a["activesubid"] = 1;
        a["activelink"] = base() + "/activity";
        a["servertime"] = static_cast<Json::Int64>(now);
        a["starttime"] = static_cast<Json::Int64>(now - 86400);
        a["endtime"] = static_cast<Json::Int64>(now + 7 * 86400);
        a["res"]["module"] = "active";
        a["res"]["version"] = 1;
        a["res"]["url"] = base() + "/res/";
        list.append(a);
        res.set_content(compact(list), "application/json");
        engine::printOut("web activeconf -> 200 (1 activity)");
    });

    s.Get("/modify", [this, gate](const httplib::Request& req, httplib::Response& res) {
        if (!gate("modify", res)) return;
        std::string userId = req.get_param_value("userID");
        std::string expire = req.get_param_value("expireTime");
        std::string key = req.get_param_value("key");
        std::string modiStr = req.get_param_value("modiStr");
        Json::Value reply;
        const char* verdict = "accepted";
        if (!isDecimal(userId) || !isDecimal(expire)) {
            reply["ret"] = 3;
            reply["msg"] = "missing user or expiry";
            verdict = "refused (missing user or expiry)";
        } else if (!signAccepted(userId, expire, key, m_scenario.signKey)) {
            reply["ret"] = 1;
            reply["msg"] = "bad sign";
            verdict = "refused (bad sign)";
        } else if (std::atoll(expire.c_str()) < static_cast<long long>(engine::Clock::nowSeconds())) {
            reply["ret"] = 2;
            reply["msg"] = "expired";
            verdict = "refused (expired)";
        } else {
            Json::CharReaderBuilder b;
            std::unique_ptr<Json::CharReader> r(b.newCharReader());
            Json::Value fields;
            std::string errs;
            bool parsed = r->parse(modiStr.data(), modiStr.data() + modiStr.size(), &fields, &errs);
            if (!parsed || !(fields.isObject() || fields.isNull())) {
                reply["ret"] = 4;
                reply["msg"] = "bad fields";
                verdict = "refused (bad fields)";
            } else {
                reply["ret"] = 0;
                reply["msg"] = "ok";
                // The fields as they arrived (after the query's decoding), so a test can see them whole.
                for (const char* name : {"NickName", "Gender", "Icon"})
                    if (fields.isObject() && fields.isMember(name) && fields[name].isString())
                        engine::printOut("web modify %s=%s", name, fields[name].asString().c_str());
            }
        }
        res.set_content(compact(reply), "application/json");
        engine::printOut("web modify userID=%s -> ret %d, sign %s", isDecimal(userId) ? userId.c_str() : "(bad)",
                         reply["ret"].asInt(), verdict);
    });

    s.Get(R"(/res/([^/]+))", [this, gate](const httplib::Request& req, httplib::Response& res) {
        if (!gate("res", res)) return;
        PackageName pkg;
        std::string name = req.matches[1].str();
        if (!parsePackageName(name, pkg) || m_settings.resDir.empty()) {
            res.status = 404;
            engine::printOut("web res -> 404 (no such package)");
            return;
        }
        std::string bytes, error;
        if (!zipFolder(m_settings.resDir + "/" + pkg.module, bytes, error)) {
            res.status = 404;
            engine::printOut("web res %s -> 404 (%s)", name.c_str(), error.c_str());
            return;
        }
        res.set_content(bytes, "application/zip");
        engine::printOut("web res %s -> 200 (%zu bytes)", name.c_str(), bytes.size());
    });

    s.Get("/report", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
        engine::printOut("web report -> 200");
    });

    // The pages behind the remaining web keys (notices, help, activities, updates, ...).
    s.Get(R"(/(notice|exchange|activity|help|newactivity|moregame|update|login|servers))",
          [](const httplib::Request& req, httplib::Response& res) {
        std::string page = req.matches[1].str();
        res.set_content("<html><body><h1>" + page + "</h1><p>Dev server page.</p></body></html>", "text/html");
        engine::printOut("web page %s -> 200", page.c_str());
    });
}

}  // namespace devserver

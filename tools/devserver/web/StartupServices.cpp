// Start-up: the server recommendation, the downloaded configuration XML and the feature switches.
#include <httplib.h>
#include <json/json.h>

#include <filesystem>
#include <regex>

#include "tools/devserver/ConfigXml.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/World.h"
#include "tools/devserver/web/WebServices.h"

namespace devserver {

// Adds the three routes a client can ask at start-up: the rooms with their server, the
// configuration XML, and a fixed set of feature switches. The first two check their input before
// building an answer, and the XML takes its addresses from the running server's base and game
// port. The handlers keep a reference to server, so it must outlive them.
void addStartupServices(httplib::Server& s, const WebServer& server) {
    s.Get("/recommond", [&server](const httplib::Request& req, httplib::Response& res) {
        if (!server.gate("recommond", res)) return;
        std::string gameId = req.get_param_value("gameId");
        Json::Value reply;
        // Set up front so that data is an empty list, not null, when the id is bad.
        reply["data"] = Json::Value(Json::arrayValue);
        if (!isDecimal(gameId)) {
            reply["ret"] = 2;
        } else {
            reply["ret"] = 1;
            // The game id is only checked for form; the same rooms are listed for any valid one,
            // each with the single server kServerId.
            for (const Room& r : rooms()) {
                Json::Value scene;
                scene["senceid"] = r.sceneId;
                Json::Value entry;
                entry["serverid"] = kServerId;
                scene["serverlist"].append(entry);
                reply["data"].append(scene);
            }
        }
        res.set_content(compact(reply), "application/json");
        logLine("web recommond gameId=%s -> ret %d", isDecimal(gameId) ? gameId.c_str() : "(bad)",
                         reply["ret"].asInt());
    });

    s.Get(R"(/config/([^/]+))", [&server](const httplib::Request& req, httplib::Response& res) {
        if (!server.gate("gameconfig", res)) return;
        // Compiled once and shared by later requests. "12_V3.xml" and "12_V-1.xml" match,
        // "12_V.xml" does not.
        static const std::regex kName("^[0-9]{1,9}_V-?[0-9]{1,9}\\.xml$");
        std::string name = req.matches[1].str();
        if (!std::regex_match(name, kName)) {
            res.status = 404;
            logLine("web gameconfig -> 404 (not a configuration name)");
            return;
        }
        ConfigAddresses at{server.base(), server.settings().gamePort, {}};
        const std::string& resDir = server.settings().resDir;
        std::error_code ec;
        // Only modules whose folder exists are announced. Passing ec makes a missing or unreadable
        // folder count as absent instead of throwing.
        for (const char* module : {"sound", "head", "active"})
            if (!resDir.empty() && std::filesystem::is_directory(std::filesystem::path(resDir) / module, ec))
                at.resourceModules.push_back(module);
        res.set_content(buildConfigXml(at), "text/xml");
        logLine("web gameconfig %s channel=%zu chars -> 200", name.c_str(),
                         req.get_param_value("channelid").size());
    });

    s.Get("/switch", [&server](const httplib::Request&, httplib::Response& res) {
        if (!server.gate("switch", res)) return;
        Json::Value reply;
        reply["highPay"] = false;
        reply["openSingle"] = true;
        reply["smsConfirm"] = false;
        reply["hdopen"] = false;
        res.set_content(compact(reply), "application/json");
        logLine("web switch -> 200");
    });
}

}  // namespace devserver

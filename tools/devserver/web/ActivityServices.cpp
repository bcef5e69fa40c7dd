// Activities and resources: the activity list and the resource packages.
#include <httplib.h>
#include <json/json.h>

#include "engine/base/Clock.h"
#include "tools/devserver/ResourcePackage.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/web/WebServices.h"

namespace devserver {

// Adds a list holding one activity and a route that zips a resource folder on request. The
// activity's res entry names a module, a version and the base address of the package route, which
// ties the two together. The handlers keep a reference to server, so it must outlive the routes.
void addActivityServices(httplib::Server& s, const WebServer& server) {
    s.Get("/activeconf", [&server](const httplib::Request&, httplib::Response& res) {
        if (!server.gate("activeconf", res)) return;
        Json::Value list(Json::arrayValue);
        Json::Value a;
        int64_t now = static_cast<int64_t>(engine::Clock::nowSeconds());
        a["type"] = "1";
        a["activename"] = "Welcome week";
        a["activeid"] = 1;
        a["activesubid"] = 1;
        a["activelink"] = server.base() + "/activity";
        a["servertime"] = static_cast<Json::Int64>(now);
        // The window is set around the time of the request, from one day before to seven days
        // after, so the activity is running whenever the list is fetched.
        a["starttime"] = static_cast<Json::Int64>(now - 86400);
        a["endtime"] = static_cast<Json::Int64>(now + 7 * 86400);
        a["res"]["module"] = "active";
        a["res"]["version"] = 1;
        a["res"]["url"] = server.base() + "/res/";
        list.append(a);
        res.set_content(compact(list), "application/json");
        logLine("web activeconf -> 200 (1 activity)");
    });

    s.Get(R"(/res/([^/]+))", [&server](const httplib::Request& req, httplib::Response& res) {
        if (!server.gate("res", res)) return;
        PackageName pkg;
        std::string name = req.matches[1].str();
        // Parsing fills pkg, so it must succeed before pkg.module goes into a path. An empty
        // resDir means there are no packages to serve.
        if (!parsePackageName(name, pkg) || server.settings().resDir.empty()) {
            res.status = 404;
            logLine("web res -> 404 (no such package)");
            return;
        }
        std::string bytes, error;
        // The folder is zipped for each request and no copy is kept here.
        if (!zipFolder(server.settings().resDir + "/" + pkg.module, bytes, error)) {
            res.status = 404;
            logLine("web res %s -> 404 (%s)", name.c_str(), error.c_str());
            return;
        }
        res.set_content(bytes, "application/zip");
        logLine("web res %s -> 200 (%zu bytes)", name.c_str(), bytes.size());
    });
}

}  // namespace devserver

// Profile: the signed profile change. The key and the sign are never logged.
#include <httplib.h>
#include <json/json.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Clock.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/web/WebServices.h"

namespace devserver {

void addProfileServices(httplib::Server& s, const WebServer& server) {
    s.Get("/modify", [&server](const httplib::Request& req, httplib::Response& res) {
        if (!server.gate("modify", res)) return;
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
        } else if (!WebServer::signAccepted(userId, expire, key, server.scenario().signKey)) {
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
                        logLine("web modify %s=%s", name, fields[name].asString().c_str());
            }
        }
        res.set_content(compact(reply), "application/json");
        logLine("web modify userID=%s -> ret %d, sign %s", isDecimal(userId) ? userId.c_str() : "(bad)",
                         reply["ret"].asInt(), verdict);
    });
}

}  // namespace devserver

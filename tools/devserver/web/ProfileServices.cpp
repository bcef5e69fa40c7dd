// Profile: the signed profile change, kept in the account store, and the account as the platform's
// account service answers it at log-in. The key and the sign are never logged.
#include <httplib.h>
#include <json/json.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Clock.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/web/WebServices.h"

namespace devserver {

// Adds two routes over one account store: /modify checks a signed change and records it, /account
// reads back what was recorded for a user. A change passes its checks in a fixed order, and the
// first that fails sets ret and leaves the store untouched. Refusals in /modify do not set an HTTP
// status, so the caller has to read ret. The handlers keep a reference to server, which must
// outlive them.
void addProfileServices(httplib::Server& s, const WebServer& server) {
    s.Get("/modify", [&server](const httplib::Request& req, httplib::Response& res) {
        if (!server.gate("modify", res)) return;
        std::string userId = req.get_param_value("userID");
        std::string expire = req.get_param_value("expireTime");
        std::string key = req.get_param_value("key");
        std::string modiStr = req.get_param_value("modiStr");
        Json::Value reply;
        const char* verdict = "accepted";
        // Comes first because the later steps turn these strings into numbers; the 18-character
        // limit keeps the expiry within 64 bits.
        if (!isDecimal(userId) || !isDecimal(expire)) {
            reply["ret"] = 3;
            reply["msg"] = "missing user or expiry";
            // Tested before the expiry time, so a request that is both badly signed and expired
            // answers ret 1, not 2.
            verdict = "refused (missing user or expiry)";
        } else if (!WebServer::signAccepted(userId, expire, key, server.scenario().signKey)) {
            reply["ret"] = 1;
            reply["msg"] = "bad sign";
            // The expiry second itself still counts as valid: an expireTime of 1000 passes at 1000
            // and is refused at 1001.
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
            // A JSON null is accepted as a change with no fields. An array, a number or a bare
            // string is refused with ret 4.
            if (!parsed || !(fields.isObject() || fields.isNull())) {
                reply["ret"] = 4;
                reply["msg"] = "bad fields";
                verdict = "refused (bad fields)";
            } else {
                reply["ret"] = 0;
                reply["msg"] = "ok";
                // The fields as they arrived (after the query's decoding), so a test can see them whole.
                auto field = [&fields](const char* name) {
                    if (!fields.isObject() || !fields.isMember(name) || !fields[name].isString()) return std::string();
                    logLine("web modify %s=%s", name, fields[name].asString().c_str());
                    return fields[name].asString();
                };
                AccountStore::Account change;
                change.nickName = field("NickName");
                change.gender = field("Gender");
                change.icon = field("Icon");
                server.accounts().change(std::atoi(userId.c_str()), change);
            }
        }
        res.set_content(compact(reply), "application/json");
        // The user id is logged only once it is known to be a number; other input appears as
        // "(bad)".
        logLine("web modify userID=%s -> ret %d, sign %s", isDecimal(userId) ? userId.c_str() : "(bad)",
                         reply["ret"].asInt(), verdict);
    });
    // The account's changed fields: ret 0 with accountName, gender and icon (those ever changed),
    // ret 1 when no change was accepted for the user, 400 without a user id.
    s.Get("/account", [&server](const httplib::Request& req, httplib::Response& res) {
        if (!server.gate("account", res)) return;
        const std::string userId = req.get_param_value("userid");
        Json::Value reply;
        if (!isDecimal(userId)) {
            res.status = 400;
            reply["ret"] = 2;
            reply["msg"] = "needs a user id";
            res.set_content(compact(reply), "application/json");
            logLine("web account -> 400 (no user id)");
            return;
        }
        AccountStore::Account account;
        // A user with no recorded change is a normal answer, ret 1 without an error status.
        if (!server.accounts().find(std::atoi(userId.c_str()), account)) {
            reply["ret"] = 1;
            reply["msg"] = "no change recorded";
        } else {
            reply["ret"] = 0;
            // Empty fields are left out, so a missing key tells the caller there is no recorded
            // value: with only the nickname changed, the answer is ret 0 and accountName.
            if (!account.nickName.empty()) reply["accountName"] = account.nickName;
            if (!account.gender.empty()) reply["gender"] = account.gender;
            if (!account.icon.empty()) reply["icon"] = account.icon;
        }
        res.set_content(compact(reply), "application/json");
        logLine("web account userid=%s -> ret %d", userId.c_str(), reply["ret"].asInt());
    });
}

}  // namespace devserver

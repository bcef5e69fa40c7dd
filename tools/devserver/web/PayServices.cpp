// Payments: the payment service's notice that a purchase was paid. The platform SDK stand-in posts
// it after a successful payment, as a real payment service tells the game's servers; the game
// server credits the goods and pushes the player's new record. Loopback only, like the whole server.
#include <httplib.h>
#include <json/json.h>

#include <cstdlib>

#include "tools/devserver/ServerLog.h"
#include "tools/devserver/World.h"
#include "tools/devserver/web/WebServices.h"

namespace devserver {

void addPayServices(httplib::Server& s, const WebServer& server) {
    s.Post("/pay/notify", [&server](const httplib::Request& req, httplib::Response& res) {
        if (!server.gate("pay notify", res)) return;
        const std::string userId = req.get_param_value("userid");
        const std::string goodsId = req.get_param_value("goodsid");
        std::string count = req.get_param_value("count");
        if (count.empty()) count = "1";
        Json::Value reply;
        if (!isDecimal(userId) || !isDecimal(goodsId) || !isDecimal(count) || std::atoll(count.c_str()) < 1 ||
            std::atoll(count.c_str()) > 1000 || !findGoods(std::atoi(goodsId.c_str()))) {
            res.status = 400;
            reply["ret"] = 1;
            reply["msg"] = "needs a user, known goods and a count of 1 to 1000";
            res.set_content(compact(reply), "application/json");
            logLine("web pay notify -> 400 (bad notice)");
            return;
        }
        if (server.settings().onPayment)
            server.settings().onPayment(std::atoi(userId.c_str()), std::atoi(goodsId.c_str()), std::atoi(count.c_str()));
        reply["ret"] = 0;
        reply["msg"] = "ok";
        res.set_content(compact(reply), "application/json");
        logLine("web pay notify userid=%s goodsid=%s count=%s -> 200", userId.c_str(), goodsId.c_str(), count.c_str());
    });
}

}  // namespace devserver

#include "tools/devserver/Scenario.h"

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

namespace devserver {
namespace {

// Each reader returns false with a message when the key holds the wrong kind; absent keys keep the
// default.
bool readInt(const Json::Value& root, const char* key, int& out, std::string& error, int lo, int hi) {
    if (!root.isMember(key)) return true;
    const Json::Value& v = root[key];
    if (!v.isInt() || v.asInt() < lo || v.asInt() > hi) {
        error = std::string("\"") + key + "\" must be an integer from " + std::to_string(lo) + " to " +
                std::to_string(hi);
        return false;
    }
    out = v.asInt();
    return true;
}

bool readIntList(const Json::Value& root, const char* key, std::vector<int>& out, std::string& error) {
    if (!root.isMember(key)) return true;
    const Json::Value& v = root[key];
    if (!v.isArray()) {
        error = std::string("\"") + key + "\" must be a list of integers";
        return false;
    }
    std::vector<int> list;
    for (const auto& e : v) {
        if (!e.isInt()) {
            error = std::string("\"") + key + "\" must be a list of integers";
            return false;
        }
        list.push_back(e.asInt());
    }
    out = list;
    return true;
}

bool readHand(const Json::Value& v, std::vector<int>& out, std::string& error) {
    if (!v.isArray() || (v.size() != 0 && v.size() != 5)) {
        error = "a hand must be a list of five card values";
        return false;
    }
    out.clear();
    for (const auto& c : v) {
        if (!c.isInt()) {
            error = "a card value must be an integer";
            return false;
        }
        out.push_back(c.asInt());
    }
    return true;
}

// The "hundred" object: the hundred-player table's times, bots, banker rules, deals and pushed dialog.
bool readHundred(const Json::Value& h, HundredSettings& out, std::string& error) {
    if (!h.isObject()) {
        error = "\"hundred\" must be an object";
        return false;
    }
    HundredSettings s;
    if (!readInt(h, "startMs", s.startMs, error, 0, 600000) || !readInt(h, "betMs", s.betMs, error, 1, 600000) ||
        !readInt(h, "dealMs", s.dealMs, error, 0, 600000) || !readInt(h, "resultMs", s.resultMs, error, 0, 600000) ||
        !readInt(h, "totalsMs", s.totalsMs, error, 1, 600000) || !readInt(h, "bots", s.bots, error, 0, 50) ||
        !readInt(h, "bankerCoins", s.bankerCoins, error, 0, 2147483647) ||
        !readInt(h, "bankerRounds", s.bankerRounds, error, 1, 1000) || !readInt(h, "trend", s.trend, error, 0, 1000))
        return false;
    if (h.isMember("deals")) {
        if (!h["deals"].isArray()) {
            error = "\"hundred.deals\" must be a list of rounds";
            return false;
        }
        for (const auto& round : h["deals"]) {
            if (!round.isArray() || round.size() != 5) {
                error = "a hundred-player round must be five hands (the banker's, then the four areas')";
                return false;
            }
            std::vector<std::vector<int>> hands;
            for (const auto& hand : round) {
                std::vector<int> cards;
                if (!readHand(hand, cards, error)) return false;
                hands.push_back(cards);
            }
            s.deals.push_back(hands);
        }
    }
    if (h.isMember("pushDialog")) {
        const Json::Value& d = h["pushDialog"];
        if (!d.isObject() || !d.isMember("text") || !d["text"].isString()) {
            error = "\"hundred.pushDialog\" must be an object with a \"text\"";
            return false;
        }
        if (!readInt(d, "type", s.pushType, error, 0, 15) || !readInt(d, "afterMs", s.pushAfterMs, error, 0, 600000))
            return false;
        s.pushText = d["text"].asString();
        s.hasPushDialog = true;
    }
    out = s;
    return true;
}

}  // namespace

bool parseScenario(const std::string& text, Scenario& out, std::string& error) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errs;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errs) || !root.isObject()) {
        error = "the scenario is not a JSON object";
        return false;
    }
    Scenario s;
    if (root.isMember("signKey")) {
        if (!root["signKey"].isString()) {
            error = "\"signKey\" must be a text";
            return false;
        }
        s.signKey = root["signKey"].asString();
    }
    int seed = 1;
    if (!readInt(root, "seed", seed, error, 0, 2147483647)) return false;
    s.seed = static_cast<unsigned>(seed);
    if (root.isMember("pace")) {
        if (!root["pace"].isNumeric() || root["pace"].asDouble() < 0 || root["pace"].asDouble() > 100) {
            error = "\"pace\" must be a number from 0 to 100";
            return false;
        }
        s.pace = root["pace"].asDouble();
    }
    if (root.isMember("clientPace")) {
        if (!root["clientPace"].isNumeric() || root["clientPace"].asDouble() < 0 || root["clientPace"].asDouble() > 100) {
            error = "\"clientPace\" must be a number from 0 to 100";
            return false;
        }
        s.clientPace = root["clientPace"].asDouble();
    }
    constexpr int kBig = 2147483647;
    if (!readInt(root, "loginRet", s.loginRet, error, -kBig, kBig)) return false;
    if (!readInt(root, "userCoins", s.userCoins, error, 0, kBig)) return false;
    if (!readInt(root, "replyDelayMs", s.replyDelayMs, error, 0, 600000)) return false;
    if (!readInt(root, "dropAfterLoginMs", s.dropAfterLoginMs, error, -1, 600000)) return false;
    if (!readInt(root, "dropTimes", s.dropTimes, error, 0, kBig)) return false;
    if (!readInt(root, "seat", s.seat, error, -1, 5)) return false;
    if (!readInt(root, "bots", s.bots, error, 0, 5)) return false;
    if (!readInt(root, "webDelayMs", s.webDelayMs, error, 0, 600000)) return false;
    if (!readInt(root, "answerMs", s.answerMs, error, 0, 600000)) return false;
    if (!readInt(root, "turnMs", s.turnMs, error, 0, 600000)) return false;
    if (root.isMember("answerHeartbeats")) {
        if (!root["answerHeartbeats"].isBool()) {
            error = "\"answerHeartbeats\" must be true or false";
            return false;
        }
        s.answerHeartbeats = root["answerHeartbeats"].asBool();
    }
    if (root.isMember("errorAfterLogin")) {
        const Json::Value& e = root["errorAfterLogin"];
        if (!e.isObject()) {
            error = "\"errorAfterLogin\" must be an object";
            return false;
        }
        s.hasErrorAfterLogin = true;
        if (!readInt(e, "code", s.errorAfterLogin.code, error, -kBig, kBig)) return false;
        if (!readInt(e, "cmd", s.errorAfterLogin.cmd, error, 0, kBig)) return false;
        if (!readInt(e, "afterMs", s.errorAfterLogin.afterMs, error, 0, 600000)) return false;
        if (e.isMember("text")) {
            if (!e["text"].isString()) {
                error = "\"errorAfterLogin.text\" must be a text";
                return false;
            }
            s.errorAfterLogin.text = e["text"].asString();
        }
    }
    if (root.isMember("kick")) {
        const Json::Value& k = root["kick"];
        if (!k.isObject() || !k.isMember("type")) {
            error = "\"kick\" must be an object with a \"type\"";
            return false;
        }
        if (!readInt(k, "type", s.kick.type, error, -kBig, kBig)) return false;
        if (!readInt(k, "afterMs", s.kick.afterMs, error, 0, 600000)) return false;
        const int t = s.kick.type;
        if (t != 1 && t != 2 && t != 3 && t != 4 && t != -103015) {
            error = "\"kick.type\" must be 1, 2, 3, 4 or -103015";
            return false;
        }
        if (k.isMember("at")) {
            static const std::pair<const char*, KickAt> kMoments[] = {
                {"seat", KickAt::Seat}, {"start", KickAt::Start}, {"deal", KickAt::Deal}, {"result", KickAt::Result}};
            bool known = false;
            for (const auto& [name, at] : kMoments)
                if (k["at"].isString() && k["at"].asString() == name) {
                    s.kick.at = at;
                    known = true;
                }
            if (!known) {
                error = "\"kick.at\" must be \"seat\", \"start\", \"deal\" or \"result\"";
                return false;
            }
        }
        s.hasKick = true;
    }
    if (root.isMember("hundred") && !readHundred(root["hundred"], s.hundred, error)) return false;
    if (!readInt(root, "enterAfter", s.enterAfter, error, 0, 1218)) return false;
    if (s.enterAfter != 0 && (s.enterAfter < 1212 || s.enterAfter == 1217)) {
        error = "\"enterAfter\" must be one of the game commands 1212 to 1216 or 1218";
        return false;
    }
    if (!readInt(root, "taskHands", s.taskHands, error, 0, 1000)) return false;
    if (root.isMember("timeGifts")) {
        const Json::Value& g = root["timeGifts"];
        std::vector<std::array<int, 2>> stages;
        for (const auto& e : g.isArray() ? g : Json::Value(Json::arrayValue)) {
            if (!e.isArray() || e.size() != 2 || !e[0].isInt() || !e[1].isInt() || e[0].asInt() < 1 || e[1].asInt() < 0) {
                stages.clear();
                break;
            }
            stages.push_back({e[0].asInt(), e[1].asInt()});
        }
        if (!g.isArray() || stages.size() != g.size()) {
            error = "\"timeGifts\" must be a list of [seconds, coins] pairs, seconds at least 1";
            return false;
        }
        s.timeGifts = stages;
    }
    if (!readIntList(root, "botSeats", s.botSeats, error)) return false;
    for (int seat : s.botSeats)
        if (seat < 0 || seat > 5) {
            error = "\"botSeats\" must hold seats from 0 to 5";
            return false;
        }
    if (!readIntList(root, "botSnatch", s.botSnatch, error)) return false;
    if (!readIntList(root, "botBets", s.botBets, error)) return false;
    if (!readIntList(root, "botTakes", s.botTakes, error)) return false;
    for (int take : s.botTakes)
        if (take < 0) {
            error = "\"botTakes\" must hold coins of 0 or more";
            return false;
        }
    if (root.isMember("botActions")) {
        static const char* const kActions[] = {"follow", "raise", "allin", "drop", "watch"};
        const Json::Value& all = root["botActions"];
        bool ok = all.isArray();
        for (Json::ArrayIndex i = 0; ok && i < all.size(); ++i) {
            ok = all[i].isArray();
            std::vector<std::string> actions;
            for (Json::ArrayIndex k = 0; ok && k < all[i].size(); ++k) {
                const Json::Value& a = all[i][k];
                ok = a.isString() &&
                     std::find(std::begin(kActions), std::end(kActions), a.asString()) != std::end(kActions);
                if (ok) actions.push_back(a.asString());
            }
            if (ok) s.botActions.push_back(actions);
        }
        if (!ok) {
            error =
                "\"botActions\" must be a list of lists of \"follow\", \"raise\", \"allin\", \"drop\" or "
                "\"watch\"";
            return false;
        }
    }
    if (root.isMember("deals")) {
        if (!root["deals"].isArray()) {
            error = "\"deals\" must be a list";
            return false;
        }
        for (const auto& d : root["deals"]) {
            if (!d.isObject()) {
                error = "each deal must be an object";
                return false;
            }
            FixedDeal deal;
            if (d.isMember("ownHand") && !readHand(d["ownHand"], deal.ownHand, error)) return false;
            if (d.isMember("botHands")) {
                if (!d["botHands"].isArray()) {
                    error = "\"botHands\" must be a list of hands";
                    return false;
                }
                for (const auto& h : d["botHands"]) {
                    std::vector<int> hand;
                    if (!readHand(h, hand, error)) return false;
                    deal.botHands.push_back(hand);
                }
            }
            s.deals.push_back(deal);
        }
    }
    if (root.isMember("webFail")) {
        if (!root["webFail"].isArray()) {
            error = "\"webFail\" must be a list of service names";
            return false;
        }
        for (const auto& n : root["webFail"]) {
            if (!n.isString()) {
                error = "\"webFail\" must be a list of service names";
                return false;
            }
            s.webFail.insert(n.asString());
        }
    }
    out = s;
    return true;
}

bool loadScenarioFile(const std::string& path, Scenario& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the scenario file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScenario(text.str(), out, error);
}

}  // namespace devserver

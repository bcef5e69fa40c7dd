/*
 * Turns the JSON text of a scenario into a Scenario, or into one message saying what is wrong with
 * it. loadScenarioFile reads the file and passes its text to parseScenario, which checks the key
 * names of an object before reading its values through small typed readers. Values gather in a
 * local Scenario that replaces the caller's only after the last check, so a refused scenario
 * changes nothing there. The checks run in a fixed order and stop at the first failure, so one
 * problem is reported at a time.
 */
#include "tools/devserver/Scenario.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

#include "tools/devserver/CardRules.h"

namespace devserver {
namespace {

// The keys each object of a scenario may hold; any other is refused with its path, so that a
// misspelt key ("pase") is not taken silently as "not given".
const std::vector<std::string> kRootKeys = {
    "signKey", "seed", "pace", "clientPace", "answerMs", "loginRet", "userCoins", "errorAfterLogin",
    "refuseOnce", "replyDelayMs", "dropAfterLoginMs", "dropTimes", "answerHeartbeats", "seat", "bots", "botSeats",
    "botSnatch", "botBets", "deals", "turnMs", "hands", "botTakes", "botActions", "webFail", "webDelayMs", "kick",
    "hundred", "enterAfter", "enterAfterAt", "timeGifts", "taskHands"};
// A key that a reader below asks for must also stand in its object's list here, or onlyKnownKeys
// refuses the scenario before that reader runs.
const std::vector<std::string> kErrorKeys = {"code", "text", "cmd", "afterMs"};
const std::vector<std::string> kKickKeys = {"type", "afterMs", "at"};
const std::vector<std::string> kDealKeys = {"ownHand", "botHands"};
const std::vector<std::string> kHundredKeys = {"startMs", "betMs",       "dealMs",       "resultMs", "totalsMs",
                                               "bots",    "bankerCoins", "bankerRounds", "trend",    "deals",
                                               "pushDialog"};
const std::vector<std::string> kPushDialogKeys = {"type", "text", "afterMs"};

// False with a message naming the first key of `object` that `known` lacks, by its path from the
// top ("hundred.betMS", "deals[0].ownHnd"), and the keys allowed there.
bool onlyKnownKeys(const Json::Value& object, const std::string& path, const std::vector<std::string>& known,
                   std::string& error) {
    // jsoncpp hands the names out sorted, so with several unknown keys the one reported is first
    // by name, not by its place in the text.
    for (const std::string& key : object.getMemberNames()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string allowed;
        for (const std::string& k : known) allowed += (allowed.empty() ? "" : ", ") + k;
        // At the top level the path is empty and the key stands alone: "pase" gives unknown key
        // "pase" (a scenario's keys: signKey, seed, ...).
        error = "unknown key \"" + (path.empty() ? key : path + "." + key) + "\" (" +
                (path.empty() ? std::string("a scenario's keys") : "the keys of \"" + path + "\"") + ": " + allowed + ")";
        return false;
    }
    return true;
}

// jsoncpp's first error ("* Line 3, Column 9\n  Missing ',' or '}' in object declaration\n...") as
// "line 3, column 9: missing ',' or '}' in object declaration".
std::string firstJsonError(const std::string& errs) {
    // The place is on the first line of jsoncpp's text and the reason on the second; later lines,
    // which hold further errors, are dropped.
    std::string where, what;
    std::istringstream in(errs);
    std::getline(in, where);
    std::getline(in, what);
    const size_t line = where.find("Line ");
    // Text without the expected "Line " is passed on whole rather than cut at a wrong place.
    if (line == std::string::npos) return errs;
    where = where.substr(line);
    where[0] = 'l';
    // The search runs after the text before "Line " was cut off, so the position found fits the
    // shortened string.
    const size_t column = where.find("Column ");
    if (column != std::string::npos) where[column] = 'c';
    // jsoncpp indents the reason. With an empty second line the search gives npos, erase then has
    // nothing to remove, and the next test skips the lower-casing.
    what.erase(0, what.find_first_not_of(' '));
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which non-ASCII bytes can be.
    if (!what.empty()) what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    return where + ": " + what;
}

// Each reader returns false with a message when the key holds the wrong kind; absent keys keep the
// default.
bool readInt(const Json::Value& root, const char* key, int& out, std::string& error, int lo, int hi) {
    if (!root.isMember(key)) return true;
    const Json::Value& v = root[key];
    // isInt comes first because asInt throws on a value that does not fit an int. A number such as
    // 3.0 counts as an integer for jsoncpp, 3.5 does not. Both bounds are allowed values.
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
    // Filled apart from out, so a wrong element halfway leaves the caller's list as it was. An
    // empty list is valid and replaces the default.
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
    // Besides five cards, an empty list passes and gives an empty hand, so code using a fixed hand
    // must allow for size 0.
    if (!v.isArray() || (v.size() != 0 && v.size() != 5)) {
        error = "a hand must be a list of five card values";
        return false;
    }
    // From here on out is overwritten card by card, so after a failure it may hold the first few
    // cards; the callers pass a local or drop the whole result.
    out.clear();
    for (const auto& c : v) {
        // The kind is tested before the value because asInt would throw on a text. The card 5 with
        // flag 32 is written 37; a bare 5 has no suit flag and is refused.
        if (!c.isInt() || !rules::isValidCard(c.asInt())) {
            error = "a card must be one of the deck's 52 values (a point 1-13 plus one suit flag: 16, 32, 64 or 128), "
                    "not " + (c.isInt() ? std::to_string(c.asInt()) : std::string("a value that is no whole number"));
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
    if (!onlyKnownKeys(h, "hundred", kHundredKeys, error)) return false;
    // Starts from the defaults of HundredSettings, so an object naming just betMs changes that one
    // time and keeps the rest.
    HundredSettings s;
    // The chain stops at the first reader that fails, which leaves that reader's message in error.
    // betMs and totalsMs must be at least 1, while the other times may be 0.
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
        // The position of a hand decides whose it is, so the count must be exactly five; an area
        // cannot be left out, though its hand may be an empty list.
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
        // The order of these tests matters: isMember may be asked of an object but not of a number
        // or a list, and a missing text is caught before the text's kind is looked at.
        if (!d.isObject() || !d.isMember("text") || !d["text"].isString()) {
            error = "\"hundred.pushDialog\" must be an object with a \"text\"";
            return false;
        }
        if (!onlyKnownKeys(d, "hundred.pushDialog", kPushDialogKeys, error)) return false;
        if (!readInt(d, "type", s.pushType, error, 0, 15) || !readInt(d, "afterMs", s.pushAfterMs, error, 0, 600000))
            return false;
        s.pushText = d["text"].asString();
        // Set last, once the text is known to be there; type and afterMs may be absent and then
        // keep their defaults.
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
    // With the builder's default settings the text may contain comments, and a key given twice
    // keeps its later value.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errs)) {
        error = "the scenario is not valid JSON: " + firstJsonError(errs);
        return false;
    }
    // Texts such as [] or 5 are valid JSON but have no members to ask for, so they must be stopped
    // before the key checks.
    if (!root.isObject()) {
        error = "the scenario must be a JSON object ({\"key\": value, ...})";
        return false;
    }
    if (!onlyKnownKeys(root, "", kRootKeys, error)) return false;
    Scenario s;
    if (root.isMember("signKey")) {
        if (!root["signKey"].isString()) {
            error = "\"signKey\" must be a text";
            return false;
        }
        s.signKey = root["signKey"].asString();
    }
    // Read through an int because readInt fills ints; the lower bound 0 keeps the conversion to
    // unsigned from turning a negative into a huge seed. Without the key the seed is 1, whatever
    // default Scenario holds.
    int seed = 1;
    if (!readInt(root, "seed", seed, error, 0, 2147483647)) return false;
    s.seed = static_cast<unsigned>(seed);
    if (root.isMember("pace")) {
        // isNumeric must come before asDouble, which throws on a text or an object. Whole numbers
        // and fractions both pass, so 2 and 0.5 are equally valid.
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
    // The largest int, used where a value has no narrower bound; -kBig to kBig leaves out just the
    // lowest int.
    constexpr int kBig = 2147483647;
    if (!readInt(root, "loginRet", s.loginRet, error, -kBig, kBig)) return false;
    if (!readInt(root, "userCoins", s.userCoins, error, 0, kBig)) return false;
    if (!readInt(root, "replyDelayMs", s.replyDelayMs, error, 0, 600000)) return false;
    // -1 is accepted besides the delays from 0 up, so code using this value must tell it apart
    // from a delay. The seat below has the same extra value beside seats 0 to 5.
    if (!readInt(root, "dropAfterLoginMs", s.dropAfterLoginMs, error, -1, 600000)) return false;
    if (!readInt(root, "dropTimes", s.dropTimes, error, 0, kBig)) return false;
    if (!readInt(root, "seat", s.seat, error, -1, 5)) return false;
    if (!readInt(root, "bots", s.bots, error, 0, 5)) return false;
    if (!readInt(root, "webDelayMs", s.webDelayMs, error, 0, 600000)) return false;
    if (!readInt(root, "answerMs", s.answerMs, error, 0, 600000)) return false;
    if (!readInt(root, "turnMs", s.turnMs, error, 0, 600000)) return false;
    if (!readInt(root, "hands", s.hands, error, 0, kBig)) return false;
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
        if (!onlyKnownKeys(e, "errorAfterLogin", kErrorKeys, error)) return false;
        // The object's presence sets the flag, so even an empty {} switches the error on, with the
        // default code, cmd, text and delay.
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
        if (!onlyKnownKeys(k, "kick", kKickKeys, error)) return false;
        if (!readInt(k, "type", s.kick.type, error, -kBig, kBig)) return false;
        if (!readInt(k, "afterMs", s.kick.afterMs, error, 0, 600000)) return false;
        const int t = s.kick.type;
        // The range given to readInt merely ensures an int; this list decides which values count.
        // A type of 0 or 5 gets through the reader and is refused here.
        if (t != 1 && t != 2 && t != 3 && t != 4 && t != -103015) {
            error = "\"kick.type\" must be 1, 2, 3, 4 or -103015";
            return false;
        }
        if (k.isMember("at")) {
            static const std::pair<const char*, KickAt> kMoments[] = {
                {"seat", KickAt::Seat}, {"start", KickAt::Start}, {"deal", KickAt::Deal}, {"result", KickAt::Result}};
            bool known = false;
            // A value that is no string matches none of the names, so "at": 3 ends in the same
            // message as a misspelt moment. Without the key the default moment stays.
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
    // readInt lets 0 to 1218 through and this narrows it: 1216 and 1218 pass, 1211 and 1217 are
    // refused. 0 is exempt because it is what "enterAfter": 0 gives, and must stay valid.
    if (s.enterAfter != 0 && (s.enterAfter < 1212 || s.enterAfter == 1217)) {
        error = "\"enterAfter\" must be one of the game commands 1212 to 1216 or 1218";
        return false;
    }
    if (!readInt(root, "enterAfterAt", s.enterAfterAt, error, 1, 100)) return false;
    if (!readInt(root, "taskHands", s.taskHands, error, 0, 1000)) return false;
    if (root.isMember("timeGifts")) {
        const Json::Value& g = root["timeGifts"];
        std::vector<std::array<int, 2>> stages;
        // Anything but a list is walked as an empty one, so the loop body does not run and the
        // test after it refuses the value.
        for (const auto& e : g.isArray() ? g : Json::Value(Json::arrayValue)) {
            if (!e.isArray() || e.size() != 2 || !e[0].isInt() || !e[1].isInt() || e[0].asInt() < 1 || e[1].asInt() < 0) {
                // Emptying the list marks the failure for the size test below: [[60, 100], [0, 5]]
                // stops at the second pair, whose seconds are under 1, and 0 stages against 2
                // entries is refused. An empty list has equal sizes and passes.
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
    if (!readIntList(root, "refuseOnce", s.refuseOnce, error)) return false;
    if (!readIntList(root, "botSeats", s.botSeats, error)) return false;
    // readIntList checks just that the entries are integers, so a list with a range needs a check
    // of its own after it. botSnatch and botBets below have none and take integers as given.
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
        // ok is part of both loop conditions, so the first wrong entry ends both loops and leads
        // to the single message after them. Lists added before that do no harm, as s is then
        // dropped.
        for (Json::ArrayIndex i = 0; ok && i < all.size(); ++i) {
            ok = all[i].isArray();
            std::vector<std::string> actions;
            for (Json::ArrayIndex k = 0; ok && k < all[i].size(); ++k) {
                const Json::Value& a = all[i][k];
                // The kind is tested first because asString would turn a number into text instead
                // of refusing it.
                ok = a.isString() &&
                     std::find(std::begin(kActions), std::end(kActions), a.asString()) != std::end(kActions);
                if (ok) actions.push_back(a.asString());
            }
            // An empty inner list is kept too, so the lists after it hold their positions.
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
        // Counted by index rather than walked by element because the index goes into the path of
        // an unknown key, such as deals[1].ownHnd.
        for (Json::ArrayIndex i = 0; i < root["deals"].size(); ++i) {
            const Json::Value& d = root["deals"][i];
            if (!d.isObject()) {
                error = "each deal must be an object";
                return false;
            }
            if (!onlyKnownKeys(d, "deals[" + std::to_string(i) + "]", kDealKeys, error)) return false;
            FixedDeal deal;
            // Both keys are optional, and one that is absent leaves its part of the deal as
            // FixedDeal sets it.
            if (d.isMember("ownHand") && !readHand(d["ownHand"], deal.ownHand, error)) return false;
            if (d.isMember("botHands")) {
                if (!d["botHands"].isArray()) {
                    error = "\"botHands\" must be a list of hands";
                    return false;
                }
                // The number of hands is not bounded or compared with "bots" here; the hands keep
                // the order of the text.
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
            // Names are not compared with a list of services, so a misspelt one is accepted
            // without a message.
            s.webFail.insert(n.asString());
        }
    }
    // The one place where the caller's scenario changes; a new check belongs above it.
    out = s;
    return true;
}

bool loadScenarioFile(const std::string& path, Scenario& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // errno still holds the reason of the failed open here; another library call in between
        // could overwrite it.
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which parseScenario refuses as invalid JSON; a scenario
    // with nothing set is written {}.
    text << in.rdbuf();
    return parseScenario(text.str(), out, error);
}

}  // namespace devserver

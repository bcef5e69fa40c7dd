// A scenario: what the dev server does differently from its plain behaviour, so that tests and the
// demo run the same every time. Read once at start from a JSON file (or text); read-only afterwards,
// shared by the game server and the web server.
//
// Keys (all optional):
//   "signKey"        text: the profile-change signing key (the client's configuration holds the same)
//   "seed"           int: seeds dealing and the bots' choices
//   "pace"           number: multiplies every delay of the bots and the table (1 = the normal pace;
//                    tests use 0.01), but not the time the athletics table leaves for the client's
//                    animations
//   "clientPace"     number: multiplies that time instead (default 1: a host that draws its frames
//                    in real time; one that steps its frames faster needs less)
//   "answerMs"       int: how long a player has to answer a stage (snatch, multiple, show) before
//                    the server answers for it (default 10000; not multiplied by "pace")
//   "loginRet"       int: the log-in result code (0 accepts)
//   "userCoins"      int: the coins a player starts with
//   "errorAfterLogin" {"code": int, "text": text, "cmd": int, "afterMs": int}: an error reply sent
//                    that long after a successful log-in (for example -101011, logged in elsewhere)
//   "refuseOnce"     [int]: the first request of each of these commands (per server run) is
//                    answered by an error reply (code -1) in place of its answer; later ones as usual
//   "replyDelayMs"   int: every reply of the game server waits this long
//   "dropAfterLoginMs" int: the connection is closed this long after a successful log-in ...
//   "dropTimes"      int: ... for this many log-ins (default 1), later ones stay up
//   "answerHeartbeats" bool: false leaves heartbeats unanswered (default true)
//   "seat"           int: the seat the player gets at a table (0-5)
//   "bots"           int: bots at each table (0-5, default 3)
//   "botSeats"       [int]: the bots' seats
//   "botSnatch"      [int]: each bot's snatch answer (1 snatches), in bot order
//   "botBets"        [int]: each bot's multiple, in bot order
//   "deals"          [{"ownHand": [5 cards], "botHands": [[5 cards], ...]}]: hand k is dealt deals[k]
//   "turnMs"         int: how long a player has at the athletics table to act in his turn before the
//                    server acts for him (default 20000; not multiplied by "pace")
//   "hands"          int: hands an athletics table plays; after the last its players stay seated
//                    between hands until they leave (0, the default: no end), so that a test's step
//                    between hands does not race the next hand's start
//   "botTakes"       [int]: the coins each athletics bot brings to the table, in bot order
//   "botActions"     [[text]]: each athletics bot's actions in its turns, in bot order, used one
//                    after the other over the hands: "follow", "raise" (by the room's first chip),
//                    "allin", "drop" or "watch" (then the bot's next action in the same turn); once
//                    used up the bot plays its simple policy
//   "webFail"        [text]: web services that answer 500: "recommond", "gameconfig", "switch",
//                    "activeconf", "modify", "res"
//   "webDelayMs"     int: every web reply waits this long
//   "kick"           {"type": int, "afterMs": int, "at": text}: that long after the moment "at" names,
//                    the server removes the player from the table with that kick reason (1 not ready
//                    in time, 2 or -103015 not ready, 3 no action, 4 too many coins for the room);
//                    once per player. "at": "seat" (the player first sits at a table, the default),
//                    "start" (the start of the player's first hand), "deal" (its cards are dealt),
//                    "result" (its result was sent)
//   "hundred"        {...}: the hundred-player table (HundredTable.h), every key optional:
//                    "startMs", "betMs", "dealMs", "resultMs" (the round's steps: round start to
//                    betting window, the window, deal to result, result to the next round start;
//                    not multiplied by "pace"),
//                    "totalsMs" (how often the areas' totals go out while they change), "bots"
//                    (bots betting, 0-50), "bankerCoins" (coins to apply for and keep the banker
//                    seat), "bankerRounds" (rounds a player banks while others wait), "trend"
//                    (rounds the trend history keeps), "deals" (round k is dealt deals[k]: five
//                    hands, the banker's then tian, di, xuan, huang; an empty hand is random),
//                    "pushDialog" {"type": int, "text": text, "afterMs": int}: pushed (command 107)
//                    that long after a player first sits at a hundred-player table
//   "enterAfter"     int: the first bullfight table the player enters is found in a hand that the bots
//                    play among themselves, just after the table sent this game command (1212 snatch
//                    stage, 1213 a snatch answer, 1214 betting, 1215 a multiple, 1216 the deal, 1218 a
//                    shown hand); that hand is dealt the next of "deals"; once per player
//   "enterAfterAt"   int: which bullfight table the player sits at (1 the first, 2 the one a change of
//                    table takes him to, ...) is the one found in that hand (default 1)
//   "timeGifts"      [[seconds, coins], ...]: the stages of the online-time gift (default 300 s for
//                    500 coins, then 900 s for 1500)
//   "taskHands"      int: hands of the play-count task (default 5; 0: no task)
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "tools/devserver/World.h"

namespace devserver {

struct InjectedError {
    int code = 0;
    std::string text;
    int cmd = 100;
    int afterMs = 0;
};

// The moment a scenario's kick counts from.
enum class KickAt { Seat, Start, Deal, Result };

struct Kick {
    int type = 0;
    int afterMs = 0;
    KickAt at = KickAt::Seat;
};

struct FixedDeal {
    std::vector<int> ownHand;               // empty: random
    std::vector<std::vector<int>> botHands;  // in bot order; an empty entry: random
};

// The hundred-player table's settings; the defaults are the normal pace (a round of about 31 s).
struct HundredSettings {
    int startMs = 2000;
    int betMs = 12000;
    int dealMs = 4000;
    int resultMs = 13000;
    int totalsMs = 500;
    int bots = 6;
    int bankerCoins = kHundredBankerCoins;
    int bankerRounds = 5;
    int trend = 20;
    std::vector<std::vector<std::vector<int>>> deals;
    bool hasPushDialog = false;
    int pushType = 2;
    std::string pushText;
    int pushAfterMs = 0;
};

struct Scenario {
    std::string signKey;
    unsigned seed = 1;
    double pace = 1.0;
    double clientPace = 1.0;
    int answerMs = 10000;
    int loginRet = 0;
    int userCoins = 20000;
    bool hasErrorAfterLogin = false;
    InjectedError errorAfterLogin;
    std::vector<int> refuseOnce;
    int replyDelayMs = 0;
    int dropAfterLoginMs = -1;
    int dropTimes = 1;
    bool answerHeartbeats = true;
    int seat = -1;
    int bots = 3;
    std::vector<int> botSeats;
    std::vector<int> botSnatch;
    std::vector<int> botBets;
    std::vector<FixedDeal> deals;
    int turnMs = 20000;
    int hands = 0;  // 0: no end
    std::vector<int> botTakes;
    std::vector<std::vector<std::string>> botActions;
    std::set<std::string> webFail;
    int webDelayMs = 0;
    bool hasKick = false;
    Kick kick;
    HundredSettings hundred;
    int enterAfter = 0;  // 0: tables are found as they are
    int enterAfterAt = 1;  // the how-manieth bullfight table the player sits at finds that hand
    std::vector<std::array<int, 2>> timeGifts = {{300, 500}, {900, 1500}};
    int taskHands = 5;

    bool webFails(const std::string& service) const { return webFail.count(service) != 0; }
};

// Parses a scenario; false with a message in `error` (and `out` untouched) when the text is not a
// JSON object or a key holds a value of the wrong kind or range.
bool parseScenario(const std::string& text, Scenario& out, std::string& error);
bool loadScenarioFile(const std::string& path, Scenario& out, std::string& error);

}  // namespace devserver

/*
 * Holds the helpers that the table classes can share. makeTable picks the class for a room, the
 * two fill functions write a room and a player into protobuf messages, and sendEnterReply combines
 * them to answer a newcomer first and the others after. dealScenarioHands matches a scenario's
 * fixed hands to the players before the dealer completes the deal. The functions keep no state of
 * their own between calls: the caller passes in the room, the seats and the random generator.
 */
#include "tools/devserver/GameTable.h"

#include <algorithm>

#include "Table.pb.h"
#include "tools/devserver/AthleticsTable.h"
#include "tools/devserver/BullTable.h"
#include "tools/devserver/HundredTable.h"

namespace devserver {

void fillTablePlayer(tutorial::Ans_TablePlayerInfo& p, const TablePlayer& who, int seat) {
    p.set_seatid(seat);
    p.set_userid(who.userId);
    p.set_nickname(who.nickName);
    p.set_headurl(who.headUrl);
    p.set_isadmin(0);
    p.set_win(0);
    p.set_loss(0);
    p.set_equal(0);
    p.set_esc(0);
    p.set_coin(who.coins);
    p.set_points(0);
    p.set_sex(who.sex);
    p.set_viplv(0);
}

void sendEnterReply(TableOutput& out, int connId, uint32_t param, int gameId, const Room& room, int tableId,
                    const std::vector<const TablePlayer*>& seated, int seat, const std::vector<int>& others) {
    tutorial::Ans_Pro_OnEnterTable enter;
    fillTableEntry(enter, room, tableId, gameId);
    for (size_t i = 0; i < seated.size(); ++i)
        if (seated[i]) fillTablePlayer(*enter.add_players(), *seated[i], static_cast<int>(i));
    out.send(connId, 200, param, enter);

    // By now the newcomer has the whole table. With a seat out of range or empty, the others are
    // simply not told.
    if (seat < 0 || static_cast<size_t>(seat) >= seated.size() || !seated[static_cast<size_t>(seat)]) return;
    tutorial::Ans_Pro_AddTablePlayer added;
    fillTablePlayer(*added.mutable_player(), *seated[static_cast<size_t>(seat)], seat);
    for (int c : others)
        if (c != connId) out.send(c, 210, 0, added);
}

TablePlayer botPlayer(const Room& room, int tableId, int botIndex) {
    static const char* const kBotNames[] = {"Bot Ada", "Bot Bo", "Bot Cy", "Bot Di", "Bot Ed", "Bot Flo"};
    TablePlayer p;
    // Scene 3, table 2, bot 1 gives 5000321. The parts keep their own digits only while tableId
    // and botIndex stay below 10.
    p.userId = 5000000 + room.sceneId * 100 + tableId * 10 + botIndex;
    p.nickName = kBotNames[botIndex % 6];
    p.headUrl = std::to_string(botIndex % 6 + 1);
    p.sex = botIndex % 2;
    return p;
}

// For botIndexes {0, -1, 1} the players get botHands[0], ownHand and botHands[1]. A second human,
// or a bot beyond the scenario's list, keeps an unfixed hand.
std::vector<rules::Hand> dealScenarioHands(const Scenario& scenario, int dealIndex,
                                           const std::vector<int>& botIndexes, std::mt19937& rng) {
    std::vector<rules::Hand> fixed(botIndexes.size());
    if (dealIndex >= 0 && static_cast<size_t>(dealIndex) < scenario.deals.size()) {
        const FixedDeal& d = scenario.deals[static_cast<size_t>(dealIndex)];
        bool ownUsed = false;
        for (size_t j = 0; j < botIndexes.size(); ++j) {
            const int bot = botIndexes[j];
            const std::vector<int>* want = nullptr;
            if (bot < 0 && !ownUsed) {
                want = &d.ownHand;
                ownUsed = true;
            } else if (bot >= 0 && static_cast<size_t>(bot) < d.botHands.size()) {
                want = &d.botHands[static_cast<size_t>(bot)];
            }
            // Only a list of exactly five cards is copied; any other length leaves the hand
            // unfixed.
            if (want && want->size() == 5) std::copy(want->begin(), want->end(), fixed[j].begin());
        }
    }
    return rules::dealHands(static_cast<int>(botIndexes.size()), fixed, rng);
}

std::unique_ptr<GameTable> makeTable(const Room& room, int tableId, const Scenario& scenario,
                                     TableOutput& out, unsigned seed) {
    // A play type other than 3 or 4 gets a BullTable.
    if (room.playType == 3) return std::make_unique<HundredTable>(room, tableId, scenario, out, seed);
    if (room.playType == 4) return std::make_unique<AthleticsTable>(room, tableId, scenario, out, seed);
    return std::make_unique<BullTable>(room, tableId, scenario, out, seed);
}

void fillTableEntry(tutorial::Ans_Pro_OnEnterTable& enter, const Room& room, int tableId, int gameId) {
    enter.set_gameid(gameId);
    enter.set_senceid(room.sceneId);
    enter.set_roomid(room.sceneId);
    enter.set_tableid(tableId);
    enter.set_tablename(std::string(room.name) + " - table " + std::to_string(tableId));
    enter.set_tabletype(room.sceneId);
}

}  // namespace devserver

// The game logic's requests for the table scenes, the delivery of chat lines, thrown expressions and
// player events, and the card, seat and motion services.
#include <algorithm>
#include <vector>

#include "AthleticsBullFight.pb.h"
#include "BullFight.pb.h"
#include "Classes/CGameLogic.h"
#include "Classes/ChatText.h"
#include "HundredBullFight.pb.h"
#include "Core/LangUtil.h"
#include "Core/res/ResPaths.h"
#include "Core/util/CoinMath.h"
#include "Classes/PokerDraw.h"
#include "Classes/TableSeats.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"

namespace {

std::string langText(const char* key) {
    // Gives an empty string while the language table does not exist, so callers have a string to
    // pass on in either case.
    return g_pLangUtil ? g_pLangUtil->getStr(key) : std::string();
}

}  // namespace

// ---- requests ----

void CGameLogic::sendGameMessage(int param, int id, google::protobuf::MessageLite* msg) {
    engine::log("%s enter", "sendGameMessage");
    // Without a table the request is dropped and the caller is not told; the request methods below
    // behave the same way.
    if (ITable* table = getTable()) table->sendGameMessage(param, id, msg);
}

void CGameLogic::reqLeaveTable(bool flag) {
    engine::log("%s enter", "reqLeaveTable");
    if (m_changingTable) engine::log("the change of table that never came ends with the leave");
    // Both flags are cleared before the leave is sent. Otherwise a later table entry would be
    // taken by onNewTableEntered as the end of the abandoned change.
    m_changingTable = false;
    m_resetPending = false;
    if (ITable* table = getTable()) table->reqLeaveTable(flag);
}

// Drops the old table's state, tells the scene, and only then asks for the new table. The change
// stays open until onNewTableEntered or reqLeaveTable ends it.
void CGameLogic::changeTable(int scene, int room, int table) {
    engine::log("%s enter, scene=%d", "changeTable", scene);
    ClearInfo();
    // Raised before the request goes out, so that an entry notice finds it set however soon it
    // comes.
    m_changingTable = true;
    m_resetPending = false;
    m_bShowingResult = false;
    if (m_pGameInter) m_pGameInter->onTableChange();
    if (ITable* current = getTable()) current->reqChangeTable(scene, room, table);
}

void CGameLogic::onNewTableEntered() {
    // An entry that no changeTable call asked for is ignored, so it cannot leave a reset pending.
    if (!m_changingTable) return;
    engine::log("the new table is entered: the change of table ends");
    m_changingTable = false;
    // The change now becomes a pending reset. changeTable clears this flag at its start, so a
    // reset left from an earlier change does not carry over.
    m_resetPending = true;
}

void CGameLogic::ready() {
    tutorial::DN_Req_PlayerReady msg;
    // The message lives on this stack frame, here and in the requests below, so the table must be
    // done with the pointer before sendGameMessage returns.
    if (ITable* table = getTable()) table->sendGameMessage(0, 1201, &msg);
}

void CGameLogic::qiangZhuang(int sign) {
    tutorial::DN_Req_SnatchBanker msg;
    // Any non-zero sign is sent as 1, so 5 and -1 both go out as 1 and only 0 goes out as 0.
    msg.set_sign(sign != 0 ? 1 : 0);
    if (ITable* table = getTable()) table->sendGameMessage(0, 1202, &msg);
}

void CGameLogic::setBet(int bet) {
    tutorial::DN_Req_PlayerBet msg;
    msg.set_bet(bet);
    if (ITable* table = getTable()) table->sendGameMessage(0, 1204, &msg);
}

// The 5 in the parameter is not enforced by the language: the caller must pass at least five
// cards. They are sent in the order given.
void CGameLogic::playCutPoker(const int cards[5]) {
    tutorial::DN_Req_PlayerCutCard msg;
    engine::log("cut poker:");
    for (int i = 0; i < 5; ++i) {
        msg.add_pockers(cards[i]);
        engine::log("   %d-%d", getPokerColor(cards[i]), getPokerPoint(cards[i]));
    }
    if (ITable* table = getTable()) table->sendGameMessage(0, 1205, &msg);
}

void CGameLogic::reqSlot(int bet) {
    engine::log("%s enter betnum %d", "reqSlot", bet);
    tutorial::Req_Slots msg;
    msg.set_bet(bet);
    if (ITable* table = getTable()) table->sendGameMessage(0, 1206, &msg);
    engine::log("%s exit", "reqSlot");
}

int CGameLogic::hdSetBet(int area, int chip) {
    engine::log("into bet:");
    tutorial::Req_HBFPlayerBet msg;
    // The area travels in the type field and the chip in the bet field; swapping them would still
    // compile, as both are plain ints.
    msg.set_type(area);
    msg.set_bet(chip);
    if (ITable* table = getTable()) table->sendGameMessage(0, 1223, &msg);
    // The 1 is fixed and does not tell whether a table took the request. The server's answer
    // arrives in HDPlayerChipIn.
    return 1;
}

void CGameLogic::hdUpBank(int type) {
    engine::log("enter function %s", "hdUpBank");
    engine::log("apply bank:");
    tutorial::Req_ApplyBanker msg;
    msg.set_type(type);
    if (ITable* table = getTable()) table->sendGameMessage(0, 1227, &msg);
}

void CGameLogic::hdUpBankList() {
    engine::log("enter function %s", "hdUpBankList");
    tutorial::Req_BankerList msg;
    if (ITable* table = getTable()) table->sendGameMessage(0, 1228, &msg);
}

void CGameLogic::JJ_TakeCoinRequest(int coins) {
    tutorial::Req_TakeCoins msg;
    msg.set_takecoins(coins);
    if (ITable* table = getTable()) table->sendGameMessage(0, 1301, &msg);
}

void CGameLogic::JJ_UserActionRequest(int act, int value) {
    tutorial::Req_UserAct msg;
    msg.set_actid(act);
    msg.set_actvalue(value);
    if (ITable* table = getTable()) table->sendGameMessage(0, 1302, &msg);
}

void CGameLogic::JJ_WatchPokerRequest() {
    // No field is set: the command number alone makes the request.
    tutorial::Req_WatchCard msg;
    if (ITable* table = getTable()) table->sendGameMessage(0, 1303, &msg);
}

// ---- chat lines ----

void CGameLogic::onChatMsg() {
    ChatMsg chat;
    {
        // Each call takes at most one line. It is moved out under the lock, so the lookups and
        // scene calls below run without holding the mutex.
        Lock lock(m_mutex);
        if (m_chatMsgs.empty()) return;
        chat = std::move(m_chatMsgs.front());
        m_chatMsgs.pop_front();
    }
    const PlayerInfo sender = getPlayerByUserId(chat.userId);
    if (sender.seatID == -1) return;  // the sender left meanwhile
    const ChatText::Line line =
        ChatText::read(chat.text, langText("STR_CHAT_FACE"), langText("STR_CHAT_CUSTOM"));
    if (line.kind == ChatText::Face) {
        // A face number outside the range is stopped here, so the scene is never asked to show
        // one.
        if (!line.valid) {
            engine::log("chat face %d out of range dropped", line.face);
            return;
        }
        if (m_pGameInter) m_pGameInter->ShowExp(sender.seatID, line.face);
        // Faces end here and so do not enter the chat records, which hold only text lines.
        return;
    }
    if (m_pGameInter) m_pGameInter->StartShowChat(sender.seatID, line.shown);
    // The oldest record goes before the new one is added, so the list does not grow past
    // kMaxChatRecords.
    if (static_cast<int>(m_chatRecords.size()) >= kMaxChatRecords) m_chatRecords.pop_front();
    m_chatRecords.push_back(sender.nickName + ":" + line.shown);
}

// ---- thrown expressions ----

void CGameLogic::onExpChatMessage(GsChatMsg m) {
    engine::log("### Enter %s", "onExpChatMessage");
    const PlayerInfo sender = getPlayerByUserId(m.fromUserId);
    if (sender.seatID == -1) return;
    std::string kindText;
    int kind = 0;
    // A text that is not an expression ends the call before any coins are changed or anything is
    // shown.
    if (!ChatText::readExpression(m.msg, langText("STR_CHAT_EXPRESS"), kindText, kind)) return;
    if (m.toUserIds.empty()) return;
    // Targets are handled in order, with one scene call for each. Given 5, 8 and 9 where 8 is not
    // seated, 5 is shown and 9 is never reached.
    for (int target : m.toUserIds) {
        // The server's price; summed without overflow (the next player record corrects the count).
        m_selfCoins = coins::add(m_selfCoins, m.chatCoin);
        const PlayerInfo to = getPlayerByUserId(target);
        if (to.seatID == -1) return;  // a target that is not seated ends the list
        // Carries both numberings: the seat ids as the players' records hold them, and the screen
        // seats, which depend on where the own player sits.
        MyExpChatMsg e;
        e.fromSeatid = sender.seatID;
        e.toSeatid = to.seatID;
        e.fromViewSeatId = SwitchViewSeatId(sender.seatID);
        e.toViewSeatId = SwitchViewSeatId(to.seatID);
        e.payCoin = m.chatCoin;
        e.msg = kindText;
        if (m_pGameInter) m_pGameInter->onShowExpress(sender.seatID, e);
    }
}

// ---- player events ----

void CGameLogic::onPlayerAction() {
    PlayerGeneralAction a;
    {
        // One event is taken per call, and the lock is released before any scene code runs.
        Lock lock(m_mutex);
        if (m_playerActions.empty()) return;
        a = std::move(m_playerActions.front());
        m_playerActions.pop_front();
    }
    // The event has already left the queue, so without a scene it is used up and none of the state
    // changes below happen.
    if (!m_pGameInter) return;
    switch (a.action) {
        case PlayerGeneralAction::kEntered:
            // The player's record is set before the sit-down is announced, so the seat is filled
            // by the time the scene hears of it.
            m_pGameInter->SetPlayerInfo(SwitchViewSeatId(a.player.seatID), a.player);
            if (a.player.userID == m_myUserId) {
                m_myState = kStateSeated;
                m_pGameInter->onSelfSitDown(a.player, false);
            } else {
                // Another player's entry reaches the scene as kSatDown, just as a departure below
                // reaches it as kStoodUp.
                m_pGameInter->onPlayerState(PlayerGeneralAction{PlayerGeneralAction::kSatDown, a.player});
            }
            break;
        case PlayerGeneralAction::kUpdated:
            // The server's record replaces the running sum that onExpChatMessage keeps, which ends
            // any drift between the two.
            if (a.player.userID == managerUserId()) m_selfCoins = a.player.coin;
            m_pGameInter->SetPlayerInfo(SwitchViewSeatId(a.player.seatID), a.player);
            break;
        case PlayerGeneralAction::kLeft:
            if (a.player.userID == m_myUserId) {
                m_myState = kStateLeft;
                // The own removal goes through onReadySave, the same route as hand results, while
                // other players are cleared from their seat at once.
                m_pGameInter->onReadySave(MoveAction{MoveAction::kRemoved, std::string()});
            } else {
                m_pGameInter->ClearPlayerInfo(SwitchViewSeatId(a.player.seatID));
                m_pGameInter->onPlayerState(PlayerGeneralAction{PlayerGeneralAction::kStoodUp, a.player});
            }
            break;
        default:  // sat down and stood up are consumed without a scene call
            break;
    }
}

// ---- cards, seats and motion ----

int CGameLogic::SwitchViewSeatId(int seat) {
    engine::log("### enter %s, seatid=%d", "SwitchViewSeatId", seat);
    // The own seat is read afresh on each call, so a screen seat worked out earlier should not be
    // reused after the own seat has changed.
    return TableSeats::screenSeat(seat, getMePlayerInfo().seatID);
}

engine::Action* CGameLogic::getMoveAction(int from, int to, const engine::Point positions[6]) {
    engine::log("### Enter %s", "getMoveAction");
    std::vector<engine::Point> points;
    // The path holds indexes into positions, so the caller's array must have a point for each one;
    // its six entries are not checked here.
    for (int s : TableSeats::movePath(from, to)) points.push_back(positions[s]);
    return engine::act::splineTo(1.0f, points);
}

void CGameLogic::setPockerTexture(engine::Sprite* sprite, int value) {
    if (!sprite) return;
    // Runs before the early returns, so a reused sprite never keeps the glyph of its former card.
    // It removes every child, including ones added elsewhere.
    sprite->removeAllChildren();
    engine::TextureCache& cache = engine::TextureCache::instance();
    engine::Texture* sheet = cache.addImage(PokerDraw::sheetFor(value));
    if (!sheet) return;
    // Both sheets must load before planning, since the plan is worked out from their sizes; a
    // missing glyph sheet stops even a card that needs no glyph.
    engine::Texture* glyphs = cache.addImage(PokerDraw::kGlyphSheet);
    if (!glyphs) return;
    const PokerDrawPlan plan = PokerDraw::plan(value, sheet->size().width, sheet->size().height,
                                               glyphs->size().width, glyphs->size().height);
    // The sprite's texture is untouched up to here, so a value that cannot be drawn leaves the
    // former picture in place.
    if (!plan.draw) return;
    sprite->setTexture(sheet);
    sprite->setTextureRect(engine::Rect(plan.card.x, plan.card.y, plan.card.w, plan.card.h));
    if (!plan.hasGlyph) return;
    engine::Sprite* glyph = engine::Sprite::createWithTexture(
        glyphs, engine::Rect(plan.glyph.x, plan.glyph.y, plan.glyph.w, plan.glyph.h));
    if (!glyph) return;
    glyph->setPosition(engine::Point(plan.glyphX, plan.glyphY));
    // As a child the glyph moves with the card, and the next call's removeAllChildren takes it
    // away.
    sprite->addChild(glyph, 1);
}

void CGameLogic::setHeadImg(engine::Sprite* sprite, int headIndex) {
    if (!sprite) return;
    // The avatar package when it is unpacked, else the packaged pictures; any index outside 0..19
    // shows the first.
    setHeadImg(sprite, getHeadPath(headIndex), std::string());
}

void CGameLogic::setHeadImg(engine::Sprite* sprite, const std::string& path, const std::string&) {
    if (!sprite) return;
    engine::Texture* texture = engine::TextureCache::instance().addImage(path);
    // A picture that fails to load leaves the sprite with the one it had.
    if (texture) sprite->setTexture(texture);
}

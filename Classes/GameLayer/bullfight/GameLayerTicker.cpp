// The bullfight table scene's one-line ticker (server notices first, then the task-finished text,
// then the card-pattern task text, once), its scrolling and blinking, and the chat pass-through: the
// chat panel, chat lines, faces and thrown expressions.
#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/GameLayer.h"
#include "Classes/GameLayer/widgets/ChatCombineLayer.h"
#include "Core/LangUtil.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/textures/SpriteFrameCache.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

constexpr const char* kChatLayout = "ccb/ChatCombine.ccbi";

}  // namespace

// --- ticker

void GameLayer::updateGonggao(float) {
    m_ticker.step();
}

void GameLayer::onSetpaixingTask(int fares, int coins, std::string name, std::string desc) {
    engine::log("### %s, fares=%d, coins=%d, name=%s", "onSetpaixingTask", fares, coins, name.c_str());
    // Only the description reaches the ticker; the other values are just logged.
    m_ticker.setTask(desc);
}

void GameLayer::onFinishPaixingTask(int fares, int coins) {
    engine::log("### %s, fares=%d, coins=%d", "onFinishPaixingTask", fares, coins);
    // With no fare to report, the player gets a platform tip and the ticker keeps its text.
    if (fares < 1) {
        kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang("STR_NOFARE"));
        return;
    }
    // The fare sprite is not used below; its presence is a condition for announcing the finished
    // task at all.
    if (!m_pSpriteFare || !g_pLangUtil) return;
    m_ticker.setTaskFinished(g_pLangUtil->getStr("STR_LABEL_PXTASKFINISH", "%d%d", fares, coins));
}

// --- chat

void GameLayer::onChatMsgClick(engine::RefCounted*) {
    engine::log("### %s", "onChatMsgClick");
    CGameLogic* logic = g_lobby.getGameLogic();
    // A missing game logic counts as state 0.
    const int state = logic ? logic->getMyState() : 0;
    engine::log("g_game.getGameLogic()->getMyState() %d", state);
    if (state == CGameLogic::kStateLeft) {
        kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang("STR_CHAT_ERROR"));
        return;
    }
    // The callback is attached only when the panel really opened. It leads to
    // onChatCombineCallBack(), which reveals the user ids.
    if (auto* panel = kit::openDialog<ChatCombineLayer>(this, kChatLayout, kPanelZ, kTagMenuOrChat, this))
        panel->setCallBack(this, ENGINE_CALL_O(GameLayer::onChatCombineCallBack));
}

void GameLayer::onChatCombineCallBack(engine::RefCounted*) {
    engine::log("### %s", "onChatCombineCallBack");
    CGameLogic* logic = g_lobby.getGameLogic();
    // Both objects are required up front, so the flag is never raised without the player view
    // being told, nor the other way round.
    if (!m_allPlayer || !logic) return;
    logic->m_bSeeUserIds = true;
    m_allPlayer->setSeeID();
}

void GameLayer::StartShowChat(int seat, std::string text) {
    engine::log("### %s, seat=%d", "StartShowChat", seat);
    if (m_pChatShowLayer) m_pChatShowLayer->showChatMsg(seat, text);
}

void GameLayer::ShowExp(int seat, int face) {
    engine::log("### %s, seat=%d, face=%d", "ShowExp", seat, face);
    if (m_pChatShowLayer) m_pChatShowLayer->ChatFaceShow(seat, face);
}

void GameLayer::onShowExpress(int senderSeat, MyExpChatMsg msg) {
    engine::log(
        "### %s, chatMsg.fromSeatid=%d, chatMsg.fromViewSeatId=%d, chatMsg.toSeatid=%d, chatMsg.toViewSeatId=%d, "
        "chatMsg.msg=%s, chatMsg.payCoin=%d",
        "onShowExpress", msg.fromSeatid, msg.fromViewSeatId, msg.toSeatid, msg.toViewSeatId, msg.msg.c_str(),
        msg.payCoin);
    CGameLogic* logic = g_lobby.getGameLogic();
    if (!logic) return;
    // The layer works in view seats, so the sender's table seat is converted first. Without game
    // logic no conversion is possible, hence the early return above.
    if (m_pDynamicExpressionLayer)
        m_pDynamicExpressionLayer->showNynamicExpression(logic->SwitchViewSeatId(senderSeat), msg);
    // Only the player's own expression passes on the current own coins. The test for a negative
    // seat matters because two unset seats of -1 would otherwise compare equal.
    if (senderSeat >= 0 && senderSeat == mySeat() && m_allPlayer)
        m_allPlayer->setBobo(senderSeat, logic->getSelfCoins());
}

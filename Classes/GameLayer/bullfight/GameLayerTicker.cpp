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
constexpr const char* kCoinSheet = "Hall/coin/coin";
constexpr int kCoinFrames = 6;
constexpr float kCoinFrameSeconds = 0.1f;
const engine::Color3 kTickerColor(128, 128, 128);

}  // namespace

// --- ticker

void GameLayer::updateGonggao(float) {
    bullscene::TickerState state;
    state.noticeQueued = !m_noticeQueue.empty();
    state.noticeShowing = m_noticeShowing;
    state.hasPaixingText = m_hasPaixingText;
    state.paixingShowing = m_paixingShowing;
    state.paixingShown = m_paixingShown;
    state.finishPending = m_finishPending;
    state.finishShowing = m_finishShowing;
    bool wide = false;
    switch (bullscene::tickerNext(state)) {
        case bullscene::TickerKind::Notice: {
            m_noticeShowing = true;
            const std::string text = m_noticeQueue.front();
            m_noticeQueue.pop_front();
            startTicker(text, ENGINE_CALL(GameLayer::showGongGaoEnd), wide);
            break;
        }
        case bullscene::TickerKind::TaskFinished: {
            if (!m_pScrollViewGongGao || !m_tickerLabel || !m_pSpriteFare || !m_pSpriteLaba) break;
            m_finishShowing = true;
            startTicker(m_taskFinishText, ENGINE_CALL(GameLayer::showTaskFinishEnd), wide);
            // The fare icon flies from the loudspeaker to its place, flipping as it goes.
            engine::Sprite* fare = m_pSpriteFare;
            fare->setPosition(m_pSpriteLaba->getPosition());
            engine::Action* flip = engine::act::sequence(
                {engine::act::scaleTo(0.2f, 0.0f, 0.3f), engine::act::scaleTo(0.2f, 0.3f, 0.3f)});
            fare->runAction(engine::act::sequence({engine::act::wait(wide ? 1.0f : 0.0f), engine::act::show(),
                                                   engine::act::moveTo(2.0f, m_fareIconPos), engine::act::hide()}));
            fare->runAction(engine::act::repeat(flip, wide ? 10 : 5));
            break;
        }
        case bullscene::TickerKind::Task: {
            if (!m_pScrollViewGongGao || !m_tickerLabel || !m_pSpriteCoinEffect || !m_pSpriteFare) break;
            m_paixingShowing = true;
            startTicker(m_paixingText, ENGINE_CALL(GameLayer::showPaiXingEnd), wide);
            engine::Sprite* coin = m_pSpriteCoinEffect;
            if (engine::Action* frames = AnimateManager::AddAnimateFrames(kCoinSheet, kCoinFrameSeconds, kCoinFrames, -1)) {
                coin->runAction(frames);
                // The running animation holds its frames; the cache need not keep them.
                engine::SpriteFrameCache::instance().removeFramesFromFile(std::string(kCoinSheet) + ".plist");
            }
            coin->runAction(engine::act::sequence({engine::act::wait(wide ? 1.0f : 0.0f), engine::act::show(),
                                                   engine::act::moveTo(2.0f, m_pSpriteFare->getPosition()),
                                                   engine::act::hide(), engine::act::placeAt(m_coinEffectPos)}));
            break;
        }
        case bullscene::TickerKind::None:
            break;
    }
}

bool GameLayer::startTicker(const std::string& text, engine::VoidFn end, bool& wide) {
    wide = false;
    if (!m_pScrollViewGongGao || !m_tickerLabel) return false;
    m_tickerLabel->stopAllActions();
    for (engine::Sprite* sprite : {m_pSpriteCoinEffect.get(), m_pSpriteFare.get()}) {
        if (!sprite) continue;
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
    m_tickerLabel->setString(text);
    m_tickerLabel->setColor(kTickerColor);
    const float w = m_tickerLabel->getContentSize().width;
    const float v = m_pScrollViewGongGao->getViewSize().width;
    const float y = m_tickerLabel->getPositionY();
    wide = v < w;
    if (wide) {
        m_tickerLabel->setPosition(engine::Point(0, y));
        m_tickerLabel->runAction(engine::act::sequence({engine::act::wait(1.0f),
                                                        engine::act::moveBy(2.0f, engine::Point(v - w, 0)),
                                                        engine::act::wait(1.0f), engine::act::call(this, end)}));
    } else {
        m_tickerLabel->setPosition(engine::Point((v - w) / 2, y));
        m_tickerLabel->runAction(engine::act::sequence({engine::act::wait(2.0f), engine::act::call(this, end)}));
    }
    for (engine::Sprite* half : {m_pSpriteGongGaoBgL.get(), m_pSpriteGongGaoBgR.get()}) {
        if (!half) continue;
        half->runAction(engine::act::sequence({engine::act::hide(), engine::act::wait(1.0f), engine::act::show(),
                                               engine::act::wait(1.0f), engine::act::hide()}));
    }
    return true;
}

void GameLayer::showGongGaoEnd() {
    m_noticeShowing = false;
    m_paixingShowing = false;
    m_paixingShown = false;
    m_finishShowing = false;
}

void GameLayer::showPaiXingEnd() {
    m_noticeShowing = false;
    m_paixingShowing = false;
    m_paixingShown = true;
    m_finishShowing = false;
}

void GameLayer::showTaskFinishEnd() {
    m_noticeShowing = false;
    m_paixingShowing = false;
    m_paixingShown = false;
    m_finishShowing = false;
    m_finishPending = false;
}

void GameLayer::onSetpaixingTask(int fares, int coins, std::string name, std::string desc) {
    engine::log("### %s, fares=%d, coins=%d, name=%s", "onSetpaixingTask", fares, coins, name.c_str());
    m_paixingText = desc;
    m_hasPaixingText = !desc.empty();
}

void GameLayer::onFinishPaixingTask(int fares, int coins) {
    engine::log("### %s, fares=%d, coins=%d", "onFinishPaixingTask", fares, coins);
    if (fares < 1) {
        kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang("STR_NOFARE"));
        return;
    }
    if (!m_pSpriteFare || !g_pLangUtil) return;
    m_taskFinishText = g_pLangUtil->getStr("STR_LABEL_PXTASKFINISH", "%d%d", fares, coins);
    m_finishPending = true;
}

// --- chat

void GameLayer::onChatMsgClick(engine::RefCounted*) {
    engine::log("### %s", "onChatMsgClick");
    CGameLogic* logic = g_lobby.getGameLogic();
    const int state = logic ? logic->getMyState() : 0;
    engine::log("g_game.getGameLogic()->getMyState() %d", state);
    if (state == CGameLogic::kStateLeft) {
        kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang("STR_CHAT_ERROR"));
        return;
    }
    if (auto* panel = kit::openDialog<ChatCombineLayer>(this, kChatLayout, kPanelZ, kTagMenuOrChat, this))
        panel->setCallBack(this, ENGINE_CALL_O(GameLayer::onChatCombineCallBack));
}

void GameLayer::onChatCombineCallBack(engine::RefCounted*) {
    engine::log("### %s", "onChatCombineCallBack");
    CGameLogic* logic = g_lobby.getGameLogic();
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
    if (m_pDynamicExpressionLayer)
        m_pDynamicExpressionLayer->showNynamicExpression(logic->SwitchViewSeatId(senderSeat), msg);
    if (senderSeat >= 0 && senderSeat == mySeat() && m_allPlayer)
        m_allPlayer->setBobo(senderSeat, logic->getSelfCoins());
}

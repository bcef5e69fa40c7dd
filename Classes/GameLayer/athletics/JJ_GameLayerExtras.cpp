// Around the athletics hand: the play-count task box, the online-time gift box and its countdown,
// the slot-machine entry, the notice ticker, the blinking more-coins button, the newcomer and
// mystery gift dialogs, and the chat panel with bubbles, faces and thrown expressions.
#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/athletics/JJ_GameLayer.h"
#include "Classes/GameLayer/widgets/ChatCombineLayer.h"
#include "Classes/GameLayer/widgets/SlotLayer.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/GiftPack.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

constexpr int kSoundButton = 0;
constexpr int kSoundTask = 50;
constexpr int kSoundSlotWin = 57;
// Drawing orders count among siblings of one parent, and a higher number is drawn over a lower
// one. Before changing one, look at the parent the node really has: the chat layer's 20, for
// instance, is weighed inside that layer's own parent.
constexpr int kGiftNodeZ = 100;
constexpr int kMoreCoinsZ = 1000;
constexpr int kTigerResultZ = 300;
constexpr int kChatShowZ = 20;

}  // namespace

// ---- task box ----

TableTaskChest& JJ_GameLayer::taskChest() {
    // The box shows and hides by its chest and labels, not by their layer.
    m_taskChest.bind(nullptr, m_pSpriteDuiJu, m_pLabelDuiJu1, m_pLabelDuiJu2);
    // Bound afresh on each call, so callers work on the sprite and labels this layer holds now. Go
    // through this method rather than m_taskChest, which keeps whatever it was last bound to.
    return m_taskChest;
}

void JJ_GameLayer::showDuiJu(bool show) {
    taskChest().show(show);
}

// Run as a timer callback, so the counts cannot come in as arguments: they are read from m_events,
// which has to hold the task's numbers before this fires.
void JJ_GameLayer::TastReq(float) {
    taskChest().setState(m_events.task().playCount, m_events.task().playCounter);
}

void JJ_GameLayer::TastFinish(float) {
    GameSoundEff::Instance()->playSoundEff(kSoundTask);
    taskChest().finished();
    // A reward dialog the player has not closed yet gives way to the new one: unclosed, they would
    // pile up one a task for as long as the player stays.
    removeChildByTag(kTagTaskReward, true);
    // Without g_pLangUtil the dialog still opens, only with an empty text, so the player is told
    // of the finished task either way.
    CommonDialog::open(
        this, CommonDialogForm(kAlertZ, kTagTaskReward, 1, 1)
                  .title(kit::lang("STR_DUIJUREWARD_TITLE"))
                  .content(g_pLangUtil ? g_pLangUtil->getStr("STR_DUIJUREWARD_CONTENT", "%d", m_events.taskFinished().givingCoin) : "")
                  .calls(this, nullptr, ENGINE_MENU(JJ_GameLayer::cbDuiJuReward), nullptr,
                         ENGINE_MENU(JJ_GameLayer::cbRemoveCommonDialog)));
}

// The dialog removes itself after its callback; these have nothing more to do.
void JJ_GameLayer::cbDuiJuReward(engine::RefCounted*) {}
// Also the last callback of the leave confirmation in onClickGameReturn, so work added here would
// run there too.
void JJ_GameLayer::cbRemoveCommonDialog(engine::RefCounted*) {}

// ---- online-time gift ----

void JJ_GameLayer::initGiftNode() {
    // A second call keeps the first node together with whatever is flying in it.
    if (m_giftNode) return;
    m_giftNode = engine::Node::create();
    m_giftNode->setName("m_giftNode");
    m_giftNode->setAnchorPoint(engine::Point(0, 0));
    // At the origin, a position inside this node equals the same position in the layer, which lets
    // getGift hand widget positions to its sprites unconverted.
    m_giftNode->setPosition(engine::Point(0, 0));
    addChild(m_giftNode, kGiftNodeZ);
}

TableGiftBox& JJ_GameLayer::giftBox() {
    m_giftBox.bind(m_pSprite_BaoBox, m_pLabel_GiftTime, m_pMenuItem_BaoBox);
    return m_giftBox;
}

// The check through giftBox() also binds the box, so the direct use of m_giftBox after it works on
// the current widgets. A false from setState ends the countdown by taking updateGiftTime off the
// timer.
void JJ_GameLayer::GiftReq(float) {
    if (!giftBox().bound()) return;
    if (!m_giftBox.setState(m_events.gift().total, m_events.gift().passed))
        unschedule(ENGINE_TIMER(JJ_GameLayer::updateGiftTime));
}

void JJ_GameLayer::updateGiftTime(float) {
    // The box is told true in every state but 1 and 5. State 5 is set by
    // JJ_onNotifyPlayerSendResult, so the flag is false while a result is played out.
    giftBox().tick(m_gameState != 1 && m_gameState != 5);
}

void JJ_GameLayer::onClickBaoBox(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    CGameLogic* game = logic();
    // A click asks for the gift only if the box is claimable, the player is playing and
    // m_gameState is 2; otherwise it just makes its sound. Nothing is paid out here: coins and
    // message come with GiftGet.
    if (!m_giftBox.claimable() || !game || game->getMyState() != CGameLogic::kStatePlaying || m_gameState != 2) return;
    if (ITable* t = table()) t->reqGetTimeGift();
}

void JJ_GameLayer::GiftGet(float) {
    // The box moves on to its next wait before the coins are looked at, so a gift of 0 coins still
    // advances it but shows neither flight nor message. The result is kept to decide at the end
    // whether the countdown goes on.
    const bool another = giftBox().given(m_events.giftGiven().nextSeconds);
    if (m_events.giftGiven().givingCoin > 0) {
        getGift();
        if (g_pLangUtil) toast(g_pLangUtil->getStr("STR_TIME_GIFT", "%d", m_events.giftGiven().givingCoin));
    }
    if (!another) unschedule(ENGINE_TIMER(JJ_GameLayer::updateGiftTime));
}

// Flies a coin and a turning light from the gift box to m_pNodeGift. It is decoration only: if the
// node, the box or a picture is absent it gives up, and GiftGet still shows its message.
void JJ_GameLayer::getGift() {
    if (!m_giftNode || !m_pLayerBaoBox) return;
    const engine::Point from = m_pLayerBaoBox->getPosition();
    engine::Sprite* light = engine::Sprite::create("commonality/youxidou_light.png");
    engine::Sprite* coin = engine::Sprite::create("Hall/common/youxidou.png");
    // Both pictures are checked before either is added, so one is never left in the node without
    // the other.
    if (!light || !coin) return;
    light->setName("giftLight");
    coin->setName("giftCoin");
    for (engine::Sprite* sprite : {light, coin}) {
        sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
        sprite->setPosition(from);
        m_giftNode->addChild(sprite);
    }
    // The flight ends one coin width left of the target: with the node at x 300 and a coin 40
    // wide, at x 260. Without m_pNodeGift the coin just shifts one width left of the box.
    engine::Point to = m_pNodeGift ? m_pNodeGift->getPosition() : from;
    to.x -= coin->getContentSize().width;
    light->runAction(engine::act::moveTo(3.0f, to));
    // Four full turns in 4 seconds, which is as long as the coin's 3 seconds of flight and 1 of
    // waiting. The light therefore turns until getGiftEnd clears both; change these times
    // together.
    light->runAction(engine::act::rotateBy(4.0f, 1440.0f));
    coin->runAction(engine::act::sequence({engine::act::moveTo(3.0f, to), engine::act::wait(1.0f),
                                           engine::act::callN(this, ENGINE_CALL_N(JJ_GameLayer::getGiftEnd))}));
}

// Empties the whole node instead of picking out the two sprites, so nothing lasting may be added
// to m_giftNode.
void JJ_GameLayer::getGiftEnd(engine::Node*) {
    if (m_giftNode) m_giftNode->removeAllChildren();
}

// ---- slot machine ----

void JJ_GameLayer::showTiger() {
    using namespace engine::act;
    // Four fades and three waits of 0.1 seconds make 0.7 seconds of blinking, then 20 seconds of
    // rest. The sequence ends on a fade in, so the right sprite is visible during the rest.
    if (m_pRightsp)
        tablewidgets::runEndless(m_pRightsp, forever(sequence({fadeOut(0.1f), wait(0.1f), fadeIn(0.1f), wait(0.1f),
                                                               fadeOut(0.1f), wait(0.1f), fadeIn(0.1f), wait(20.0f)})));
    // The mirror of the right sprite: same length, opposite fades, so one goes out as the other
    // comes in. This one rests hidden. Both sequences must stay equally long or the two drift
    // apart.
    if (m_pLeftsp)
        tablewidgets::runEndless(m_pLeftsp, forever(sequence({fadeIn(0.1f), wait(0.1f), fadeOut(0.1f), wait(0.1f),
                                                              fadeIn(0.1f), wait(0.1f), fadeOut(0.1f), wait(20.0f)})));
}

void JJ_GameLayer::showMoreCoins() {
    using namespace engine::act;
    if (!m_pSprite_MoreCoins) return;
    engine::Sprite* shine = tablewidgets::moreCoinsShine(this, kMoreCoinsZ);
    if (shine && m_pLayer_MoreCoins) shine->setPosition(m_pLayer_MoreCoins->getPosition());
    if (engine::Action* twice = AnimateManager::AddAnimateFrames("morecoins", 0.2f, 4, 2))
        tablewidgets::runEndless(shine, forever(sequence({show(), twice, hide(), wait(30.0f)})));
    // One round takes 33.6 seconds: hidden at once, 31.6 of waiting, 1 to fade in and 1 to fade
    // out.
    tablewidgets::runEndless(m_pSprite_MoreCoins,
                             forever(sequence({fadeOut(0), wait(31.6f), fadeIn(1.0f), fadeOut(1.0f)})));
}

void JJ_GameLayer::onClickTiger(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    const std::vector<GameTigerConfig> tigers = m_config.getGameTigerCoing();
    // Only the first entry decides, and a display of 0 turns the click off. An empty list does not
    // block it.
    if (!tigers.empty() && tigers.front().display == 0) return;
    const engine::Size win = engine::Director::instance()->winSize();
    // Gives the place where a background centred on the slot's origin touches the right and bottom
    // edges of the window: for a window 960 wide and a background of 400 by 300, the point (760,
    // 150).
    auto slotPoint = [&win](SlotLayer* slot) {
        const engine::Size bg = slot->m_pBg ? slot->m_pBg->getContentSize() : engine::Size();
        return engine::Point(win.width - 0.5f * bg.width, 0.5f * bg.height);
    };
    // The slot layer is built once and then reused: later clicks slide it back in and turn its
    // touches on again.
    if (m_slotLayer) {
        m_slotLayer->runAction(engine::act::moveTo(0.2f, slotPoint(m_slotLayer)));
        m_slotLayer->setTouchEnabled(true);
    } else {
        auto* slot = dynamic_cast<SlotLayer*>(kit::readLayout("Hall/ccb/Tiger.ccbi", this));
        if (!slot) {
            engine::log("dialog %d not shown: %s could not be read", kTagSlot, "Hall/ccb/Tiger.ccbi");
            return;
        }
        slot->setAnchorPoint(engine::Point(0, 0));
        // This reference belongs to m_slotLayer and keeps the layer alive even when it is taken
        // out of the scene. Dropping the pointer calls for a matching release.
        slot->retain();
        m_slotLayer = slot;
        slot->setPosition(slotPoint(slot));
        slot->setCloseCallBack(this, ENGINE_CALL_O(JJ_GameLayer::cbPlaySlot));
        addChild(slot, kDialogZ, kTagSlot);
    }
    m_slotLayer->setIsShow(true);
    // Done on both paths, because the take-in may have changed since the slot was last open.
    // Without a game it shows 0.
    CGameLogic* game = logic();
    m_slotLayer->setTakeCoins(game ? game->m_myTakeCoins : 0);
}

void JJ_GameLayer::cbPlaySlot(engine::RefCounted* sender) {
    auto* slot = dynamic_cast<SlotLayer*>(sender);
    // Closing types other than 2 need no answer. For type 2 a slot still shown leads to the
    // purchase of the room's offer, and a hidden one to a message naming the scene's least coins.
    if (!slot || slot->m_closeType != 2) return;
    if (slot->isShow()) {
        if (g_pGameConfig)
            if (TableConfig* room = roomConfig()) onPay(room->goodid, room->goodcount, kit::lang("STR_PAYTIP_3"));
        return;
    }
    ITable* t = table();
    GameInfoConfig* games = t ? m_config.getGameInfoCoing(t->getTableInfo().sceneId) : nullptr;
    if (games && g_pLangUtil) toast(g_pLangUtil->getStr("Task_noMoney", "%d", games->mincoins));
}

void JJ_GameLayer::onSlotBack(tutorial::Ans_Slots result) {
    std::vector<int> cards(result.pockers().begin(), result.pockers().end());
    // The answer may carry fewer than three cards; a missing one is logged as 0 instead of being
    // read past the end.
    auto card = [&cards](size_t i) { return i < cards.size() ? cards[i] : 0; };
    engine::log("onSlotBack win %d pocker %d-- %d-- %d--", result.win(), card(0), card(1), card(2));
    // The slot gets the answer before the label is checked, so its own display does not depend on
    // m_pTigerResult.
    if (m_slotLayer) m_slotLayer->onReqBack(result.win(), cards);
    if (!m_pTigerResult) return;
    m_pTigerResult->setColor(result.win() > 0 ? engine::Color3(0, 255, 0) : engine::Color3(255, 0, 0));
    m_pTigerResult->setLocalZOrder(kTigerResultZ);
    // A loss only turns the label red: its text and visibility stay as they were.
    if (result.win() <= 0) return;
    using namespace engine::act;
    const float h = m_pTigerResult->getContentSize().height;
    m_pTigerResult->setString("+" + std::to_string(result.win()));
    m_pTigerResult->setVisible(true);
    m_pTigerResult->stopAllActions();
    // The label rises by its own height in 0.8 seconds, stays 1.5, then is hidden and dropped by
    // the same height. A run that finishes thus leaves it where it began, ready for the next win.
    m_pTigerResult->runAction(sequence({show(), moveBy(0.8f, engine::Point(0, h)), wait(1.5f), hide(),
                                        moveBy(0, engine::Point(0, -h))}));
    // Played here only when the slot layer exists but is hidden, that is, when the win is seen
    // through the label alone.
    if (m_slotLayer && !m_slotLayer->isShow()) GameSoundEff::Instance()->playSoundEff(kSoundSlotWin);
}

// ---- ticker ----

void JJ_GameLayer::updateGonggao(float) {
    // Other kinds that may be due are left untouched; this timer starts notices only.
    if (m_ticker.due() == TableTicker::Kind::Notice) m_ticker.start(TableTicker::Kind::Notice);
}

// ---- gifts ----

void JJ_GameLayer::onNotifyNewerGift() {
    GiftPack::open(this, GiftPack::kNewcomer, kGiftPackZ, kTagGiftPack, this);
}

void JJ_GameLayer::onNotifyMysteryGift() {
    GiftPack::open(this, GiftPack::kMystery, kGiftPackZ, kTagGiftPack, this);
}

// ---- chat and expressions ----

void JJ_GameLayer::onClickGameChat(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    CGameLogic* game = logic();
    // Only a player in the left state is refused. Being merely seated, or having no game object,
    // does not stop the panel from opening.
    if (game && game->getMyState() == CGameLogic::kStateLeft) {
        toast(kit::lang("STR_CHAT_ERROR"));
        return;
    }
    if (auto* chat = kit::openDialog<ChatCombineLayer>(this, "ccb/ChatCombine.ccbi", kDialogZ, kTagChat, this))
        chat->setCallBack(this, ENGINE_CALL_O(JJ_GameLayer::cbChatCombine));
}

void JJ_GameLayer::StartShowChat(int seat, std::string text) {
    if (!m_pChatShowLayer) return;
    // Raised again for each message, so a change of order among its siblings since the last one
    // cannot leave the bubble covered.
    if (m_pChatShowLayer->getParent()) m_pChatShowLayer->getParent()->reorderChild(m_pChatShowLayer, kChatShowZ);
    m_pChatShowLayer->showChatMsg(seat, text);
}

void JJ_GameLayer::ShowExp(int seat, int face) {
    if (!m_pChatShowLayer) return;
    if (m_pChatShowLayer->getParent()) m_pChatShowLayer->getParent()->reorderChild(m_pChatShowLayer, kChatShowZ);
    m_pChatShowLayer->ChatFaceShow(seat, face);
}

void JJ_GameLayer::onShowExpress(int seat, MyExpChatMsg message) {
    engine::log("onShowExpress from %d to %d coins %d", message.fromSeatid, message.toSeatid, message.payCoin);
    CGameLogic* game = logic();
    // The expression layer wants the seat as seen on screen, hence SwitchViewSeatId. The
    // comparison below and setBobo take the unconverted seat, so the two must not be mixed up.
    if (m_pDynamicExpressionLayer && game)
        m_pDynamicExpressionLayer->showNynamicExpression(game->SwitchViewSeatId(seat), message);
    // getSelfCoins is the player's own amount, so it may be written to the seat only when the
    // sender is the player.
    if (game && m_pUserInfoLayer && seat == game->getMySeatid()) m_pUserInfoLayer->setBobo(seat, game->getSelfCoins());
}

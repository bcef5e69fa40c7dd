/*
 * Runs a three-reel betting game as a cycle guarded by m_spinning. A spin starts from the dragged
 * lever or from the one-second timer through onplay, and both ways meet in reqSlot. The answer
 * enters at onReqBack, which starts the reels; onCallBack counts their stops, and ShowPockerEnd
 * shows the win and clears the flag so that the next spin can begin. The time-out is started
 * before each request, since a refusal inside reqSlot has to be able to cancel it. initData must
 * run first, because it sets the bets, the lever's range and the reels.
 */
#include "Classes/GameLayer/widgets/SlotLayer.h"

#include <cmath>

#include "Classes/CGameLogic.h"
#include "lobbylayer/Lobby.h"
#include "Classes/GameLayer/widgets/SlotRules.h"
#include "Classes/GameLayer/widgets/TigerDetailLayer.h"
#include "Classes/ITable.h"
#include "Core/GameSoundEff.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace act = engine::act;

namespace {

const char* kMask = "Hall/tiger/images/tiger_pocker_mask.png";
const engine::Color3 kWhite{255, 255, 255};
const engine::Color3 kYellow{255, 255, 0};
const engine::Color3 kGreen{0, 255, 0};

}  // namespace

// Only the borrowed pointers are dropped; the reels belong to m_pockerLayer as its children.
SlotLayer::~SlotLayer() {
    m_reels.clear();
}

void SlotLayer::setCloseCallBack(engine::RefCounted* target, engine::ObjectFn callback) {
    m_pTarget = target;
    m_pfnCallback = callback;
}

void SlotLayer::runOwnerCallback() {
    // The owner may let go of the dialog inside its callback; this reference keeps it alive until
    // the call returns.
    engine::RefPtr<SlotLayer> self(this);
    if (m_pTarget && m_pfnCallback) (m_pTarget->*m_pfnCallback)(this);
}

void SlotLayer::playSound(int id) {
    if (m_shown) GameSoundEff::Instance()->playSoundEff(id);
}

void SlotLayer::setIsShow(bool show) {
    m_shown = show;
    if (!show) removeChildByTag(kInfoTag, true);
}

void SlotLayer::showinfo(bool show) {
    if (!show) removeChildByTag(kInfoTag, true);
}

SlotAction* SlotLayer::reel(int index) const {
    auto it = m_reels.find(index);
    return it == m_reels.end() ? nullptr : it->second;
}

void SlotLayer::onEnter() {
    setTouchEnabled(false);
    engine::Layer::onEnter();
    // Touch is switched on after this, so the lever's range is known before a drag is clamped to
    // it.
    initData();
    setTouchEnabled(true);
    schedule(ENGINE_TIMER(SlotLayer::updatetime), 1.0f);
}

void SlotLayer::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

void SlotLayer::initData() {
    m_config.init("games");
    m_config.init("tigers");
    const std::vector<GameTigerConfig> tigers = m_config.getGameTigerCoing();
    // Without a "tigers" entry the multiplier is 0, and the largest win then shows as 0 for each
    // bet.
    m_multiplier = tigers.empty() ? 0 : static_cast<int>(tigers.front().times0);
    if (m_pMaxWin) {
        m_pMaxWin->setVisible(true);
        m_pMaxWin->setString("0");
    }
    CGameLogic* logic = g_lobby.getGameLogic();
    ITable* table = logic ? logic->getTable() : nullptr;
    const GameInfoConfig* room = table ? m_config.getGameInfoCoing(table->getTableInfo().sceneId) : nullptr;
    m_hasRoom = room != nullptr;
    // The entry is copied, so later bets and the minimum-coins test do not depend on the pointer.
    if (room) m_room = *room;
    engine::MenuItem* bets[4] = {m_pMenuItem0, m_pMenuItem1, m_pMenuItem2, m_pMenuItem3};
    engine::Label* amounts[4] = {m_pCoins0, m_pCoins1, m_pCoins2, m_pCoins3};
    const int coins[4] = {m_room.coins1, m_room.coins2, m_room.coins3, m_room.coins4};
    for (int k = 0; k < 4; ++k) {
        // Without the room's entry the bets have no amounts: their buttons cannot be used.
        if (bets[k]) bets[k]->setEnabled(m_hasRoom);
        if (m_hasRoom && amounts[k]) amounts[k]->setString(std::to_string(coins[k]));
    }
    // Preselects the first bet, which also replaces the "0" written to the largest-win label
    // above.
    if (m_hasRoom) onBet0(nullptr);
    if (m_pBall) {
        // The knob's position on entry counts as the top, and its travel is two knob heights: a
        // knob 60 high at 300 can go down to 180.
        m_leverTop = m_pBall->getPositionY();
        m_leverBottom = m_leverTop - 2 * m_pBall->getContentSize().height;
    }
    // initData runs on each entry, so the reels of an earlier one leave their parent before the
    // map forgets them.
    for (auto& entry : m_reels) entry.second->removeFromParent(true);
    m_reels.clear();
    if (!m_pockerLayer) return;
    const engine::Size area = m_pockerLayer->getContentSize();
    for (int i = 0; i < slotrules::kReels; ++i) {
        // A count of 1 puts a single card on each reel: 26, 27 and 28, which in SlotAction's
        // coding are suit 1 with points 10, 11 and 12.
        SlotAction* reel = SlotAction::create(this, ENGINE_CALL_O(SlotLayer::onCallBack), kMask, 1, 26 + i);
        if (!reel) return;
        const engine::Size mask = reel->mask()->getContentSize();
        // Three reels leave four equal gaps. An area 400 wide with frames 100 wide gives a gap of
        // 25 and reels at 25, 150 and 275.
        const float gap = (area.width - 3 * mask.width) / 4;
        reel->setPosition(engine::Point(gap + i * (mask.width + gap), (area.height - mask.height) / 2));
        reel->setName("reel" + std::to_string(i));
        m_pockerLayer->addChild(reel, 1);
        m_reels[i] = reel;
    }
}

void SlotLayer::onBet(int k) {
    if (!m_hasRoom) return;
    // Choosing a bet by hand ends automatic play. A spin already under way is not cancelled, since
    // m_spinning is left alone.
    m_automatic = false;
    if (m_pAutoPlay) m_pAutoPlay->unselected();
    engine::MenuItem* bets[4] = {m_pMenuItem0, m_pMenuItem1, m_pMenuItem2, m_pMenuItem3};
    engine::Label* amounts[4] = {m_pCoins0, m_pCoins1, m_pCoins2, m_pCoins3};
    for (int i = 0; i < 4; ++i) {
        if (bets[i]) bets[i]->unselected();
        if (amounts[i]) amounts[i]->setColor(kWhite);
    }
    if (bets[k]) bets[k]->selected();
    const int coins[4] = {m_room.coins1, m_room.coins2, m_room.coins3, m_room.coins4};
    m_selectedBet = coins[k];
    // With a multiplier of 50, a bet of 200 shows 10000.
    if (m_pMaxWin) m_pMaxWin->setString(std::to_string(m_selectedBet * m_multiplier));
    if (amounts[k]) amounts[k]->setColor(kYellow);
}

void SlotLayer::onBet0(engine::RefCounted*) {
    onBet(0);
}
void SlotLayer::onBet1(engine::RefCounted*) {
    onBet(1);
}
void SlotLayer::onBet2(engine::RefCounted*) {
    onBet(2);
}
void SlotLayer::onBet3(engine::RefCounted*) {
    onBet(3);
}

void SlotLayer::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
    // The menu takes the priority next to the layer's own, so its buttons get a touch before the
    // layer swallows it.
    if (m_pMenu) m_pMenu->setTouchPriority(kMenuPriority);
}

bool SlotLayer::touchBegan(engine::Touch* touch) {
    // The touch is taken but starts no drag, so during a spin or automatic play neither the lever
    // nor a tap outside the background does anything.
    if (m_spinning || m_automatic) return true;
    if (!m_pBg || !m_pBg->worldBoundingBox().contains(touch->location())) {
        onCloseClick(nullptr);
        return false;
    }
    if (m_pBall && m_pBall->worldBoundingBox().contains(touch->location())) m_dragging = true;
    return true;
}

void SlotLayer::setArm(float scaleY, bool visible) {
    if (!m_pHandle) return;
    m_pHandle->setScaleY(scaleY);
    m_pHandle->setVisible(visible);
}

void SlotLayer::touchMoved(engine::Touch* touch) {
    if (!m_dragging || !m_pBall) return;
    // The clamp keeps the knob between the two lever ends however far the finger goes.
    const float y = slotrules::clampKnob(convertToNodeSpace(touch->location()).y, m_leverBottom, m_leverTop);
    m_pBall->setPositionY(y);
    if (!m_pHandle) return;
    switch (slotrules::armPoseWhileDragging(y, m_leverTop, m_pHandle->getContentSize().height)) {
    case slotrules::ArmPose::Upright: setArm(0.9f, true); break;
    case slotrules::ArmPose::Hidden: m_pHandle->setVisible(false); break;
    case slotrules::ArmPose::Flipped: setArm(-0.9f, true); break;
    }
}

void SlotLayer::touchEnded(engine::Touch*) {
    if (!m_dragging || !m_pBall) return;
    m_dragging = false;
    const float y = m_pBall->getPositionY();
    m_pBall->stopAllActions();
    m_pBall->runAction(act::moveTo(0.2f, engine::Point(m_pBall->getPositionX(), m_leverTop)));
    const float armHeight = m_pHandle ? m_pHandle->getContentSize().height : 0;
    const float z = 0.8f * armHeight;
    // The knob goes home in 0.2 s whatever the distance, so v is its speed, and the waits below
    // are distances divided by v. It is 0 when the knob never left the top, hence the tests before
    // dividing.
    const float v = (m_leverTop - y) / 0.2f;
    switch (slotrules::releaseAt(y, m_leverTop, armHeight)) {
    case slotrules::Release::Pull:
        playSound(kSoundLever);
        if (m_pHandle && v > 0) {
            m_pHandle->stopAllActions();
            // The arm vanishes when the knob is 2z below the top and returns upright when the knob
            // is home. With the top at 300, y 100 and z 40, v is 1000: a wait of 0.12 s, then 0.08
            // s hidden, 0.2 s together.
            m_pHandle->runAction(act::sequence({act::wait((m_leverTop - 2 * z - y) / v), act::hide(),
                                                act::scaleTo(0, 0.9f, 0.9f), act::wait(2 * z / v), act::show()}));
        }
        // If a spin is already running, the lever only swings back and no second request goes out.
        if (!m_spinning) {
            startTimeOut();
            reqSlot(m_selectedBet);
        }
        break;
    case slotrules::Release::HalfSwing:
        if (m_pHandle && v > 0) {
            m_pHandle->stopAllActions();
            m_pHandle->setScaleY(0.9f);
            m_pHandle->runAction(act::sequence({act::wait((m_leverTop - z - y) / v), act::show()}));
        }
        break;
    case slotrules::Release::None:
        break;
    }
}

void SlotLayer::reqSlot(int bet) {
    CGameLogic* logic = g_lobby.getGameLogic();
    // Without the game logic the coins count as 0 and the spin ends as a refusal below.
    const int coins = logic ? logic->getMePlayerInfo().coin : 0;
    engine::log("SlotLayer Take coins %d, mymoney=%d", m_takeCoins, coins);
    if (!m_hasRoom) {
        // No bets without the room's entry: nothing is sent.
        unschedule(ENGINE_TIMER(SlotLayer::updateOutTime));
        stopPlay();
        return;
    }
    if (logic && coins >= m_room.mincoins) {
        // Set before the request goes out, so the automatic timer cannot start another spin while
        // the answer is awaited.
        m_spinning = true;
        logic->reqSlot(bet);
        return;
    }
    engine::log("g_lobby.getGameLogic()->getMePlayerInfo().coin<Gamecon->mincoins");
    // A refused spin is over: its time-out goes with it.
    unschedule(ENGINE_TIMER(SlotLayer::updateOutTime));
    stopPlay();
    // The type is set before the call, because the owner gets only the dialog and has to read the
    // reason from it.
    m_closeType = 2;
    runOwnerCallback();
}

void SlotLayer::stopPlay() {
    // Automatic play ends together with the spin; otherwise the one-second timer would repeat a
    // refused or unanswered request.
    m_automatic = false;
    m_spinning = false;
    if (m_pAutoPlay) m_pAutoPlay->unselected();
}

void SlotLayer::SetStopPlay() {
    stopPlay();
}

void SlotLayer::startTimeOut() {
    schedule(ENGINE_TIMER(SlotLayer::updateOutTime), kTimeOutSeconds);
}

void SlotLayer::updateOutTime(float) {
    // The time-out ends the spin it guards, once.
    unschedule(ENGINE_TIMER(SlotLayer::updateOutTime));
    stopPlay();
}

void SlotLayer::onAutoplay(engine::RefCounted*) {
    m_automatic = !m_automatic;
    if (!m_pAutoPlay) return;
    if (m_automatic)
        m_pAutoPlay->selected();
    else
        m_pAutoPlay->unselected();
}

void SlotLayer::updatetime(float) {
    if (!m_automatic || m_spinning) return;
    // Claimed here and not in reqSlot, because the request follows only after the lever's 0.4 s
    // swing.
    m_spinning = true;
    onplay();
}

void SlotLayer::onplay() {
    if (m_pBall) {
        m_pBall->stopAllActions();
        m_pBall->setPositionY(m_leverTop);
        m_pBall->runAction(act::sequence({act::moveTo(0.2f, engine::Point(m_pBall->getPositionX(), m_leverBottom)),
                                          act::moveTo(0.2f, engine::Point(m_pBall->getPositionX(), m_leverTop))}));
    }
    if (m_pHandle && m_leverTop > m_leverBottom) {
        // g is the knob's speed over its full travel in 0.2 s. With the lever from 300 to 100 and
        // z 40, g is 1000, so down is 0.04 s and up is 0.2 + 0.2 - 0.08 = 0.32 s.
        const float g = (m_leverTop - m_leverBottom) / 0.2f;
        const float z = 0.8f * m_pHandle->getContentSize().height;
        const float down = z / g;                    // the knob passes top - Z on its way down
        const float up = 0.2f + (0.2f - 2 * z / g);  // and top - 2Z on its way up
        m_pHandle->stopAllActions();
        // Downward half: the arm hides as the knob passes it, turns over by the negative scale and
        // shows again. The limit at 0 keeps the wait from going negative when the knob crosses
        // quickly.
        m_pHandle->runAction(act::sequence({act::wait(down), act::hide(), act::scaleTo(0, 0.9f, -0.9f),
                                            act::wait(std::max(0.0f, 2 * z / g - 0.07f)), act::show()}));
        // Upward half, run on the layer beside the arm's own sequence, so both are timed from the
        // same start. In the example the arm hides at 0.32 s and is back upright at 0.4 s, when
        // the knob is home.
        runAction(act::sequence({act::wait(std::max(up, 0.0f)), act::callFn([this] {
                                     if (!m_pHandle) return;
                                     m_pHandle->setVisible(false);
                                     m_pHandle->setScaleY(0.9f);
                                 }),
                                 act::wait(2 * z / g), act::callFn([this] {
                                     if (m_pHandle) m_pHandle->setVisible(true);
                                 })}));
    }
    playSound(kSoundLever);
    // The time-out already runs during the swing, so the answer has 0.4 s less than the full time.
    startTimeOut();
    runAction(act::sequence({act::wait(0.4f), act::call(this, ENGINE_CALL(SlotLayer::AutoPlayEnd))}));
}

void SlotLayer::AutoPlayEnd() {
    // The bet is read at this moment, so one chosen during the swing is the one sent.
    reqSlot(m_selectedBet);
}

void SlotLayer::onReqBack(int win, const std::vector<int>& cards) {
    // The time-out covers only the wait for the answer; from here the reels' own stops end the
    // spin.
    unschedule(ENGINE_TIMER(SlotLayer::updateOutTime));
    m_lastWin = win;
    m_spinSound = m_shown ? GameSoundEff::Instance()->playSoundEff(kSoundSpin) : -1;
    const std::vector<int> finals = slotrules::reelCards(cards);
    for (int i = 0; i < slotrules::kReels; ++i)
        if (SlotAction* r = reel(i)) r->play(finals[i], slotrules::kSpinCards + i);
}

void SlotLayer::onCallBack(engine::RefCounted*) {
    // Reels also report a stop when initData builds them, outside a spin. Those must not count, or
    // the next spin would be taken as finished too early.
    if (!m_spinning) {
        m_stopped = 0;
        return;
    }
    if (++m_stopped < slotrules::kReels) return;
    // Reset before the result is shown, so the next spin counts its three stops from 0.
    m_stopped = 0;
    if (m_spinSound >= 0) GameSoundEff::Instance()->stopSoundEff(m_spinSound);
    m_spinSound = -1;
    scheduleOnce(ENGINE_TIMER(SlotLayer::ShowPockerEnd), 0.1f);
}

void SlotLayer::ShowPockerEnd(float) {
    engine::log("ShowPockerEnd win %d", m_lastWin);
    // A stop ordered during the short delay before this call clears m_spinning, and then no win is
    // shown.
    if (m_spinning && m_result) {
        // The label rises by a relative move, so it is put back first; otherwise each win would
        // start where the last one ended.
        m_result->setPosition(engine::Point(0, 0));
        m_result->setLocalZOrder(300);
        const std::string text = slotrules::winText(m_lastWin);
        // An empty text means there is nothing to announce: no label rises and no sound plays.
        if (!text.empty()) {
            m_result->setString(text);
            m_result->setColor(kGreen);
            m_result->stopAllActions();
            const float height = m_result->getContentSize().height;
            m_result->runAction(act::sequence({act::show(), act::moveBy(0.8f, engine::Point(0, 2 * height)),
                                               act::wait(1.5f), act::hide()}));
            playSound(kSoundWin);
        }
    }
    // Cleared at the end whether or not there was a win; automatic play starts its next spin at
    // the first timer tick after this.
    m_spinning = false;
}

void SlotLayer::onInfo(engine::RefCounted*) {
    auto* detail = dynamic_cast<TigerDetailLayer*>(kit::readLayout("Hall/ccb/TigerDetail.ccbi"));
    if (!detail) return;
    const engine::Size win = engine::Director::instance()->winSize();
    detail->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The window's centre is converted because the child is placed in this layer's coordinates,
    // which need not start at the window's corner.
    detail->setPosition(convertToNodeSpace(engine::Point(win.width / 2, win.height / 2)));
    addChild(detail, 100, kInfoTag);
}

void SlotLayer::onCloseClick(engine::RefCounted*) {
    engine::RefPtr<SlotLayer> self(this);
    const float width = m_pBg ? m_pBg->getContentSize().width : 0;
    runAction(act::moveBy(0.2f, engine::Point(width, 0)));
    // This also removes an open detail panel and mutes the sounds of spins that go on unseen.
    setIsShow(false);
    // A closed dialog must not go on swallowing touches meant for the table. The timers are left
    // running, which lets automatic play continue.
    setTouchEnabled(false);
    m_closeType = 1;
    runOwnerCallback();
}

engine::MenuFn SlotLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    // Each name must match the handler name used in the layout; a name not listed here gets no
    // callback.
    ENGINE_RESOLVE_MENU("onAutoplay", SlotLayer::onAutoplay);
    ENGINE_RESOLVE_MENU("onBet0", SlotLayer::onBet0);
    ENGINE_RESOLVE_MENU("onBet1", SlotLayer::onBet1);
    ENGINE_RESOLVE_MENU("onBet2", SlotLayer::onBet2);
    ENGINE_RESOLVE_MENU("onBet3", SlotLayer::onBet3);
    ENGINE_RESOLVE_MENU("onCloseClick", SlotLayer::onCloseClick);
    ENGINE_RESOLVE_MENU("onInfo", SlotLayer::onInfo);
    return nullptr;
}

bool SlotLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    // Members are bound by name, so renaming one here also needs the same change in the layout.
    // One that stays unbound is null, which is why the code tests these members before use.
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItem0);
    KIT_BIND(m_pMenuItem1);
    KIT_BIND(m_pMenuItem2);
    KIT_BIND(m_pMenuItem3);
    KIT_BIND(m_pAutoPlay);
    KIT_BIND(m_pCoins0);
    KIT_BIND(m_pCoins1);
    KIT_BIND(m_pCoins2);
    KIT_BIND(m_pCoins3);
    KIT_BIND(m_pBg);
    KIT_BIND(m_pBall);
    KIT_BIND(m_pHandle);
    KIT_BIND(m_pockerLayer);
    KIT_BIND(m_result);
    KIT_BIND(m_pMaxWin);
    return false;
}

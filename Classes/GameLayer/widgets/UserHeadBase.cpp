/*
 * Draws one seat at a table: the player's head, name and amount, the banker, other, VIP and winner
 * marks, and a countdown ring. Entering the scene blanks the seat, so the owner fills it
 * afterwards, with setUserSit before setUserInfo. Marks can appear at once or behind a puff of
 * smoke, whose delayed show runs as a tagged action on the head itself. Smoke, winner light and
 * ring are temporary children, one of each at a time, and their fields are cleared when they are
 * removed. Presses go to the owner through the callbacks given in setCallBack.
 */
#include "Classes/GameLayer/widgets/UserHeadBase.h"

#include <vector>

#include "Classes/CGameLogic.h"
#include "lobbylayer/Lobby.h"
#include "Classes/GameLayer/widgets/SeatWidgetRules.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Core/GameInfoSave.h"
#include "Core/util/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/textures/FrameAnimation.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/RadialProgress.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

}  // namespace

// ---- seat state ----

void UserHeadBase::allDisable() {
    // The ring, the smoke and the running winner light are separate nodes and are not touched
    // here.
    for (engine::Node* node :
         std::vector<engine::Node*>{m_pSpSeatDisable, m_pSeatLayer, m_pHeadLayer, m_pSpOther, m_pSpBanker,
                                    m_pSpriteVIP, m_pWinnerLight})
        kit::show(node, false);
}

void UserHeadBase::setNotSeat() {
    // Only the flag and the user id are reset; the name, head url and m_info still hold the last
    // player's values.
    m_bEmpty = true;
    m_nUserId = -1;
    allDisable();
}

void UserHeadBase::setCanSitdown() {
    setNotSeat();
}

void UserHeadBase::setUserSit() {
    m_bEmpty = false;
    // This hides the VIP mark too, so setUserInfo has to come after this call for the mark to
    // show.
    allDisable();
    kit::show(m_pHeadLayer, true);
}

void UserHeadBase::setVisible(bool visible) {
    engine::Layer::setVisible(visible);
    // Hiding a head also drops its player. For user 7, setVisible(false) sets the id to -1, and a
    // later setVisible(true) finds -1 and leaves the seat empty until setUserSit and setUserInfo
    // are called again.
    if (!visible || m_nUserId < 0) setNotSeat();
}

void UserHeadBase::visibleHead(bool visible) {
    kit::show(m_pSpHeadIcon, visible);
}

// Both callbacks are member functions of target; a null one just switches off its kind of press.
void UserHeadBase::setCallBack(engine::RefCounted* target, engine::NodeFn sitCallback,
                               engine::NodeFn touchCallback) {
    m_pTarget = target;
    m_pfnSit = sitCallback;
    m_pfnTouch = touchCallback;
}

// ---- player data ----

void UserHeadBase::setUserInfo(PlayerInfo info) {
    // Stores the player's data without showing the head layer, which is setUserSit's part.
    m_nSeatId = info.seatID;
    m_nUserId = info.userID;
    m_strNickname = info.nickName;
    m_strHeadUrl = info.headUrl;
    m_info = info;
    m_bEmpty = false;
    setNickname(m_strNickname);
    setVipLevel(info.vipLv);
}

void UserHeadBase::setNickname(const std::string& text) {
    if (!m_pLabNickname) return;
    m_pLabNickname->setString(splitHeadString(text, static_cast<unsigned>(m_nNicknameMaxLength), ".."));
    m_pLabNickname->setVisible(true);
}

void UserHeadBase::setHeadIcon(int index) {
    CGameLogic* logic = g_lobby.getGameLogic();
    if (m_pSpHeadIcon && logic) logic->setHeadImg(m_pSpHeadIcon, index);
}

// Also changes the coins in m_info, which setTakeCoin doesn't: after setBobo(500) and
// setTakeCoin(200) the label reads 200, while storedInfo still reports 500.
void UserHeadBase::setBobo(int amount) {
    m_nShownAmount = amount;
    m_info.coin = amount;
    if (!m_pLabBobo) return;
    m_pLabBobo->setString(std::to_string(amount));
    m_pLabBobo->setVisible(true);
}

void UserHeadBase::setTakeCoin(int amount) {
    m_nShownAmount = amount;
    if (!m_pLabBobo) return;
    m_pLabBobo->setString(std::to_string(amount));
    m_pLabBobo->setVisible(true);
}

void UserHeadBase::resetData() {
    m_nShownAmount = 0;
    setBobo(0);
    setPour(0);
}

void UserHeadBase::setVipLevel(int level) {
    // Level 0 leaves the mark as it is; allDisable or showViplv(false) hides it.
    if (m_pSpriteVIP && level > 0) showViplv(true);
}

void UserHeadBase::showViplv(bool visible) {
    kit::show(m_pSpriteVIP, visible);
}

// Returns the head picture's texture, not a text; null without an icon, which
// UserDetailLayer::setHeadText ignores.
engine::Texture* UserHeadBase::getHeadText() const {
    return m_pSpHeadIcon ? m_pSpHeadIcon->getTexture() : nullptr;
}

// The separate fields win over m_info, so an emptied seat reports user id -1 even though m_info
// keeps the old one.
PlayerInfo UserHeadBase::storedInfo() const {
    PlayerInfo out = m_info;
    out.seatID = m_nSeatId;
    out.userID = m_nUserId;
    out.nickName = m_strNickname;
    out.headUrl = m_strHeadUrl;
    return out;
}

// ---- marks ----

void UserHeadBase::setBanker(bool visible) {
    // A mark taken back stays back: its delayed show, if any, is cancelled.
    if (!visible) stopActionByTag(kBankerShowTag);
    kit::show(m_pSpBanker, visible);
}

void UserHeadBase::setOther(bool visible) {
    if (!visible) stopActionByTag(kOtherShowTag);
    kit::show(m_pSpOther, visible);
}

void UserHeadBase::setBankerWithAction(bool visible) {
    if (!visible) {
        setBanker(false);
        return;
    }
    playSmokeThen(m_pSpBanker, ENGINE_CALL(UserHeadBase::onShowBankerEnd), kBankerShowTag);
}

void UserHeadBase::setOtherWithAction(bool visible) {
    if (!visible) {
        setOther(false);
        return;
    }
    playSmokeThen(m_pSpOther, ENGINE_CALL(UserHeadBase::onShowOtherEnd), kOtherShowTag);
}

// Plays the smoke and, independently of it, calls `end` after kMarkDelay to show the mark. Without
// the mark's node neither happens.
void UserHeadBase::playSmokeThen(engine::Sprite* mark, engine::VoidFn end, int showTag) {
    if (!mark) return;
    if (m_pSmoke) removeAction();

    m_pSmoke = engine::Sprite::create();
    m_pSmoke->setAnchorPoint(engine::Point(0, 0));
    addChild(m_pSmoke, kSmokeZ);

    // The sheet's frames stay in the shared cache only while the animation takes hold of them.
    const std::string sheet = kSmokeSheet;
    // For a sheet "game/images/smoke" the stem is "smoke", and the frames asked for are
    // "smoke_1.png", "smoke_2.png" and so on.
    const std::string frameStem = tablewidgets::baseName(sheet);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    frames.addFrames(sheet + ".plist", sheet + ".png");
    std::vector<engine::SpriteFrame*> smoke;
    for (int i = 1; i <= kSmokeFrames; ++i)
        if (engine::SpriteFrame* frame = frames.frame(frameStem + "_" + std::to_string(i) + ".png"))
            smoke.push_back(frame);
    // A sheet with a frame missing gives no animation: the smoke sprite is then removed without
    // playing, and the mark still appears after its delay.
    engine::FrameAnimation* animation = smoke.size() == static_cast<size_t>(kSmokeFrames)
                                            ? engine::FrameAnimation::create(smoke, kSmokeFrameDelay)
                                            : nullptr;
    frames.removeFramesFromFile(sheet + ".plist");

    std::vector<engine::Action*> steps;
    if (animation) steps.push_back(engine::act::frames(animation));
    steps.push_back(engine::act::call(this, ENGINE_CALL(UserHeadBase::removeAction)));
    m_pSmoke->runAction(engine::act::sequence(steps));
    // A repeated call restarts this mark's wait instead of adding a second one. The wait runs on
    // the head, not on the smoke, so when the other mark's smoke replaces this one, this mark
    // still shows on time.
    stopActionByTag(showTag);
    engine::Action* delayed = engine::act::sequence({engine::act::wait(kMarkDelay), engine::act::call(this, end)});
    delayed->setTag(showTag);
    runAction(delayed);
}

void UserHeadBase::onShowBankerEnd() {
    setBanker(true);
}

void UserHeadBase::onShowOtherEnd() {
    setOther(true);
}

void UserHeadBase::removeAction() {
    // Reached both from the smoke's own last step and from a new smoke replacing it, so finding
    // none is normal.
    if (!m_pSmoke) return;
    engine::Sprite* smoke = m_pSmoke;
    m_pSmoke = nullptr;
    smoke->removeFromParent(true);
}

void UserHeadBase::hideBank() {
    // Taking the marks back also cancels their delayed shows, so neither can pop up after this.
    setBanker(false);
    setOther(false);
    setWinnerVisiable(false);
    removeAnimationChild();
}

// Shows the badge growing from 0.3 to full size in one second, with a looping light behind the
// scenes of m_pWinnerLight's position. Hiding it removes the light as well.
void UserHeadBase::setWinnerVisiable(bool visible) {
    kit::show(winner, visible);
    if (!visible) {
        removeAnimationChild();
        return;
    }
    if (winner) {
        winner->setScale(0.3f);
        winner->runAction(engine::act::scaleTo(1.0f, 1.0f));
    }
    removeAnimationChild();  // one light at a time
    const std::string folder = kWinnerFolder;
    engine::TextureCache& cache = engine::TextureCache::instance();
    std::vector<engine::Texture*> pictures;
    for (int i = 1; i <= 3; ++i)
        if (engine::Texture* t = cache.addImage(folder + "winner" + std::to_string(i) + ".png"))
            pictures.push_back(t);
    // The light needs all three pictures; without them the badge stays up alone.
    if (pictures.size() != 3) return;
    m_pWinnerLightNode = engine::Sprite::createWithTexture(pictures[0]);
    if (!m_pWinnerLightNode) return;
    m_pWinnerLightNode->setAnchorPoint(engine::Point(0.5f, 0.5f));
    if (m_pWinnerLight) m_pWinnerLightNode->setPosition(m_pWinnerLight->getPosition());
    addChild(m_pWinnerLightNode);
    // The first picture's size is the cut for all three, so they need to share one size.
    const engine::Rect cut(engine::Point(0, 0), pictures[0]->size());
    if (engine::FrameAnimation* light =
            engine::FrameAnimation::createWithTextures(pictures, cut, kWinnerFrameDelay))
        m_pWinnerLightNode->runAction(engine::act::forever(engine::act::frames(light)));
}

void UserHeadBase::removeAnimationChild() {
    if (!m_pWinnerLightNode) return;
    engine::Sprite* light = m_pWinnerLightNode;
    // The field is cleared before the node goes, so it never points to a removed light.
    m_pWinnerLightNode = nullptr;
    light->stopAllActions();
    light->removeFromParent(true);
}

// ---- countdown ring and action texts ----

void UserHeadBase::startTimer(float seconds) {
    m_fRingSeconds = seconds;
    m_nColourStep = seatrules::ringColourStep(seconds);
    // Has to come before the schedule call below, because stopTimer would cancel the new tick
    // along with the old ring.
    stopTimer();
    if (m_pSpriteTimer) {
        m_pRing = engine::RadialProgress::create(m_pSpriteTimer);
        if (m_pRing) {
            m_pRing->setAnchorPoint(m_pSpriteTimer->getAnchorPoint());
            m_pRing->setPosition(m_pSpriteTimer->getPosition());
            m_pRing->setColor(seatrules::kRingStart);
            m_pRing->setReverseDirection(true);
            m_pRing->setVisible(true);
            // With 15 seconds the ring runs from 0 to 100 percent in 15 seconds and then removes
            // itself through endTimerAnimation; a negative time counts as 0.
            m_pRing->runAction(engine::act::sequence(
                {engine::act::progressFromTo(seconds > 0 ? seconds : 0.0f, 0, 100),
                 engine::act::call(this, ENGINE_CALL(UserHeadBase::endTimerAnimation))}));
            addChild(m_pRing);
        }
    }
    schedule(ENGINE_TIMER(UserHeadBase::showTimerAnimation), seatrules::kRingTick);
}

void UserHeadBase::stopTimer() {
    // Done even when there is no ring, since startTimer schedules the tick without one too.
    unschedule(ENGINE_TIMER(UserHeadBase::showTimerAnimation));
    if (!m_pRing) return;
    engine::RadialProgress* ring = m_pRing;
    m_pRing = nullptr;
    ring->removeFromParent(true);
}

void UserHeadBase::endTimerAnimation() {
    stopTimer();
}

void UserHeadBase::showTimerAnimation(float) {
    if (!m_pRing) return;
    // Each tick steps on from the ring's present colour, so the ring itself carries the progress
    // of the fade.
    m_pRing->setColor(seatrules::ringColourTick(m_pRing->getColor(), m_nColourStep));
}

// Flag 0 puts a status text in place of the name, and any other flag brings the name back.
// m_strNickname is not changed, so the name can be restored at any time.
void UserHeadBase::showActionName(int flag) {
    if (!m_pLabNickname) return;
    if (flag == 0) {
        m_pLabNickname->setString(kit::lang("STR_LABEL_SIKAO"));
    } else {
        const bool self = m_nUserId == tablewidgets::ownUserId();
        // The player's own name comes from the local save, other players' from the seat; both are
        // cut with width 4, not m_nNicknameMaxLength.
        const std::string nick = self ? GameInfoSave::instance()->getNickName(m_nUserId) : m_strNickname;
        m_pLabNickname->setString(splitHeadString(nick, 4, ".."));
    }
    m_pLabNickname->setVisible(true);
}

std::string UserHeadBase::getActionName(int code) {
    return kit::lang(seatrules::actionNameKey(code));
}

// ---- touch and the seat button ----

void UserHeadBase::onSeatClick(engine::RefCounted*) {
    // Passes the head itself, so one owner callback can serve several seats and tell them apart.
    if (m_pTarget && m_pfnSit) (m_pTarget->*m_pfnSit)(this);
}

void UserHeadBase::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
}

bool UserHeadBase::touchBegan(engine::Touch* touch) {
    // An empty or hidden seat declines the touch, as does one without an icon or a callback.
    if (!m_pSpHeadIcon || m_bEmpty || !isVisible() || !m_pTarget || !m_pfnTouch) return false;
    // The icon's box is measured in its parent's space, so the touch is converted to that same
    // space.
    engine::Node* frame = m_pSpHeadIcon->getParent() ? m_pSpHeadIcon->getParent() : this;
    if (!m_pSpHeadIcon->getBoundingBox().contains(frame->convertTouchToNodeSpace(touch))) return false;
    engine::RefPtr<UserHeadBase> self(this);  // the owner may remove the head in its callback
    (m_pTarget->*m_pfnTouch)(this);
    return true;
}

// Clears what the layout or an earlier stay left visible. Name and amount are blanked as well, so
// values set before entering are lost from the labels.
void UserHeadBase::onEnter() {
    engine::Layer::onEnter();
    setTouchEnabled(true);
    allDisable();
    setNickname("");
    setBobo(0);
    setBanker(false);
    setOther(false);
    kit::show(m_pSpriteVIP, false);
    kit::show(m_pSpriteTimer, false);
    // No badge before a result: the layout draws it, a result shows it.
    kit::show(winner, false);
    if (winner && winner->getParent()) winner->getParent()->reorderChild(winner, kWinnerZ);
    if (m_pSpriteArrow) {
        // Stopped first so that entering again doesn't stack a second bob; each round moves 40
        // down and 40 back up, ending where it began.
        m_pSpriteArrow->stopAllActions();
        m_pSpriteArrow->runAction(
            engine::act::forever(engine::act::sequence({engine::act::moveBy(1.0f, engine::Point(0, -40)),
                                                        engine::act::moveBy(1.0f, engine::Point(0, 40))})));
    }
}

void UserHeadBase::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

engine::MenuFn UserHeadBase::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onSeatClick", UserHeadBase::onSeatClick);
    return nullptr;
}

bool UserHeadBase::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteTimer);
    KIT_BIND(m_pSeatLayer);
    KIT_BIND(m_pSpriteArrow);
    KIT_BIND(m_pHeadLayer);
    KIT_BIND(m_pSpHeadIcon);
    KIT_BIND(m_pSpBanker);
    KIT_BIND(m_pSpOther);
    KIT_BIND(m_pSpriteVIP);
    KIT_BIND(m_pWinnerLight);
    KIT_BIND(m_pLabNickname);
    KIT_BIND(m_pLabBobo);
    KIT_BIND(winner);
    KIT_BIND(m_pSpSeatDisable);
    // Reached when the name belongs to none of the members above.
    return false;
}

// The new head is autoreleased, so the caller has to add it to a parent or retain it to keep it.
UserHeadItem* UserHeadItem::create() {
    auto* head = new UserHeadItem();
    head->autorelease();
    return head;
}

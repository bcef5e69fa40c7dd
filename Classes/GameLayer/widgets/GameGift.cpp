/*
 * Runs a gift from notice to removal through two owner callbacks. setData has to come before the
 * gift is added, because it reads the parameters and creates the picture that onEnter then uses to
 * compute paths, show the text, start the motion and arm the lifetime timer. A tap, the end of the
 * flight and the timeout each switch touches off; the timeout alone calls the end callback.
 */
#include "Classes/GameLayer/widgets/GameGift.h"

#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/Lobby.h"

void GameGift::setData(const NotifyStru& notice, engine::RefCounted* owner, engine::NodeFn tapCallback,
                       engine::NodeFn endCallback) {
    m_nType = notice.type;
    m_nFirst = notice.subtype;
    m_nSecond = notice.sendtype;
    m_strText = notice.msg;
    m_noticeParams = notice.params;
    m_pOwner = owner;
    m_pfnTap = tapCallback;
    m_pfnEnd = endCallback;
    setValue();
}

void GameGift::setValue() {
    m_strDescription = m_strText;
    m_params = seatrules::readGiftParams(m_noticeParams, m_params);
    // The sprite test lets setValue run again without adding a second picture. m_strPicturePath
    // ends up naming the file last tried, so picturePath() reports the fallback when that was
    // used.
    if (m_params.hasPicture && !m_pGiftSprite) {
        engine::TextureCache& cache = engine::TextureCache::instance();
        m_strPicturePath = g_lobby.getActivePath(m_params.picture);
        engine::Texture* picture = cache.addImage(m_strPicturePath);
        if (!picture) {
            m_strPicturePath = kFallbackPicture;
            picture = cache.addImage(m_strPicturePath);
        }
        if (picture) {
            m_pGiftSprite = engine::Sprite::createWithTexture(picture);
            if (m_pGiftSprite) addChild(m_pGiftSprite);
        }
    }
    engine::log("%s %d %d %d", m_strPicturePath.c_str(), m_params.ticket, m_params.lifetime, m_params.motion);
}

// initPoint must run before showAction, which takes its corner path and rotation from the maps
// filled there. The lifetime counts from this entry, not from setData.
void GameGift::onEnter() {
    engine::Layer::onEnter();
    setTouchEnabled(true);
    initPoint();
    showDescribe();
    showAction();
    scheduleOnce(ENGINE_TIMER(GameGift::disappear), static_cast<float>(m_params.lifetime));
}

void GameGift::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

void GameGift::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
}

// Marks the gift as tapped before calling the owner, so nothing the callback does can lead to a
// second claim. The flag is needed besides switching touches off, since onEnter switches them on
// again.
bool GameGift::touchBegan(engine::Touch* touch) {
    if (m_bTapped || !isTouch(m_pGiftSprite, touch)) return false;
    m_bTapped = true;
    disTouched(this);
    engine::RefPtr<GameGift> self(this);  // the owner may remove the gift in its callback
    if (m_pOwner && m_pfnTap) (m_pOwner->*m_pfnTap)(this);
    return false;
}

// Compares in the parent's space, where the node's position is given. A 100 x 80 picture with a
// centred anchor at (300, 200) gets a box from (250, 160) to (350, 240).
bool GameGift::isTouch(engine::Node* node, engine::Touch* touch) const {
    if (!node || !touch) return false;
    const engine::Node* frame = node->getParent();
    const engine::Point at = frame ? frame->convertToNodeSpace(touch->location()) : touch->location();
    const engine::Size& size = node->getContentSize();
    const engine::Point& anchor = node->getAnchorPoint();
    const engine::Point& pos = node->getPosition();
    const engine::Rect box(pos.x - anchor.x * size.width, pos.y - anchor.y * size.height, size.width,
                           size.height);
    return box.contains(at);
}

void GameGift::disTouched(engine::Node*) {
    setTouchEnabled(false);
}

void GameGift::disappear(float) {
    unschedule(ENGINE_TIMER(GameGift::disappear));
    disTouched(this);
    // Holds the gift until this method returns, as the owner removes it inside the callback.
    engine::RefPtr<GameGift> self(this);
    if (m_pOwner && m_pfnEnd) (m_pOwner->*m_pfnEnd)(this);
}

// Stores each group's start as point 0 and its end as point 1, the order showAction relies on.
// Groups count from 1, and a missing picture counts as size zero.
void GameGift::initPoint() {
    const engine::Size win = engine::Director::instance()->winSize();
    const engine::Size pic = m_pGiftSprite ? m_pGiftSprite->getContentSize() : engine::Size(0, 0);
    m_groups.clear();
    m_rotations.clear();
    for (int group = 1; group <= seatrules::kGiftGroups; ++group) {
        const seatrules::GiftPath path = seatrules::giftPath(group, win, pic);
        m_groups[group] = {path.start, path.end};
        m_rotations[group] = path.angle;
    }
}

// Leaves points unchanged when the group is unknown.
bool GameGift::getPtGroupById(int group, std::vector<engine::Point>& points) const {
    auto found = m_groups.find(group);
    if (found == m_groups.end()) return false;
    points = found->second;
    return true;
}

float GameGift::getRotatoById(int group) const {
    auto found = m_rotations.find(group);
    return found == m_rotations.end() ? 0.0f : found->second;
}

// A negative motion, or one above 1, starts no action. The flight's length is separate from the
// lifetime: with delay 2, slideIn 1, stay 5 and slideOut 1, touches go off after 9 s, while the
// gift itself waits for disappear.
void GameGift::showAction() {
    if (!m_pGiftSprite || m_params.motion < 0) return;
    const engine::Size win = engine::Director::instance()->winSize();
    const engine::Size pic = m_pGiftSprite->getContentSize();
    if (m_params.motion == 0) {
        const int group = seatrules::giftGroupFor(lrand48());
        m_points.clear();
        if (!getPtGroupById(group, m_points) || m_points.size() < 2) return;
        m_pGiftSprite->setPosition(m_points[0]);
        m_pGiftSprite->setRotation(getRotatoById(group));
        m_pGiftSprite->runAction(engine::act::sequence(
            {engine::act::wait(m_params.delay), engine::act::moveTo(m_params.slideIn, m_points[1]),
             engine::act::wait(m_params.stay), engine::act::moveTo(m_params.slideOut, m_points[0]),
             engine::act::callN(this, ENGINE_CALL_N(GameGift::disTouched))}));
    } else if (m_params.motion == 1) {
        // Here stay is the travel time, not a pause. In a window 800 wide, a picture 100 wide goes
        // from x = -50 to x = 900, at one random height.
        const float height = seatrules::giftDriftFraction(lrand48()) * win.height;
        m_pGiftSprite->setPosition(engine::Point(-pic.width / 2, height));
        m_pGiftSprite->runAction(engine::act::sequence(
            {engine::act::wait(m_params.delay),
             engine::act::moveTo(m_params.stay, engine::Point(win.width + pic.width, height)),
             engine::act::callN(this, ENGINE_CALL_N(GameGift::disTouched))}));
    }
}

void GameGift::showDescribe() {
    if (m_strDescription.empty()) return;
    const engine::Size win = engine::Director::instance()->winSize();
    engine::NineSliceSprite* box = engine::NineSliceSprite::create(kBoxPicture);
    if (!box) return;
    box->setContentSize(engine::Size(0.5f * win.width, 0.3f * win.height));
    box->setAnchorPoint(engine::Point(0.5f, 0.5f));
    box->setPosition(engine::Point(win.width / 2, win.height / 2));
    box->setName("describe");
    addChild(box);
    engine::Label* label = engine::Label::create(m_strDescription, "", kDescribeFontSize);
    if (label) {
        label->setPosition(engine::Point(box->getContentSize().width / 2, box->getContentSize().height / 2));
        box->addChild(label);
        // Label and box fade over the same delay that holds the picture back, so the text is gone
        // when the picture starts to move. The faded box remains a child of the gift.
        label->runAction(engine::act::fadeOut(m_params.delay));
    }
    box->runAction(engine::act::fadeOut(m_params.delay));
}

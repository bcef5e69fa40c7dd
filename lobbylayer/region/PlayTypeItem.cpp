/*
 * Shows one play type as a picture that reacts to touch and reports a completed tap to the hall.
 * setRegionInfo must come first, because it supplies both pictures and the touch box. A touch then
 * runs through touchBegan, touchMoved and touchEnded, which share m_bSelect: it says whether
 * letting go now would still count as a tap.
 */
#include "lobbylayer/region/PlayTypeItem.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "lobbylayer/region/HallRules.h"

bool PlayTypeItem::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteBg);
    return false;
}

void PlayTypeItem::setRegionInfo(const RegionInfo& region) {
    m_region = region;
    engine::Texture* picture = engine::TextureCache::instance().addImage(region.normalpic);
    // The region is already stored here, but without a picture or a bound sprite the old texture
    // and touch box remain.
    if (!picture || !m_pSpriteBg) return;
    m_pSpriteBg->setTexture(picture);
    // The box is measured with the normal picture and setSelect does not change it, so
    // highlighting leaves the touch area as it was.
    m_touchRect = hallrules::anchoredBox(m_pSpriteBg->getPosition(), m_pSpriteBg->getContentSize(),
                                         m_pSpriteBg->getAnchorPoint());
}

void PlayTypeItem::setCallBack(engine::RefCounted* target, engine::MenuFn callback) {
    m_pTarget = target;
    m_pfnCallBack = callback;
}

void PlayTypeItem::setSelect(bool select) {
    engine::Texture* picture =
        engine::TextureCache::instance().addImage(select ? m_region.touchpic : m_region.normalpic);
    if (!picture || !m_pSpriteBg) return;
    m_pSpriteBg->setTexture(picture);
    m_pSpriteBg->setVisible(true);
}

bool PlayTypeItem::isTouchLegle(engine::Touch* touch) const {
    // The box is in this layer's own coordinates, so the touch is converted before the test.
    return touch && m_touchRect.contains(convertTouchToNodeSpace(touch));
}

void PlayTypeItem::onEnter() {
    engine::Layer::onEnter();
    setTouchEnabled(true);
}

void PlayTypeItem::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

void PlayTypeItem::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
}

bool PlayTypeItem::touchBegan(engine::Touch* touch) {
    // The start is kept as location() returns it, the same form touchMoved compares it with.
    m_touchStart = touch->location();
    m_bSelect = isTouchLegle(touch);
    if (!m_bSelect) return false;
    setSelect(true);
    return true;
}

void PlayTypeItem::touchMoved(engine::Touch* touch) {
    // The old value comes first in the test, so a touch that has once strayed stays unselected
    // even if it returns. With a box 150 wide, moving 50 in either direction is enough.
    m_bSelect = m_bSelect && hallrules::touchStillSelects(isTouchLegle(touch), m_touchStart,
                                                          touch->location(), m_touchRect.size.width);
    setSelect(m_bSelect);
}

void PlayTypeItem::touchEnded(engine::Touch*) {
    // The normal picture returns before the selection is tested, so a touch that strayed or has no
    // callback leaves no highlight behind.
    setSelect(false);
    if (!m_bSelect || !m_pTarget || !m_pfnCallBack) return;
    // The entry stays alive for the call, whatever the hall does with the list.
    engine::RefPtr<engine::RefCounted> self(this);
    (m_pTarget->*m_pfnCallBack)(this);
}

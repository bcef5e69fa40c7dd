/*
 * Builds a column of card sprites and steps it down behind a clipping window until the last card
 * is in view, then tells the target. The frame, window and strip nodes are made once in init,
 * which also starts the first run; a later play keeps them and refills only the strip. StartAction
 * fixes the step height and stop position, and updateTime works to these until the run ends.
 */
#include "Classes/GameLayer/widgets/SlotAction.h"

#include "Classes/CGameLogic.h"
#include "lobbylayer/Lobby.h"
#include "Classes/GameLayer/widgets/SlotRules.h"
#include "Core/util/Utils.h"
#include "engine/base/Log.h"

SlotAction* SlotAction::create(engine::RefCounted* target, engine::ObjectFn callback, const std::string& maskImage,
                               int count, int card) {
    auto* reel = new SlotAction();
    if (!reel->init(target, callback, maskImage, count, card)) {
        delete reel;
        return nullptr;
    }
    reel->autorelease();
    return reel;
}

bool SlotAction::init(engine::RefCounted* target, engine::ObjectFn callback, const std::string& maskImage, int count,
                      int card) {
    m_pTarget = target;
    m_pfnCallback = callback;
    m_maskImage = maskImage;
    m_pMask = engine::Sprite::create(maskImage);
    if (!m_pMask) {
        engine::log("SlotAction: reel frame %s is missing", maskImage.c_str());
        return false;
    }
    m_pMask->setAnchorPoint(engine::Point(0, 0));
    m_pMask->setPosition(engine::Point(0.5f, 0.5f));
    addChild(m_pMask, 1, kMaskTag);
    const engine::Size maskSize = m_pMask->getContentSize();
    setContentSize(maskSize);
    m_pStrip = engine::Layer::create();
    m_pStrip->setAnchorPoint(engine::Point(0, 0));
    m_pStrip->setPosition(engine::Point(0, 0));
    // The window has 0.95 of the frame's height, the same height StartAction gives each card, so
    // one card fills it.
    m_pWindow = engine::ScrollView::create(engine::Size(maskSize.width, 0.95f * maskSize.height), m_pStrip);
    m_pWindow->setAnchorPoint(engine::Point(0, 0));
    m_pWindow->setPosition(engine::Point(0, 0.03f * maskSize.height));
    m_pWindow->setDirection(engine::ScrollDirection::None);
    addChild(m_pWindow);
    play(card, count);
    return true;
}

float SlotAction::stripY() const {
    return m_pStrip ? m_pStrip->getPositionY() : 0;
}

void SlotAction::play(int card, int count) {
    m_card = card;
    m_count = count;
    StartAction();
}

void SlotAction::StartAction() {
    // A run that is still moving is dropped here: its timer stops and its callback does not come.
    unschedule(ENGINE_TIMER(SlotAction::updateTime));
    m_pStrip->setPosition(engine::Point(0, 0));
    m_pStrip->removeAllChildren(true);
    m_cards.clear();
    static const int suits[4] = {1, 2, 4, 8};
    // One random card fewer than the count, because the wanted card is pushed last. With a count
    // of 1 the strip holds only that card.
    for (int i = 0; i < m_count - 1; ++i) {
        const int suit = suits[static_cast<int>(random(0, 3.999))];
        const int point = 1 + static_cast<int>(random(0, 12.999));
        // The suit sits above the four low bits that hold the point: suit 4 and point 11 give 4 x
        // 16 + 11 = 75.
        m_cards.push_back((suit << 4) | point);
    }
    m_cards.push_back(m_card);

    CGameLogic* logic = g_lobby.getGameLogic();
    // This sprite is only measured, not shown: its size sets the scale of all cards. A size of 0
    // falls back to scale 1, which avoids a division by zero.
    engine::Sprite* back = engine::Sprite::create();
    if (logic) logic->setPockerTexture(back, 0);
    const engine::Size card = back->getContentSize();
    const engine::Size maskSize = m_pMask->getContentSize();
    const float sx = card.width > 0 ? maskSize.width / card.width : 1;
    const float sy = card.height > 0 ? maskSize.height / card.height : 1;
    float y = 0;
    float last = 0;
    for (int value : m_cards) {
        engine::Sprite* sprite = engine::Sprite::create();
        if (logic) logic->setPockerTexture(sprite, value);
        sprite->setAnchorPoint(engine::Point(0, 0));
        sprite->setScaleX(0.95f * sx);
        sprite->setScaleY(0.95f * sy);
        sprite->setPosition(engine::Point(0.02f * card.width, y));
        sprite->setTag(value);
        m_pStrip->addChild(sprite, 1);
        // With a card 100 high and a frame 200 high, sy is 2 and the card takes 190.
        last = card.height * 0.95f * sy;
        y += last;
    }
    m_step = last;
    m_stopY = slotrules::reelStopY(last, y);
    m_spinning = true;
    schedule(ENGINE_TIMER(SlotAction::updateTime), kStepSeconds);
}

void SlotAction::updateTime(float) {
    float y = m_pStrip->getPositionY();
    const bool stopped = slotrules::reelStep(y, m_stopY, m_step);
    m_pStrip->setPositionY(y);
    if (!stopped) return;
    unschedule(ENGINE_TIMER(SlotAction::updateTime));
    m_spinning = false;
    // The timer and the flag are settled before the callback, so the target may call play again
    // from inside it. The reference keeps the reel alive until the call returns, even if the
    // target removes it.
    engine::RefPtr<SlotAction> self(this);
    if (m_pTarget && m_pfnCallback) (m_pTarget->*m_pfnCallback)(this);
}

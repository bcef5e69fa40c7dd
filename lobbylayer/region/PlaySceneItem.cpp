/*
 * Presents one room and passes taps on it to the hall. setTableConfig fills the entry, and
 * setSceneRemainFare may then replace its ticket text with the prizes left or a countdown. Both
 * write the same pair of fare labels, so the later call wins and the room has to be set first.
 * onTimeGiftTime carries the countdown on from m_nCountdown, and the menu button leads through
 * onClickScene to the stored callback.
 */
#include "lobbylayer/region/PlaySceneItem.h"

#include <cstdio>
#include <ctime>

#include "Core/util/Utils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/region/HallRules.h"

namespace {

void show(engine::Label* label, const std::string& text) {
    if (!label) return;
    label->setString(text);
    label->setVisible(true);
}

}  // namespace

engine::MenuFn PlaySceneItem::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickScene", PlaySceneItem::onClickScene);
    return nullptr;
}

bool PlaySceneItem::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpriteBg);
    KIT_BIND(m_pSpriteFlag);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pLabelSceneName);
    KIT_BIND(m_pLabelSceneLimit);
    KIT_BIND(m_pLabelSceneLimitCount);
    KIT_BIND(m_pLabelSceneFare);
    KIT_BIND(m_pLabelSceneFareCount);
    return false;
}

void PlaySceneItem::setTableConfig(const TableConfig& room) {
    m_room = room;
    show(m_pLabelSceneName, room.desc);
    // A flag of -1 hides the badge; any other value shows it.
    if (m_pSpriteFlag) m_pSpriteFlag->setVisible(room.flag != -1);
    // Caption and value are filled as a pair, so a layout that binds only one of them gets no
    // caption without its value.
    if (m_pLabelSceneLimit && m_pLabelSceneLimitCount) {
        show(m_pLabelSceneLimit, kit::lang("STR_ENTER"));
        show(m_pLabelSceneLimitCount,
             hallrules::boundsText(
                 room, [](int n) { return g_lobby.changeNum(n); }, kit::lang("STR_LABEL_MORE")));
    }
    if (m_pLabelSceneFare && m_pLabelSceneFareCount) {
        show(m_pLabelSceneFare, kit::lang("STR_TICKET"));
        show(m_pLabelSceneFareCount, std::to_string(room.ticket));
    }
    // getBgSize reads this box, so it reports an empty size until a room has been set with the
    // background bound.
    if (m_pSpriteBg)
        m_box = hallrules::anchoredBox(m_pSpriteBg->getPosition(), m_pSpriteBg->getContentSize(),
                                       m_pSpriteBg->getAnchorPoint());
}

void PlaySceneItem::setSceneRemainFare(const SceneRemainFare& fare) {
    m_fare = fare;
    // With prizes left the entry shows their number and computes no waiting time.
    if (fare.remain >= 1) {
        show(m_pLabelSceneFare, kit::lang("STR_LEFTFARES"));
        show(m_pLabelSceneFareCount, std::to_string(fare.remain));
        return;
    }
    // Both times are widened before the subtraction so that the difference cannot overflow a
    // narrower type.
    const long long left = static_cast<long long>(fare.nexttime) - static_cast<long long>(gettime());
    // A time already past counts as 0. If nexttime lies 90 seconds ahead, the label starts at
    // "00:01:30".
    m_nCountdown = left > 0 ? static_cast<int>(left) : 0;
    show(m_pLabelSceneFare, kit::lang("STR_NEXT"));
    show(m_pLabelSceneFareCount, hallrules::countdownText(m_nCountdown));
}

void PlaySceneItem::setCallBack(engine::RefCounted* target, engine::MenuFn callback) {
    m_pTarget = target;
    m_pfnCallBack = callback;
}

std::string PlaySceneItem::getStringTime(int n) {
    return hallrules::clockDigits(n);
}

void PlaySceneItem::onTimeGiftTime(float) {
    engine::log("%s exit", "onTimeGiftTime");
    // At 0 the tick leaves the labels alone, which also keeps the ticket text of entries that
    // never had a countdown.
    if (m_nCountdown == 0) return;
    if (m_pLabelSceneFare) {
        show(m_pLabelSceneFare, kit::lang("STR_NEXT"));
        show(m_pLabelSceneFareCount, hallrules::countdownText(m_nCountdown));
    }
    // The value drops after it is drawn: from 2, the ticks show "00:00:02" and "00:00:01", and
    // later ones return early.
    --m_nCountdown;
}

void PlaySceneItem::onClickScene(engine::RefCounted*) {
    // A tap does nothing until both the target and the callback are set.
    if (!m_pTarget || !m_pfnCallBack) return;
    // This reference keeps the entry alive during the call, even if the callback removes it from
    // the list.
    engine::RefPtr<engine::RefCounted> self(this);
    (m_pTarget->*m_pfnCallBack)(this);
}

void PlaySceneItem::onEnter() {
    engine::Layer::onEnter();
    setTouchEnabled(true);
    // The timer starts whether or not there is a countdown, so prize data may arrive before or
    // after the entry goes on stage.
    schedule(ENGINE_TIMER(PlaySceneItem::onTimeGiftTime), 1.0f);
}

void PlaySceneItem::onExit() {
    engine::Layer::onExit();
    setTouchEnabled(false);
}

void PlaySceneItem::registerTouch() {
    engine::Director::instance()->touchDispatcher().add(this, kTouchPriority, true);
    if (m_pMenu) m_pMenu->setTouchPriority(kMenuPriority);
}

// Declining the touch leaves the tap to the menu, which registerTouch gives its own priority.
bool PlaySceneItem::touchBegan(engine::Touch*) {
    return false;
}

/*
 * Takes the local player's bet from button to game logic and shows the multiples chosen at the
 * seats. setEnableChoice() decides which buttons can be pressed and setBtnVisiable() whether they
 * are seen, so opening the choice takes both. A click goes through choose(), which sends the bet
 * and closes the buttons but draws no picture; the pictures change through setBet(), called with a
 * seat.
 */
#include "Classes/GameLayer/bullfight/DN_ChoiceTimesLayer.h"

#include <string>

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/BullRules.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "Classes/GameLayer/bullfight/DN_clock.h"
#include "Core/GameConfig.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/ScreenKit.h"

void DN_ChoiceTimesLayer::onEnter() {
    engine::log("### %s", "onEnter");
    engine::Layer::onEnter();
    engine::log("### %s", "initData");
    engine::Node* const pictures[BullSeatPlaces::kSeats] = {m_pSprite0, m_pSprite1, m_pSprite2,
                                                            m_pSprite3, m_pSprite4, m_pSprite5};
    m_places.capture(pictures);
    // Hiding has to follow capture(), because setVisable() finds the pictures through m_places and
    // would reach none of them before.
    setAllVisable(false);
    setBtnVisiable(false);
}

bool DN_ChoiceTimesLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSprite0);
    KIT_BIND(m_pSprite1);
    KIT_BIND(m_pSprite2);
    KIT_BIND(m_pSprite3);
    KIT_BIND(m_pSprite4);
    KIT_BIND(m_pSprite5);
    KIT_BIND(m_pMenuItemOne);
    KIT_BIND(m_pMenuItemFive);
    KIT_BIND(m_pMenuItemSeven);
    KIT_BIND(m_pMenuItemTen);
    return false;
}

// The names must match those in the layout exactly; a name not listed gives null.
engine::MenuFn DN_ChoiceTimesLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    engine::log("enter DN_ChoiceTimesLayer:: %s pSelectorName %s", "onResolveCCBCCMenuItemSelector", name);
    ENGINE_RESOLVE_MENU("onOneClick", DN_ChoiceTimesLayer::onOneClick);
    ENGINE_RESOLVE_MENU("onFiveClick", DN_ChoiceTimesLayer::onFiveClick);
    ENGINE_RESOLVE_MENU("onSevenClick", DN_ChoiceTimesLayer::onSevenClick);
    ENGINE_RESOLVE_MENU("onTenClick", DN_ChoiceTimesLayer::onTenClick);
    return nullptr;
}

void DN_ChoiceTimesLayer::registerClock(DN_clock* clock) {
    engine::log("### %s", "registerClock");
    m_pClock = clock;
}

void DN_ChoiceTimesLayer::setBtnVisiable(bool shown) {
    engine::log("### %s", "setBtnVisiable");
    kit::show(m_pMenuItemOne, shown);
    kit::show(m_pMenuItemFive, shown);
    kit::show(m_pMenuItemSeven, shown);
    kit::show(m_pMenuItemTen, shown);
}

void DN_ChoiceTimesLayer::setEnableChoice(int bankerCoins, int players, int sceneId, int ownCoins) {
    engine::log("### %s, bankerCoin=%d, num=%d, sceneType=%d, selfcoin=%d", "setEnableChoice", bankerCoins, players,
                sceneId, ownCoins);
    TableConfig* room = g_pGameConfig ? g_pGameConfig->getTableConfig(sceneId) : nullptr;
    // A missing table config is passed on as a flag, so that the zero ticket and skin beside it
    // are not taken for real settings.
    const int limit = bullrules::multipleLimit(bankerCoins, players, ownCoins, room != nullptr,
                                               room ? room->ticket : 0, room ? room->skin : 0);
    // The buttons are paired with bullrules::kMultiples by index, so both must keep the same
    // order. With a limit of 7 the first three are enabled and ten is not.
    engine::MenuItem* const buttons[4] = {m_pMenuItemOne, m_pMenuItemFive, m_pMenuItemSeven, m_pMenuItemTen};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]) buttons[i]->setEnabled(bullrules::kMultiples[i] <= limit);
    if (m_pClock) m_pClock->setTarget(nullptr, nullptr);
}

// The bet goes out only when there is game logic, but the buttons close and the clock stops either
// way. Hiding the buttons keeps a second click from sending another bet.
void DN_ChoiceTimesLayer::choose(const char* name, int multiple) {
    engine::log("### %s", name);
    bullview::sound(0);
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->setBet(multiple);
    setBtnVisiable(false);
    if (m_pClock) m_pClock->stopClick();
}

void DN_ChoiceTimesLayer::onOneClick(engine::RefCounted*) { choose("onOneClick", 1); }
void DN_ChoiceTimesLayer::onFiveClick(engine::RefCounted*) { choose("onFiveClick", 5); }
void DN_ChoiceTimesLayer::onSevenClick(engine::RefCounted*) { choose("onSevenClick", 7); }
void DN_ChoiceTimesLayer::onTenClick(engine::RefCounted*) { choose("onTenClick", 10); }

void DN_ChoiceTimesLayer::setBet(int multiple, int seat) {
    engine::log("### %s", "setBet");
    engine::Sprite* picture = getUserTimeItem(seat);
    if (!picture) return;
    picture->setVisible(true);
    // The multiple is part of the file name, so 5 loads times_5.png. If that picture cannot be
    // loaded, the sprite is still shown, with the picture it had before.
    updateSprite(picture, multiple);
}

void DN_ChoiceTimesLayer::setVisable(bool shown, int seat) {
    kit::show(m_places.node(seat), shown);
}

void DN_ChoiceTimesLayer::setAllVisable(bool shown) {
    engine::log("### %s", "setAllVisable");
    for (int seat = 0; seat < BullSeatPlaces::kSeats; ++seat) setVisable(shown, seat);
}

void DN_ChoiceTimesLayer::updateSprite(engine::Sprite* sprite, int multiple) {
    bullview::setPicture(sprite, "game/images/times_" + std::to_string(multiple) + ".png");
}

void DN_ChoiceTimesLayer::onSelfSitDown(int seat, bool animated) {
    engine::log("### %s, seatid=%d", "onSelfSitDown", seat);
    // No end step is passed: the pictures only change place and keep their visibility.
    m_places.turn(this, seat, animated);
}

engine::Sprite* DN_ChoiceTimesLayer::getUserTimeItem(int seat) const {
    // The cast holds because only the sprites bound above are captured.
    return static_cast<engine::Sprite*>(m_places.node(seat));
}

engine::Sprite* DN_ChoiceTimesLayer::getUserTimeItemByViewId(int screenSeat) const {
    return static_cast<engine::Sprite*>(m_places.nodeAtScreen(screenSeat));
}

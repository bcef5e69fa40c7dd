/*
 * Fills a pop-up from one player's record and turns a press on an expression button into a chat
 * message at the table. setUserDetail does the filling and decides whether the buttons can be
 * pressed, from the settings and the id flag given before it. A press runs through
 * throwAtShownPlayer to sendDynamicExp. A throw, the close button, the back key and an outside
 * touch all end in close, after which the layer may no longer exist.
 */
#include "Classes/GameLayer/widgets/UserDetailLayer.h"

#include <string>

#include "Classes/CGameLogic.h"
#include "lobbylayer/Lobby.h"
#include "Classes/GameLayer/widgets/SeatWidgetRules.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Classes/ITable.h"
#include "Core/GameConfig.h"
#include "Core/GameSoundEff.h"
#include "Core/game/IGameManager.h"
#include "Core/LangUtil.h"
#include "Core/util/Utils.h"
#include "engine/input/Touch.h"
#include "engine/textures/TextureCache.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

// Listed in button order; an unbound item stays in the list as null, so callers have to test each
// entry.
std::vector<engine::MenuItem*> UserDetailLayer::buttons() const {
    return {m_pMenuItem1, m_pMenuItem2, m_pMenuItem3, m_pMenuItem4, m_pMenuItem5};
}

// Keeps a copy of the record, because a later throw takes its target's user id from m_info. The
// VIP mark is switched on here and off in onEnter, so this has to be called after the layer has
// entered.
void UserDetailLayer::setUserDetail(const PlayerInfo& info) {
    m_info = info;
    if (info.vipLv > 0) kit::show(m_pSpriteVIP, true);
    setText(m_pLabNickname, splitHeadString(info.nickName, kNicknameWidth, ".."));
    // onEnter has already set this label's visibility, usually before the flag was given, so it is
    // shown again here.
    if (m_bSeeId && m_pLabID) {
        m_pLabID->setString(std::to_string(info.userID));
        m_pLabID->setVisible(true);
    }
    setText(m_pCoin, std::to_string(info.coin));
    // Zero and negative amounts both read "0".
    setText(m_pDiamond, info.gameGold > 0 ? std::to_string(info.gameGold) : "0");
    setText(m_pLabWinRate, seatrules::winRateText(info.win, info.loss, info.equal));
    if (g_pGameConfig && m_pLabLevel) {
        const LevelInfo level = g_pGameConfig->getLevel(info.points);
        m_pLabLevel->setString(level.level + level.levelname);
    }
    if (m_pSpSex) {
        // A picture that can't be loaded leaves the sprite as it was; sex 0 picks the lady, any
        // other value the man.
        if (engine::Texture* picture =
                engine::TextureCache::instance().addImage(info.sex != 0 ? kManPicture : kLadyPicture))
            m_pSpSex->setTexture(picture);
    }

    const std::vector<engine::MenuItem*> all = buttons();
    bool allBound = true;
    for (engine::MenuItem* item : all) allBound = allBound && item;
    // With all five bound, the buttons go off here and come on again only in the last loop, so
    // each early return below leaves them off.
    if (allBound)
        for (engine::MenuItem* item : all) item->setEnabled(false);

    // Without a game manager ownUserId gives -1, so a player with a real id then counts as
    // somebody else.
    const bool self = info.userID == tablewidgets::ownUserId();
    if (!self) {
        kit::show(m_pDiamodBg, false);
        kit::show(m_pDiamond, false);
    }
    // Both entries are read below; a room without them ends here, with the price label untouched.
    if (m_settings.size() < 2) return;
    if (g_pLangUtil && m_pLabel_DynamicExp)
        m_pLabel_DynamicExp->setString(
            g_pLangUtil->getStr("STR_LABEL_DYNAMICEXPRESSION", "%d%d", m_settings[0], m_settings[1]));
    // The player's coins as the server last pushed his record: the table's own count moves only with
    // seat updates and lags a purchase or an exchange made at the table.
    IGameManager* manager = kit::gameManager();
    CGameLogic* logic = g_lobby.getGameLogic();
    // The manager's record comes first, then the table logic's count, and 0 when there is neither.
    const int coins = manager ? manager->getUserInfo().gameinfo.coin : logic ? logic->getSelfCoins() : 0;
    if (!seatrules::expressionButtonsEnabled(self, m_settings, coins)) return;
    for (engine::MenuItem* item : all)
        if (item) item->setEnabled(true);
}

void UserDetailLayer::setHeadText(engine::Texture* texture) {
    if (m_pSpHead && texture) m_pSpHead->setTexture(texture);
}

// Without game logic or a table no message goes out, but the sound plays and the pop-up closes all
// the same. close stays last because it may free the layer.
void UserDetailLayer::sendDynamicExp(bool flag, int number, const std::vector<int>& targets,
                                     const std::vector<int>& others) {
    GameSoundEff::Instance()->playSoundEff(0);
    const std::string text = seatrules::thrownExpressionText(kit::lang("STR_CHAT_EXPRESS"), flag, number);
    CGameLogic* logic = g_lobby.getGameLogic();
    if (ITable* table = logic ? logic->getTable() : nullptr) table->sendChatMessage(text, targets, others);
    close();
}

void UserDetailLayer::throwAtShownPlayer(int button) {
    // The target list is a temporary with its own copy of the id, so it doesn't depend on the
    // layer outliving close.
    sendDynamicExp(true, seatrules::expressionNumberOfButton(button), {m_info.userID}, {});
}

void UserDetailLayer::onClickDynamicExp1(engine::RefCounted*) {
    throwAtShownPlayer(1);
}
void UserDetailLayer::onClickDynamicExp2(engine::RefCounted*) {
    throwAtShownPlayer(2);
}
void UserDetailLayer::onClickDynamicExp3(engine::RefCounted*) {
    throwAtShownPlayer(3);
}
void UserDetailLayer::onClickDynamicExp4(engine::RefCounted*) {
    throwAtShownPlayer(4);
}
void UserDetailLayer::onClickDynamicExp5(engine::RefCounted*) {
    throwAtShownPlayer(5);
}

void UserDetailLayer::onClickClose(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    close();
}

void UserDetailLayer::keyBackClicked() {
    kit::pressBackKey();
}

// self holds the layer only to the end of this function, so callers must not use members
// afterwards.
void UserDetailLayer::close() {
    engine::RefPtr<UserDetailLayer> self(this);  // alive until the caller returns
    removeFromParent(true);
}

void UserDetailLayer::registerTouch() {
    kit::swallowTouches(this, kTouchPriority);
    // The lower number is asked first: at -405 the menu gets a press before the layer at -400
    // swallows it.
    if (m_pMenu) m_pMenu->setTouchPriority(kMenuPriority);
}

bool UserDetailLayer::touchBegan(engine::Touch* touch) {
    if (!m_pSpBG) {
        close();
        return false;
    }
    // Even the touch that closes the pop-up is claimed, so it doesn't also press something
    // beneath.
    if (!m_pSpBG->getBoundingBox().contains(convertTouchToNodeSpace(touch))) close();
    return true;
}

void UserDetailLayer::onEnter() {
    kit::Dialog<UserDetailLayer, -400>::onEnter();
    setBackKeyEnabled(true);
    kit::show(m_pLabID, m_bSeeId);
    kit::show(m_pSpriteVIP, false);
}

void UserDetailLayer::onExit() {
    kit::Dialog<UserDetailLayer, -400>::onExit();
    // Pairs with the call in onEnter, so a pop-up that has left the scene no longer takes the back
    // key.
    setBackKeyEnabled(false);
}

bool UserDetailLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpBG);
    KIT_BIND(m_pSpHead);
    KIT_BIND(m_pSpSex);
    KIT_BIND(m_pSpriteVIP);
    KIT_BIND(m_pLabNickname);
    KIT_BIND(m_pLabID);
    KIT_BIND(m_pCoin);
    KIT_BIND(m_pDiamond);
    KIT_BIND(m_pLabLevel);
    KIT_BIND(m_pLabWin);
    KIT_BIND(m_pLabLose);
    KIT_BIND(m_pLabDraw);
    KIT_BIND(m_pLabWinRate);
    KIT_BIND(m_pLabel_DynamicExp);
    KIT_BIND(m_pMenu);
    KIT_BIND(m_pMenuItem1);
    KIT_BIND(m_pMenuItem2);
    KIT_BIND(m_pMenuItem3);
    KIT_BIND(m_pMenuItem4);
    KIT_BIND(m_pMenuItem5);
    // The member's name is also the name looked for in the layout, so its spelling has to stay as
    // it is there.
    KIT_BIND(m_pDiamodBg);
    return false;
}

engine::MenuFn UserDetailLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onClickDynamicExp1", UserDetailLayer::onClickDynamicExp1);
    ENGINE_RESOLVE_MENU("onClickDynamicExp2", UserDetailLayer::onClickDynamicExp2);
    ENGINE_RESOLVE_MENU("onClickDynamicExp3", UserDetailLayer::onClickDynamicExp3);
    ENGINE_RESOLVE_MENU("onClickDynamicExp4", UserDetailLayer::onClickDynamicExp4);
    ENGINE_RESOLVE_MENU("onClickDynamicExp5", UserDetailLayer::onClickDynamicExp5);
    ENGINE_RESOLVE_MENU("onClickClose", UserDetailLayer::onClickClose);
    return nullptr;
}

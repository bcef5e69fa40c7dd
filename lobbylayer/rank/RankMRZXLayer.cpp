/*
 * Shows the two stars of the day and decides on a tap whether to request the reward or to tell who
 * holds the star. setMRZXInfo stores the stars and fills the widgets from the same data, and the
 * claim buttons judge by that stored copy, so a tap refers to the star on screen. The user id is
 * read from the manager at each tap.
 */
#include "lobbylayer/rank/RankMRZXLayer.h"

#include <string>

#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/rank/RankRules.h"

namespace {

std::string formatted(const char* key, int value) {
    // Without the language object the result is empty, so the amount label goes blank instead of
    // keeping an old value.
    return g_pLangUtil ? g_pLangUtil->getStr(key, "%d", value) : std::string();
}

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

void RankMRZXLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_pMenu) m_pMenu->setTouchPriority(kMenuPriority);
}

void RankMRZXLayer::onExit() {
    engine::Layer::onExit();
}

engine::MenuFn RankMRZXLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("onMoneyClick", RankMRZXLayer::onMoneyClick);
    ENGINE_RESOLVE_MENU("onCoinClick", RankMRZXLayer::onCoinClick);
    return nullptr;
}

bool RankMRZXLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pLabCZNickname);
    KIT_BIND(m_pSpCZHeadIcon);
    KIT_BIND(m_pLabCZCount);
    KIT_BIND(m_pLabYQNickname);
    KIT_BIND(m_pSpYQHeadIcon);
    KIT_BIND(m_pLabYQCount);
    KIT_BIND(m_pMenu);
    return false;
}

void RankMRZXLayer::setMRZXInfo(const TodayStar& star) {
    m_star = star;
    setText(m_pLabCZNickname, star.nickNameCz);
    setText(m_pLabYQNickname, star.nickNameYq);
    setText(m_pLabCZCount, formatted("PRE_RECHARGE", star.coinCz));
    setText(m_pLabYQCount, formatted("PRE_WIN", star.coinYq));
    // The stored picture text is first reduced to an index, and setHead turns that index into the
    // path of a head picture.
    setHead(m_pSpCZHeadIcon, rank::headIndex(star.picUrlCz));
    setHead(m_pSpYQHeadIcon, rank::headIndex(star.picUrlYq));
}

void RankMRZXLayer::setHead(engine::Sprite* sprite, int index) {
    rank::showPicture(sprite, g_lobby.getHeadPath(index));
}

void RankMRZXLayer::claim(bool isStar, int type, const std::string& starName) {
    IGameManager* manager = kit::gameManager();
    // Both callers pass false when there is no manager, so such a tap ends in the toast and sends
    // no request.
    if (isStar) {
        if (manager) manager->reqStarFare(type);
        return;
    }
    // Before anyone holds the star there is no name to tell.
    std::string tip;
    // The name goes in as an argument and not as part of the format, so a percent sign in a
    // nickname is printed as it is. Without the language object the tip is sent empty.
    if (g_pLangUtil)
        tip = starName.empty() ? g_pLangUtil->getStr("RANK_GET_NONE")
                               : g_pLangUtil->getStr("RANK_GET_TIPS", "%s", starName.c_str());
    kit::platAction(PLAT_ACTION_SHOW_TIPS, tip);
}

void RankMRZXLayer::onMoneyClick(engine::RefCounted*) {
    IGameManager* manager = kit::gameManager();
    // The manager is tested first, so the user id is never read through a null pointer.
    claim(manager && rank::isRechargeStar(m_star, manager->getUserId()), kRechargeStar, m_star.nickNameCz);
}

void RankMRZXLayer::onCoinClick(engine::RefCounted*) {
    IGameManager* manager = kit::gameManager();
    claim(manager && rank::isWinStar(m_star, manager->getUserId()), kWinStar, m_star.nickNameYq);
}

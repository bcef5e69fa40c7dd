/*
 * Dresses one row of the ranking list in two independent steps. setRankList writes what the entry
 * says (icon, trend arrow, name, amount, avatar), and setRankState writes what depends on the
 * place alone. Neither calls the other and the row keeps no copy of the entry, so a complete row
 * needs both calls, in either order. The picture names come from the functions in namespace rank.
 */
#include "lobbylayer/rank/RankOtherItemLayer.h"

#include "Core/GameInfoSave.h"
#include "Core/game/IGameManager.h"
#include "Core/util/Utils.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/rank/RankRules.h"

bool RankOtherItemLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pSpRankStar);
    KIT_BIND(m_pSpHead);
    KIT_BIND(m_pSpCoinPoint);
    KIT_BIND(m_pSpLevelState);
    KIT_BIND(m_pSpRankBG);
    KIT_BIND(m_spriteBg);
    KIT_BIND(m_pLabNickname);
    KIT_BIND(m_pLabCoinPoint);
    KIT_BIND(m_pLabRank);
    return false;
}

std::string RankOtherItemLayer::getStateImg(int trend) {
    return rank::stateImage(trend);
}

void RankOtherItemLayer::setRankList(const RankMsg& entry, bool coin) {
    rank::showPicture(m_pSpCoinPoint, coin ? std::string("Hall/common/youxidou.png")
                                           : std::string(rank::kImageDir) + "rank_point.png");
    rank::showPicture(m_pSpLevelState, getStateImg(entry.up));

    IGameManager* manager = kit::gameManager();
    // Without a game manager no entry counts as the player's own, so the row falls back to the
    // entry's name and picture.
    const bool own = manager && entry.userId == manager->getUserId();
    GameInfoSave* saved = GameInfoSave::instance();
    if (m_pLabNickname)
        m_pLabNickname->setString(
            splitHeadString(own ? saved->getNickName(entry.userId) : entry.nickName, kNicknameWidth, ".."));
    // The same flag chose the icon above, so the amount and its icon stay in step.
    if (m_pLabCoinPoint) m_pLabCoinPoint->setString(std::to_string(coin ? entry.coin : entry.points));
    const int head = own ? saved->getHeadIndex(entry.userId) : rank::headIndex(entry.picUrl);
    rank::showPicture(m_pSpHead, g_lobby.getHeadPath(head));
}

void RankOtherItemLayer::setRankState(int place) {
    // The background is set before the medal test because that branch returns early, and medal
    // rows need a background too.
    rank::showPicture(m_spriteBg, rank::rowBackground(place));
    const std::string medal = rank::medal(place);
    // An empty name means the place has no medal, which also covers 0 and negative places; those
    // are printed as numbers below.
    if (!medal.empty()) {
        if (m_pSpRankStar) {
            rank::showPicture(m_pSpRankStar, medal);
            m_pSpRankStar->setVisible(true);
        }
        if (m_pSpRankBG) m_pSpRankBG->setVisible(false);
        if (m_pLabRank) m_pLabRank->setVisible(false);
        return;
    }
    // Both branches set the visibility of the star, the number's backing and the number, so a row
    // can be dressed again: place 2 and then place 5 hides the star and shows "5".
    if (m_pSpRankStar) m_pSpRankStar->setVisible(false);
    if (m_pSpRankBG) m_pSpRankBG->setVisible(true);
    if (m_pLabRank) {
        m_pLabRank->setString(std::to_string(place));
        m_pLabRank->setVisible(true);
    }
}

/*
 * Fills and switches the player's own row below the rankings. Data arrives in two parts:
 * setSelfInfo writes the identity and the current coins and points, setSelfRank the ranks,
 * yesterday's amounts and the trend arrows. Both write to the labels of all pages whether these
 * are visible or not, so changing pages needs no refill. The showSelfCoin overloads choose the
 * page and showHead chooses the head set; the two choices are independent, and the caller has to
 * make both.
 */
#include "lobbylayer/rank/RankSelfLayer.h"

#include "Core/GameInfoSave.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/util/Utils.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/rank/RankRules.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace {

std::string rankLine(int place) {
    return rank::placeText(place, kit::lang("STR_LABEL_UNRANK"), kit::lang("STR_LABEL_RANKWEI"));
}

std::string yesterdayAmount(int amount) {
    // Without the language helper the text stays empty, and rank::amountText then returns the bare
    // number, so the label still shows the amount.
    const std::string formatted = g_pLangUtil ? g_pLangUtil->getStr("STR_LABEL_RANK", "%d", amount) : std::string();
    return rank::amountText(formatted, amount);
}

void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

// A head set (avatar, its frame, nickname) is shown or hidden only when all three are bound.
void showSet(engine::Node* head, engine::Node* frame, engine::Node* nick, bool shown) {
    // Checking all three before touching one keeps a partly bound set from ending up half visible.
    if (!head || !frame || !nick) return;
    head->setVisible(shown);
    frame->setVisible(shown);
    nick->setVisible(shown);
}

}  // namespace

bool RankSelfLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_selfbg);
    KIT_BIND(m_pSpSelfHead);
    KIT_BIND(m_pSpSelfHeadBg);
    KIT_BIND(m_pLabSelfNickname);
    KIT_BIND(m_pSpSelfHead2);
    KIT_BIND(m_pSpSelfHeadBg2);
    KIT_BIND(m_pLabSelfNickname2);
    KIT_BIND(m_pLabSelfCoin);
    KIT_BIND(m_pLabSelfPoint);
    KIT_BIND(m_pLabSelfCointRank);
    KIT_BIND(m_pLabSelfPointRank);
    KIT_BIND(m_pSpSelfCoinState);
    KIT_BIND(m_pSpSelfPointState);
    KIT_BIND(m_pCoinNode);
    KIT_BIND(m_pPointNode);
    KIT_BIND(m_pMRZXNode);
    KIT_BIND(m_pPayCoin);
    KIT_BIND(m_pWinCoin);
    KIT_BIND(m_pSelfPayCoinState);
    KIT_BIND(m_pSelfWinCoinState);
    return false;
}

std::string RankSelfLayer::getStateImg(int trend) {
    return rank::stateImage(trend);
}

engine::Size RankSelfLayer::getBgSize() const {
    // The size is empty until the background is bound, so a caller that lays out rows by it must
    // ask after the layout has been read.
    return m_selfbg ? m_selfbg->getContentSize() : engine::Size();
}

void RankSelfLayer::setSelfInfo(const UserInfo& user) {
    IGameManager* manager = kit::gameManager();
    // User id 0 stands for no manager; the saved name and avatar are then looked up under 0.
    const int userId = manager ? manager->getUserId() : 0;
    GameInfoSave* saved = GameInfoSave::instance();
    // Both head sets receive the same nickname, so showHead can swap them without new data. If one
    // label is unbound, neither is written.
    if (m_pLabSelfNickname && m_pLabSelfNickname2) {
        const std::string nick = splitHeadString(saved->getNickName(userId), kNicknameWidth, "..");
        m_pLabSelfNickname->setString(nick);
        m_pLabSelfNickname2->setString(nick);
    }
    // The avatars follow the same pairing as the nicknames: both sprites or neither.
    if (m_pSpSelfHead && m_pSpSelfHead2) {
        const std::string head = g_lobby.getHeadPath(saved->getHeadIndex(userId));
        rank::showPicture(m_pSpSelfHead, head);
        rank::showPicture(m_pSpSelfHead2, head);
    }
    // Coins and points come from the record passed in, unlike the name and avatar above, which
    // come from the local save.
    setText(m_pLabSelfCoin, std::to_string(user.gameinfo.coin));
    setText(m_pLabSelfPoint, std::to_string(user.gameinfo.points));
}

void RankSelfLayer::setSelfRank(const SelfRank& r) {
    engine::log("rank.coinRank %d,rank.pointRank %d", r.coinRank, r.pointsRank);
    // A coinRank of -1 gives the unranked text, while 7 gives "7" followed by the rank suffix.
    setText(m_pLabSelfCointRank, rankLine(r.coinRank));
    setText(m_pLabSelfPointRank, rankLine(r.pointsRank));
    setText(m_pPayCoin, yesterdayAmount(r.payCoinYday));
    setText(m_pWinCoin, yesterdayAmount(r.winCoinYday));
    rank::showPicture(m_pSpSelfCoinState, getStateImg(r.coinRankUp));
    rank::showPicture(m_pSpSelfPointState, getStateImg(r.pointsRankUp));
    rank::showPicture(m_pSelfPayCoinState, getStateImg(r.payCoinRankUpYday));
    rank::showPicture(m_pSelfWinCoinState, getStateImg(r.winCoinRankUpYday));
}

void RankSelfLayer::showSelfCoin(bool coin) {
    // Each overload sets all three page nodes, which keeps at most one page visible whatever was
    // shown before.
    kit::show(m_pCoinNode, coin);
    kit::show(m_pPointNode, !coin);
    kit::show(m_pMRZXNode, false);
}

// The missing argument is what selects the stars page; showSelfCoin(false) selects the points page
// instead.
void RankSelfLayer::showSelfCoin() {
    kit::show(m_pCoinNode, false);
    kit::show(m_pPointNode, false);
    kit::show(m_pMRZXNode, true);
}

void RankSelfLayer::showHead(int mode) {
    // The two conditions are exact opposites, so completely bound sets are never shown together.
    showSet(m_pSpSelfHead, m_pSpSelfHeadBg, m_pLabSelfNickname, mode == 1);
    showSet(m_pSpSelfHead2, m_pSpSelfHeadBg2, m_pLabSelfNickname2, mode != 1);
}

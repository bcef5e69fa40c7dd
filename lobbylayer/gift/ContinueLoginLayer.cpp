/*
 * Draws a player's run of login days on six tiles and handles the claim of the next reward.
 * setData takes the day counts, has gift::keepLoginTiles choose a state for each tile, and hands
 * that state with its reward row to the tile's setState. onRewardClick repeats this drawing with
 * the run one day longer before it asks the game manager, so the page changes without waiting for
 * an answer. The other two buttons only pass on to the callbacks given to setTarget.
 */
#include "lobbylayer/gift/ContinueLoginLayer.h"

#include <string>
#include <vector>

#include "Core/GameSoundEff.h"
#include "Core/game/IGameManager.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/gift/GiftRules.h"
#include "lobbylayer/gift/GiftNodes.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

// --- tile

bool ContinueLoginItem::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_sptRecieved);
    KIT_BIND(m_sptRecieving);
    KIT_BIND(m_sptRecieveDisabled);
    KIT_BIND(m_labDay);
    KIT_BIND(m_labCoin1);
    KIT_BIND(m_labCoin2);
    KIT_BIND(m_labTipsToday);
    KIT_BIND(m_labTipsTomorrow);
    return false;
}

// A state outside the three known ones leaves the tile as it was. The day and first coin label are
// written only for a taken tile and the second coin label only for the next one, so a later tile
// keeps whatever texts it had.
void ContinueLoginItem::setState(int state, bool canGet, const GsContinueLoginCfg& row) {
    if (state < gift::kTileTaken || state > gift::kTileLater) return;
    kit::show(m_sptRecieving, state == gift::kTileNext);
    kit::show(m_sptRecieved, state == gift::kTileTaken);
    kit::show(m_sptRecieveDisabled, state == gift::kTileLater);
    if (state == gift::kTileTaken) {
        gift::number(m_labDay, row.attDay);
        gift::number(m_labCoin1, row.coins);
    } else if (state == gift::kTileNext) {
        gift::number(m_labCoin2, row.coins);
    }
    // The captions and the coins of the next reward belong to that tile alone: a tile that was the
    // next reward and is taken now (the claim redraws the page) loses its "Today".
    kit::show(m_labCoin2, state == gift::kTileNext);
    kit::show(m_labTipsToday, state == gift::kTileNext && canGet);
    kit::show(m_labTipsTomorrow, state == gift::kTileNext && !canGet);
}

// --- page

void ContinueLoginLayer::onEnter() {
    engine::Layer::onEnter();
    // The menu has to come before the activity centre around it, which swallows every touch at
    // -900.
    if (m_pMenu) m_pMenu->setTouchPriority(kMenuPriority);
}

engine::MenuFn ContinueLoginLayer::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    ENGINE_RESOLVE_MENU("OnRewardClick", ContinueLoginLayer::onRewardClick);
    ENGINE_RESOLVE_MENU("OnBecomeVip", ContinueLoginLayer::onBecomeVip);
    ENGINE_RESOLVE_MENU("onClickStartGame", ContinueLoginLayer::onClickStartGame);
    return nullptr;
}

bool ContinueLoginLayer::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    KIT_BIND(m_pMenu);
    KIT_BIND(m_CanClick);
    KIT_BIND(m_pMenuItemStartGame);
    KIT_BIND(m_maxLogin);
    KIT_BIND(m_curLogin);
    KIT_BIND(m_curReward);
    KIT_BIND(m_pContinuLoginItem1);
    KIT_BIND(m_pContinuLoginItem2);
    KIT_BIND(m_pContinuLoginItem3);
    KIT_BIND(m_pContinuLoginItem4);
    KIT_BIND(m_pContinuLoginItem5);
    KIT_BIND(m_pContinuLoginItem6);
    return false;
}

void ContinueLoginLayer::setTarget(engine::RefCounted* target, engine::MenuFn becomeVip, engine::MenuFn startGame) {
    m_pTarget = target;
    m_pfnBecomeVip = becomeVip;
    m_pfnStartGame = startGame;
}

// An index outside 0 to 5 gives null, the same as an unbound tile, so callers need one check for
// both.
ContinueLoginItem* ContinueLoginLayer::tile(int i) const {
    const kit::Bound<ContinueLoginItem>* tiles[kTiles] = {&m_pContinuLoginItem1, &m_pContinuLoginItem2,
                                                          &m_pContinuLoginItem3, &m_pContinuLoginItem4,
                                                          &m_pContinuLoginItem5, &m_pContinuLoginItem6};
    return i >= 0 && i < kTiles ? tiles[i]->get() : nullptr;
}

// With rows for days 1 to 6 and curKeep 2, days 1 and 2 are drawn as taken, day 3 as next with its
// coins in m_curReward, and days 4 to 6 as later. The start-game button shows only while there is
// nothing to take.
void ContinueLoginLayer::setData(int maxKeep, int curKeep, int, int canGet) {
    if (m_CanClick) m_CanClick->setEnabled(canGet != 0);
    kit::show(m_pMenuItemStartGame, canGet == 0);
    gift::number(m_maxLogin, maxKeep);
    gift::number(m_curLogin, curKeep);
    const std::vector<GsContinueLoginCfg>& cfgs = g_lobby.gameCfg.continueLoginCfgs;
    std::vector<gift::TileRow> rows;
    for (const GsContinueLoginCfg& cfg : cfgs) rows.push_back({cfg.attDay, cfg.coins});
    const gift::KeepLoginTiles tiles = gift::keepLoginTiles(rows, curKeep);
    for (std::size_t i = 0; i < tiles.states.size(); ++i) {
        ContinueLoginItem* t = tile(static_cast<int>(i));
        if (!t) continue;
        // A past day drawn as the next reward (the last reward repeats) shows as taken beneath.
        if (curKeep >= cfgs[i].attDay) t->setState(gift::kTileTaken, canGet != 0, cfgs[i]);
        // This call decides which sprites show. What stays from a call just before it is the text
        // of m_labDay and m_labCoin1, which the next state does not write.
        t->setState(tiles.states[i], canGet != 0, cfgs[i]);
    }
    gift::number(m_curReward, tiles.reward);
}

void ContinueLoginLayer::onRewardClick(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    IGameManager* manager = kit::gameManager();
    if (!manager) return;
    const KeepLogin k = manager->getKeepLoginInfo();
    // The longest run grows only when the current run equals it: 4 of 4 is drawn as 5 and 5, while
    // 2 of 6 is drawn as 3 and 6.
    const int shownMax = k.curKeep == k.maxKeep ? k.curKeep + 1 : k.maxKeep;
    setData(shownMax, k.curKeep + 1, 0, 0);
    // The claim is marked before the request, so an answer handled during the call would already
    // find it in flight.
    g_lobby.claimSent(Lobby::Claim::KeepLogin);
    manager->getKeepLoginAward();
    if (m_CanClick) m_CanClick->setEnabled(false);
}

void ContinueLoginLayer::onBecomeVip(engine::RefCounted*) {
    if (m_pTarget && m_pfnBecomeVip) (m_pTarget->*m_pfnBecomeVip)(this);
}

void ContinueLoginLayer::onClickStartGame(engine::RefCounted*) {
    if (m_pTarget && m_pfnStartGame) (m_pTarget->*m_pfnStartGame)(this);
}

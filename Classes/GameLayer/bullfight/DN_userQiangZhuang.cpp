/*
 * Asks the local player whether to snatch the banker's place and shows how each seat answered.
 * setEanbleQiangZhuang opens the buttons and decides by the player's coins whether snatching is
 * allowed. A click sends 1 or 0 to the game logic, hides the buttons and stops the shared clock;
 * it draws no mark. Marks are drawn by setQiangZhuangRet, which finds them through m_places, so
 * onEnter must have captured them first.
 */
#include "Classes/GameLayer/bullfight/DN_userQiangZhuang.h"

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/BullRules.h"
#include "Classes/GameLayer/bullfight/BullView.h"
#include "Classes/GameLayer/bullfight/DN_clock.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Classes/ITable.h"
#include "Core/GameConfig.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/util/Utils.h"
#include "engine/base/Log.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/ScreenKit.h"

void DN_userQiangZhuang::onEnter() {
    engine::log("### %s", "onEnter");
    engine::Layer::onEnter();
    engine::log("### %s", "initData");
    // The index is the seat number, so the marks must stay in this order.
    engine::Node* const marks[BullSeatPlaces::kSeats] = {m_buQiang0, m_buQiang1, m_buQiang2,
                                                         m_buQiang3, m_buQiang4, m_buQiang5};
    m_places.capture(marks);
    setAllVisable(false);
    setBtnVisiable(false);
}

void DN_userQiangZhuang::onExit() {
    engine::log("### %s", "onExit");
    engine::Layer::onExit();
}

bool DN_userQiangZhuang::bindMember(engine::RefCounted* target, const char* name, engine::Node* node) {
    engine::log("enter function %s pmenbername is %s", "onAssignCCBMemberVariable", name);
    KIT_BIND(m_buQiang0);
    KIT_BIND(m_buQiang1);
    KIT_BIND(m_buQiang2);
    KIT_BIND(m_buQiang3);
    KIT_BIND(m_buQiang4);
    KIT_BIND(m_buQiang5);
    KIT_BIND(m_qiangZhuang);
    KIT_BIND(m_buQiang);
    return false;
}

engine::MenuFn DN_userQiangZhuang::resolveMenuCallback(engine::RefCounted* target, const char* name) {
    engine::log("enter function %s pselectorname is %s", "onResolveCCBCCMenuItemSelector", name);
    ENGINE_RESOLVE_MENU("m_qiangZhuangClick", DN_userQiangZhuang::qingZhuangClick);
    ENGINE_RESOLVE_MENU("m_buQiangZhuangClick", DN_userQiangZhuang::buQinangZhuangClick);
    return nullptr;
}

void DN_userQiangZhuang::registerClock(DN_clock* clock) {
    engine::log("enter function %s", "registerClock");
    m_pClock = clock;
}

void DN_userQiangZhuang::setEanbleQiangZhuang(int ownCoins, int sceneId) {
    setBtnVisiable(true);
    // The clock keeps its last target until another is set, so one left from an earlier step would
    // be called when this choice runs out of time.
    if (m_pClock) m_pClock->setTarget(nullptr, nullptr);
    TableConfig* room = g_pGameConfig ? g_pGameConfig->getTableConfig(sceneId) : nullptr;
    // With a room lower bound of 1,000 the player needs 3,000 coins, so 2,500 leaves only the
    // decline button enabled. Without a room the bound is passed as 0 together with a flag that
    // says so.
    const bool snatch = bullrules::canSnatch(ownCoins, room != nullptr, room ? room->goldlower : 0);
    if (m_qiangZhuang) m_qiangZhuang->setEnabled(snatch);
    if (m_buQiang) m_buQiang->setEnabled(true);
    if (snatch || !room) return;  // a room that is not configured offers nothing
    const int draw = drawPercent ? drawPercent() : static_cast<int>(random(0, 100));
    if (!bullrules::offerTopUp(draw)) return;
    engine::log("randShow <=33");
    CGameLogic* logic = g_lobby.getGameLogic();
    ITable* table = logic ? logic->getTable() : nullptr;
    // The goods come from the table the game logic holds now, not from the sceneId argument. If
    // the logic, the table or its configuration is missing, no offer is made.
    TableConfig* current = table && g_pGameConfig ? g_pGameConfig->getTableConfig(table->getTableInfo().sceneId) : nullptr;
    if (current) onPay(current->goodid, current->goodcount);
}

void DN_userQiangZhuang::onPay(int goodsId, int goodsCount) {
    if (!g_pGameConfig) return;
    bool sold = false;
    // Looks for the goods in this channel's list. If the id is not there, or there is no platform,
    // the method ends before payTip is changed or a dialog opens.
    for (const GoodInfo& good : g_pGameConfig->getGoodsInfo(kit::channel())) sold = sold || good.goodid == goodsId;
    BaseGamePlat* plat = kit::plat();
    if (!sold || !plat) return;
    const std::string tip = kit::lang("STR_PAYTIP_2");
    g_lobby.payTip = tip;
    plat->buyItemWithDlg(goodsCount, goodsId, tablewidgets::ownUserId(), tip, "", false, true);
}

void DN_userQiangZhuang::playSnatchVoice(int sex) { bullview::sound(bullrules::snatchVoice(sex)); }

void DN_userQiangZhuang::qingZhuangClick(engine::RefCounted*) {
    engine::log("enter function %s", "qingZhuangClick");
    bullview::sound(0);
    CGameLogic* logic = g_lobby.getGameLogic();
    if (logic) logic->qiangZhuang(1);
    setBtnVisiable(false);
    if (m_pClock) m_pClock->stopClick();
    // The player's own voice plays at the click, without waiting for the result. Without game
    // logic the choice still closes, but nothing is sent or played.
    if (logic) playSnatchVoice(logic->getPlayerByUserId(tablewidgets::ownUserId()).sex);
}

void DN_userQiangZhuang::buQinangZhuangClick(engine::RefCounted*) {
    engine::log("enter function %s", "buQinangZhuangClick");
    bullview::sound(0);
    if (CGameLogic* logic = g_lobby.getGameLogic()) logic->qiangZhuang(0);
    setBtnVisiable(false);
    if (m_pClock) m_pClock->stopClick();
}

void DN_userQiangZhuang::setQiangZhuangRet(int seat, bool snatched) {
    engine::log("enter function %s", "setQiangZhuangRet");
    engine::Sprite* mark = getQiangZhuangItem(seat);
    // A seat without a mark skips only the picture; the voice below does not depend on it.
    if (mark) {
        mark->setVisible(true);
        updateSprite(mark, snatched ? kSnatched : kDeclined);
    }
    CGameLogic* logic = g_lobby.getGameLogic();
    // The local seat is left out because its voice was played in qingZhuangClick and would be
    // heard twice. A seat that declines makes no sound.
    if (snatched && logic && seat != logic->getMySeatid()) playSnatchVoice(logic->getPlayerBySeatId(seat).sex);
}

void DN_userQiangZhuang::setBtnVisiable(bool shown) {
    engine::log("### %s", "setBtnVisiable");
    kit::show(m_qiangZhuang, shown);
    kit::show(m_buQiang, shown);
}

void DN_userQiangZhuang::setAllVisable(bool shown) {
    for (int seat = 0; seat < BullSeatPlaces::kSeats; ++seat) setVisable(shown, seat);
}

// Seats count from 0 here, unlike DN_ScoreChange::setVisable, which counts from 1.
void DN_userQiangZhuang::setVisable(bool shown, int seat) {
    kit::show(m_places.node(seat), shown);
}

void DN_userQiangZhuang::updateSprite(engine::Sprite* sprite, const char* file) {
    engine::log("enter function %s", "updateSprite");
    bullview::setPicture(sprite, file);
}

void DN_userQiangZhuang::onSelfSitDown(int seat, bool animated) {
    engine::log("### enter %s, seatid=%d", "onSelfSitDown", seat);
    m_places.turn(this, seat, animated);
}

engine::Sprite* DN_userQiangZhuang::getQiangZhuangItem(int seat) const {
    // The cast holds because onEnter captures only sprites in m_places; adding another kind of
    // node there would break it.
    return static_cast<engine::Sprite*>(m_places.node(seat));
}

// Takes a place on the screen, not a seat number; the two can differ once onSelfSitDown has turned
// the marks.
engine::Sprite* DN_userQiangZhuang::getQiangZhuangItemByViewId(int screenSeat) const {
    return static_cast<engine::Sprite*>(m_places.nodeAtScreen(screenSeat));
}

// The take-in at the athletics table: the buy-in dialog, the take request and its answer, and the way
// to more coins (the platform's purchase of the room's offer, or the quick exchange of game gold).
#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/athletics/JJ_GameLayer.h"
#include "Classes/GameLayer/athletics/JJ_TakeCoinLayer.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LConfig.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/QuickExchangeLayer.h"
#include "lobbylayer/kit/HallKit.h"

namespace {
constexpr int kSoundButton = 0;
}

// Used by the button and by the re-buy in cbShowResult4, so both dialogs get the same two
// callbacks. The result is null when the layout could not be opened.
engine::Node* JJ_GameLayer::openTakeCoin() {
    auto* dialog = kit::openDialog<JJ_TakeCoinLayer>(this, "ccb/JJ_TakeCoinLayer.ccbi", kDialogZ, kTagTakeCoin, this);
    if (dialog)
        dialog->setCallBack(this, ENGINE_MENU(JJ_GameLayer::cbClickBuyCoin), ENGINE_MENU(JJ_GameLayer::cbClickTakeCoin));
    return dialog;
}

void JJ_GameLayer::onClickTakeCoin(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    openTakeCoin();
}

// The amount is not passed by the dialog: it is read from the stored TAKECOINCOUNT, and is 0 when
// nothing was stored. The automatic re-buy reads the same key.
void JJ_GameLayer::cbClickTakeCoin(engine::RefCounted*) {
    if (CGameLogic* game = logic())
        game->JJ_TakeCoinRequest(GameInfoSave::instance()->getIntegerForKey("TAKECOINCOUNT", 0));
}

void JJ_GameLayer::cbClickBuyCoin(engine::RefCounted* sender) {
    onClickBuyCoin(sender);
}

void JJ_GameLayer::JJ_onPlayerTakeCoin(int userId, int amount) {
    // The message is for the player's own take-in only; the seat below is updated for whichever
    // user took coins.
    if (isMe(userId) && g_pLangUtil) toast(g_pLangUtil->getStr("STR_TAKECOIN_COUNT", "%d", amount));
    CGameLogic* game = logic();
    if (m_pUserInfoLayer && game) m_pUserInfoLayer->setTakeCoin(game->getSeatIDByUserID(userId), amount);
}

void JJ_GameLayer::onClickBuyCoin(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(kSoundButton);
    if (TableConfig* room = roomConfig()) onPay(room->goodid, room->goodcount, "");
}

void JJ_GameLayer::onPay(int goodsId, int count, const std::string& note) {
    // The config object is created once and kept, but its exchanges are loaded again on each call.
    if (!g_pPayConfig) g_pPayConfig = new LConfig();
    g_pPayConfig->init("exchanges");
    const std::vector<Exchange> exchanges = g_pPayConfig->getExchangeConfig();
    IGameManager* manager = kit::gameManager();
    const UserInfo user = manager ? manager->getUserInfo() : UserInfo();
    // Only the first exchange is compared. If it costs 10, a player with 10 game gold gets the
    // exchange dialog and one with 9 goes on to the purchase. An empty list also leads to the
    // exchange dialog.
    if (exchanges.empty() || user.gameinfo.gameGold >= exchanges.front().diamod) {
        ExchangeCoin();
        return;
    }
    if (!g_pGameConfig || !manager) return;
    for (const GoodInfo& goods : g_pGameConfig->getGoodsInfo(kit::channel())) {
        // The first offer with the wanted id is bought and ends the search. If the channel does
        // not list that id, nothing opens.
        if (goods.goodid != goodsId) continue;
        // Stored before the platform is called, so the note is already in place if the purchase
        // dialog looks it up.
        g_lobby.payTip = note;
        if (BaseGamePlat* plat = kit::plat())
            plat->buyItemWithDlg(count, goodsId, manager->getUserId(), note, "", false, true);
        return;
    }
}

void JJ_GameLayer::ExchangeCoin() {
    QuickExchangeLayer::open(this, kDialogZ, kTagExchange);
}

void JJ_GameLayer::onAlertDialog(const std::string& text) {
    CommonDialog::open(this, CommonDialogForm(kAlertZ, kTagAlert, 20, 1).title("", true).content(text));
}

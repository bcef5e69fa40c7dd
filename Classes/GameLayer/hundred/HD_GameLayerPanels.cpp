// The hundred-player table scene: the banker queue, the table's buttons and offers, the notice
// ticker, the gift notices and the server's dialogs.
#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/hundred/HD_GameLayer.h"
#include "Classes/GameLayer/hundred/HD_Trend.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Classes/GameLayer/hundred/HD_UpBankList.h"
#include "Classes/GameLayer/hundred/HundredRules.h"
#include "Classes/GameLayer/widgets/GameGift.h"
#include "Classes/GameLayer/widgets/HelpLayer.h"
#include "Classes/GameLayer/widgets/TableScene.h"
#include "Classes/GameLayer/widgets/XiaLaMenuLayer.h"
#include "Core/GameConfig.h"
#include "Core/GameSoundEff.h"
#include "Core/LConfig.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/GiftPack.h"
#include "lobbylayer/common/PayDlgLayer.h"
#include "lobbylayer/common/QuickExchangeLayer.h"
#include "lobbylayer/gameset/OptionLayer.h"
#include "lobbylayer/kit/HallKit.h"

namespace {

constexpr const char* kPanels = "ccb/";
constexpr const char* kHallPanels = "Hall/ccb/";
// Nothing here opens a dialog under this tag; onPayOffer only removes whatever stands under it
// before it opens its own under kTagPayDlg.
constexpr int kTagOldPayDlg = 500;
constexpr int kRechargePayId = 5;

// The result can be null, so each caller tests it and skips its request when there is no game
// logic.
CGameLogic* gameLogic() {
    return g_lobby.getGameLogic();
}

void buttonSound() {
    GameSoundEff::Instance()->playSoundEff(0);
}

engine::Size winSize() {
    return engine::Director::instance()->winSize();
}

// One reader shared through the global pointer, created on first use and not deleted here. It
// holds whatever section was loaded last, so a caller must call init with its own section
// ("hdgames", "exchanges", "paysences") before it reads; otherwise it would look in the section of
// an earlier caller.
LConfig* payConfig() {
    if (!g_pPayConfig) g_pPayConfig = new LConfig();
    return g_pPayConfig;
}

// Opens the common dialog as `form` says (a title shown when it has one), moved right by 0.28 of its
// width and scaled to 0.9 as the table's dialogs stand, its dimming layer hidden; null when it
// cannot be read.
CommonDialog* openTableDialog(engine::Node* scene, CommonDialogForm form) {
    // `form` is a copy, so the caller's form stays as it was. Of the dialogs opened here only the
    // exit question sets a title; the pushed message and the plain alert show their text alone.
    form.titleShown = !form.titleText.empty();
    CommonDialog* dialog = CommonDialog::open(scene, form);
    if (!dialog) return nullptr;
    // The shift is added to the place open() chose: a dialog 1000 wide moves 280 to the right.
    // Repeating it on the same dialog would move it further.
    dialog->setPositionX(dialog->getPositionX() + 0.28f * dialog->getContentSize().width);
    dialog->setScale(0.9f);
    dialog->setColorLayershow();
    return dialog;
}

}  // namespace

// --- banker queue

void HD_GameLayer::onBankListClick(engine::RefCounted*) {
    buttonSound();
    engine::log("enter function %s", "onBankListClick");
    if (CGameLogic* logic = gameLogic()) logic->hdUpBankList();
    // The click only asks for the list. This flag makes the next onReqUpBankListBack open the
    // panel; a list that arrives without it just refreshes the buttons.
    m_showBankList = true;
}

void HD_GameLayer::onBankInfoClick(engine::RefCounted*) {
    engine::log("enter function %s", "onBankInfoClick");
}

// Derives m_upBankType afresh from the queue. The value is what the next request will ask for: 1
// applies for the bank, 0 withdraws from the queue. The down button shows with 0 and the up button
// with 1.
void HD_GameLayer::backlist(tutorial::Ans_BankerList list) {
    engine::log("enter function %s", "backlist");
    const int own = m_selfInfo.userID;
    bool inQueue = false;
    for (const tutorial::ApplyInfo& entry : list.bankerlist())
        if (entry.userid() == own) inQueue = true;
    const bool banker = m_bankerUserId == ownUserId();
    // This has to run before m_upBankType is overwritten, because the old 0 is the only sign that
    // the player was queued. Example: type 0, own id no longer in the list and someone else the
    // banker gives the toast, then type 1. If the player left the queue by becoming banker, there
    // is no toast.
    if (m_upBankType == 0 && !inQueue && !banker) toast(kit::lang("HD_STR_LOADSUCC"));
    // While the player holds the bank, the type and both buttons keep their last state.
    if (!banker) {
        m_upBankType = inQueue ? 0 : 1;
        if (m_pMenuItemDown) m_pMenuItemDown->setVisible(inQueue);
        if (m_pMenuItemUp) m_pMenuItemUp->setVisible(!inQueue);
    }
}

void HD_GameLayer::onReqUpBankListBack(tutorial::Ans_BankerList list) {
    engine::log("enter function %s", "onReqUpBankListBack");
    // Refreshed before the panel is built, since setFlag below passes on the m_upBankType that
    // this call settles.
    backlist(list);
    if (!m_showBankList) return;
    // Cleared before the layout is read, so one click opens at most one panel, and a failed read
    // is not tried again when the next list comes.
    m_showBankList = false;
    // The cast gives null both for a layout that could not be read and for a root node of another
    // class, so one test covers the two cases.
    auto* panel = dynamic_cast<HD_UpBankList*>(readPanel(std::string(kPanels) + "HD_UpBank.ccbi"));
    if (!panel) return;
    panel->setData(list);
    panel->setTarget(this, ENGINE_CALL_N(HD_GameLayer::bankClickBack));
    panel->setFlag(m_upBankType);
    kit::placeDialog(this, panel, kBankListZ, kTagBankList);
}

void HD_GameLayer::bankClickBack(engine::Node*) {
    engine::log("enter function %s coins %d type %d", "bankClickBack", m_selfInfo.coin, m_upBankType);
    // The floor counts only when applying; a queued player (type 0) can withdraw with any number
    // of coins. The comparison includes the floor itself, so a player with exactly that many coins
    // gets the purchase offer instead of a request.
    if (m_selfInfo.coin <= hundredrules::kBankerCoinFloor && m_upBankType == 1) {
        promptShow2();
        return;
    }
    if (CGameLogic* logic = gameLogic()) logic->hdUpBank(m_upBankType);
}

void HD_GameLayer::readyBet() {
    engine::log("enter function %s", "readyBet");
    // Always applies (type 1), whatever m_upBankType holds, and without the coin check that
    // bankClickBack makes first.
    if (CGameLogic* logic = gameLogic()) logic->hdUpBank(1);
}

void HD_GameLayer::promptShow2() {
    LConfig* config = payConfig();
    config->init("hdgames");
    const std::vector<hdUpbankerConfig> offers = config->gethdUpbankerConfig();
    // Without an offer configured there is nothing to buy.
    if (offers.empty()) return;
    const std::string note = kit::lang("HD_STR_PROMPTYITEM1");
    // The tip outlives this call: onPayOffer later hands it to the payment dialog. For that reason
    // each purchase started here sets or clears it first, or the dialog would show the text of an
    // earlier offer.
    g_lobby.payTip = note;
    buyWithDialog(offers.front().upcount, offers.front().upid, note);
}

void HD_GameLayer::onReqUpBankBack(tutorial::Ans_ApplyBanker answer) {
    engine::log("enter function %s", "onReqUpBankBack");
    engine::log("HD_GameLayer::onReqUpBankBack type = %d", answer.type());
    // The answer must carry the type still held in m_upBankType, which changes only below.
    // Example: type 1 answered with 1 turns it to 0 and shows the down button; a second answer of
    // 1 then no longer matches and gives only the error toast.
    if (answer.type() != m_upBankType) {
        toast(kit::lang("HD_STR_ERRORREQE"));
        return;
    }
    // Taken before the flip, because the buttons and the toast depend on what was asked for, not
    // on the new type.
    const bool applied = m_upBankType == 1;
    m_upBankType = applied ? 0 : 1;
    if (m_pMenuItemDown) m_pMenuItemDown->setVisible(applied);
    if (m_pMenuItemUp) m_pMenuItemUp->setVisible(!applied);
    toast(kit::lang(applied ? "HD_STR_UPSUCC" : "HD_STR_LOADSUCC"));
}

// --- trend, help, menu, settings, change, exit

engine::Node* HD_GameLayer::readPanel(const std::string& file) {
    return kit::readLayout(file, this);
}

void HD_GameLayer::onTrendClick(engine::RefCounted*) {
    engine::log("enter function %s", "onTrendClick");
    buttonSound();
    auto* trend = dynamic_cast<HD_Trend*>(readPanel(std::string(kPanels) + "HD_Trend.ccbi"));
    if (!trend) return;
    // The trend is filled from the round-start message the scene keeps, so opening it sends no
    // request.
    trend->setDate(m_startMsg);
    trend->setCallBack(this, ENGINE_CALL_N(HD_GameLayer::cbTrendClose));
    kit::placeDialog(this, trend, kPanelZ, kTagBankList);
    // Hidden only once the panel is really open; cbTrendClose brings it back. If it were hidden
    // before the read, a layout that failed would leave the player without the button.
    if (m_pTrendItem) m_pTrendItem->setVisible(false);
}

void HD_GameLayer::cbTrendClose(engine::Node*) {
    engine::log("enter function %s", "cbTrendClose");
    if (m_pTrendItem) m_pTrendItem->setVisible(true);
}

void HD_GameLayer::onHelpClick(engine::RefCounted*) {
    engine::log("HD_GameLayer::onHelpClick");
    // The window-sized page at the window's origin, as the table's other panels stand.
    kit::openDialog<HelpLayer>(this, std::string(kPanels) + "Help.ccbi", kHelpZ, kTagHelp, this);
}

void HD_GameLayer::onClickXiaLaMenu(engine::RefCounted*) {
    buttonSound();
    // Removes a menu still open, so repeated taps leave one menu and not a stack of them.
    removeChildByTag(kTagXiaLaMenu, true);
    auto* menu = dynamic_cast<XiaLaMenuLayer*>(readPanel(std::string(kPanels) + "XiaLaMenuLayer.ccbi"));
    if (!menu) return;
    // The menu hangs from its top left corner at the marker node's position; without the marker it
    // keeps its default position.
    menu->setAnchorPoint(engine::Point(0, 1));
    if (m_pNode_XiaLaMenu) menu->setPosition(m_pNode_XiaLaMenu->getPosition());
    addChild(menu, kPanelZ, kTagXiaLaMenu);
    // The callbacks go by position: return, change table, settings. All three have the same type,
    // so the compiler would not notice a swap.
    menu->setCallBack(this, ENGINE_MENU(HD_GameLayer::onReturnClick), ENGINE_MENU(HD_GameLayer::onClickChangeTable),
                      ENGINE_MENU(HD_GameLayer::onSetClick));
}

void HD_GameLayer::onSetClick(engine::RefCounted*) {
    engine::log("enter function %s", "onSetClick");
    kit::openDialog<OptionLayer>(this, std::string(kHallPanels) + "Option.ccbi", kPanelZ, kTagOption, this);
}

void HD_GameLayer::onClickChangeTable(engine::RefCounted*) {
    // No table change is requested; the player only gets a hint.
    toast(kit::lang("HD_CHANGETABLE_TIPS"));
}

void HD_GameLayer::onReturnClick(engine::RefCounted*) {
    engine::log("enter function %s", "onReturnClick");
    buttonSound();
    CGameLogic* logic = gameLogic();
    // A stake counts only in stage 3. With no stake there and without the bank the player leaves
    // at once, while a round bet of 500 in stage 3, or being the banker in any stage, brings up
    // the question first.
    const bool betting = logic && logic->m_gameStage == 3 && m_myRoundBet > 0;
    if (!betting && !m_isBanker) {
        onAlertDialogOK(this);
        return;
    }
    // The callbacks go by position here too: this two-button form fills the first (stay) and third
    // (leave), the one-button dialogs below fill the second, and the fourth is the close callback
    // in each.
    openTableDialog(this, CommonDialogForm(kPanelZ, kTagExitDialog, 2, 2)
                              .title(kit::lang("STR_EXITGAME_TITLE"))
                              .content(kit::lang("STR_EXITGAME_CONTENT"))
                              .calls(this, ENGINE_MENU(HD_GameLayer::cbExitGameCancle), nullptr,
                                     ENGINE_MENU(HD_GameLayer::cbExitGameSure),
                                     ENGINE_MENU(HD_GameLayer::cbRemoveCommonDialog)));
}

void HD_GameLayer::leaveTable() {
    // The exit question, the immediate return and the OK of a pushed message all end here.
    tablescene::leave(false);
}

void HD_GameLayer::cbExitGameSure(engine::RefCounted*) {
    engine::log("### %s", "cbExitGameSure");
    leaveTable();
}

void HD_GameLayer::onAlertDialogOK(engine::RefCounted*) {
    engine::log("enter function %s", "onAlertDialogOK");
    leaveTable();
}

// The common dialog removes itself after its callback; these have nothing more to do.
void HD_GameLayer::cbExitGameCancle(engine::RefCounted*) {}
void HD_GameLayer::cbRemoveCommonDialog(engine::RefCounted*) {}

void HD_GameLayer::ShowBet(bool flag) {
    if (m_pBetLabelLayer) m_pBetLabelLayer->setVisible(flag);
    if (m_pMenuCoinBtn) m_pMenuCoinBtn->setVisible(flag);
    // The repeat item is the counterpart of the chips: it shows exactly when they are hidden. It
    // is enabled in both cases, so it is ready for touches whenever it reappears.
    if (m_pRepeatItem) {
        m_pRepeatItem->setVisible(!flag);
        m_pRepeatItem->setEnabled(true);
    }
}

// --- offers

void HD_GameLayer::showMoreCoins() {
    if (!m_pMoreCoinsLight) return;
    engine::Sprite* shine = tablewidgets::moreCoinsShine(this, kMoreCoinsZ);
    if (!shine) return;
    shine->setPosition(m_pMoreCoinsLight->getPosition());
    // One round is show, frames, hide and a pause of 30 s. The frames are left out when the
    // animation cannot be had, and the loop still runs with the remaining steps.
    std::vector<engine::Action*> steps{engine::act::show()};
    if (engine::Action* frames = AnimateManager::AddAnimateFrames("morecoins", 0.2f, 4, 2)) steps.push_back(frames);
    steps.push_back(engine::act::hide());
    steps.push_back(engine::act::wait(30.0f));
    tablewidgets::runEndless(shine, engine::act::forever(engine::act::sequence(steps)));
    // This loop runs independently of the shine above and repeats every 3.6 s (1.6 waiting, 1
    // fading in, 1 fading out).
    tablewidgets::runEndless(m_pMoreCoinsLight, engine::act::forever(engine::act::sequence(
        {engine::act::wait(1.6f), engine::act::fadeIn(1.0f), engine::act::fadeOut(1.0f)})));
}

void HD_GameLayer::onMoreCoins(engine::RefCounted*) {
    engine::log("enter function %s", "onMoreCoins");
    buttonSound();
    LConfig* config = payConfig();
    config->init("exchanges");
    const std::vector<Exchange> exchanges = config->getExchangeConfig();
    IGameManager* manager = kit::gameManager();
    const int diamonds = manager ? manager->getUserInfo().gameinfo.gameGold : 0;
    // The first exchange entry decides. If it costs 10 diamonds, a player with 9 is offered the
    // room's goods, and one with 10 gets the exchange panel. An empty exchange list also leads to
    // the panel, and a missing manager counts as 0 diamonds.
    if (!exchanges.empty() && diamonds < exchanges.front().diamod) {
        int sceneId = 0;
        if (CGameLogic* logic = gameLogic())
            if (ITable* table = logic->getTable()) sceneId = table->getTableInfo().sceneId;
        const TableConfig* room = g_pGameConfig ? g_pGameConfig->getTableConfig(sceneId) : nullptr;
        // A room without goods of its own (id below 0) has nothing to offer.
        if (!room || room->goodid < 0) return;
        g_lobby.payTip.clear();
        buyWithDialog(room->goodcount, room->goodid, "");
        return;
    }
    ExchangeCoin();
}

void HD_GameLayer::ExchangeCoin() {
    // Placed as at the other tables: its top left at the window's, so it covers the window.
    QuickExchangeLayer::open(this, kPanelZ, kTagQuickExchange);
}

void HD_GameLayer::onRechargeClick(engine::RefCounted*) {
    engine::log("enter function %s", "onRechargeClick");
    buttonSound();
    platPay(0);
}

// The float only fits the timer signature and is not used; onRechargeClick passes 0.
void HD_GameLayer::platPay(float) {
    LConfig* config = payConfig();
    config->init("paysences");
    const PayConfig* pay = config->getPayCoing(kRechargePayId);
    if (!pay || !g_pGameConfig) return;
    for (const GoodInfo& goods : g_pGameConfig->getGoodsInfo(kit::channel())) {
        // The configured goods are offered only when this channel's list contains them; otherwise
        // the click does nothing. The list serves as a check alone, the count and id come from the
        // pay entry. Returning at the first match keeps a repeated id from opening a second
        // dialog.
        if (goods.goodid != pay->goodid) continue;
        g_lobby.payTip.clear();
        buyWithDialog(pay->goodcount, pay->goodid, "");
        return;
    }
}

void HD_GameLayer::onPayOffer(const std::string& desc, const std::string& order, int goodsId) {
    // Done first, so the loading display goes away even when the dialog's layout cannot be read.
    removeLoading();
    engine::log("eventGsPlatPersonalized");
    engine::log("desc =%s,orders=%s,goodsid", desc.c_str(), order.c_str());
    removeChildByTag(kTagOldPayDlg, true);
    // A newer offer replaces the one still open.
    removeChildByTag(kTagPayDlg, true);
    auto* dialog =
        kit::openDialog<PayDlgLayer>(this, std::string(kHallPanels) + "PayDlg.ccbi", kPayDlgZ, kTagPayDlg, this);
    if (!dialog) return;
    // The tip is the one left in g_lobby by whichever purchase was started last, so it must still
    // be unchanged when the offer arrives.
    dialog->setPayDecs(desc, g_lobby.payTip, order, goodsId);
    dialog->setPositionX(dialog->getPositionX() + 0.23f * dialog->getContentSize().width);
    dialog->setScale(0.9f);
    dialog->setColorLayershow();
}

// --- the notice ticker

void HD_GameLayer::onSetpaixingTask(int, int, std::string, std::string text) {
    engine::log("### Enter %s", "onSetpaixingTask");
    // Only the text reaches the ticker; the two numbers and the name are ignored.
    m_ticker.setTask(text);
    engine::log("### Exit %s", "onSetpaixingTask");
}

void HD_GameLayer::onFinishPaixingTask(int a, int b) {
    engine::log("enter function %s", "onFinishPaixingTask");
    // A positive first value puts the finished text on the ticker, provided the fare sprite and
    // the language table exist; zero or less gives only a toast.
    if (a > 0) {
        if (m_pSpriteFare && g_pLangUtil) {
            m_ticker.setTaskFinished(g_pLangUtil->getStr("STR_LABEL_PXTASKFINISH", "%d%d", a, b));
        }
        return;
    }
    toast(kit::lang("STR_NOFARE"));
}

void HD_GameLayer::updateGongGao(float) {
    m_ticker.step();
}

// --- gifts

void HD_GameLayer::openGiftPack(int kind) {
    engine::log("### Enter %s", kind == GiftPack::kNewcomer ? "onNotifyNewerGift" : "onNotifyMysteryGift");
    // An absolute position, not a shift as with the dialogs: a window 1000 wide puts the pack at x
    // = 230. The lambda holds its own copy of the value.
    const float x = 0.23f * winSize().width;
    GiftPack::open(this, kind, kGiftPackZ, kTagGiftPack, this, [x](GiftPack& gift) {
        gift.setScale(0.8f);
        gift.setPositionX(x);
        gift.setColor();
    });
    engine::log("### Exit %s", kind == GiftPack::kNewcomer ? "onNotifyNewerGift" : "onNotifyMysteryGift");
}

void HD_GameLayer::onNotifyNewerGift() {
    openGiftPack(GiftPack::kNewcomer);
}

void HD_GameLayer::onNotifyMysteryGift() {
    openGiftPack(GiftPack::kMystery);
}

void HD_GameLayer::showGiftNotify(NotifyStru notify) {
    engine::log("%s enter", "HD_GameLayer::showGiftNotify");
    GameGift* gift = GameGift::create();
    if (!gift) return;
    // The two callbacks are the two ways out: applyGift requests the gift and then ends the
    // notice, the other ends it without a request.
    gift->setData(notify, this, ENGINE_CALL_N(HD_GameLayer::applyGift), ENGINE_CALL_N(BaseLayer::endShowNotify));
    gift->setPosition(0, 0);
    addChild(gift, kPanelZ);
}

void HD_GameLayer::applyGift(engine::Node* node) {
    engine::log("%s enter", "HD_GameLayer::applyGift");
    auto* gift = dynamic_cast<GameGift*>(node);
    if (!gift) return;
    engine::log("the ticketis=%d", gift->ticket());
    if (IGameManager* manager = kit::gameManager()) manager->reqGetTimeLimitProp(gift->ticket());
    // Reached with or without a manager, so the notice ends even when no request could be sent.
    endShowNotify(node);
}

// --- the server's dialogs

void HD_GameLayer::onPushDialogMsg(PushMsg msg) {
    engine::log("enter function %s ,type =%d ", "onPushDialogMsg", msg.type);
    // Messages of other types are only logged. For type 2 the OK button leaves the table, while
    // closing the dialog keeps the player seated.
    if (msg.type != 2) return;
    openTableDialog(this, CommonDialogForm(kDialogZ, engine::Node::kNoTag, 21, 1)
                              .content(msg.text)
                              .calls(this, nullptr, ENGINE_MENU(HD_GameLayer::cbClickButtonOk), nullptr,
                                     ENGINE_MENU(HD_GameLayer::cbClickClose)));
}

void HD_GameLayer::cbClickButtonOk(engine::RefCounted*) {
    engine::log("enter function %s", "cbClickButtonOk");
    leaveTable();
}

// The common dialog removes itself after the callback.
void HD_GameLayer::cbClickClose(engine::RefCounted*) {}

void HD_GameLayer::onAlertDialog(const std::string& text) {
    engine::log("enter function %s", "onAlertDialog");
    // Purely informative: OK and close share the empty callback, so unlike the pushed message
    // neither of them leaves the table.
    openTableDialog(this, CommonDialogForm(kDialogZ, kTagAlert, 20, 1)
                              .content(text)
                              .calls(this, nullptr, ENGINE_MENU(HD_GameLayer::cbClickClose), nullptr,
                                     ENGINE_MENU(HD_GameLayer::cbClickClose)));
}

// --- leaving notices the game logic never sends

void HD_GameLayer::onSelfLeave() {
    engine::log("enter function %s", "onSelfLeave");
}

void HD_GameLayer::onBackRegion(int, std::string) {
    engine::log("enter function %s", "onBackRegion");
}

// The bullfight table scene's rewards and offers: the play-count task chest, the online-time gift
// (a countdown that runs only while a hand runs, its claim and its collection flight), the server's
// gift notices (floating gift, newcomer and mystery gift packs), the more-coins button, the purchase
// or quick exchange when coins run short, and the slot machine's entry. The server decides every
// reward; a goods id the platform or the channel does not sell buys nothing.
#include <cmath>
#include <cstdio>

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/bullfight/GameLayer.h"
#include "Classes/GameLayer/widgets/GameGift.h"
#include "Classes/GameLayer/widgets/SlotLayer.h"
#include "Classes/GameLayer/widgets/TableWidgetKit.h"
#include "Core/GConfig.h"
#include "Core/GameConfig.h"
#include "Core/GameInfoSave.h"
#include "Core/LConfig.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/GiftPack.h"
#include "lobbylayer/common/QuickExchangeLayer.h"
#include "lobbylayer/kit/HallKit.h"

// May be null: onTigerClick then treats the machine as switched on, and GameSlotCallBack shows no
// tip.
extern GConfig* g_pGameInfoConfig;

namespace {

constexpr const char* kGiftLight = "commonality/youxidou_light.png";
constexpr const char* kGiftCoin = "Hall/common/youxidou.png";
constexpr const char* kSlotLayout = "Hall/ccb/Tiger.ccbi";
constexpr int kMoreCoinsPayId = 7;
constexpr int kViewTaskReward = 1;
constexpr int kViewAlert = 20;
constexpr float kMoreCoinsFontSize = 17;
constexpr int kSlotShortOfCoins = 2;
constexpr int kSecretShopType = 1;

// One shared LConfig serves every section. It is made on first use and initialised again for the
// named section on each call, so read what you need from one section before asking for another.
LConfig* payConfig(const char* section) {
    if (!g_pPayConfig) g_pPayConfig = new LConfig();
    g_pPayConfig->init(section);
    return g_pPayConfig;
}

// Gives an empty string while there is no language table, so callers can pass the result on
// without a check of their own.
std::string langInt(const char* key, int value) {
    return g_pLangUtil ? g_pLangUtil->getStr(key, "%d", value) : std::string();
}

// The price as a short decimal: two places when it has a fraction.
std::string priceText(float price) {
    // A price of 6 gives "6" and 4.5 gives "4.50". The comparison with floor() picks the format,
    // and snprintf cuts the text at the buffer's 32 bytes, terminator included.
    char text[32];
    std::snprintf(text, sizeof text, std::floor(price) == price ? "%.0f" : "%.2f", price);
    return text;
}

}  // namespace

// --- play-count task

TableTaskChest& GameLayer::taskChest() {
    // Binding on each access hands the helper the current node pointers, so callers need not know
    // when the layout filled them in. Go through this accessor, not m_taskChest, unless it has
    // just been called.
    m_taskChest.bind(m_pLayerDuiJu, m_pSpriteDuiJu, m_pLabelDuiJu1, m_pLabelDuiJu2);
    return m_taskChest;
}

// Has the form of a timer callback and ignores the elapsed time. The numbers come from m_events,
// so the server's message must be stored there before this runs.
void GameLayer::TastReq(float) {
    engine::log("### %s, count=%d, counter=%d", "TastReq", m_events.task().playCount, m_events.task().playCounter);
    taskChest().setState(m_events.task().playCount, m_events.task().playCounter);
}

void GameLayer::TastFinish(float) {
    engine::log("### %s, coins=%d", "TastFinish", m_events.taskFinished().givingCoin);
    taskChest().finished();
    // A reward dialog the player has not closed yet gives way to the new one: unclosed, they would
    // pile up one a task for as long as the player stays.
    removeChildByTag(kTagTaskReward, true);
    // The dialog is opened under the tag removed above, which is how the next finished task finds
    // it. Its handlers only log: no button sends a claim, the dialog merely reports the coins.
    CommonDialog::open(this, CommonDialogForm(kDialogZ, kTagTaskReward, kViewTaskReward, 1)
                                 .title(kit::lang("STR_DUIJUREWARD_TITLE"))
                                 .content(langInt("STR_DUIJUREWARD_CONTENT", m_events.taskFinished().givingCoin))
                                 .calls(this, ENGINE_MENU(GameLayer::cbDuiJuReward), ENGINE_MENU(GameLayer::cbDuiJuReward),
                                        ENGINE_MENU(GameLayer::cbDuiJuReward),
                                        ENGINE_MENU(GameLayer::cbRemoveCommonDialog)));
}

void GameLayer::showDuiJu(bool shown) {
    taskChest().show(shown);
}

void GameLayer::cbDuiJuReward(engine::RefCounted*) {
    engine::log("### %s", "cbDuiJuReward");
}

void GameLayer::cbRemoveCommonDialog(engine::RefCounted*) {
    engine::log("### %s", "cbRemoveCommonDialog");
}

void GameLayer::onClickDuiJuTask(engine::RefCounted*) {
    engine::log("### %s", "onClickDuiJuTask");
}

// --- online-time gift

TableGiftBox& GameLayer::giftBox() {
    // Binds on each access like taskChest(). The methods below call this first and then use
    // m_giftBox directly, relying on that fresh binding.
    m_giftBox.bind(m_pSpTimeClose, m_time, m_pMenuItemTimeOpen);
    return m_giftBox;
}

void GameLayer::GiftReq(float) {
    engine::log("### %s, total=%d, passed=%d", "GiftReq", m_events.gift().total, m_events.gift().passed);
    // Without its widgets the gift box is left alone, and the timer is not touched either.
    if (!giftBox().bound()) return;
    // No further gift: the countdown stops for the rest of the stay.
    if (!m_giftBox.setState(m_events.gift().total, m_events.gift().passed))
        unschedule(ENGINE_TIMER(GameLayer::updateGiftTime));
}

void GameLayer::updateGiftTime(float) {
    // The timer itself keeps firing between hands. Only the flag passed to the helper changes:
    // false while waiting and during the result, true in any other state.
    giftBox().tick(m_gameState != kStateWaiting && m_gameState != kStateResult);
}

void GameLayer::OnGiftOpen(engine::RefCounted*) {
    engine::log("### %s, seconds=%d", "OnGiftOpen", m_giftBox.seconds());
    // Claiming is stricter than counting: the countdown must be over, the player must take part in
    // the hand, and the state must be exactly kStatePlaying. The click only sends the request; the
    // coins and the next countdown arrive later through GiftGet.
    if (!m_giftBox.claimable() || !takesPart() || m_gameState != kStatePlaying) return;
    if (ITable* t = table()) t->reqGetTimeGift();
}

void GameLayer::GiftGet(float) {
    engine::log("### %s, coins=%d, next=%d", "GiftGet", m_events.giftGiven().givingCoin, m_events.giftGiven().nextSeconds);
    if (!giftBox().bound()) return;
    // The answer is kept until the end because the two outcomes are independent: the last gift
    // still gets its flight when it brings coins, and only then does the countdown timer stop.
    const bool another = m_giftBox.given(m_events.giftGiven().nextSeconds);
    if (m_events.giftGiven().givingCoin > 0) getGift();
    if (!another) unschedule(ENGINE_TIMER(GameLayer::updateGiftTime));
}

void GameLayer::initGiftNode() {
    // A later call keeps the first node. getGift() shows nothing until this has run, because the
    // node holds the flying sprites and lets getGiftEnd() remove them together.
    if (m_giftNode) return;
    m_giftNode = engine::Node::create();
    m_giftNode->setAnchorPoint(engine::Point(0, 0));
    m_giftNode->setPosition(engine::Point(0, 0));
    addChild(m_giftNode, kGiftNodeZ);
}

// Flies a coin with a glow behind it from the gift button to a point one coin width left of
// m_pNodeGift.
void GameLayer::getGift() {
    if (!m_giftNode || !m_pMenuItemTimeOpen || !m_pNodeGift) return;
    const engine::Point start = m_pMenuItemTimeOpen->getPosition();
    engine::Sprite* light = engine::Sprite::create(kGiftLight);
    engine::Sprite* coin = engine::Sprite::create(kGiftCoin);
    // The coin is essential, since its width sets the end point and its action triggers the
    // cleanup. A missing glow only makes the flight plainer, so it is tested separately below.
    if (!coin) return;
    const engine::Point end(m_pNodeGift->getPositionX() - coin->getContentSize().width, m_pNodeGift->getPositionY());
    if (light) {
        light->setAnchorPoint(engine::Point(0.5f, 0.5f));
        light->setPosition(start);
        m_giftNode->addChild(light);
        // The move and the turn run side by side. The turn is set for 4 s, but the coin's sequence
        // clears the node after 1.5 + 1.0 = 2.5 s, so the glow gets through about 900 of its 1440
        // degrees.
        light->runAction(engine::act::together({engine::act::moveTo(1.5f, end), engine::act::rotateBy(4.0f, 1440)}));
    }
    coin->setAnchorPoint(engine::Point(0.5f, 0.5f));
    coin->setPosition(start);
    m_giftNode->addChild(coin);
    // The coin rests at the end point for one second before the callback, so the player sees it
    // arrive.
    coin->runAction(engine::act::sequence({engine::act::moveTo(1.5f, end), engine::act::wait(1.0f),
                                           engine::act::callN(this, ENGINE_CALL_N(GameLayer::getGiftEnd))}));
}

void GameLayer::getGiftEnd(engine::Node*) {
    // Empties the whole node instead of removing the sender, because the glow has no cleanup of
    // its own and is still turning at this moment.
    if (m_giftNode) m_giftNode->removeAllChildren(true);
}

// --- gift notices

void GameLayer::showGiftNotify(NotifyStru notice) {
    GameGift* gift = GameGift::create();
    if (!gift) return;
    // Two callbacks are handed over: applyGift requests the prop and then ends the notice itself,
    // while endShowNotify ends it without a request.
    gift->setData(notice, this, ENGINE_CALL_N(GameLayer::applyGift), ENGINE_CALL_N(BaseLayer::endShowNotify));
    gift->setPosition(engine::Point(0, 0));
    addChild(gift, kPanelZ);
}

void GameLayer::applyGift(engine::Node* node) {
    engine::log("### %s", "applyGift");
    // The callback delivers a plain node, so the cast both checks the sender and gives access to
    // its ticket.
    auto* gift = dynamic_cast<GameGift*>(node);
    if (!gift) return;
    engine::log("the ticketis=%d", gift->ticket());
    if (IGameManager* manager = kit::gameManager()) manager->reqGetTimeLimitProp(gift->ticket());
    // Runs last, after the ticket has been read from the node and sent. The notice also ends when
    // there is no game manager to take the request.
    endShowNotify(node);
}

void GameLayer::onNotifyNewerGift() {
    engine::log("### %s", "onNotifyNewerGift");
    GiftPack::open(this, GiftPack::kNewcomer, kGiftPackZ, kTagGiftPack, this);
}

// Uses the same tag and depth as the newcomer pack, so a lookup by kTagGiftPack does not tell the
// two apart.
void GameLayer::onNotifyMysteryGift() {
    engine::log("### %s", "onNotifyMysteryGift");
    GiftPack::open(this, GiftPack::kMystery, kGiftPackZ, kTagGiftPack, this);
}

// --- coins

void GameLayer::showMoreCoins() {
    engine::log("### %s", "showMoreCoins");
    // With highPay the button advertises one fixed offer with its price and coins; otherwise it
    // carries a fixed text in its own font size. onMoreCoins() branches on the same flag, so label
    // and purchase must be changed together.
    if (g_lobby.highPay) {
        PayConfig* offer = payConfig("paysences")->getPayCoing(kMoreCoinsPayId);
        BaseGamePlat* plat = kit::plat();
        if (offer && plat && m_pMoreCoinsLab && g_pLangUtil) {
            // Kept in a local so that find() and end() refer to the same map and the iterator
            // stays valid while the texts are built.
            std::map<int, ItemInfo> items = plat->getGoodsItems();
            auto item = items.find(offer->goodid);
            // Goods the platform does not list leave the label's earlier text in place, so no
            // price is shown that cannot be looked up.
            if (item != items.end()) {
                const std::string price = priceText(item->second.price);
                const std::string coins = g_lobby.changeNum(item->second.coin);
                m_pMoreCoinsLab->setString(
                    g_pLangUtil->getStr("STR_GAMEMORECOINSMONEY", "%s%s", price.c_str(), coins.c_str()));
            }
        }
    } else if (m_pMoreCoinsLab) {
        m_pMoreCoinsLab->setString(kit::lang("STR_GAMEMORECOINS"));
        m_pMoreCoinsLab->setFontSize(kMoreCoinsFontSize);
    }
    // One cycle lasts 33.6 s: the light goes dark at once, waits 31.6 s, then fades in and out for
    // a second each. The zero-length fade also makes the first cycle start dark.
    tablewidgets::runEndless(m_pMoreCoinsLight, engine::act::forever(engine::act::sequence(
        {engine::act::fadeOut(0), engine::act::wait(31.6f), engine::act::fadeIn(1.0f), engine::act::fadeOut(1.0f)})));
}

void GameLayer::onMoreCoins(engine::RefCounted*) {
    engine::log("### %s", "onMoreCoins");
    if (!g_pGameConfig) return;
    LConfig* config = payConfig("paysences");
    // The direct offer returns even when the offer or the platform is missing, so a highPay player
    // never drops through to the room's goods below.
    if (g_lobby.highPay) {
        PayConfig* offer = config->getPayCoing(kMoreCoinsPayId);
        BaseGamePlat* plat = kit::plat();
        if (offer && plat) plat->buyItemDirect(offer->goodcount, offer->goodid, tablewidgets::ownUserId(), "", "");
        return;
    }
    // Here the goods belong to the room being played, and onPay() still decides between exchange
    // and purchase.
    if (TableConfig* room = g_pGameConfig->getTableConfig(tableSceneId())) onPay(room->goodid, room->goodcount, "");
}

void GameLayer::onPay(int goodid, int count, const std::string& title) {
    engine::log("### %s, goodid=%d, count=%d, title=%s", "onPay", goodid, count, title.c_str());
    std::vector<Exchange> exchanges = payConfig("exchanges")->getExchangeConfig();
    IGameManager* manager = kit::gameManager();
    const int gold = manager ? manager->getUserInfo().gameinfo.gameGold : 0;
    // Only the first exchange entry is compared with the player's gold. If it asks for 10, a
    // player with 10 gets the exchange panel and one with 9 goes on to the purchase. An empty list
    // also leads to the exchange panel, and a missing manager counts as 0 gold.
    if (exchanges.empty() || gold >= exchanges.front().diamod) {
        ExchangeCoin();
        return;
    }
    BaseGamePlat* plat = kit::plat();
    if (!plat || !g_pGameConfig) return;
    // The goods list of this channel acts as a filter. payTip is written only once the id has been
    // found, and before the dialog opens, so an unlisted id leaves the earlier tip unchanged.
    for (const GoodInfo& good : g_pGameConfig->getGoodsInfo(kit::channel())) {
        if (good.goodid != goodid) continue;
        g_lobby.payTip = title;
        plat->buyItemWithDlg(count, goodid, tablewidgets::ownUserId(), title, "", false, true);
        return;
    }
}

void GameLayer::ExchangeCoin() {
    QuickExchangeLayer::open(this, kPanelZ, kTagQuickExchange);
}

void GameLayer::onAlertDialog(const std::string& text) {
    engine::log("enter function %s", "onAlertDialog");
    CommonDialog::open(this, CommonDialogForm(kDialogZ, kTagAlert, kViewAlert, 1).content(text));
}

// --- slot machine

void GameLayer::showTiger() {
    // Builds two quick flashes and a long rest: four fades and three short waits of 0.1 s each
    // plus 20 s make a 20.7 s cycle. The flag swaps the phases, so one sprite fades out while the
    // other fades in; the right one rests lit and the left one dark.
    auto blink = [](bool outFirst) {
        engine::Action* a = outFirst ? engine::act::fadeOut(0.1f) : engine::act::fadeIn(0.1f);
        engine::Action* b = outFirst ? engine::act::fadeIn(0.1f) : engine::act::fadeOut(0.1f);
        engine::Action* c = outFirst ? engine::act::fadeOut(0.1f) : engine::act::fadeIn(0.1f);
        engine::Action* d = outFirst ? engine::act::fadeIn(0.1f) : engine::act::fadeOut(0.1f);
        return engine::act::forever(engine::act::sequence({a, engine::act::wait(0.1f), b, engine::act::wait(0.1f), c,
                                                           engine::act::wait(0.1f), d, engine::act::wait(20.0f)}));
    };
    if (m_pRightsp) tablewidgets::runEndless(m_pRightsp, blink(true));
    if (m_pLeftsp) tablewidgets::runEndless(m_pLeftsp, blink(false));
}

void GameLayer::onTigerClick(engine::RefCounted*) {
    engine::log("### %s", "onTigerClick");
    if (g_pGameInfoConfig) {
        std::vector<GameTigerConfig> tigers = g_pGameInfoConfig->getGameTigerCoing();
        // Only the first entry is read, and display 0 there keeps the machine shut. A missing or
        // empty configuration does not block it.
        if (!tigers.empty() && tigers.front().display == 0) return;
    }
    const engine::Size win = engine::Director::instance()->winSize();
    // Gives the point half a background in from the right and bottom edges. On a 960 wide window a
    // 300 by 400 background yields (810, 200); with no background the result is the bottom right
    // corner itself.
    auto place = [&win](SlotLayer* slot) {
        const engine::Size bg = slot->m_pBg ? slot->m_pBg->getContentSize() : engine::Size(0, 0);
        return engine::Point(win.width - bg.width * 0.5f, bg.height * 0.5f);
    };
    // The layer is built once and kept. A later click slides it back in and turns its touches on
    // again, while the first click places it without a slide.
    if (m_slotLayer) {
        m_slotLayer->runAction(engine::act::moveTo(0.2f, place(m_slotLayer)));
        m_slotLayer->setTouchEnabled(true);
    } else {
        m_slotLayer = dynamic_cast<SlotLayer*>(kit::readLayout(kSlotLayout, this));
        // If the layout fails to load or is of another class, the pointer stays null and the next
        // click tries again.
        if (!m_slotLayer) return;
        m_slotLayer->setAnchorPoint(engine::Point(0, 0));
        m_slotLayer->setPosition(place(m_slotLayer));
        m_slotLayer->setCloseCallBack(this, ENGINE_CALL_O(GameLayer::GameSlotCallBack));
        addChild(m_slotLayer, kPanelZ, kTagSlot);
    }
    // Set on both paths, because GameSlotCallBack() and onSlotBack() use this flag to choose their
    // reaction.
    m_slotLayer->setIsShow(true);
}

void GameLayer::GameSlotCallBack(engine::RefCounted* sender) {
    engine::log("### %s", "GameSlotCallBack");
    auto* slot = dynamic_cast<SlotLayer*>(sender);
    // Other close types need nothing from the table; only the one for too few coins goes on.
    if (!slot || slot->m_closeType != kSlotShortOfCoins) return;
    // With the panel still showing, the player is offered the room's goods. Once it is hidden, a
    // tip naming the room's minimum coins is enough.
    if (slot->isShow()) {
        TableConfig* room = g_pGameConfig ? g_pGameConfig->getTableConfig(tableSceneId()) : nullptr;
        if (room) onPay(room->goodid, room->goodcount, kit::lang("STR_PAYTIP_3"));
        return;
    }
    GameInfoConfig* game = g_pGameInfoConfig ? g_pGameInfoConfig->getGameInfoCoing(tableSceneId()) : nullptr;
    if (game) kit::platAction(PLAT_ACTION_SHOW_TIPS, langInt("Task_noMoney", game->mincoins));
}

void GameLayer::onSlotBack(tutorial::Ans_Slots result) {
    std::vector<int> cards(result.pockers().begin(), result.pockers().end());
    // The padded copy serves the log line only, so a short answer prints zeros. The slot layer
    // receives the list at its full length.
    int shown[3] = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < cards.size(); ++i) shown[i] = cards[i];
    engine::log("onSlotBack win %d pocker %d-- %d-- %d--", result.win(), shown[0], shown[1], shown[2]);
    if (m_slotLayer) m_slotLayer->onReqBack(result.win(), cards);
    if (result.win() <= 0 || !m_pTigerResult) return;
    m_pTigerResult->setColor(engine::Color3(0, 255, 0));
    m_pTigerResult->setLocalZOrder(300);
    m_pTigerResult->setString("+" + std::to_string(result.win()));
    m_pTigerResult->setVisible(true);
    m_pTigerResult->stopAllActions();
    // Measured after setString(), so the rise matches the height of the new text.
    const float rise = m_pTigerResult->getContentSize().height;
    // When the run plays to its end, the label is moved back by the same height while hidden and
    // finishes where it began.
    m_pTigerResult->runAction(engine::act::sequence(
        {engine::act::show(), engine::act::moveBy(0.8f, engine::Point(0, rise)), engine::act::wait(1.5f),
         engine::act::hide(), engine::act::moveBy(0, engine::Point(0, -rise))}));
    // The table plays the win sound only for a layer that exists but is hidden.
    if (m_slotLayer && !m_slotLayer->isShow()) bullview::sound(kSoundSlotWin);
}

// --- the daily mystery shop

void GameLayer::checkSecretShop() {
    GameInfoSave* save = GameInfoSave::instance();
    // The server's day of the last hand, as the game logic's daily hand counter keeps it.
    const int today = save->getIntegerForKey("play_game_time", 0);
    // Both keys default to 0, so before a day has been stored they are equal and the shop stays
    // closed. A pending kick, any type other than 0, also holds it back.
    if (save->getIntegerForKey("secretshop", 0) == today || g_lobby.getKicked().type != 0) return;
    IGameManager* manager = kit::gameManager();
    const int isVip = manager && manager->getUserInfo().gameinfo.vipLv > 0 ? 1 : 0;
    const int hands = save->getIntegerForKey("game_num", 0);
    if (!payConfig("secretshops")->showSecretshop(isVip, kSecretShopType, hands)) return;
    engine::log("### %s, day=%d", "checkSecretShop", today);
    // The day is marked only after the shop's conditions are met. A check that fails is therefore
    // repeated later the same day, when the hand count may have grown.
    save->setIntegerForKey("secretshop", today);
    onSecretShop();
}

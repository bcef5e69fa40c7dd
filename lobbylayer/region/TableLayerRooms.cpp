// The hall's main screen: entering rooms, quick start, the higher room, bankruptcy relief, the
// first-recharge button and the exit offer.
#include "lobbylayer/region/TableLayer.h"

#include "Core/GameConfig.h"
#include "Core/RoomChooser.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LConfig.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/plat/BaseGamePlat.h"
#include "engine/base/Log.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/common/CommonDialog.h"
#include "lobbylayer/common/PriceText.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/region/HallRules.h"
#include "lobbylayer/region/PlayTypeItem.h"

namespace {

// onQuickStart saves the started room under this key, and the top-up offer, the higher room and
// the kick handlers read it back.
constexpr const char* kLastRoomKey = "game_scene_id";
constexpr int kExitPayScene = 1;
constexpr int kMoreCoinsPayScene = 3;
constexpr int kVipGoodsType = 1;

// A missing game manager counts as no relief left, so the relief dialogs take their "none left"
// branch.
int reliefsLeft() {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getPcbhRemain().remain : 0;
}

ProtectInfo protection() {
    return g_pGameConfig ? g_pGameConfig->getProptectInfo() : ProtectInfo();
}

// The fallback stands for "no room started yet" and differs by caller: tapRoom and
// cbClickGaoJiChang use room 1, cbClickNoOptionKick uses 0.
int lastRoom(int fallback) {
    return GameInfoSave::instance()->getIntegerForKey(kLastRoomKey, fallback);
}

std::vector<RegionInfo> regions() {
    return g_pGameConfig ? g_pGameConfig->getRegionInfos() : std::vector<RegionInfo>();
}

// Null without a configuration, so callers test the result before reading goods or coins from it.
const TableConfig* roomOf(int roomId) {
    return g_pGameConfig ? g_pGameConfig->getTableConfig(roomId) : nullptr;
}

// The pay scene of that id from the configuration's "paysences", or null. The section is read at
// each use: the store may have been made by another reader (the newcomer gift reads "newgives"
// only), and a configuration downloaded again replaces the section.
PayConfig* payScene(int payId) {
    if (!g_pPayConfig) g_pPayConfig = new LConfig();
    g_pPayConfig->init("paysences");
    return g_pPayConfig->getPayCoing(payId);
}

void logRelief() {
    IGameManager* manager = kit::gameManager();
    engine::log("### remain=%d, protectInfo.count=%d, myInfo.gameinfo.pay=%d", reliefsLeft(),
                protection().count, manager ? manager->getUserInfo().gameinfo.pay : 0);
}

}  // namespace

// Without a game manager the player counts as having 0 coins.
int TableLayer::playerCoins() {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getUserInfo().gameinfo.coin : 0;
}

int TableLayer::playerId() {
    IGameManager* manager = kit::gameManager();
    return manager ? manager->getUserId() : 0;
}

// The note goes both into g_lobby.payTip and into the purchase itself. The tip is set before the
// platform call so that a dialog opened by that call can read it. Without a platform the previous
// tip stays as it was.
void TableLayer::buyWithDialog(int count, int goodsId, const std::string& note, bool personalized) {
    BaseGamePlat* plat = kit::plat();
    if (!plat) return;
    g_lobby.payTip = note;
    plat->buyItemWithDlg(count, goodsId, playerId(), note, "", false, personalized);
}

// Guards the top-up offers: a negative id stands for a room without goods and is refused before
// the scan, and a missing configuration means nothing is on sale.
bool TableLayer::channelHasGoods(int goodsId) const {
    if (goodsId < 0 || !g_pGameConfig) return false;
    for (const GoodInfo& goods : g_pGameConfig->getGoodsInfo(kit::channel()))
        if (goods.goodid == goodsId) return true;
    return false;
}

// The argument is the dialog that was answered. The cast gives null for a null argument or for an
// object that is not a node, and then nothing is removed.
void TableLayer::cbRemoveCommonDialog(engine::RefCounted* dialog) {
    if (auto* node = dynamic_cast<engine::Node*>(dialog)) node->removeFromParent(true);
}

// --- entering a room

void TableLayer::onQuickStart(int roomId) {
    GameSoundEff::Instance()->playSoundEff(0);
    // The loading cover goes up before the start request. onCoinTooEnough takes it down again when
    // the player has too many coins for the room.
    addLoading("");
    if (IGameManager* manager = kit::gameManager()) manager->startGame(roomId, false);
    // Saved for every start, even one without a game manager. The saved id decides which goods
    // tapRoom and offerKickTopUp sell and which play type cbClickGaoJiChang searches.
    GameInfoSave::instance()->setIntegerForKey(kLastRoomKey, roomId);
}

// Taps on a room, and on a play type that has a single room, end here. Example: room 7 is tapped
// with too few coins and room 3 was started last, so the goods of room 3 are offered; with no room
// saved yet it is room 1. An unknown room does nothing.
void TableLayer::tapRoom(int roomId) {
    const TableConfig* room = roomOf(roomId);
    if (!room) return;
    if (hallrules::fitsTap(*room, playerCoins())) {
        onQuickStart(room->scenetype);
        return;
    }
    // Too few coins: the top-up offer of the room last started, not of the one tapped.
    const TableConfig* last = roomOf(lastRoom(1));
    if (!last || !channelHasGoods(last->goodid)) return;
    buyWithDialog(1, last->goodid, kit::lang("STR_PAYTIP_5"));
}

void TableLayer::cbClickPlayScene(engine::RefCounted* item) {
    engine::log("### %s", "cbClickPlayScene");
    GameSoundEff::Instance()->playSoundEff(0);
    auto* entry = dynamic_cast<PlaySceneItem*>(item);
    if (!entry) return;
    // Set before the coin check, so it is also true when the tap ends in a top-up offer instead of
    // a start.
    m_bClickScene = true;
    tapRoom(entry->getPlaySceneId());
}

void TableLayer::cbClickPlayType(engine::RefCounted* item) {
    engine::log("### %s", "cbClickPlayType");
    GameSoundEff::Instance()->playSoundEff(0);
    auto* entry = dynamic_cast<PlayTypeItem*>(item);
    // Once the room page has replaced the play types, their scroll view is hidden, and a late tap
    // on one of its items is dropped here.
    if (!entry || !m_pScrollViewPlayType || !m_pScrollViewPlayType->isVisible()) return;
    const int playType = entry->getPlayTypeId();
    // Stored before the branch because quickStartRule reads it when the room page is showing.
    g_lobby.curPlayType = playType;
    const std::vector<RegionInfo> ofType = hallrules::regionsOfType(regions(), playType);
    // With exactly one room there is nothing to choose, so the room page is skipped and the room
    // counts as tapped. No room at all, or two and more, opens the page.
    if (ofType.size() == 1) {
        tapRoom(ofType.front().senceid);
        return;
    }
    // quickStartRule compares against this 2 to know that the room page is showing.
    g_lobby.hallViewMode = 2;
    m_pScrollViewPlayType->setVisible(false);
    drawPlaySceneLayer(playType);
    if (m_pScrollViewPlayScene) m_pScrollViewPlayScene->setVisible(true);
}

void TableLayer::onClickDnQuickStart(engine::RefCounted*) {
    engine::log("### %s", "onClickDnQuickStart");
    GameSoundEff::Instance()->playSoundEff(0);
    // Recorded before the rule runs, so the click is counted even when it starts no room and makes
    // no offer. cbClickUnReadyKick runs the same rule without the sound and the record.
    g_lobby.saveBill(106, 0);
    quickStartRule();
}

void TableLayer::cbClickUnReadyKick(engine::RefCounted*) {
    quickStartRule();
}

// Starts the first room that suits the player's coins, or else offers the goods of the first room
// of the play type. The type depends on the page: with default type 1 and chosen type 3, the room
// page searches type 3 and the other pages search type 1.
void TableLayer::quickStartRule() {
    // -1 means no type has been chosen; it becomes the default before the room page can use it.
    if (g_lobby.curPlayType == -1) g_lobby.curPlayType = g_lobby.defaultPlayType;
    const bool roomPage = g_lobby.hallViewMode == 2;
    const int playType = roomPage ? g_lobby.curPlayType : g_lobby.defaultPlayType;
    const std::vector<RegionInfo> ofType = hallrules::regionsOfType(regions(), playType);
    // Candidates run first to last, so when the coins suit several rooms the earliest one is
    // started, not the highest.
    if (const TableConfig* room =
            rooms::first(rooms::byRegions(playType, RoomOrder::FirstToLast), playerCoins(), RoomBound::QuickStart)) {
        onQuickStart(room->scenetype);
        return;
    }
    // From here on no room suits the coins. A play type without rooms has no goods to offer
    // either.
    if (ofType.empty()) return;
    engine::log("currRegionInfos.size()>0");
    const TableConfig* first = roomOf(ofType.front().senceid);
    if (!first) return;
    // Only the room page names the room in the note, because there the player chose the type.
    // Without the language table the general text is used on that page too.
    const std::string note = roomPage && g_pLangUtil
                                 ? g_pLangUtil->getStr("STR_PAYTIP_0", "%s", first->desc.c_str())
                                 : kit::lang("STR_PAYTIP_1");
    onPay(first->goodid, first->goodcount, note);
}

void TableLayer::onPay(int goodsId, int count, const std::string& note) {
    // A room without top-up goods, or with goods the channel does not sell, makes no offer.
    if (!channelHasGoods(goodsId)) return;
    buyWithDialog(count, goodsId, note);
}

// --- too many coins and the higher room

void TableLayer::onCoinTooEnough(std::string text) {
    // The cover raised by onQuickStart comes down first, so the player can answer the dialog.
    removeLoading();
    // The second callback moves the player to a higher room and the fourth only removes the
    // dialog.
    CommonDialog::open(this, CommonDialogForm(kCommonDialogZ, kTagKick, 3, 1)
                                 .title(kit::lang("STR_CHANGESCENE_TITLE"))
                                 .content(text)
                                 .calls(this, nullptr, ENGINE_MENU(TableLayer::cbClickGaoJiChang), nullptr,
                                        ENGINE_MENU(TableLayer::cbRemoveCommonDialog)));
}

// Stays within the play type of the last started room and takes the first of its rooms that the
// MoveUp bound accepts for the current coins. If none is accepted, nothing is started.
void TableLayer::cbClickGaoJiChang(engine::RefCounted*) {
    if (!g_pGameConfig) return;
    const RegionInfo* last = g_pGameConfig->getRegionInfo(lastRoom(1));
    // A region whose type is -1 belongs to no play type that could be searched.
    if (!last || last->sencetype == -1) return;
    const TableConfig* room =
        rooms::first(rooms::byRegions(last->sencetype, RoomOrder::FirstToLast), playerCoins(), RoomBound::MoveUp);
    // A negative scenetype is not a room that can be started, and it must not be saved as the last
    // room.
    if (room && room->scenetype >= 0) onQuickStart(room->scenetype);
}

void TableLayer::cbClickNoOptionKick(engine::RefCounted*) {
    onQuickStart(lastRoom(0));
}

// Relief comes before selling: the player gets the bankruptcy dialog while a relief is due, and
// the top-up offer otherwise. reliefDue uses the same coin limit as protectEnter, so the dialog
// does open on that branch. The 0 fills a parameter that protectEnter ignores.
void TableLayer::cbClickShortCoinsKick(engine::RefCounted*) {
    if (reliefDue())
        protectEnter(0);
    else
        offerKickTopUp();
}

// Needs both a relief left and coins strictly below the limit. With a lowcoin of 1000 and one
// relief left, 999 coins qualify and 1000 do not.
bool TableLayer::reliefDue() const {
    IGameManager* manager = kit::gameManager();
    return manager && g_pGameConfig && manager->getPcbhRemain().remain > 0 &&
           playerCoins() < g_pGameConfig->getProptectInfo().lowcoin;
}

void TableLayer::offerKickTopUp() {
    if (!g_pGameConfig) return;
    const RegionInfo* last =
        g_pGameConfig->getRegionInfo(GameInfoSave::instance()->getIntegerForKey(kLastRoomKey, 0));
    if (!last) return;
    // The first room of the last room's play type, in file order, whatever the coins (no bound): its
    // goods when they are on sale.
    const std::vector<TableConfig> configured = g_pGameConfig->getTableConfigs();
    // These pointers point into the local copy above, so that copy has to live as long as they are
    // used.
    const std::vector<const TableConfig*> ofType =
        rooms::ofRegionType(configured, rooms::regionTypeOf, last->sencetype, RoomOrder::FirstToLast);
    if (ofType.empty()) return;
    const TableConfig& room = *ofType.front();
    if (channelHasGoods(room.goodid)) buyWithDialog(room.goodcount, room.goodid, kit::lang("KICKED_REASON_6"));
}

// --- bankruptcy relief

void TableLayer::protectEnter(float) {
    engine::log("### %s", "protectEnter");
    logRelief();
    // The limit itself is not bankrupt: coins equal to lowcoin open no dialog.
    if (playerCoins() >= protection().lowcoin) return;
    // The dialog opens with or without reliefs left and only its text differs. A claim with none
    // left is turned down later, in cbClickBankruptProtect.
    const char* content = reliefsLeft() > 0 ? "STR_BANKRUPT_CONTENT2" : "STR_BANKRUPT_CONTENT1";
    // The second callback leads to buying coins, the fourth to claiming the relief.
    CommonDialog::open(this, CommonDialogForm(kCommonDialogZ, kTagBankrupt, 5, 1)
                                 .title(kit::lang("STR_BANKRUPT_TITLE"))
                                 .content(kit::lang(content))
                                 .calls(this, nullptr, ENGINE_MENU(TableLayer::cbClickBuyMoreCoin), nullptr,
                                        ENGINE_MENU(TableLayer::cbClickBankruptProtect)));
}

// The prompt reads the two values by position: the coins given first, then the reliefs left. The
// caller passes the number to display, so one that has just claimed a relief must already have
// subtracted it.
void TableLayer::openReliefPrompt(int left) {
    HallDialogRequest request;
    request.target = this;
    request.callBack1 = ENGINE_MENU(TableLayer::cbClickBGBuyVip);
    request.callBack2 = ENGINE_MENU(TableLayer::cbClickBGMakeSure);
    request.callBack3 = ENGINE_MENU(TableLayer::cbClickBGClose);
    request.values = {protection().givecoin, left};
    HallDialogs::open(this, HallDialogs::kTagPrompt, kPromptZ, request);
}

void TableLayer::cbClickBankruptProtect(engine::RefCounted*) {
    engine::log("### %s", "cbClickBankruptProtect");
    logRelief();
    // Read before the claim, so the number shown does not depend on when the manager updates its
    // own count: 3 before the claim shows 2.
    const int left = reliefsLeft();
    // Checked again because the count and the coins may have changed while the dialog was open.
    if (left <= 0 || playerCoins() >= protection().lowcoin) return;
    // A relief already claimed and not answered is not claimed, nor prompted, a second time.
    if (!kit::claimRelief()) return;
    openReliefPrompt(left - 1);
}

void TableLayer::showProtectEnter(const std::string&) {
    engine::log("### %s", "showProtectEnter");
    logRelief();
    // cbClickBankruptProtect may already have opened the prompt for the same relief; a second one
    // under the same tag would cover it.
    if (getChildByTag(HallDialogs::kTagPrompt)) return;
    // No claim is made here, so the count is passed as it stands.
    openReliefPrompt(reliefsLeft());
}

void TableLayer::cbClickBuyMoreCoin(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    const PayConfig* entry = payScene(kMoreCoinsPayScene);
    // The pay scene may be missing from the configuration, or may name goods this channel does not
    // sell; in both cases nothing is offered.
    if (!entry || !channelHasGoods(entry->goodid)) return;
    buyWithDialog(entry->goodcount, entry->goodid, "");
}

void TableLayer::cbClickBGBuyVip(engine::RefCounted* sender) {
    g_lobby.saveBill(115, 0);
    if (!sender || !g_pGameConfig) return;
    const GoodInfo* vip = nullptr;
    // vip points into this local list, which therefore has to stay alive until the purchase calls
    // below.
    const std::vector<GoodInfo> goods = g_pGameConfig->getGoodsInfo(kit::channel());
    for (const GoodInfo& g : goods) {
        // The first VIP entry in the list's order is the one sold.
        if (g.goodtype != kVipGoodsType) continue;
        vip = &g;
        break;
    }
    BaseGamePlat* plat = kit::plat();
    if (!vip) {
        kit::platAction(PLAT_ACTION_SHOW_TIPS, kit::lang("NO_VIP_GOODS"));
        return;
    }
    // With the switch closed the platform's dialog is used with the default personalized setting.
    // With it open, smsConfirm decides between the dialog with personalized off and a direct
    // purchase without a dialog.
    if (!g_pGameConfig->isSwitchOpen("payduanxin")) {
        buyWithDialog(1, vip->goodid, "");
    } else if (g_lobby.smsConfirm) {
        buyWithDialog(1, vip->goodid, "", false);
    } else if (plat) {
        plat->buyItemDirect(1, vip->goodid, playerId(), "", "");
    }
}

// --- first recharge

void TableLayer::onClickFirstRecharge(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    g_lobby.saveBill(113, 0);
    // Gift type 0 leads to the ordinary offer of more coins instead of the first-recharge dialog.
    if (getGiftType() == 0) {
        cbClickBuyMoreCoin(this);
        return;
    }
    // Removed first so that repeated clicks do not stack two dialogs under one tag.
    removeChildByTag(HallDialogs::kTagFirstRecharge, true);
    HallDialogRequest request;
    // A 1-based index: openFirstRecharge hands it to setGiftType, so 1 shows the first
    // first-recharge entry.
    request.values = {1};
    HallDialogs::open(this, HallDialogs::kTagFirstRecharge, kFirstRechargeZ, request);
}

// --- the exit offer

void TableLayer::onClickComeBack(engine::RefCounted*) {
    GameSoundEff::Instance()->playSoundEff(0);
    BaseGamePlat* plat = kit::plat();
    const PayConfig* entry = payScene(kExitPayScene);
    // Filled by getGoodInfo and meaningful only when found is true.
    GoodInfo goods;
    const bool found =
        entry && g_pGameConfig && g_pGameConfig->getGoodInfo(entry->goodid, goods, kit::channel());
    // With nothing to offer, the game exits at once instead of asking.
    if (!found) {
        if (plat) plat->exitGame(true);
        return;
    }
    // 109 records that the offer is made; the answers record 111 for leaving and 110 for buying.
    g_lobby.saveBill(109, 0);
    const std::string price = priceText(goods.goodmoney);
    const std::string content =
        g_pLangUtil ? g_pLangUtil->getStr("STR_EXITAPP_CONTENT", "%s%d", price.c_str(), goods.coin)
                    : std::string();
    CommonDialog* dialog = CommonDialog::open(
        this, CommonDialogForm(kCommonDialogZ, kTagExitOffer, 24, 2)
                  .title(kit::lang("STR_EXITAPP_TITLE"))
                  .content(content)
                  .calls(this, ENGINE_MENU(TableLayer::cbClickExitApp), nullptr, ENGINE_MENU(TableLayer::cbClickBuyCoin),
                         ENGINE_MENU(TableLayer::cbRemoveCommonDialog)));
    if (!dialog) return;
    // The goods travel on the dialog because cbClickBuyCoin receives nothing else that tells it
    // what was offered.
    dialog->m_nGoodsId = goods.goodid;
    dialog->m_nGoodsCount = entry->goodcount;
}

void TableLayer::cbClickExitApp(engine::RefCounted*) {
    g_lobby.saveBill(111, 0);
    if (BaseGamePlat* plat = kit::plat()) plat->exitGame(true);
}

// The record is written before the cast, so the click counts even if the sender is not a
// CommonDialog. With highPay off the purchase goes through the platform's dialog, with it on it is
// direct.
void TableLayer::cbClickBuyCoin(engine::RefCounted* dialog) {
    g_lobby.saveBill(110, 0);
    auto* offer = dynamic_cast<CommonDialog*>(dialog);
    if (!offer) return;
    if (!g_lobby.highPay) {
        buyWithDialog(1, offer->m_nGoodsId, "");
        return;
    }
    if (BaseGamePlat* plat = kit::plat()) plat->buyItemDirect(1, offer->m_nGoodsId, playerId(), "", "");
}
